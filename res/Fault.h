// A failure as the lower layers report it: what went wrong as a code, with the names and
// numbers it concerns, and why where another failure lies behind it. The sentence the user
// reads is made in one place only, res::Sentence, in the interface's language.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace res {

enum class FaultCode
{
    SystemError,          // errnoValue in words
    PngNoData,            // nothing to encode
    PngNotEightBit,       // neither 8-bit grey nor 8-bit colour
    PngCompression,       // zlib refused
    PngTooLarge,          // beyond what the format holds
    FolderRemoved,        // the target folder was deleted while in use
    FolderInProc,         // the kernel's process file system takes no files
    FolderTakesNoFiles,   // another file system that takes no new files
    ForeignLink,          // %1 the link, %2 its owner: another user's link in a shared folder
    CannotCreateInFolder, // %1 the file's name; why behind it
    CannotWrite,          // %1 the file's name; why behind it
    CannotSetPermissions, // %1 the file's name; why behind it
    CannotReplace,        // %1 the file's name; why behind it
    NotConfirmedOnDisk,   // why behind it
    OfFile,               // %1 the file's name; why behind it
    RecipeAtLine,         // %1 the recipe's line; why behind it
    RecipeAtField,        // %1 the line, %2 the field; why behind it
    RecipeNotJson,        // no JSON text
    RecipeNotObject,      // JSON, but no object
    RecipeWrongType,      // %1 the JSON type wanted, %2 the one found ("object", "number"...)
    RecipeUnknownField,   // %1 the field
    RecipeMissingField,   // %1 the field
    RecipeVersion,        // %1 the version found, %2 the one read
    RecipeBadSize,        // a picture's size no whole number from 0
    RecipeNoSuchValue,    // %1 the operation, %2 the value's key
    RecipeTakesNoValues,  // %1 the step that takes none
    RecipeNoResultYet,    // %1 the step that needs a result before it
    RecipeUnknownCommand, // %1 the key
    RecipeTooManySteps,   // %1 the most steps a recipe may hold
    RecipeTooDeep,        // %1 the deepest nesting read
    Worded,               // %1 an exception's own text, from a library that has no code of ours

    // The catalogue's values (commands/); worded in res/ValueFaults.cpp.
    ValuesBegin,
    ValueCount,           // %1 the command, %2 the values it takes, %3 the values given
    ValueRange,           // %1 the value's label, %2 to %3 its range
    ValueWholeRange,      // the same for a whole number
    ValueOddRange,        // the same for an odd number
    ValueFinite,          // %1 the label of a value that takes any finite number
    ValueAboveRange,      // %1 the label, above %2 and at most %3
    ValueNamedWholeRange, // %1 a one-letter label, named as a value: "参数 n"
    ValueWordRange,       // %1 a label that is a word, run into the sentence: "比例必须是"
    StepNoResultYet,      // %1 the step's number, %2 its text: a "result as source" first
    StepNoCommand,        // %1 the step's number
    StepValues,           // %1 the step's number, %2 its command's text; why behind it
    // (values: new codes above this line)
    ValuesEnd,

    // The session, the gate and the pictures it reads (session/, gate/, picture/); worded in
    // res/SessionFaults.cpp.
    SessionBegin,
    ReadError,                 // errnoValue in words, as a read met it
    NotARegularFile,           // a folder, device or pipe where a picture file was wanted
    KernelFile,                // a file of the kernel's (/proc, /sys)
    FileTooLarge,              // %1 the limit in MB
    FileEmpty,                 // zero bytes
    NotAPicture,               // not JPEG, PNG or BMP by content
    BadPictureHeader,          // the size cannot be read from the header
    TooManyPixels,             // %1 × %2 the size, %3 the limit in millions of pixels
    TooManyScans,              // %1 the most scans a JPEG may have
    TooManySegments,           // %1 the most marker segments a JPEG may have
    NoMemory,                  // out of memory
    PictureRefused,            // OpenCV refused the picture
    PictureOrValuesRefused,    // OpenCV refused the picture or the values given
    UnknownError,              // an exception of no known kind
    NotLoaded,                 // no picture opened yet
    NothingDecoded,            // the opened picture has no pixels to work on
    NoResultShown,             // no result in the right pane
    PreviousResultNotCompared, // the right pane holds the previous picture's result
    CannotOpen,                // %1 what was opened ("“a.png”"); why behind it
    PictureTooLarge,           // %1 what was opened, %2 the limit in millions of pixels
    ShownNotDecoded,           // %1 what was opened: shown, but OpenCV cannot decode it
    DecodedNotShown,           // %1 what was opened: decoded, but not shown
    PictureUnreadable,         // %1 what was opened: damaged, or of no supported format
    NoSourceToCompare,         // the opened picture has no pixels to compare
    CannotShowDifference,      // why behind it
    CannotTakeResult,          // no memory for the result as the source
    CannotShowHistogram,       // why behind it
    CannotCountHistogram,      // why behind it
    NoStepToUndo,              //
    NoStepToRedo,              //
    NoSuchStep,                //
    CannotShowStep,            // %1 the step's name; why behind it
    OnlyCommandStepsEdited,    // the step edited is no command
    StepCannotRunAgain,        // %1 the numbered step; why behind it
    StepCannotRun,             // %1 the numbered step; why behind it
    OnlyBinaryOverlay,         // an overlay of a result that is no binary one
    CannotOverlay,             // why behind it
    StepTookDifference,        // %1 the step that took the difference view as the source
    StepTookOverlay,           // %1 the step that took the overlay view as the source
    StepsNotRecipe,            // why behind it
    RecipeCannotRead,          // %1 the recipe's file name; why behind it
    RecipeNameUnreadable,      // %1 the recipe's file name, no errno known
    RecipeFileTooLarge,        // %1 the recipe's file name, %2 the limit in MB
    RecipeCannotOpen,          // %1 the recipe's file name; why behind it
    ReferenceSizeDiffers,      // %1 the reference's file name, %2 its size, %3 the source's
    ReferenceCannotOpen,       // %1 the reference's file name; why behind it
    ReferenceTooLarge,         // %1 the reference's file name
    ReferenceUnreadable,       // %1 the reference's file name: damaged or of no format read
    ReferenceFailed,           // %1 the reference's file name; why behind it
    ResultFileRefused,         // why behind it: "result.png" did not pass the gate
    ResultFileMissing,         // "result.png" missing or broken
    StepsSourceGone,           // %1 the kept steps' picture, %2 its path
    StepsSourceChanged,        // %1 the kept steps' picture, %2 its path
    CannotMakeFolder,          // %1 the folder
    CannotKeepSteps,           // %1 the kept steps' file; why behind it
    CommandFailed,             // %1 the command's menu text; why behind it
    CannotSaveAs,              // %1 the file's name; why behind it
    RecipeReferenceNotUsed,    // why behind it: the recipe ran, its reference did not open
    ClipboardTooLarge,         // %1 what was pasted, %2 the limit in MB
    SaveNoExtension,           // %1 the file's name: it has no extension
    SaveNoEncoderFor,          // %1 the file's name, %2 its extension: no encoder writes it
    // (session: new codes above this line)
    SessionEnd,

