// The fifteen processing commands: each binds its defaults, its dialog and its operation to
// the common flow.
#include "mainwnd/LumivexDlg.h"

#include "dialogs/ErosionDlg.h"
#include "dialogs/GammaTransformDlg.h"
#include "dialogs/LinearTransformDlg.h"
#include "dialogs/LogTransformDlg.h"
#include "mainwnd/Messages.h"

void CLumivexDlg::OnRgbToGray()
{
    RunCommand(ID_RGB_TO_GRAY, [this](cv::Mat src) { return m_processor.ConvertToGray(src); });
}

void CLumivexDlg::OnHistEqualize()
{
    RunCommand(ID_HIST_EQUALIZE,
               [this](cv::Mat src) { return m_processor.HistogramEqualization(src); });
}

void CLumivexDlg::OnLinearTransform()
{
    double k = 1.0, b = -30.0;
    RunCommand<LinearTransformDlg>(
        ID_LINEAR_TRANSFORM, std::tie(k, b),
        [this](cv::Mat src, double k, double b) { return m_processor.LinearTransform(src, k, b); });
}

void CLumivexDlg::OnLogTransform()
{
    double c = 40.0;
    RunCommand<LogTransformDlg>(ID_LOG_TRANSFORM, std::tie(c), [this](cv::Mat src, double c) {
        return m_processor.LogTransform(src, c);
    });
}

void CLumivexDlg::OnGammaTransform()
{
    double gamma = 0.5;
    RunCommand<GammaTransformDlg>(
        ID_GAMMA_TRANSFORM, std::tie(gamma),
        [this](cv::Mat src, double gamma) { return m_processor.GammaTransform(src, gamma); });
}

void CLumivexDlg::OnErosion()
{
    int n = 3;
    RunCommand<ErosionDlg>(ID_EROSION, std::tie(n),
                           [this](cv::Mat src, int n) { return m_processor.Erosion(src, n); });
}

void CLumivexDlg::OnDilation()
{
    int n = 3;
    RunCommand<ErosionDlg>(ID_DILATION, std::tie(n),
                           [this](cv::Mat src, int n) { return m_processor.Dilation(src, n); });
}

void CLumivexDlg::OnFixedThreshold()
{
    int t = 128;
    RunCommand<ErosionDlg>(ID_FIXED_THRESHOLD, std::tie(t), [this](cv::Mat src, int t) {
        return m_processor.FixedThreshold(src, t);
    });
}

void CLumivexDlg::OnAdaptiveThreshold()
{
    RunCommand(ID_ADAPTIVE_THRESHOLD,
               [this](cv::Mat src) { return m_processor.AdaptiveThreshold(src, 11, 10); });
}

// The menu's seed is fixed.
void CLumivexDlg::OnRegionGrowing()
{
    GrowRegionFrom(100, 100);
}

// The pixel of the left pane's picture that was Ctrl+clicked, or where its menu opened.
void CLumivexDlg::OnRegionGrowingHere()
{
    int x = 0, y = 0;
    if (m_isLoaded && !m_srcPicture.ChosenPixel(x, y)) {
        ShowMessage(msg::kNoSeedPixel, msg::kNotLoadedCaption);
        return;
    }
    GrowRegionFrom(x, y);
}

// The seed shows on the left pane from the threshold's dialog on. On a picture that does not
// reach it the mask is all black, and the user is told why.
void CLumivexDlg::GrowRegionFrom(int seedX, int seedY)
{
    int threshold = 50;
    if (m_isLoaded)
        m_srcPicture.ShowSeed(seedX, seedY);
    const bool shown = RunCommand<ErosionDlg>(
        ID_REGION_GROWING, std::tie(threshold), [this, seedX, seedY](cv::Mat src, int threshold) {
            return m_processor.RegionGrowing(src, seedX, seedY, threshold);
        });
    if (shown && !cv::Rect(0, 0, m_srcImage.cols, m_srcImage.rows).contains({seedX, seedY}))
        ShowMessage(msg::SeedOutside(seedX, seedY, m_srcImage.cols, m_srcImage.rows),
                    msg::kNotLoadedCaption);
}

void CLumivexDlg::OnSobel()
{
    RunCommand(ID_SOBEL, [this](cv::Mat src) { return m_processor.SobelEdge(src, 3); });
}

void CLumivexDlg::OnCanny()
{
    RunCommand(ID_CANNY, [this](cv::Mat src) { return m_processor.CannyEdge(src, 50.0, 150.0); });
}

void CLumivexDlg::OnMeanFilter()
{
    RunCommand(ID_MEAN_FILTER, [this](cv::Mat src) { return m_processor.MeanFilter(src, 5); });
}

void CLumivexDlg::OnMedianFilter()
{
    RunCommand(ID_MEDIAN_FILTER, [this](cv::Mat src) { return m_processor.MedianFilter(src, 7); });
}

void CLumivexDlg::OnGaussianFilter()
{
    RunCommand(ID_GAUSSIAN_FILTER,
               [this](cv::Mat src) { return m_processor.GaussianFilter(src, 5, 2.0); });
}
