// PNG files of the layer's pictures by the parallel encoder.
#pragma once

#include <optional>
#include <vector>

class QImage;

namespace picture {

// The PNG bytes of a grey or opaque colour picture (8-bit grey or RGB, as the picture is);
// nothing for a picture with alpha, which Qt's writer keeps. Throws as codec::EncodePng.
std::optional<std::vector<unsigned char>> PngOfPicture(const QImage& image);

} // namespace picture