    // The batch, the command line and the picture writer (batch/, app/, picture/); worded in
    // res/BatchFaults.cpp.
    BatchBegin,
    ProgramSays,            // the program's name before the sentence behind it, on stderr
    SaveFolderInTheWay,     // the picture's path names a folder
    SaveNoFolder,           // the picture's folder does not exist
    SaveNothing,            // no picture to save
    SaveNoEncoder,          // no encoder for the file name's extension
    SaveEncodingFailed,     // the encoder gave up
    RecipeUnreadable,       // %1 the recipe's path; why behind it
    RecipeUnreadableBare,   // %1 the recipe's path, the system saying nothing
    RecipeTooLarge,         // %1 the recipe's path, %2 the limit in MB
    OutputFolderUnusable,   // %1 the folder; why behind it
    NotAFolder,             // a file where a folder was wanted
    CannotProcess,          // %1 the input; why behind it
    StepFailed,             // %1 the step (from 1); why behind it
    CannotDecode,           // OpenCV decoded nothing
    DecodedTooLarge,        // %1 the limit in millions of pixels
    OutputSharesName,       // %1 the output, %2 the earlier input writing it
    OutputIsInput,          // %1 the output, an input file
    WithoutReference,       // %1 how many inputs, %2 their names
    CannotWriteReport,      // %1 the report's path; why behind it
    OptionTwice,            // %1 the option's name without dashes
    OptionWithoutApply,     // %1 the option's name without dashes
    OptionWithoutValue,     // %1 the option as typed
    UnknownOption,          // %1 the option as typed
    BadCommandLine,         // nothing more precise known
    EmptyRecipeName,        // --apply ""
    EmptyReportName,        // --report ""
    EmptyReferenceName,     // --reference ""
    ReferenceWithoutReport, // --reference alone
    ApplyWithoutOutput,     // --apply with no --output
    ApplyWithoutFiles,      // --apply with no input
    BadJobs,                // %1 the most jobs
    EmptyFileName,          // ""
    TooManyFiles,           // %1 how many were given to open
    PasteNoAnswer,          // %1 the seconds waited for the clipboard's owner
    PasteOwnerGone,         // the clipboard's owner quit or replaced its content in the transfer
    PasteNoMemory,          // no memory for the clipboard's content
    ClipboardConnection,    // the display server's connection failed
    ReferenceOtherSize,     // the reference picture is not of the source's size
    // (batch: new codes above this line)
    BatchEnd,
};

struct Fault
{
    FaultCode code = FaultCode::SystemError;
    std::vector<std::string> args;
    int errnoValue = 0;
    std::vector<Fault> cause; // at most one: why this happened

    Fault() = default;
    Fault(FaultCode code, std::vector<std::string> args = {}, int errnoValue = 0,
          std::vector<Fault> cause = {})
        : code(code), args(std::move(args)), errnoValue(errnoValue), cause(std::move(cause))
    {
    }

    static Fault System(int error) { return {FaultCode::SystemError, {}, error, {}}; }
    // This failure with 'why' behind it.
    static Fault Because(FaultCode code, std::vector<std::string> args, Fault why)
    {
        return {code, std::move(args), why.errnoValue, {std::move(why)}};
    }
};

// The sentence the user reads: the code's template filled with the arguments, the cause's
// sentence as the last one.
std::string Sentence(const Fault& fault);

// What every thrown fault carries; catch this to word it.
class Faulted
{
public:
    const Fault& fault() const { return m_fault; }

protected:
    explicit Faulted(Fault fault) : m_fault(std::move(fault)) {}
    ~Faulted() = default;

private:
    Fault m_fault;
};

// A fault met on the way (a file that cannot be written); what() is its sentence.
class FaultError : public std::runtime_error, public Faulted
{
public:
    explicit FaultError(Fault fault);
};

// A request the layer cannot take (a picture it cannot encode); what() is its sentence.
class RefusalError : public std::invalid_argument, public Faulted
{
public:
    explicit RefusalError(Fault fault);
};

} // namespace res
