// The one-line caption inside a pane: what the picture is (the window's text), its size and
// the zoom, e.g. "photo.jpg · 640 × 480 · 适应窗口" or "高斯滤波 · 640 × 480 · 250%".
#pragma once

#include "panes/PaneView.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <string>

class QPainter;

namespace panes {

// "适应窗口" for the whole view, else device pixels per picture pixel in percent (1 : 1 is
// 100 %).
std::string ZoomText(const PaneView& view);
// Empty when there is no picture or no label.
std::string CaptionText(const std::string& label, const PaneView& view);

// Where a caption box goes: the top-left corner, or the bottom-left one when the readout is
// at the top; an empty rectangle when neither is clear of it or the pane is too small.
QRect PlaceCaption(QSize box, QSize pane, const QRect& readout);

// Small and translucent; a label too long for the pane is shortened in its middle, the size
// and zoom are kept.
void PaintCaption(QPainter& painter, const std::string& label, const PaneView& view,
                  const QRect& readout);

} // namespace panes
