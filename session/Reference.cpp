#include "session/Reference.h"

#include "fileio/PathText.h"
#include "gate/PictureFile.h"
#include "gate/RefusalFault.h"
#include "imaging/GreyStatistics.h"
#include "res/Fault.h"
#include "session/OpenDecoders.h"

namespace session {
namespace {

using res::FaultCode;

std::string SizeText(const cv::Size& size)
{
    return std::to_string(size.width) + "×" + std::to_string(size.height);
}

Failure SizeProblem(const std::string& path, const cv::Size& reference, const cv::Size& source)
{
    return Failure::Error({FaultCode::ReferenceSizeDiffers,
                           {fileio::FileNameOf(path), SizeText(reference), SizeText(source)}});
}

// Whether the header's size can decode to the source's: a JPEG may turn by its orientation.
bool HeaderMayFit(const gate::Verdict& verdict, const cv::Size& source)
{
    const cv::Size header(int(verdict.size.width), int(verdict.size.height));
    const cv::Size turned(header.height, header.width);
    return header == source || (verdict.format == gate::Format::Jpeg && turned == source);
}

// The pixels as an open decodes them, if they can have the size asked for (none: any). The
// size is judged from the header first, so that a large picture of another size costs no
// decode.
cv::Mat Decode(const std::string& path, const cv::Size& size, const Runner& run, Outcome& problem)
{
    const std::string name = fileio::FileNameOf(path);
    const gate::Verdict verdict = gate::ReadPicture(path);
    if (!verdict.Accepted()) {
        problem = Failure::Error(res::Fault::Because(FaultCode::ReferenceCannotOpen, {name},
                                                     gate::RefusalFault(verdict)));
        return {};
    }
    if (!size.empty() && !HeaderMayFit(verdict, size)) {
        problem =
            SizeProblem(path, cv::Size(int(verdict.size.width), int(verdict.size.height)), size);
        return {};
    }
    DecodedFile file = DecodeBoth(verdict.bytes, run, false);
    if (file.tooLarge)
        problem = Failure::Error({FaultCode::ReferenceTooLarge, {name}});
    else if (file.image.empty())
        problem = Failure::Error({FaultCode::ReferenceUnreadable, {name}});
    else if (!size.empty() && file.image.size() != size)
        problem = SizeProblem(path, file.image.size(), size);
    return problem ? cv::Mat() : static_cast<const cv::Mat&>(file.image);
}

} // namespace

Outcome ReadReference(const std::string& path, const cv::Size& size, const Runner& run,
                      ReferencePicture& reference)
{
    Outcome problem;
    try {
        const cv::Mat pixels = Decode(path, size, run, problem);
        if (!problem)
            reference = {path, imaging::GreyLevelsOf(pixels).clone()};
    } catch (...) {
        problem = CurrentFailure().Within(FaultCode::ReferenceFailed, {fileio::FileNameOf(path)});
    }
    return problem;
}

} // namespace session
