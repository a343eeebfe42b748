/*
 * A filter on the edit turns an unmodified arrow or page key into new text. The old text is
 * width-folded, parsed as a number of the edit's type, moved by one or ten steps, rounded clear of
 * binary noise, held inside the range and formatted back. SteppedText does this arithmetic without
 * a widget; the filter adds only the choice of key and the write into the edit.
 */
#include "winsys/EditStepper.h"

#include "winsys/NumberText.h"
#include "winsys/WidthFold.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace winsys {
namespace {

double StepSize(bool integer, const ValueRange* range, StepKey key)
{
    // A range whose step is zero or negative counts as having none.
    const double step = range && range->step > 0.0 ? range->step : integer ? 1.0 : 0.1;
    switch (key) {
    case StepKey::Up:
        return step;
    case StepKey::Down:
        return -step;
    case StepKey::PageUp:
        return 10 * step;
    case StepKey::PageDown:
        return -10 * step;
    }
    return 0.0;
}

// 0.1 has no exact binary form: 0.2 + 0.1 would show as 0.30000000000000004. Twelve
// significant digits drop that noise and keep every value a person types. Beyond 1e11 a
// tenth is below those digits, and the value is kept as it is.
double WithoutNoise(double value)
{
    // Written as a negated test so that NaN, which fails every comparison, is also returned
    // unchanged.
    if (!(std::abs(value) < 1e11))
        return value;
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 12);
    double clean = value;
    std::from_chars(buffer, written.ptr, clean);
    return clean;
}

ValueRange WholeTypeRange(bool integer)
{
    if (integer)
        return {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), true, {}};
    return {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max(), true, {}};
}

// The high end is closed, the low end may be open, and step carries its sign. With an open low end
// of 0 and a step of 0.1, Down from 0.1 reaches 0, which is not inside, so 0.1 stays; Up from -5
// reaches -4.9, and the result is 0 + 0.1 = 0.1.
double Clamped(double current, double stepped, double step, const ValueRange& range)
{
    if (stepped > range.high)
        return range.high;
    if (range.lowIncluded)
        return std::max(stepped, range.low);
    if (stepped > range.low)
        return stepped;
    return range.Contains(current) ? current : WithoutNoise(range.low + std::abs(step));
}

std::optional<double> Read(const std::string& text, bool integer)
{
    if (integer) {
        const std::optional<int> value = ParseInt(text);
        return value ? std::optional<double>(*value) : std::nullopt;
    }
    return ParseDouble(text);
}

class Stepper : public QObject
{
public:
    // The range is copied, so the caller's pointer need only last for this call. The edit is the
    // parent and deletes the filter with itself, which keeps m_edit valid.
    Stepper(QLineEdit& edit, bool integer, const ValueRange* range)
        : QObject(&edit), m_edit(edit), m_integer(integer),
          m_range(range ? std::optional<ValueRange>(*range) : std::nullopt)
    {
        setObjectName(kName);
    }

    static constexpr const char* kName = "lumivex-edit-stepper";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_edit || event->type() != QEvent::KeyPress)
            return false;
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const std::optional<StepKey> key = KeyOf(*keyEvent);
        if (!key)
            return false;
        const std::optional<std::string> text = SteppedText(
            FoldWidth(m_edit.text()).toStdString(), m_integer, m_range ? &*m_range : nullptr, *key);
        // At a bound the text does not change, and setText would still move the cursor to the end
        // and drop the undo history.
        if (text && QString::fromStdString(*text) != m_edit.text())
            m_edit.setText(QString::fromStdString(*text));
        return true;
    }

private:
    static std::optional<StepKey> KeyOf(const QKeyEvent& event)
    {
        // Arrows on the numeric keypad carry KeypadModifier and count as plain ones; with Shift,
        // Ctrl or Alt the key goes on to the edit.
        if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return std::nullopt;
        switch (event.key()) {
        case Qt::Key_Up:
            return StepKey::Up;
        case Qt::Key_Down:
            return StepKey::Down;
        case Qt::Key_PageUp:
            return StepKey::PageUp;
        case Qt::Key_PageDown:
            return StepKey::PageDown;
        default:
            return std::nullopt;
        }
    }

    QLineEdit& m_edit;
    bool m_integer;
    std::optional<ValueRange> m_range;
};

} // namespace

std::optional<std::string> SteppedText(const std::string& text, bool integer,
                                       const ValueRange* range, StepKey key)
{
    const std::optional<double> current = Read(text, integer);
    if (!current)
        return std::nullopt;
    const ValueRange whole = WholeTypeRange(integer);
    const ValueRange& limits = range ? *range : whole;
    const double step = StepSize(integer, range, key);
    // The noise goes before the comparison with the bounds, so 0.2 + 0.1 meets a high end of 0.3
    // as 0.3 and not as a value past it.
    double value = Clamped(*current, WithoutNoise(*current + step), step, limits);
    if (integer) {
        // A given range may reach beyond an int, and casting such a double would be undefined.
        value = std::clamp(value, whole.low, whole.high);
        return FormatNumber(static_cast<int>(value));
    }
    return FormatNumber(value);
}

void InstallStepper(QLineEdit& edit, bool integer, const ValueRange* range)
{
    // The filter is found by its object name; on a second call the first type and range stay in
    // force.
    if (edit.findChild<QObject*>(Stepper::kName, Qt::FindDirectChildrenOnly))
        return;
    edit.installEventFilter(new Stepper(edit, integer, range));
}

} // namespace winsys
