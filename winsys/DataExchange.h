// Data exchange between a dialog's controls and its members.
#pragma once

#include <string>

class QWidget;

namespace winsys {

class DialogWindow;
struct ValueRange;

class DataExchange
{
public:
    // A quiet exchange saves as the other does but tells the user nothing: a refused text
    // only makes it fail (for reading values while they are typed).
    DataExchange(DialogWindow& window, bool saveAndValidate, bool quiet = false);

    bool IsSaving() const { return m_saving; }
    // False once a text has been refused; later exchanges then do nothing.
    bool Ok() const { return !m_failed; }

    // Edit text <-> number. Loading shows the shortest text that reads back to the same value;
    // saving accepts only a complete number of the member's type (blanks of either width
    // around it allowed, full-width characters read as their ASCII forms), whatever the
    // locale, and, when a range is given, only a number inside it. Otherwise it tells the
    // user, focuses the edit with its text selected, leaves the member alone and fails.
    // Loading also lets Up/Down and Page Up/Page Down step the edit's number inside the range.
    void Text(int controlId, int& value, const ValueRange* range = nullptr);
    void Text(int controlId, double& value, const ValueRange* range = nullptr);

    // The control of that id, for exchanges the application adds (panes::Attach); null
    // after a refusal, when nothing more is to be exchanged.
    QWidget* Control(int controlId) const;

private:
    template <class T>
    void Exchange(int controlId, T& value, const char* refusal, const ValueRange* range);
    void Refuse(int controlId, const std::string& message);

    DialogWindow& m_window;
    bool m_saving;
    bool m_quiet;
    bool m_failed = false;
};

} // namespace winsys
