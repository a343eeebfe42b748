// Grey conversion and histogram equalization.
#include "imaging/ImageProcessor.h"

#include <opencv2/imgproc.hpp>

cv::Mat ImageProcessor::ConvertToGray(cv::Mat image)
{
    cv::Mat result;
    cv::cvtColor(image, result, cv::COLOR_BGR2GRAY, 0);
    return result;
}

cv::Mat ImageProcessor::HistogramEqualization(cv::Mat image)
{
    cv::Mat image_gray;
    cv::cvtColor(image, image_gray, cv::COLOR_BGR2GRAY, 0);
    // Into a fresh image: OpenCV 4.6's equalizeHist is slower in place.
    cv::Mat image_enhanced;
    cv::equalizeHist(image_gray, image_enhanced);
    return image_enhanced;
}
