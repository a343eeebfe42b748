// Placeholders for the operations still to be written; each fails like a refused input.
#include "ImageProcessor.h"

namespace {
// CV_Error throws a cv::Exception, so a caller handles this like any OpenCV failure. The noreturn
// mark lets the functions below that return a cv::Mat end without a return statement.
[[noreturn]] void notYet()
{
    CV_Error(cv::Error::StsNotImplemented, "not implemented yet");
}
} // namespace

// The parameters stay unnamed because no argument is looked at: even an empty image gets the same
// exception.
cv::Mat ImageProcessor::LinearTransform(cv::Mat, double, double) { notYet(); }
cv::Mat ImageProcessor::LogTransform(cv::Mat, double) { notYet(); }
cv::Mat ImageProcessor::GammaTransform(cv::Mat, double) { notYet(); }
cv::Mat ImageProcessor::Erosion(cv::Mat, int) { notYet(); }
cv::Mat ImageProcessor::Dilation(cv::Mat, int) { notYet(); }
cv::Mat ImageProcessor::FixedThreshold(cv::Mat, int) { notYet(); }
cv::Mat ImageProcessor::AdaptiveThreshold(cv::Mat, int, int) { notYet(); }
cv::Mat ImageProcessor::RegionGrowing(cv::Mat, int, int, int) { notYet(); }
cv::Mat ImageProcessor::SobelEdge(cv::Mat, int) { notYet(); }
cv::Mat ImageProcessor::CannyEdge(cv::Mat, double, double) { notYet(); }
cv::Mat ImageProcessor::MeanFilter(cv::Mat, int) { notYet(); }
cv::Mat ImageProcessor::MedianFilter(cv::Mat, int) { notYet(); }
cv::Mat ImageProcessor::GaussianFilter(cv::Mat, int, double) { notYet(); }
void ImageProcessor::ShowHistogram(cv::Mat) { notYet(); }
// Succeeds silently: ShowHistogram above throws before opening a window, so there is nothing to
// close.
void ImageProcessor::CloseHistogram() {}
