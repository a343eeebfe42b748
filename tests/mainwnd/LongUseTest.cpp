// A thousand commands in a row on a 12-megapixel picture: memory stays where it settled once
// the steps' pictures filled their budget (made small here, so that it fills in the warm-up).
#include "tests/mainwnd/CommandCases.h"
#include "tests/mainwnd/FlowHarness.h"
#include "tests/support/TestSupport.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

namespace {

long RssKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

TEST(LongUse, ThousandCommandsDoNotGrowMemory)
{
    testsupport::TempDir dir;
    testsupport::ScopedWorkingDir cwd(dir.Path());
    cv::imwrite("photo.jpg", testsupport::NaturalImage(3000, 4000, 21));

    FlowHarness dlg;
    dlg.realRedraw = true; // decode "result.png" into the right pane, as the window does
    dlg.onDialog = [](winsys::Dialog&) { return IDOK; };
    dlg.Open(dir.File("photo.jpg"));
    ASSERT_TRUE(dlg.messages.empty());
    dlg.m_session.History().SetBudget(std::size_t(256) << 20);

    const auto& commands = AllCommands();
    // Ten rounds fill the steps' budget; from then on the oldest pictures make way.
    const int total = 1000, warmUp = 10 * static_cast<int>(commands.size());
    long settled = 0, highest = 0;
    for (int i = 0; i < total; ++i) {
        dlg.OnCommand(commands[i % commands.size()].id);
        ASSERT_TRUE(dlg.messages.empty()) << i << ": " << dlg.messages.front().text;
        if (i + 1 == warmUp)
            settled = RssKb();
        if (i + 1 > warmUp && (i + 1) % commands.size() == 0)
            highest = std::max(highest, RssKb());
    }
    RecordProperty("settled_rss_kb", std::to_string(settled));
    RecordProperty("highest_rss_kb", std::to_string(highest));
    EXPECT_LT(highest, settled * 105 / 100)
        << "settled at " << settled / 1024 << " MB, grew to " << highest / 1024 << " MB";
}

} // namespace
