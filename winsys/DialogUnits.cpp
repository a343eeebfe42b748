/*
 * Turns template measures into pixels: a font is built from the desktop's, its metrics give two
 * base sizes, and each coordinate is scaled by them through one rounding division.
 */
#include "winsys/DialogUnits.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStringList>

#include <cstdint>

namespace winsys {
namespace {

// Template weights are 100..900 (0: the font's own); Qt 5 counts 0..99.
QFont::Weight QtWeight(int weight)
{
    // Each bound is the midpoint between two hundreds, so 400 gives Normal and 700 Bold.
    if (weight <= 150)
        return QFont::Thin;
    if (weight <= 250)
        return QFont::ExtraLight;
    if (weight <= 350)
        return QFont::Light;
    if (weight <= 450)
        return QFont::Normal;
    if (weight <= 550)
        return QFont::Medium;
    if (weight <= 650)
        return QFont::DemiBold;
    if (weight <= 750)
        return QFont::Bold;
    if (weight <= 850)
        return QFont::ExtraBold;
    return QFont::Black;
}

} // namespace

QFont DialogFont(const res::FontTemplate& font)
{
    QFont result = QApplication::font();
    result.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                        QStringLiteral("Source Han Sans SC"), result.family()});
    // Zero keeps the desktop font's own size.
    if (font.pointSize > 0)
        result.setPointSize(font.pointSize);
    if (font.weight > 0)
        result.setWeight(QtWeight(font.weight));
    return result;
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // Widened first, so that the product of two ints cannot overflow.
    const std::int64_t product = std::int64_t(a) * b;
    const std::int64_t half = (c > 0 ? c : -c) / 2;
    const bool negative = (product < 0) != (c < 0);
    // Rounds the magnitude and restores the sign afterwards: -7 * 1 / 2 gives (7 + 1) / 2 = 4,
    // hence -4.
    const std::int64_t magnitude = ((product < 0 ? -product : product) + half) / (c > 0 ? c : -c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// The average width is measured over the Latin alphabet, as dialog units always were.
DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Dividing 52 letters' width by 26 gives twice the average; adding one before halving rounds
    // it: 390 gives 15, then 8.
    m_baseX = (width / 26 + 1) / 2;
    m_baseY = metrics.height();
}

QRect DialogUnits::Rect(const res::ControlTemplate& control) const
{
    // Position and size are rounded separately, so touching controls may overlap by a pixel: at
    // base 7, x 2 with w 2 ends at 8, but x 4 starts at 7.
    return QRect(X(control.x), Y(control.y), X(control.w), Y(control.h));
}

} // namespace winsys
