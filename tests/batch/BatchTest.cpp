// `lumivex --apply` as users run it: no display, a folder with a file the gate refuses, an
// output that is an input, a bad recipe, Ctrl+C.
#include "fileio/TemporaryNames.h"
#include "recipe/FiguresTable.h"
#include "recipe/PythonScript.h"
#include "recipe/RecipeFile.h"
#include "tests/recipe/PythonRunner.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testsupport::TempDir;
namespace fs = std::filesystem;

// Starts the built program as a child process and checks what it leaves behind: exit status, both
// output streams and the files in the output folder. Batch forks, redirects and reaps the child;
// the BatchRun fixture gives each test a fresh folder with inputs, an empty working folder and
// this recipe. Expected pictures and table rows are computed in the test's own process with the
// recipe functions and compared with the files read back. A test builds its inputs first, then
// constructs Batch, calls Wait, and only then reads Out and Err. The statuses expected are 0 for
// success, 1 when a file failed, 2 for a bad recipe or output folder and 130 after an interrupt.
const char* const kRecipe = R"({
  "version": 1,
  "steps": [
    {"command": "gaussian", "values": {"ksize": 5, "sigma": 2}},
    {"command": "result_as_source"},
    {"command": "gamma", "values": {"gamma": 0.6}}
  ]
})";

// A started lumivex, its standard output on a pipe; no DISPLAY, so a window could not open.
class Batch
{
public:
    // 'language': LANGUAGE for the program, when given.
    Batch(const std::vector<std::string>& arguments, const std::string& folder,
          const char* language = nullptr)
    {
        // Index 0 is the end to read from and index 1 the end to write to, for both pipes.
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0)
            throw std::runtime_error("pipe");
        m_pid = fork();
        if (m_pid == 0) {
            // Descriptors 1 and 2 survive execv, so the program writes into the pipes without
            // knowing of them.
            dup2(out[1], STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            // Must happen in the child: a change of folder in the parent would last for the tests
            // that follow. _exit leaves without running the parent's exit handlers or flushing its
            // copied stdio buffers a second time.
            if (chdir(folder.c_str()) != 0)
                _exit(126);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            setenv("QT_QPA_PLATFORM", "xcb", 1); // a QApplication would fail without DISPLAY
            // Without a language the child keeps whatever LANGUAGE the test process was started
            // with.
            if (language)
                setenv("LANGUAGE", language, 1);
            // execv wants pointers to non-const char but does not change the strings, which is why
            // the casts are acceptable. The first entry is the program's own path, as by
            // convention.
            std::vector<char*> argv = {const_cast<char*>(LUMIVEX_BINARY)};
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            // execv finds the end of the arguments by this null pointer.
            argv.push_back(nullptr);
            execv(LUMIVEX_BINARY, argv.data());
            // Reached just when execv failed. 127, like 126 above, is a status no test expects, so
            // a program that could not be started is not mistaken for one that ran.
            _exit(127);
        }
        // The parent has to give up its copies of the write ends: a pipe reports its end once no
        // writer is left, and Wait reads until that end.
        close(out[1]);
        close(err[1]);
        // stdout gets a FILE so that Line can read it line by line while the program runs; stderr
        // is read in one go in Wait and stays a plain descriptor.
        m_out = fdopen(out[0], "r");
        m_errFd = err[0];
    }

    // The next line of standard output; empty at its end.
    std::string Line()
    {
        // fgets keeps the newline, so a blank line comes back as "\n" and is not taken for the
        // end. A line of more than 4095 bytes arrives in several pieces.
        char buffer[4096];
        return fgets(buffer, sizeof buffer, m_out) ? buffer : "";
    }

    // Goes to the child process alone. It belongs before Wait, which reaps the child and so frees
    // its process number.
    void Signal(int signal) { kill(m_pid, signal); }

