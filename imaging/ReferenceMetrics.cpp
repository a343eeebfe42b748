#include "imaging/ReferenceMetrics.h"

#include "imaging/BandParallel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace imaging {
namespace {

constexpr int kWindow = 11;
constexpr int kHalo = kWindow / 2; // rows the window reaches beyond a band
constexpr double kSigma = 1.5;
constexpr double kC1 = (0.01 * 255) * (0.01 * 255);
constexpr double kC2 = (0.03 * 255) * (0.03 * 255);
// The maps of a band are ten doubles a pixel: bands of about a million bytes each.
constexpr int kPixelsPerBand = 1 << 17;
constexpr int kMinBandRows = 16;

void CheckPair(const cv::Mat& a, const cv::Mat& b)
{
    CV_Assert(!a.empty() && a.type() == CV_8UC1 && b.type() == CV_8UC1 && a.size() == b.size());
}

int Bands(const cv::Mat& grey)
{
    const int rows = std::max(kMinBandRows, kPixelsPerBand / std::max(1, grey.cols));
    return BandCount(grey.rows, rows);
}

// Sums one value per band over all bands in parallel; the total in band order, so that the
// sum does not depend on the threads.
template <typename BandSum>
double SumOverBands(int bands, BandSum sumOf)
{
    std::vector<double> sums(bands, 0.0);
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& range) {
        for (int band = range.start; band < range.end; ++band)
            sums[band] = sumOf(band);
    });
    double total = 0.0;
    for (const double sum : sums)
        total += sum;
    return total;
}

std::uint64_t SquaredDifferences(const cv::Mat& a, const cv::Mat& b, const cv::Range& rows)
{
    std::uint64_t sum = 0;
    for (int y = rows.start; y < rows.end; ++y) {
        const uchar* pa = a.ptr<uchar>(y);
        const uchar* pb = b.ptr<uchar>(y);
        std::uint64_t row = 0;
        for (int x = 0; x < a.cols; ++x) {
            const int d = pa[x] - pb[x];
            row += static_cast<std::uint64_t>(d * d);
        }
        sum += row;
    }
    return sum;
}

cv::Mat Blurred(const cv::Mat& image)
{
    cv::Mat blurred;
    cv::GaussianBlur(image, blurred, cv::Size(kWindow, kWindow), kSigma, kSigma,
                     cv::BORDER_REFLECT_101);
    return blurred;
}

// The SSIM map's sum over the rows 'own'. The band is read with kHalo more rows on either
// side where the picture has them; where it has not, the band's own edge is the picture's, and
// GaussianBlur reflects it as on the whole picture: the rows of 'own' come out as they would.
double SsimSumOfRows(const cv::Mat& a, const cv::Mat& b, const cv::Range& own)
{
    const cv::Range read(std::max(0, own.start - kHalo), std::min(a.rows, own.end + kHalo));
    cv::Mat x, y;
    a.rowRange(read).convertTo(x, CV_64F);
    b.rowRange(read).convertTo(y, CV_64F);
    const cv::Mat muX = Blurred(x), muY = Blurred(y);
    const cv::Mat sxx = Blurred(x.mul(x)), syy = Blurred(y.mul(y)), sxy = Blurred(x.mul(y));
    double sum = 0.0;
    for (int r = own.start - read.start; r < own.end - read.start; ++r) {
        const double* mx = muX.ptr<double>(r);
        const double* my = muY.ptr<double>(r);
        const double* vxx = sxx.ptr<double>(r);
        const double* vyy = syy.ptr<double>(r);
        const double* vxy = sxy.ptr<double>(r);
        double row = 0.0;
        for (int c = 0; c < a.cols; ++c) {
            const double mxx = mx[c] * mx[c], myy = my[c] * my[c], mxy = mx[c] * my[c];
            const double numerator = (2 * mxy + kC1) * (2 * (vxy[c] - mxy) + kC2);
            const double denominator =
                (mxx + myy + kC1) * ((vxx[c] - mxx) + (vyy[c] - myy) + kC2);
            row += numerator / denominator;
        }
        sum += row;
    }
    return sum;
}

} // namespace

double MeanSquaredError(const cv::Mat& grey, const cv::Mat& referenceGrey)
{
    CheckPair(grey, referenceGrey);
    const int bands = Bands(grey);
    const double sum = SumOverBands(bands, [&](int band) {
        return static_cast<double>(
            SquaredDifferences(grey, referenceGrey, BandRows(grey.rows, bands, band)));
    });
    return sum / static_cast<double>(grey.total());
}

double PeakSignalToNoiseRatio(double mse)
{
    if (mse <= 0.0)
        return std::numeric_limits<double>::infinity();
    return 10.0 * std::log10(255.0 * 255.0 / mse);
}

double StructuralSimilarity(const cv::Mat& grey, const cv::Mat& referenceGrey)
{
    CheckPair(grey, referenceGrey);
    const int bands = Bands(grey);
    const double sum = SumOverBands(bands, [&](int band) {
        return SsimSumOfRows(grey, referenceGrey, BandRows(grey.rows, bands, band));
    });
    return sum / static_cast<double>(grey.total());
}

ReferenceMetrics CompareWithReference(const cv::Mat& grey, const cv::Mat& referenceGrey)
{
    ReferenceMetrics m;
    m.mse = MeanSquaredError(grey, referenceGrey);
    m.psnr = PeakSignalToNoiseRatio(m.mse);
    m.ssim = StructuralSimilarity(grey, referenceGrey);
    return m;
}

} // namespace imaging
