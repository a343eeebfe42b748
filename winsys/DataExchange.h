// Data exchange between a dialog's controls and its members.
#pragma once

namespace winsys {

class DialogWindow;
class Pane;

class DataExchange
{
public:
    DataExchange(DialogWindow& window, bool saveAndValidate);

    bool IsSaving() const { return m_saving; }
    // False once a text has been refused; later exchanges then do nothing.
    bool Ok() const { return !m_failed; }

    // Edit text <-> number. Loading shows the shortest text that reads back to the same value;
    // saving accepts only a complete number of the member's type (blanks around it allowed),
    // whatever the locale, and otherwise tells the user, focuses the edit and fails.
    void Text(int controlId, int& value);
    void Text(int controlId, double& value);

    // Attaches a picture pane to its control.
    void Attach(int controlId, Pane& pane);

private:
    template <class T> void Exchange(int controlId, T& value, const char* refusal);
    void Refuse(int controlId, const char* message);

    DialogWindow& m_window;
    bool m_saving;
    bool m_failed = false;
};

} // namespace winsys
