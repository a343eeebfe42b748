// Dialog units: template coordinates scaled by the dialog font's average character size.
#pragma once

#include "res/Templates.h"

#include <QFont>
#include <QRect>
#include <QSize>

namespace winsys {

// The font a dialog of the template is drawn with: the desktop's UI font, preferring
// families that cover Chinese, at the template's point size and weight.
QFont DialogFont(const res::FontTemplate& font);

// a * b / c, rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);

class DialogUnits
{
public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}

    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }

    int X(int units) const { return MulDiv(units, m_baseX, 4); }
    int Y(int units) const { return MulDiv(units, m_baseY, 8); }
    QSize Size(int w, int h) const { return QSize(X(w), Y(h)); }
    QRect Rect(const res::ControlTemplate& control) const;

private:
    int m_baseX;
    int m_baseY;
};

} // namespace winsys