    // Waits for the end; returns the exit status (-signal when a signal ended it).
    int Wait()
    {
        // Collects what Line has not yet handed out; lines a test took earlier are missing from
        // Out(). Both streams are read to their end before the child is reaped.
        for (std::string line; !(line = Line()).empty();)
            m_stdout += line;
        char buffer[4096];
        for (ssize_t n; (n = read(m_errFd, buffer, sizeof buffer)) > 0;)
            m_stderr.append(buffer, static_cast<std::size_t>(n));
        // Also closes the descriptor beneath the FILE. The members are not reset, so Wait is for
        // one call per Batch.
        fclose(m_out);
        close(m_errFd);
        int status = 0;
        waitpid(m_pid, &status, 0);
        // The sign tells the two ends apart: a program that catches SIGINT and exits with 130
        // gives 130, one that SIGINT (2) kills gives -2.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    // Filled by Wait, so empty before it, and without the lines already taken through Line.
    const std::string& Out() const { return m_stdout; }
    const std::string& Err() const { return m_stderr; }

private:
    pid_t m_pid = -1;
    FILE* m_out = nullptr;
    int m_errFd = -1;
    std::string m_stdout, m_stderr;
};

// Lists one level of the folder, names starting with a dot included, so leftover temporaries show
// up in the comparisons. Throws when the folder does not exist.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The directory iterator gives no particular order; sorting makes the lists comparable with
    // each other and with literals.
    std::sort(names.begin(), names.end());
    return names;
}

// Computes the picture the program should write for an input: the file's bytes decoded to
// three-channel colour and sent through all steps in this process. It starts from the encoded file
// and not from the matrix that was saved, so the loss of a JPEG is the same on both sides.
cv::Mat Expected(const std::string& file, const std::string& recipeText)
{
    const std::vector<unsigned char> bytes = testsupport::ReadBytes(file);
    return recipe::Run(cv::imdecode(bytes, cv::IMREAD_COLOR),
                       recipe::ReadRecipe(recipeText).steps.steps);
}

// GoogleTest builds a new fixture for each test, so no test sees another's inputs or outputs. The
// output folder is not made here, since several tests check whether the program creates it.
class BatchRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directory(inputs());
        fs::create_directory(work());
        // The temporary stream is destroyed at the end of the statement, which writes and closes
        // the file before any child can read it. The same holds for the other recipes written this
        // way.
        std::ofstream(dir.File("r.json")) << kRecipe;
    }
    std::string inputs() const { return dir.File("in"); }
    std::string work() const { return dir.File("work"); } // the working folder, kept empty
    std::string Input(const std::string& name) const { return inputs() + "/" + name; }

    TempDir dir;
};

TEST_F(BatchRun, AFolderWithARefusedFileDoesTheRestAndSaysWhy)
{
    const std::vector<std::string> good = {"花.jpg", "b.png", "c.bmp"};
    for (std::size_t i = 0; i < good.size(); ++i)
        ASSERT_TRUE(cv::imwrite(Input(good[i]), testsupport::NaturalImage(31 + int(i), 45, i)));
    // Eight bytes of plain text under a .jpg name: the refusal has to come from the content, not
    // from the extension.
    testsupport::WriteBytes(Input("坏.jpg"), {'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'});

    // The bad file is second of four, so the two after it show that the batch goes on past a
    // failure.
    Batch batch({"--apply", dir.File("r.json"), "--output", dir.File("out"), "--all-steps",
                 Input("花.jpg"), Input("坏.jpg"), Input("b.png"), Input("c.bmp")},
                work());
    EXPECT_EQ(batch.Wait(), 1) << batch.Err();
    EXPECT_NE(batch.Err().find("无法处理 " + Input("坏.jpg") +
                               "：它不是受支持的 JPEG、PNG 或 BMP 图片。"),
              std::string::npos)
        << batch.Err();
    // One line of stdout for a finished file; the refused one is told on stderr alone.
    EXPECT_EQ(std::count(batch.Out().begin(), batch.Out().end(), '\n'), 3) << batch.Out();
    for (const std::string& name : good) {
        // The output keeps the stem and changes the extension: 花.jpg becomes 花.png, beside
        // 花.1.gaussian.png and 花.3.gamma.png. result_as_source is step 2 of the recipe, which is
        // why gamma is number 3.
        const std::string stem = fs::path(name).stem().string();
        const cv::Mat written = cv::imread(dir.File("out/" + stem + ".png"), cv::IMREAD_UNCHANGED);
        EXPECT_TRUE(testsupport::SameImage(written, Expected(Input(name), kRecipe))) << name;
        EXPECT_TRUE(testsupport::FileExists(dir.File("out/" + stem + ".1.gaussian.png")));
        EXPECT_TRUE(testsupport::FileExists(dir.File("out/" + stem + ".3.gamma.png")));
    }
    // Three good files give three entries each: the final picture and the pictures of steps 1 and
    // 3.
    EXPECT_EQ(Entries(dir.File("out")).size(), 9u) << "no temporaries, nothing for 坏.jpg";
    EXPECT_TRUE(Entries(work()).empty()) << "nothing written in the working folder";
}

