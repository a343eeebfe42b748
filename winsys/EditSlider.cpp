#include "winsys/EditSlider.h"

#include "winsys/DialogWindow.h"
#include "winsys/NumberText.h"
#include "winsys/ValueRange.h"
#include "winsys/WidthFold.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>
#include <limits>
#include <optional>

namespace winsys {
namespace {

struct WholeRange
{
    int low;
    int high;
};

// Both ends closed and within an int: the slider's steps are the range's whole numbers.
std::optional<WholeRange> WholeRangeOf(const ValueRange* range)
{
    constexpr double kMax = std::numeric_limits<int>::max();
    if (!range || !range->lowIncluded || !(range->low >= -kMax) || !(range->high <= kMax))
        return std::nullopt;
    const double low = std::ceil(range->low);
    const double high = std::floor(range->high);
    if (low > high)
        return std::nullopt;
    return WholeRange{static_cast<int>(low), static_cast<int>(high)};
}

void FollowEdit(QSlider& slider, const QString& text)
{
    const std::optional<int> value = ParseInt(FoldWidth(text).toStdString());
    if (!value || *value < slider.minimum() || *value > slider.maximum())
        return;
    // Not back into the edit: the user's own text ("007") stays as typed.
    const QSignalBlocker quiet(slider);
    slider.setValue(*value);
}

} // namespace

bool LinkSlider(DialogWindow& window, int sliderId, int editId, const ValueRange* range)
{
    auto* slider = qobject_cast<QSlider*>(window.Control(sliderId));
    auto* edit = qobject_cast<QLineEdit*>(window.Control(editId));
    if (!slider || !edit)
        return false;
    const std::optional<WholeRange> whole = WholeRangeOf(range);
    if (!whole) {
        slider->hide();
        return true;
    }
    slider->setRange(whole->low, whole->high);
    // Page Up and Page Down on the edit step by ten; a click beside the handle does the same.
    slider->setSingleStep(1);
    slider->setPageStep(10);
    FollowEdit(*slider, edit->text());
    QObject::connect(edit, &QLineEdit::textChanged, slider,
                     [slider](const QString& text) { FollowEdit(*slider, text); });
    QObject::connect(slider, &QSlider::valueChanged, edit, [edit](int value) {
        edit->setText(QString::fromStdString(FormatNumber(value)));
    });
    return true;
}

} // namespace winsys
