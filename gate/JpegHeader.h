// JPEG: the size from the frame header, found by walking the markers, and the number of scans.
#pragma once

#include "gate/Bytes.h"

#include <optional>

namespace gate {

struct JpegLayout
{
    PictureSize size;
    // Start-of-scan markers up to the end of the picture; a decoder runs every one of them,
    // so their number bounds its time as much as the size does.
    int scans = 0;
};

// The first frame header's size and the scans that follow it. Counting stops once it passes
// 'scanLimit'. Nothing when the markers before the frame header cannot be walked, the frame
// header is cut short, or it declares a zero side (a height given only later, in a DNL
// marker, is not supported by the decoders either).
std::optional<JpegLayout> ReadJpegLayout(ByteView jpeg, int scanLimit);

} // namespace gate
