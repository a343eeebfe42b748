// The image operations. Each takes a colour (BGR, 8-bit) image by value and returns a new
// image that it allocated itself; none writes into its input or keeps state between calls.
#pragma once

#include <opencv2/core.hpp>

class ImageProcessor
{
public:
    // Grey conversion and histogram equalization
    cv::Mat ConvertToGray(cv::Mat image);
    cv::Mat HistogramEqualization(cv::Mat image);

    // Grey-level transforms: k*v + b, c*ln(1 + v), 255*(v/255)^gamma
    cv::Mat LinearTransform(cv::Mat image, double k, double b);
    cv::Mat LogTransform(cv::Mat image, double c);
    cv::Mat GammaTransform(cv::Mat image, double gamma);

    // Morphology with a square element of side 2n + 1
    cv::Mat Erosion(cv::Mat image, int n);
    cv::Mat Dilation(cv::Mat image, int n);

    // Threshold segmentation
    cv::Mat FixedThreshold(cv::Mat image, int t);
    cv::Mat AdaptiveThreshold(cv::Mat image, int blockSize, int offset);

    // Region growing from a seed pixel
    cv::Mat RegionGrowing(cv::Mat image, int seedX, int seedY, int threshold);

    // Edge detection
    cv::Mat SobelEdge(cv::Mat image, int kernelSize);
    cv::Mat CannyEdge(cv::Mat image, double threshold1, double threshold2, int apertureSize = 3);

    // Smoothing, on the colour image
    cv::Mat MeanFilter(cv::Mat image, int n);
    cv::Mat MedianFilter(cv::Mat image, int n);
    cv::Mat GaussianFilter(cv::Mat image, int n, double sigma);

    // Shows the grey histogram in the window "histImage" and waits for a key, or for the
    // window to be closed.
    void ShowHistogram(cv::Mat image);
    // Closes "histImage", which also ends a wait in ShowHistogram that is still open.
    void CloseHistogram();
};
