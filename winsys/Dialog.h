// Modal dialogs built from a template of res/, with data exchange and command routing.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace res {
struct DialogTemplate;
}

namespace winsys {

class DataExchange;
class DialogWindow;
class Icon;
struct FileDrop;

class Dialog
{
public:
    explicit Dialog(int templateId);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Builds the window from the template and runs it modally. Returns the code given to
    // EndDialog: 1 (IDOK), 2 (IDCANCEL); -1 when the window cannot be created.
    int DoModal();
    void EndDialog(int code);

    // Exchanges member values with the controls: into the controls when saveAndValidate is
    // false, back into the members when true. False when a text was refused.
    bool UpdateData(bool saveAndValidate = true);

    // Routes a control or command number (a button click or a menu choice) to its handler.
    // Returns false when no handler takes it.
    virtual bool OnCommand(int id);

    int TemplateId() const { return m_templateId; }
    // The window while the dialog runs, else null (for the window layer and its tests).
    DialogWindow* Window() const { return m_window.get(); }
    // The same window as a plain widget, for windows of their own that belong to it.
    QWidget* WindowWidget() const;

protected:
    // Runs when the window has been built, before it is shown. The base fills the controls.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(DataExchange& dx);
    // The default handlers of IDOK (read the controls back, then end with 1) and IDCANCEL
    // (Esc or the close box: end with 2).
    virtual void OnOK();
    virtual void OnCancel();

    void SetIcon(const Icon& icon, bool bigIcon);

    // From OnInitDialog: files dropped on the window from now on reach OnFileDrop.
    void AcceptFileDrops();
    virtual void OnFileDrop(const FileDrop& drop);
    // From OnInitDialog: runs the action once the window is on the screen and taking input.
    void RunWhenShown(std::function<void()> action);

private:
    static QWidget* OwnerFor(const res::DialogTemplate& dialogTemplate);
    int RunWindow();
    void RunApplicationWindow();

    static QWidget* s_appWindow; // the application window while it runs

    int m_templateId;
    std::unique_ptr<DialogWindow> m_window;
    bool m_ended = false; // EndDialog was called during this run
    int m_endCode = 0;
};

} // namespace winsys
