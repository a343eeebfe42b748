// PNG's row filters on 8-bit rows already in the file's channel order, and the rows of a
// picture in that order.
#pragma once

#include <cstddef>
#include <memory>

#include <opencv2/core.hpp>

namespace codec {

enum class RowFilter : unsigned char
{
    None = 0,
    Sub = 1,
    Paeth = 4
};

// Writes the filter's type byte and then the row's 'bytes' bytes filtered to 'out'; 'above'
// is the row above in the file, nullptr for the picture's first row. 'bpp' is the bytes per
// pixel (1 or 3).
void FilterRow(RowFilter filter, const unsigned char* above, const unsigned char* row,
               unsigned char* out, std::size_t bytes, int bpp);

// The picture's rows in the file's order, red first: the picture's own where it already is,
// otherwise swapped into two rows of scratch as they are asked for.
class FileRows
{
public:
    FileRows(const cv::Mat& image, bool swapRedBlue);

    struct Pair
    {
        const unsigned char* above; // nullptr for the first row
        const unsigned char* row;
    };
    // Row y and the one above, valid until the next call.
    Pair At(int y);

    std::size_t Bytes() const { return m_bytes; }
    int PixelBytes() const { return m_bpp; }

private:
    const unsigned char* Swapped(int y, int keep);

    const cv::Mat& m_image;
    std::size_t m_bytes;
    int m_bpp;
    bool m_swap;
    std::unique_ptr<unsigned char[]> m_scratch;
    int m_rowOf[2] = {-1, -1};
};

// BGR to RGB (or back): 'pixels' three-byte pixels.
void SwapRedBlue(const unsigned char* in, unsigned char* out, std::size_t pixels);

} // namespace codec
