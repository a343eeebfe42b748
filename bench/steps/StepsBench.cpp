// The steps at 100 MP, without a window: a 30-step session's memory against the steps' budget,
// the time of an undo to a step that kept its pictures and to one computed again, and of a
// notebook edit of an early step.
//
//   bench_steps [MEGAPIXELS] [STEPS]     defaults: 100 and 30
//
// Runs in a temporary folder ("result.png" is written there, as after every command).
#include "bench/BenchPictures.h"
#include "bench/ProcessStatus.h"
#include "commands/CommandTable.h"
#include "gate/PictureFile.h"
#include "res/resource.h"
#include "session/ResultFile.h"
#include "session/Session.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <opencv2/imgcodecs.hpp>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

using bench::StatusKb;

double Mb(double bytes)
{
    return bytes / 1048576.0;
}

session::Invocation Of(int id)
{
    return session::Invocation::Defaults(*commands::FindById(id));
}

// A lab chain: smoothing and grey transforms, a threshold, edges; every fifth step takes the
// result as the next source.
const int kCycle[] = {
    ID_GAUSSIAN_FILTER, ID_GAMMA_TRANSFORM, ID_MEDIAN_FILTER, ID_FIXED_THRESHOLD, 0,
    ID_SOBEL,           ID_HIST_EQUALIZE,   ID_LOG_TRANSFORM, ID_CANNY,           0};

bool Step(session::Session& session, int k)
{
    const int id = kCycle[k % (sizeof kCycle / sizeof kCycle[0])];
    const session::Outcome failure = id == 0 ? session.TakeResultAsSource() : session.Apply(Of(id));
    if (failure)
        std::fprintf(stderr, "step %d failed: %s\n", k + 1, res::Sentence(failure->fault).c_str());
    return !failure;
}

} // namespace

int main(int argc, char** argv)
{
    const int megapixels = argc > 1 ? std::atoi(argv[1]) : 100;
    const int steps = argc > 2 ? std::atoi(argv[2]) : 30;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("lumivex-bench-steps-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);

    const cv::Size size = bench::PhotoSize(megapixels);
    cv::imwrite("photo.jpg", bench::PlasmaPicture(size.width, size.height, 7),
                {cv::IMWRITE_JPEG_QUALITY, 90});
    const double colourMb = Mb(double(size.area()) * 3);
    std::printf("picture %d x %d (%.0f MB colour), %d steps\n", size.width, size.height, colourMb,
                steps);

    session::Session session;
    const std::string path = (folder / "photo.jpg").string();
    if (!session.Open([&] { return gate::ReadPicture(path); }, session::Origin::File, path, "图片")
             .opened)
        return 1;
    const long openedKb = StatusKb("VmRSS");
    std::printf("budget %.0f MB; after the open: RSS %.0f MB\n", Mb(session.History().Budget()),
                openedKb / 1024.0);

    const Clock::time_point started = Clock::now();
    for (int k = 0; k < steps; ++k) {
        if (!Step(session, k))
            return 1;
        const auto& list = session.History().List();
        std::size_t kept = 0;
        for (const auto& record : list)
            kept += record.state ? 1 : 0;
        std::printf("step %2d %-22s %6.2f s  kept %2zu/%2zu steps, %6.0f MB; RSS %6.0f MB\n", k + 1,
                    list.back().Text().c_str(), list.back().seconds, kept, list.size(),
                    Mb(session.History().KeptBytes()), StatusKb("VmRSS") / 1024.0);
    }
    std::printf("%d steps in %.1f s; peak RSS %.0f MB (%.1f x the colour bytes), after: %.0f MB\n",
                steps, Seconds(started), StatusKb("VmHWM") / 1024.0,
                StatusKb("VmHWM") / 1024.0 / colourMb, StatusKb("VmRSS") / 1024.0);

    // The write alone, to tell it from the rest of an undo.
    Clock::time_point t = Clock::now();
    session::WriteResultFile(session.GetResult().image);
    std::printf("result.png written alone: %.2f s\n", Seconds(t));

    const auto undoTo = [&](const char* what) {
        const std::size_t target = session.History().Current() - 1;
        const bool kept = bool(session.History().List()[target].state);
        const Clock::time_point begin = Clock::now();
        if (session.Undo())
            return;
        std::printf("undo to step %2zu (%s, %s): %.2f s\n", target + 1, what,
                    kept ? "pictures kept" : "computed again", Seconds(begin));
    };
    undoTo("the step before");
    undoTo("two before");
    // Back to the oldest steps, whose pictures the budget let go.
    while (session.History().Current() > 2)
        if (session.Undo())
            return 1;
    undoTo("near the open");
    t = Clock::now();
    if (session.Redo())
        return 1;
    std::printf("redo to step 2: %.2f s\n", Seconds(t));

    // A notebook edit, shown at the edited step with only its result written: step 1 (the
    // Gaussian, whose result no later step takes), then step 4 (the threshold a "result as
    // source" takes: every later step runs again), each undone after.
    const auto edit = [&](std::size_t index, commands::Values values, const char* what) {
        const Clock::time_point begin = Clock::now();
        if (const session::Outcome failure = session.EditStep(index, values)) {
            std::fprintf(stderr, "edit failed: %s\n", res::Sentence(failure->fault).c_str());
            return false;
        }
        std::printf("edit step %zu (%s): %.2f s\n", index, what, Seconds(begin));
        const Clock::time_point undone = Clock::now();
        if (session.Undo())
            return false;
        std::printf("undo of that edit: %.2f s\n", Seconds(undone));
        return true;
    };
    if (!edit(1, {5, 3}, "Gaussian, sigma 3") || !edit(4, {120}, "threshold, later steps again"))
        return 1;
    std::printf("peak RSS over all: %.0f MB\n", StatusKb("VmHWM") / 1024.0);
    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);
    return 0;
}
