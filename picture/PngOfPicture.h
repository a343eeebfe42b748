// PNG files of our pictures (picture::Picture) by the parallel encoder.
#pragma once

#include "codec/PngEncoder.h"

#include <optional>

class QImage;

namespace picture {

// The PNG file of a grey or opaque colour picture (8-bit grey or RGB, as the picture is), every
// strip deflated: a file to keep. Nothing for a picture with alpha, which Qt's writer keeps.
// Throws as codec::EncodePngFile.
std::optional<codec::PngFile> PngOfPicture(const QImage& image);

} // namespace picture
