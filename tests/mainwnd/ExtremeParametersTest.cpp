// Every value a parameter dialog can hand over, however extreme, ends in a result or in one
// message, and the program goes on.
#include "tests/mainwnd/CommandCases.h"
#include "tests/mainwnd/FlowHarness.h"
#include "tests/mainwnd/OpenedPhoto.h"
#include "tests/support/TestSupport.h"

#include <cfloat>
#include <climits>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

namespace {

// Each row is one test run: the values go into the parameter dialog that the command opens, the
// dialog ends with OK, and fails chooses which of the two outcomes is checked.
struct Extreme
{
    int command;
    std::vector<double> values;
    bool fails; // the operation cannot use the values: a message, the old result stays
};

// GoogleTest prints the parameter through this when a case fails, as in "32771: 0 1" in form;
// without it the report would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Extreme& e)
{
    out << e.command << ":";
    for (double v : e.values)
        out << " " << v;
    return out;
}

// DBL_MIN / 4 is 2^-1024, below the smallest normal double yet still not zero.
const double kHuge = DBL_MAX, kTiny = DBL_MIN / 4; // kTiny is subnormal

// INT_MIN and INT_MAX are exact as doubles. For erosion zero and huge sizes must give a result and
// only negative ones fail, while threshold and region growing accept the whole int range.
const Extreme kExtremes[] = {
    {ID_LINEAR_TRANSFORM, {kHuge, kHuge}, false},
    {ID_LINEAR_TRANSFORM, {-kHuge, kHuge}, false}, // -inf + huge in places: NaN-free sums
    {ID_LINEAR_TRANSFORM, {kHuge, -kHuge}, false}, // 0 * huge - huge and inf - huge
    {ID_LINEAR_TRANSFORM, {8.4e6, 0}, false},
    {ID_LINEAR_TRANSFORM, {-0.0, -0.0}, false},
    {ID_LINEAR_TRANSFORM, {kTiny, kTiny}, false},
    {ID_LOG_TRANSFORM, {kHuge}, false},
    {ID_LOG_TRANSFORM, {-kHuge}, false},
    {ID_LOG_TRANSFORM, {0}, false},
    {ID_GAMMA_TRANSFORM, {kHuge}, false},
    {ID_GAMMA_TRANSFORM, {-kHuge}, false},
    {ID_GAMMA_TRANSFORM, {0}, false},
    {ID_GAMMA_TRANSFORM, {-1}, false},
    {ID_GAMMA_TRANSFORM, {kTiny}, false},
    {ID_EROSION, {0}, false},
    {ID_EROSION, {100000}, false},
    {ID_EROSION, {INT_MAX}, false},
    {ID_EROSION, {-1}, true},
    {ID_EROSION, {INT_MIN}, true},
    {ID_DILATION, {INT_MAX}, false},
    {ID_DILATION, {INT_MIN}, true},
    {ID_FIXED_THRESHOLD, {INT_MIN}, false},
    {ID_FIXED_THRESHOLD, {INT_MAX}, false},
    {ID_FIXED_THRESHOLD, {255}, false},
    {ID_REGION_GROWING, {INT_MIN}, false},
    {ID_REGION_GROWING, {INT_MAX}, false},
    {ID_REGION_GROWING, {0}, false},
};

class ExtremeParameter : public testing::TestWithParam<Extreme>, protected OpenedPhoto
{
protected:
    ExtremeParameter() : OpenedPhoto(150, 220, 31) {}
};

TEST_P(ExtremeParameter, GivesAResultOrOneMessage)
{
    const Extreme& e = GetParam();
    // Runs inside OnCommand. The harness's default handler cancels, so without this one the
    // command would end before using the values.
    dlg.onDialog = [&](winsys::Dialog& d) {
        SetDialogValues(d, e.values);
        return IDOK;
    };
    // Opening must have been silent, or the count of one below could include a message that the
    // command did not cause.
    ASSERT_TRUE(dlg.messages.empty());
    dlg.OnCommand(e.command);
    if (e.fails) {
        ASSERT_EQ(dlg.messages.size(), 1u);
        EXPECT_EQ(dlg.messages[0].caption, "错误");
        // The failure must come before anything is drawn or written.
        EXPECT_EQ(dlg.redraws, 0);
        EXPECT_FALSE(testsupport::FileExists("result.png"));
        return;
    }
    ASSERT_TRUE(dlg.messages.empty()) << dlg.messages[0].text;
    EXPECT_EQ(dlg.m_dstImage.size(), source.size());
    EXPECT_EQ(dlg.m_dstImage.type(), CV_8UC1);
    // PNG is lossless, so the file must match the image in memory exactly; IMREAD_UNCHANGED keeps
    // the single channel that a colour read would expand to three.
    EXPECT_TRUE(
        testsupport::SameImage(cv::imread("result.png", cv::IMREAD_UNCHANGED), dlg.m_dstImage));
}

INSTANTIATE_TEST_SUITE_P(Values, ExtremeParameter, testing::ValuesIn(kExtremes));

} // namespace
