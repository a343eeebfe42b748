// A matrix whose pixels are no longer written: what an operation returned, handed over. Only
// such a matrix may lend its pixels to pictures without a copy (SharedViewOf), so the panes and
// the matrix never disagree; anything that wants to change them works on a copy of its own.
#pragma once

#include <opencv2/core.hpp>

#include <utility>

namespace picture {

class ReadOnlyMat
{
public:
    ReadOnlyMat() = default;
    // Takes the matrix over: whoever hands it in writes to its pixels no more.
    explicit ReadOnlyMat(cv::Mat image) : m_image(std::move(image)) {}

    // Reading only; a cv::Mat made from it is to be read too.
    const cv::Mat& Mat() const { return m_image; }
    operator const cv::Mat&() const { return m_image; }

    bool empty() const { return m_image.empty(); }
    cv::Size size() const { return m_image.size(); }
    int type() const { return m_image.type(); }
    int channels() const { return m_image.channels(); }

private:
    cv::Mat m_image;
};

} // namespace picture
