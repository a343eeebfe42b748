// JPEG: the size from the frame header, found by walking the markers, and the numbers of scans
// and of other marker segments.
#pragma once

#include "gate/Bytes.h"

#include <optional>

namespace gate {

struct JpegLayout
{
    // Nothing only when counting stopped at a limit before the frame header.
    std::optional<PictureSize> size;
    // Start-of-scan markers up to the end of the picture; a decoder runs every one of them,
    // so their number bounds its time as much as the size does.
    int scans = 0;
    // Marker segments other than scans (APPn, COM, tables, frame headers...) up to the end of
    // the picture. Decoders keep some of them in a list they walk for each new one, so their
    // time grows with the square of this number.
    int segments = 0;
    // From the frame header; wholeImageCoefficients also from the number of scans.
    SampleLayout samples;
    // The end-of-image marker was reached: a file cut short (a partial download) lacks it,
    // and the decoders fill what is missing with grey.
    bool ended = false;
};

struct JpegLimits
{
    int scans;
    int segments;
};

// The first frame header's size, the scans that follow it and the segments around them.
// Counting stops once either number passes its limit. Nothing when the markers before the
// frame header cannot be walked, the frame header is cut short, or it declares a zero side (a
// height given only later, in a DNL marker, is not supported by the decoders either).
std::optional<JpegLayout> ReadJpegLayout(ByteView jpeg, JpegLimits limits);

} // namespace gate
