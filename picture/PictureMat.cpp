/*
 * Passes pixels between pictures and matrices, sharing memory where the layout allows and
 * converting into a new matrix where it does not. The functions that read a picture start from
 * MatOf().
 */
#include "picture/PictureMat.h"

#include "picture/ImageMat.h"

#include <memory>

#include <opencv2/imgproc.hpp>

namespace picture {

cv::Mat MatOf(const Picture& picture)
{
    return picture.IsNull() ? cv::Mat() : MatOver(picture.Image());
}

PixelView SharedViewOf(const ReadOnlyMat& frozen)
{
    const cv::Mat& image = frozen.Mat();
    if (image.depth() != CV_8U)
        return {};
    // The owner is a copy of the matrix header, whose reference keeps the pixels allocated.
    return {image.cols, image.rows,    image.channels(),
            image.data, image.step[0], std::make_shared<const cv::Mat>(image)};
}

cv::Mat ColourImageOf(const Picture& picture)
{
    const cv::Mat pixels = MatOf(picture);
    if (pixels.empty())
        return cv::Mat();
    cv::Mat colour;
    switch (pixels.channels()) {
    case 1:
        cv::cvtColor(pixels, colour, cv::COLOR_GRAY2BGR);
        break;
    case 4:
        cv::cvtColor(pixels, colour, cv::COLOR_RGBA2BGR);
        break;
    default:
        // Cloned so that the caller's matrix never shares the picture's pixels.
        colour = pixels.clone();
    }
    return colour;
}

cv::Mat BgrOrGreyOf(const Picture& picture)
{
    const cv::Mat pixels = MatOf(picture);
    // An empty matrix reports one channel, so a null picture leaves here and never reaches
    // cvtColor.
    if (pixels.channels() != 4)
        return pixels;
    cv::Mat bgra;
    cv::cvtColor(pixels, bgra, cv::COLOR_RGBA2BGRA);
    return bgra;
}

} // namespace picture