// --all-steps names its files as the script of the same recipe names its own: one numbering
// (result_as_source counted), and the same pixels.
TEST_F(BatchRun, AllStepsWritesTheFilesTheScriptWrites)
{
    // Running the script needs a Python that this machine may lack; the test is then skipped with
    // the reason and does not fail.
    if (const std::string missing = recipetest::PythonMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    ASSERT_TRUE(cv::imwrite(Input("花.png"), testsupport::NaturalImage(17, 23, 4)));
    Batch batch({"--apply", dir.File("r.json"), "--output", dir.File("batch"), "--all-steps",
                 Input("花.png")},
                work());
    ASSERT_EQ(batch.Wait(), 0) << batch.Err();
    fs::create_directory(dir.File("script"));
    std::ofstream(dir.File("script/steps.py"))
        << recipe::PythonScript(recipe::ReadRecipe(kRecipe).steps);
    std::string log;
    ASSERT_TRUE(recipetest::RunScripts(
        {{dir.File("script/steps.py"), Input("花.png"), dir.File("script")}}, dir.Path(), log))
        << log;
    // What the two sides do not share is removed first: the script itself and its table on one
    // side, the batch's final picture on the other. The folders can then be compared entry by
    // entry.
    fs::remove(dir.File("script/steps.py"));
    fs::remove(dir.File("script/花.figures.csv")); // the script's table, which the batch writes
                                                   // only with --report
    fs::remove(dir.File("batch/花.png"));
    const std::vector<std::string> written = Entries(dir.File("script"));
    // Checked against literal names before the batch is compared, so that two empty or equally
    // misnumbered folders cannot pass.
    EXPECT_EQ(written, (std::vector<std::string>{"花.1.gaussian.png", "花.3.gamma.png"}));
    EXPECT_EQ(Entries(dir.File("batch")), written);
    for (const std::string& name : written)
        EXPECT_TRUE(
            testsupport::SameImage(cv::imread(dir.File("batch/" + name), cv::IMREAD_UNCHANGED),
                                   cv::imread(dir.File("script/" + name), cv::IMREAD_UNCHANGED)))
            << name;
}

// The table of every file and step, with the figures the notebook and the script give; a
// reference folder matched by name (another extension too), a file without one told once.
TEST_F(BatchRun, TheReportHoldsEveryFilesStepsAgainstItsReference)
{
    // The two pictures are crossed: a.png holds a and is measured against b, b.png the reverse. A
    // reference matched to the wrong file would therefore change the figures. c.png repeats a but
    // has no namesake in the reference folder.
    const cv::Mat a = testsupport::NaturalImage(19, 27, 1),
                  b = testsupport::NaturalImage(19, 27, 2);
    ASSERT_TRUE(cv::imwrite(Input("a.png"), a));
    ASSERT_TRUE(cv::imwrite(Input("b.png"), b));
    ASSERT_TRUE(cv::imwrite(Input("c.png"), a));
    fs::create_directory(dir.File("ref"));
    ASSERT_TRUE(cv::imwrite(dir.File("ref/a.png"), b));
    ASSERT_TRUE(cv::imwrite(dir.File("ref/b.bmp"), a));
    const char* const masks = R"({"version": 1, "steps": [
        {"command": "median", "values": {"ksize": 3}},
        {"command": "threshold", "values": {"t": 100}}]})";
    std::ofstream(dir.File("m.json")) << masks;
    Batch batch({"--apply", dir.File("m.json"), "--output", dir.File("out"), "--reference",
                 dir.File("ref"), "--report", dir.File("表.csv"), Input("a.png"), Input("b.png"),
                 Input("c.png")},
                work());
    // A file without a reference is worth a notice on stderr, yet it does not count as a failure.
    ASSERT_EQ(batch.Wait(), 0) << batch.Err();
    EXPECT_NE(batch.Err().find("1 个文件没有可比较的参考图"), std::string::npos) << batch.Err();
    EXPECT_NE(batch.Err().find(Input("c.png")), std::string::npos) << batch.Err();

    // The batch's table has one column more than the recipe's own heading: the input's path comes
    // first.
    std::vector<std::string> heading{"文件"};
    for (const std::string& cell : recipe::TableHeading())
        heading.push_back(cell);
    std::string expected = recipe::kCsvStart + recipe::CsvLine(heading);
    const std::vector<recipe::Step> steps = recipe::ReadRecipe(masks).steps.steps;
    const auto grey = [](const cv::Mat& m) {
        cv::Mat g;
        cv::cvtColor(m, g, cv::COLOR_BGR2GRAY);
        return g;
    };
    // PNG and BMP lose nothing, so the matrices in memory stand for the reference files just
    // written. The empty matrix says that c.png has no reference. The order is that of the command
    // line, since the rows are compared in order.
    const std::pair<std::string, cv::Mat> files[] = {
        {"a.png", grey(b)}, {"b.png", grey(a)}, {"c.png", cv::Mat()}};
    for (const auto& [name, reference] : files) {
        const std::string input = Input(name);
        const cv::Mat source = cv::imread(input, cv::IMREAD_COLOR);
        // Appends one row to the expected text, with the input's path as it was given to the
        // program in front of the figures.
        const auto line = [&](const recipe::FiguresRow& row) {
            std::vector<std::string> cells{input};
            for (const std::string& cell : recipe::TableCells(row))
                cells.push_back(cell);
            expected += recipe::CsvLine(cells);
        };
        // The untouched source comes first, then a row for each step as Run reports its result
        // through the callback.
        line(recipe::SourceRow(source, reference));
        recipe::Run(source, steps, [&](std::size_t k, const recipe::Step& step, const cv::Mat& r) {
            line(recipe::StepRow(k, step, r, reference));
        });
    }
    const std::vector<unsigned char> written = testsupport::ReadBytes(dir.File("表.csv"));
    // The whole file is compared byte for byte, so the start of the file, the quoting and the line
    // ends count as well as the figures.
    EXPECT_EQ(std::string(written.begin(), written.end()), expected);
    // Checks the expected text itself: without a percentage cell in it, the equality above would
    // say nothing about that figure.
    EXPECT_NE(expected.find("%,"), std::string::npos) << "the mask's white share";
}

