// How far a picture lies from a reference picture of the same size (the clean original of a
// noisy exercise), on grey levels: the mean squared error, the peak signal-to-noise ratio and
// the structural similarity. Pure functions of the pictures; bands on all cores.
#pragma once

#include <opencv2/core.hpp>

namespace imaging {

struct ReferenceMetrics
{
    double mse = 0.0;  // mean of the squared grey differences
    double psnr = 0.0; // 10·log10(255² / MSE) in dB; +infinity for equal pictures
    double ssim = 1.0; // mean SSIM, 1 for equal pictures
};

// Both pictures 8-bit grey (1 channel) of one size, not empty; otherwise cv::Exception.
double MeanSquaredError(const cv::Mat& grey, const cv::Mat& referenceGrey);
double PeakSignalToNoiseRatio(double mse);
// OpenCV's usual form: Gaussian window 11 × 11 with σ 1.5, C1 = (0.01·255)², C2 = (0.03·255)²,
// the local figures by GaussianBlur (borders reflected, BORDER_REFLECT_101) in double, the
// map averaged over every pixel.
double StructuralSimilarity(const cv::Mat& grey, const cv::Mat& referenceGrey);

ReferenceMetrics CompareWithReference(const cv::Mat& grey, const cv::Mat& referenceGrey);

} // namespace imaging
