#include "Dialog.h"

#include "DataExchange.h"
#include "DialogWindow.h"
#include "Icon.h"
#include "resource.h"

#include <QApplication>
#include <QIcon>

namespace winsys {
namespace {

// Destroys the window when the run ends, however it ends; the panes detach on the way.
class WindowScope
{
public:
    explicit WindowScope(std::unique_ptr<DialogWindow>& window) : m_window(window) {}
    ~WindowScope() { m_window.reset(); }
    WindowScope(const WindowScope&) = delete;
    WindowScope& operator=(const WindowScope&) = delete;

private:
    std::unique_ptr<DialogWindow>& m_window;
};

} // namespace

Dialog::Dialog(int templateId) : m_templateId(templateId) {}

Dialog::~Dialog() = default;

int Dialog::DoModal()
{
    const res::DialogTemplate* dialogTemplate = res::FindDialog(m_templateId);
    if (!dialogTemplate || m_window || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return -1;
    m_ended = false;
    m_endCode = 0;
    // Owned by the window in front, as a dialog opened from it would be.
    m_window =
        std::make_unique<DialogWindow>(*this, *dialogTemplate, QApplication::activeModalWidget());
    WindowScope scope(m_window);
    if (OnInitDialog())
        m_window->FocusFirstControl();
    return m_ended ? m_endCode : RunWindow();
}

int Dialog::RunWindow()
{
    // A dialog without an owner (the main window) is modal to nothing above it, so other
    // top-level windows such as the histogram window keep their keys and close box; the
    // dialogs it opens are modal to it.
    if (!m_window->parentWidget())
        m_window->setWindowModality(Qt::WindowModal);
    m_window->exec();
    // A run that Qt ended on its own (the application quitting) counts as cancelled.
    return m_ended ? m_endCode : IDCANCEL;
}

void Dialog::EndDialog(int code)
{
    m_ended = true;
    m_endCode = code;
    if (m_window)
        m_window->End(code);
}

bool Dialog::UpdateData(bool saveAndValidate)
{
    if (!m_window)
        return false;
    DataExchange dx(*m_window, saveAndValidate);
    DoDataExchange(dx);
    return dx.Ok();
}

bool Dialog::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        OnOK();
        return true;
    case IDCANCEL:
        OnCancel();
        return true;
    default:
        return false;
    }
}

bool Dialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void Dialog::DoDataExchange(DataExchange&) {}

void Dialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

void Dialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void Dialog::SetIcon(const Icon& icon, bool)
{
    if (m_window && !icon.IsNull())
        m_window->setWindowIcon(icon.Get());
}

} // namespace winsys
