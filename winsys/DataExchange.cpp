#include "DataExchange.h"

#include "DialogWindow.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "Pane.h"
#include "PaneWidget.h"

#include <QLineEdit>

#include <optional>
#include <string>

namespace winsys {
namespace {

const char kNotAnInt[] = "请输入一个有效的整数。";
const char kNotANumber[] = "请输入一个有效的数字。";

QLineEdit* EditOf(const DialogWindow& window, int controlId)
{
    return qobject_cast<QLineEdit*>(window.Control(controlId));
}

std::optional<int> Parse(const QString& text, int)
{
    return ParseInt(text.toStdString());
}

std::optional<double> Parse(const QString& text, double)
{
    return ParseDouble(text.toStdString());
}

template <class T> void Show(QLineEdit* edit, T value)
{
    if (edit)
        edit->setText(QString::fromStdString(FormatNumber(value)));
}

// Stores the edit's number into value; false, with value untouched, when there is none.
template <class T> bool Read(const QLineEdit* edit, T& value)
{
    if (!edit)
        return false;
    const std::optional<T> parsed = Parse(edit->text(), T{});
    if (parsed)
        value = *parsed;
    return parsed.has_value();
}

} // namespace

DataExchange::DataExchange(DialogWindow& window, bool saveAndValidate)
    : m_window(window), m_saving(saveAndValidate)
{
}

void DataExchange::Text(int controlId, int& value)
{
    Exchange(controlId, value, kNotAnInt);
}

void DataExchange::Text(int controlId, double& value)
{
    Exchange(controlId, value, kNotANumber);
}

template <class T> void DataExchange::Exchange(int controlId, T& value, const char* refusal)
{
    if (m_failed)
        return;
    QLineEdit* edit = EditOf(m_window, controlId);
    if (!m_saving)
        Show(edit, value);
    else if (!Read(edit, value))
        Refuse(controlId, refusal);
}

void DataExchange::Attach(int controlId, Pane& pane)
{
    if (m_failed)
        return;
    if (auto* widget = qobject_cast<PaneWidget*>(m_window.Control(controlId)))
        pane.Attach(widget);
}

// Tells the user, then hands the edit back with its text selected so it can be retyped.
void DataExchange::Refuse(int controlId, const char* message)
{
    m_failed = true;
    ShowMessageBox(&m_window.Owner(), message, m_window.windowTitle().toStdString());
    if (QLineEdit* edit = EditOf(m_window, controlId)) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

} // namespace winsys
