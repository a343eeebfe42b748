// Any picture through the PNG encoder and back through zlib's inflate and plain loops: the
// same pixels, whatever the size, strips, channel order and compression, and a file for the
// screen never larger than its stored rows.
#include "codec/PngEncoder.h"
#include "codec/PngStrip.h"
#include "tests/support/PngInflate.h"

#include <algorithm>
#include <cstdlib>

#include <opencv2/imgproc.hpp>

namespace {

void Require(bool promise)
{
    if (!promise)
        std::abort();
}

// The input's first six bytes choose the picture's shape and the options; the rest, repeated,
// are its pixels, every second byte of them spread into runs when the sixth byte says so, so
// that runs of zeros and noise both come up.
struct Shape
{
    int rows, cols, channels, strips;
    bool rgb, store, runs;
};

Shape ShapeOf(const std::uint8_t* data)
{
    return {1 + data[0] % 64 + (data[1] & 0x80 ? data[0] * 4 : 0),
            1 + (data[1] & 0x7f) + data[2] * (data[3] & 1 ? 8 : 1),
            data[3] & 2 ? 3 : 1,
            data[4] % 9,
            (data[3] & 4) != 0,
            (data[3] & 8) == 0,
            (data[5] & 1) != 0};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 7)
        return 0;
    const Shape shape = ShapeOf(data);
    cv::Mat picture(shape.rows, shape.cols, CV_8UC(shape.channels));
    const std::uint8_t* pixels = data + 6;
    const std::size_t count = size - 6;
    std::size_t k = 0;
    for (int y = 0; y < picture.rows; ++y) {
        unsigned char* row = picture.ptr(y);
        for (std::size_t x = 0; x < picture.cols * picture.elemSize(); ++x, ++k) {
            const std::uint8_t byte = pixels[k % count];
            row[x] = shape.runs && (k / 64) % 2 ? (byte < 192 ? 0 : byte) : byte;
        }
    }
    codec::PngOptions options;
    options.order = shape.rgb ? codec::ChannelOrder::Rgb : codec::ChannelOrder::Bgr;
    options.strips = shape.strips;
    options.compression = shape.store ? codec::Compression::WherePays : codec::Compression::Always;
    const codec::PngFile file = codec::EncodePngFile(picture, options);
    const std::vector<unsigned char> png = file.Bytes();

    const auto read = testsupport::InflatePng(png, nullptr);
    Require(read.has_value());
    cv::Mat expected = picture;
    if (shape.rgb && shape.channels == 3)
        cv::cvtColor(picture, expected, cv::COLOR_RGB2BGR);
    Require(read->size() == expected.size() && read->type() == expected.type());
    Require(cv::norm(read->reshape(1), expected.reshape(1), cv::NORM_INF) == 0);
    if (shape.store) { // rows with filter bytes, block and chunk frames, header and trailer
        const std::size_t raw = picture.rows * (1 + picture.cols * picture.elemSize());
        const auto strips = file.Strips().size();
        Require(png.size() <= raw + 5 * (raw / 65535 + strips) + 12 * strips + 6 + 8 + 25 + 12);
    }
    return 0;
}