// Covers two ways to hit an input: the output folder is the input folder, so a.png would be
// written onto itself, and a link in the output folder leads to another input.
TEST_F(BatchRun, AnOutputThatIsAnInputIsRefusedAndTheInputKept)
{
    ASSERT_TRUE(cv::imwrite(Input("a.png"), testsupport::NaturalImage(20, 20, 1)));
    ASSERT_TRUE(cv::imwrite(Input("b.jpg"), testsupport::NaturalImage(20, 20, 2)));
    ASSERT_TRUE(cv::imwrite(Input("c.png"), testsupport::NaturalImage(20, 20, 3)));
    fs::create_directory(dir.File("out"));
    fs::create_symlink(Input("c.png"), dir.File("out/b.png")); // b's output would write c
    const std::vector<unsigned char> a = testsupport::ReadBytes(Input("a.png"));
    const std::vector<unsigned char> c = testsupport::ReadBytes(Input("c.png"));

    Batch intoInputs({"--apply", dir.File("r.json"), "--output", inputs(), Input("a.png")}, work());
    EXPECT_EQ(intoInputs.Wait(), 1);
    EXPECT_NE(intoInputs.Err().find("是一个输入文件，不能覆盖"), std::string::npos)
        << intoInputs.Err();
    // b.jpg's output is out/b.png, which the link turns into in/c.png, itself an input of this
    // run. c.png's own output, out/c.png, is an ordinary new file.
    Batch throughALink({"--apply", dir.File("r.json"), "--output", dir.File("out"), Input("b.jpg"),
                        Input("c.png")},
                       work());
    // One refused file makes the status 1, although the other was written.
    EXPECT_EQ(throughALink.Wait(), 1);
    EXPECT_NE(throughALink.Err().find(Input("b.jpg")), std::string::npos) << throughALink.Err();
    EXPECT_EQ(testsupport::ReadBytes(Input("a.png")), a);
    EXPECT_EQ(testsupport::ReadBytes(Input("c.png")), c);
    EXPECT_TRUE(testsupport::FileExists(dir.File("out/c.png"))) << "the other file is done";
}

