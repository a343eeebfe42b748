// Fitting a picture, or a region of it, to a size on the screen: an area filter where the
// picture shrinks, linear interpolation where it grows, on all cores.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

namespace panes {

// The region of 'source' (clipped to it) scaled to exactly 'target', both axes independently.
// The result is Format_Grayscale8, Format_BGR888 or, for pictures with alpha,
// Format_RGBA8888_Premultiplied (averaged premultiplied, so that transparent pixels lend no
// colour); null when the region or the target is empty or memory runs out.
QImage ScaleRegion(const QImage& source, const QRect& region, const QSize& target);

inline QImage ScaleToSize(const QImage& source, const QSize& target)
{
    return ScaleRegion(source, source.rect(), target);
}

} // namespace panes
