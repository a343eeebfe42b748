// The kinds of large file whose open the peak-memory benchmark measures, made from one
// photo-like picture (bench_make_photo's plasma and noise):
//   baseline.jpg     baseline, 4:2:0 (OpenCV's writer)
//   progressive.jpg  progressive, 4:4:4
//   cmyk.jpg         progressive CMYK (Adobe)
//   rgba16.png       16 bits a sample with an alpha channel
#include "bench/BenchPictures.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace {

// The same width and height are all that vary between runs; the third argument stays fixed, and
// all four files are encoded from this one picture.
cv::Mat Photo(int width, int height)
{
    return bench::CameraPhoto(width, height, 7);
}

// Rows of BGR written as RGB (3 components, no subsampling) or as inverted CMYK.
bool WriteProgressive(const cv::Mat& photo, const std::string& path, bool cmyk)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error manager must be in place before jpeg_create_compress. The standard one ends the
    // process on a fatal libjpeg error, so the calls below return no status to check.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(photo.cols);
    info.image_height = static_cast<JDIMENSION>(photo.rows);
    info.input_components = cmyk ? 4 : 3;
    info.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    // Reads in_color_space, so that is set first: RGB will be stored as YCbCr with subsampled
    // chroma, CMYK as four components with an Adobe marker.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 92, TRUE);
    // Factors of 1 throughout undo the default chroma subsampling and give 4:4:4.
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(photo.cols) * 4);
    for (int y = 0; y < photo.rows; ++y) {
        const cv::Vec3b* from = photo.ptr<cv::Vec3b>(y);
        JSAMPLE* to = row.data();
        for (int x = 0; x < photo.cols; ++x) {
            const int b = from[x][0], g = from[x][1], r = from[x][2];
            if (cmyk) { // Adobe's inverted CMYK with a little black
                // k is at most half of the smallest ink, so no sum passes 255. For r, g, b = 200,
                // 100, 50, k = 55 / 2 = 27 and the samples are 227, 127, 77, 228.
                const int k = std::min({255 - r, 255 - g, 255 - b}) / 2;
                *to++ = JSAMPLE(r + k), *to++ = JSAMPLE(g + k), *to++ = JSAMPLE(b + k);
                *to++ = JSAMPLE(255 - k);
            } else {
                *to++ = JSAMPLE(r), *to++ = JSAMPLE(g), *to++ = JSAMPLE(b);
            }
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Progressive scans are written out here, from coefficients buffered for the whole picture, so
    // the file must still be open.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Closing flushes stdio's buffer, so a full disk may show only now.
    return std::fclose(out) == 0;
}

bool WriteRgba16(const cv::Mat& photo, const std::string& path)
{
    cv::Mat rgba, deep;
    cv::cvtColor(photo, rgba, cv::COLOR_BGR2BGRA);
    // At least 1, so a picture one row high does not divide by zero.
    const int last = std::max(1, rgba.rows - 1);
    for (int y = 0; y < rgba.rows; ++y) { // alpha falls from top to bottom
        cv::Vec4b* row = rgba.ptr<cv::Vec4b>(y);
        for (int x = 0; x < rgba.cols; ++x)
            row[x][3] = static_cast<uchar>(255 - 200 * y / last);
    }
    // 257 spreads 0..255 over the full 16 bits: 255 * 257 = 65535.
    rgba.convertTo(deep, CV_16UC4, 257);
    rgba.release();
    return cv::imwrite(path, deep);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_make_peak_files WIDTH HEIGHT FOLDER\n");
        return 2;
    }
    const cv::Mat photo = Photo(std::stoi(argv[1]), std::stoi(argv[2]));
    const std::string folder = std::string(argv[3]) + "/";
    // The first failure skips the remaining files; those already written stay.
    const bool written = cv::imwrite(folder + "baseline.jpg", photo,
                                     std::vector<int>{cv::IMWRITE_JPEG_QUALITY, 92}) &&
                         WriteProgressive(photo, folder + "progressive.jpg", false) &&
                         WriteProgressive(photo, folder + "cmyk.jpg", true) &&
                         WriteRgba16(photo, folder + "rgba16.png");
    if (!written) {
        std::fprintf(stderr, "cannot write into %s\n", argv[3]);
        return 1;
    }
    return 0;
}