// Both inputs have the stem a, so a.png and sub/a.jpg would both become out/a.png.
TEST_F(BatchRun, TwoFilesOfOneNameAreNotWrittenOverEachOther)
{
    fs::create_directory(Input("sub"));
    ASSERT_TRUE(cv::imwrite(Input("a.png"), testsupport::NaturalImage(20, 20, 1)));
    ASSERT_TRUE(cv::imwrite(Input("sub/a.jpg"), testsupport::NaturalImage(20, 20, 2)));
    Batch batch({"--apply", dir.File("r.json"), "--output", dir.File("out"), Input("a.png"),
                 Input("sub/a.jpg")},
                work());
    EXPECT_EQ(batch.Wait(), 1);
    EXPECT_NE(batch.Err().find("与 " + Input("a.png") + " 的输出同名"), std::string::npos)
        << batch.Err();
    // The first file on the command line keeps the name; had the second been written over it, the
    // pixels would differ.
    EXPECT_TRUE(testsupport::SameImage(cv::imread(dir.File("out/a.png"), cv::IMREAD_UNCHANGED),
                                       Expected(Input("a.png"), kRecipe)));
}

// The extremes run as in the window: γ < 0 and a threshold below 0 make everything white.
TEST_F(BatchRun, ExtremeValuesGiveTheirPictures)
{
    // Pixels of 100 with eight black columns at the left, so the extremes are tried on 0 as well
    // as on a middle value.
    cv::Mat picture(12, 20, CV_8UC3, cv::Scalar(100, 100, 100));
    picture.colRange(0, 8).setTo(cv::Scalar(0, 0, 0));
    ASSERT_TRUE(cv::imwrite(Input("a.png"), picture));
    const struct
    {
        const char* step;
        // One channel, since the picture is read back unchanged and not widened to colour. For the
        // threshold, both 0 and 100 lie above -5, so every pixel becomes 255.
        cv::Mat expected;
    } cases[] = {
        {R"({"command": "gamma", "values": {"gamma": -1}})", cv::Mat(12, 20, CV_8UC1, 255)},
        {R"({"command": "threshold", "values": {"t": -5}})", cv::Mat(12, 20, CV_8UC1, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        std::ofstream(dir.File("x.json")) << R"({"version": 1, "steps": [)" << c.step << "]}";
        Batch batch({"--apply", dir.File("x.json"), "--output", dir.File("out"), Input("a.png")},
                    work());
        EXPECT_EQ(batch.Wait(), 0) << batch.Err();
        EXPECT_TRUE(testsupport::SameImage(cv::imread(dir.File("out/a.png"), cv::IMREAD_UNCHANGED),
                                           c.expected));
        // Both cases write out/a.png; without the removal the second could pass on the first one's
        // picture.
        fs::remove_all(dir.File("out"));
    }
}

TEST_F(BatchRun, ABadRecipeNamesItsLineAndFieldAndWritesNothing)
{
    ASSERT_TRUE(cv::imwrite(Input("a.png"), testsupport::NaturalImage(20, 20, 1)));
    std::ofstream(dir.File("bad.json")) << "{\"version\": 1,\n \"steps\": [\n  {\"command\": "
                                           "\"erosion\", \"values\": {\"n\": -1}}]}";
    Batch batch({"--apply", dir.File("bad.json"), "--output", dir.File("out"), Input("a.png")},
                work());
    EXPECT_EQ(batch.Wait(), 2);
    EXPECT_NE(batch.Err().find("步骤文件第 3 行，字段“steps[1].values.n”"), std::string::npos)
        << batch.Err();
    // The recipe is checked before the output folder is made, so not even an empty folder may be
    // left.
    EXPECT_FALSE(fs::exists(dir.File("out")));
}

// A row of the table below: a recipe path and an output path of which one is at fault, and the
// sentence expected for it.
struct RecipeOrFolderFault
{
    const char* what;
    std::string recipe; // the path given
    std::string output;
    // Without the program's name in front and the newline behind, which the test adds when it
    // compares.
    std::string line; // the whole of stderr
};

// Each fault of the recipe or the output folder is one Chinese sentence with one full stop,
// never the system's English.
TEST_F(BatchRun, RecipeAndFolderFaultsAreOneChineseLineEach)
{
    ASSERT_TRUE(cv::imwrite(Input("a.png"), testsupport::NaturalImage(8, 8, 1)));
    const std::string fifo = dir.File("pipe.json"), unknown = dir.File("unknown.json");
    // Nothing ever writes to the pipe. Opening it for reading in the ordinary way would wait for a
    // writer, so a program that did so would hang here instead of reporting.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(unknown) << "{\"version\": 1, \"steps\": [\n{\"command\": \"blur\"}]}";
    // The key is a number too large for 64 bits, and the ']' after it is where the JSON breaks.
    // The message has to name the key as a field without converting it to an integer.
    std::ofstream(dir.File("index.json")) << R"({"steps": {"99999999999999999999999": ])";
    const std::string recipe = dir.File("r.json"), out = dir.File("out");
    const std::vector<RecipeOrFolderFault> cases = {
        {"a fault in the recipe", unknown, out,
         unknown + "：步骤文件第 2 行，字段“steps[1].command”：未知命令“blur”。"},
        {"an index key past 64 bits", dir.File("index.json"), out,
         dir.File("index.json") +
             "：步骤文件第 1 行，字段“steps.99999999999999999999999”：这不是有效的 JSON 文本。"},
        {"a named pipe", fifo, out, "无法读取步骤文件 " + fifo + "：这不是一个普通文件。"},
        {"a device", "/dev/null", out, "无法读取步骤文件 /dev/null：这不是一个普通文件。"},
        {"a folder", inputs(), out, "无法读取步骤文件 " + inputs() + "：这是一个文件夹。"},
        {"no such recipe", dir.File("none.json"), out,
         "无法读取步骤文件 " + dir.File("none.json") + "：文件不存在。"},
        {"a folder under a file", recipe, "/dev/null/x",
         "无法使用输出文件夹 /dev/null/x：文件夹不存在。"},
        {"a file as the folder", recipe, recipe,
         "无法使用输出文件夹 " + recipe + "：它不是文件夹。"},
    };
    for (const RecipeOrFolderFault& fault : cases) {
        SCOPED_TRACE(fault.what);
        Batch batch({"--apply", fault.recipe, "--output", fault.output, Input("a.png")}, work());
        EXPECT_EQ(batch.Wait(), 2);
        // Equality and not a search: a second line, a doubled full stop or a system message added
        // to the sentence would fail.
        EXPECT_EQ(batch.Err(), "lumivex：" + fault.line + "\n");
    }
    EXPECT_FALSE(fs::exists(out));
}

// Under an English interface the batch's lines are English, each a whole sentence.
TEST_F(BatchRun, SpeaksEnglishWhereTheInterfaceIsEnglish)
{
    testsupport::WriteBytes(Input("bad.jpg"), {'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'});
    Batch refused({"--apply", dir.File("r.json"), "--output", dir.File("out"), Input("bad.jpg")},
                  work(), "en");
    EXPECT_EQ(refused.Wait(), 1);
    EXPECT_EQ(refused.Err(), "lumivex: cannot process " + Input("bad.jpg") +
                                 ": it is no supported JPEG, PNG or BMP picture.\n");

    // The unusable picture does not matter here: the recipe is read first, so the run ends with 2
    // and says nothing about bad.jpg.
    Batch noRecipe(
        {"--apply", dir.File("none.json"), "--output", dir.File("out"), Input("bad.jpg")}, work(),
        "en");
    EXPECT_EQ(noRecipe.Wait(), 2);
    EXPECT_EQ(noRecipe.Err(), "lumivex: Cannot read the recipe " + dir.File("none.json") +
                                  ": the file does not exist.\n");
}

// Ctrl+C while the first file's line is out: the file in hand is finished, no new one begun.
TEST_F(BatchRun, CtrlCStopsAfterTheFileInHand)
{
    // One job at a time, so at most one file is in hand when the signal comes.
    std::vector<std::string> arguments = {
        "--apply", dir.File("slow.json"), "--output", dir.File("out"), "--jobs", "1"};
    // A wide median makes a file slow enough for the signal to arrive long before the 200th.
    std::ofstream(dir.File("slow.json"))
        << R"({"version": 1, "steps": [{"command": "median", "values": {"ksize": 31}}]})";
    const cv::Mat picture = testsupport::NaturalImage(300, 300, 4);
    constexpr int kFiles = 200;
    for (int i = 0; i < kFiles; ++i) {
        const std::string name = Input(std::to_string(i) + ".png");
        if (i == 0)
            ASSERT_TRUE(cv::imwrite(name, picture));
        else
            fs::create_hard_link(Input("0.png"), name);
        // Hard links give 200 names for the data of one picture, so the setup encodes it once. The
        // outputs stay apart because the names do.
        arguments.push_back(name);
    }
    Batch batch(arguments, work());
    // Blocks until the first file is reported, which shows that the program is at work before it
    // is interrupted.
    const std::string first = batch.Line();
    ASSERT_NE(first.find("[1/200]"), std::string::npos) << first;
    batch.Signal(SIGINT);
    // 130 is 128 plus SIGINT's number 2, returned by a program that ended by itself; had the
    // signal killed it, Wait would give -2.
    EXPECT_EQ(batch.Wait(), 130) << batch.Err();
    EXPECT_NE(batch.Err().find("已中断"), std::string::npos) << batch.Err();
    // The first line was taken by Line and is missing from Out(), hence the 1. If one more file
    // was finished after the signal, Out() has one line, done is 2, and the output folder must
    // hold two pictures.
    const std::size_t done = 1 + std::count(batch.Out().begin(), batch.Out().end(), '\n');
    EXPECT_LT(done, std::size_t(kFiles)) << "the signal came before the end";
    const std::vector<std::string> written = Entries(dir.File("out"));
    EXPECT_EQ(written.size(), done) << "each finished file complete, no temporary left";
    for (const std::string& name : written)
        EXPECT_FALSE(cv::imread(dir.File("out/" + name), cv::IMREAD_UNCHANGED).empty()) << name;
}

// A batch killed outright left the temporaries of the outputs it was writing; the next run of
// the recipe on those files removes exactly those (also a step's, without --all-steps), and
// nothing that only resembles them or that a live writer holds.
TEST_F(BatchRun, TemporariesOfAKilledRunAreRemovedByTheNext)
{
    ASSERT_TRUE(cv::imwrite(Input("a.png"), testsupport::NaturalImage(20, 20, 1)));
    // A child that ends at once and is reaped leaves a process number with no process behind it,
    // which stands for the killed batch.
    const pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    waitpid(dead, nullptr, 0);
    // Builds the name with the program's own function, so the test follows its form, and keeps
    // just the last part, for comparison with Entries.
    const auto temporary = [&](const std::string& target, pid_t pid) {
        return fs::path(fileio::TemporaryName(dir.File("out/" + target), pid, 3))
            .filename()
            .string();
    };
    // The step's temporary is expected to go too, though this run has no --all-steps: step 3 of
    // the recipe is gamma, so a.3.gamma.png is a name an earlier run could have been writing.
    const std::vector<std::string> gone = {temporary("a.png", dead),
                                           temporary("a.3.gamma.png", dead)};
    // Each entry differs from a removable name in one respect, so a rule that is too loose deletes
    // one of them and fails the comparison at the end.
    const std::vector<std::string> kept = {
        temporary("a.png", getpid()),                              // a writer that runs
        temporary("b.png", dead),                                  // another file's output
        temporary("result.png", dead),                             // the window's
        temporary("a.2.gamma.png", dead),                          // no such step in the recipe
        "." + std::string("a.png.") + std::to_string(dead) + "-3", // not the writer's form
    };
    fs::create_directory(dir.File("out"));
    for (const auto* names : {&gone, &kept})
        for (const std::string& name : *names)
            testsupport::WriteBytes(dir.File("out/" + name), {1, 2, 3});

    Batch batch({"--apply", dir.File("r.json"), "--output", dir.File("out"), Input("a.png")},
                work());
    EXPECT_EQ(batch.Wait(), 0) << batch.Err();
    // What remains is the kept names and the new picture, sorted as Entries sorts; a temporary of
    // this run left behind would also show.
    std::vector<std::string> expected = kept;
    expected.push_back("a.png");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(dir.File("out")), expected);
}

} // namespace
