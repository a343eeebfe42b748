/*
 * Judges a PNG in stages and stops at the first that fails, so the message names one cause. The
 * header bytes come first, then pngcheck reads a temporary copy of the file, and last OpenCV and
 * Qt each decode the same bytes for an exact comparison with the picture.
 */
#include "tests/support/PngJudges.h"

#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <string>

#include <QImage>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace testsupport {
namespace {

using Bytes = std::vector<unsigned char>;

// Returns an empty string when the tool exits with 0. Otherwise it returns what the tool wrote to
// either stream, or a fixed text if that was nothing, so a failure cannot pass for success.
std::string PngcheckFault(const Bytes& png)
{
    TempDir dir;
    const std::string path = dir.File("a.png"), said = dir.File("said.txt");
    WriteBytes(path, png);
    const std::string command = std::string(PNGCHECK) + " -q " + path + " > " + said + " 2>&1";
    if (std::system(command.c_str()) == 0)
        return std::string();
    const Bytes text = ReadBytes(said);
    return text.empty() ? std::string("pngcheck failed") : std::string(text.begin(), text.end());
}

// What Qt decodes, as grey or BGR bytes; empty when it cannot, or when it sees grey as
// colour or colour as grey.
cv::Mat DecodedByQt(const Bytes& png, bool grey)
{
    QImage image;
    if (!image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"))
        return cv::Mat();
    if (grey != (image.format() == QImage::Format_Grayscale8))
        return cv::Mat();
    image = image.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    // The view borrows Qt's memory, so both branches below fill a matrix that owns its pixels and
    // outlives the image. Qt pads rows to multiples of four bytes: five RGB pixels take 15 bytes,
    // but the step is 16.
    const cv::Mat view(image.height(), image.width(), grey ? CV_8UC1 : CV_8UC3,
                       const_cast<uchar*>(image.constBits()),
                       static_cast<std::size_t>(image.bytesPerLine()));
    cv::Mat bgr;
    if (grey)
        view.copyTo(bgr);
    else
        cv::cvtColor(view, bgr, cv::COLOR_RGB2BGR);
    return bgr;
}

} // namespace

testing::AssertionResult IsFaithfulPng(const Bytes& png, const cv::Mat& picture)
{
    const bool grey = picture.channels() == 1;
    // A PNG begins with an 8-byte signature and a 25-byte IHDR chunk, 33 bytes in all, so the
    // reads at 24 and 25 stay inside.
    if (png.size() < 33)
        return testing::AssertionFailure() << "only " << png.size() << " bytes";
    if (png[24] != 8 || png[25] != (grey ? 0 : 2))
        return testing::AssertionFailure()
               << "bit depth " << int(png[24]) << ", colour type " << int(png[25]);
    const std::string fault = PngcheckFault(png);
    if (!fault.empty())
        return testing::AssertionFailure() << fault;
    if (!SameImage(cv::imdecode(png, cv::IMREAD_UNCHANGED), picture))
        return testing::AssertionFailure() << "OpenCV decodes other pixels";
    if (!SameImage(DecodedByQt(png, grey), picture))
        return testing::AssertionFailure() << "Qt decodes other pixels";
    return testing::AssertionSuccess();
}

} // namespace testsupport
