// The one flow every processing command runs through.
#include "mainwnd/LumivexDlg.h"
#include "res/Fault.h"
#include "res/Translate.h"

#include "mainwnd/Messages.h"
#include "mainwnd/StepValuesDialog.h"
#include "res/Templates.h"
#include "winsys/Application.h"

namespace msg = mainwnd::msg;

bool CLumivexDlg::RunCommand(int command)
{
    if (!CheckLoaded())
        return false;
    return Execute(session::Invocation::Defaults(*commands::FindById(command)));
}

// The catalogue's operations beyond the fifteen have no handler of their own: their values
// are asked in the dialog built from the row, previewed as they change.
bool CLumivexDlg::RunCatalogueCommand(int id)
{
    const commands::Command* command = commands::FindById(id);
    if (!command)
        return false;
    if (!CheckLoaded())
        return true;
    session::Invocation invocation = session::Invocation::Defaults(*command);
    if (command->parameters.empty()) {
        Execute(invocation);
        return true;
    }
    QWidget* owner = WindowWidget();
    mainwnd::StepValuesDialog dlg(owner, *command, invocation.values);
    dlg.setWindowTitle(QString::fromUtf8(command->text));
    if (owner)
        dlg.PlaceAwayFrom(*owner, ControlWidget(IDC_PICTURE_DST), ControlWidget(IDC_PICTURE_SRC));
    BeginPreview();
    dlg.SetOnChanged([this, &dlg, command] { RequestPreview({command, dlg.Values()}); });
    RequestPreview(invocation);
    if (RunStepValuesDialog(dlg) != IDOK || !dlg.Problem().empty()) {
        FinishPreview({});
        return true;
    }
    if (Ended()) {
        FinishPreview({});
        return true; // the program is ending (a signal): no new result
    }
    invocation.values = dlg.Values();
    Execute(invocation);
    return true;
}

// A preview of the same values already holds the result (or is computing it): it is taken
// rather than computed twice; any other preview makes way for the command.
bool CLumivexDlg::Execute(const session::Invocation& invocation)
{
    session::Outcome failure;
    {
        winsys::WaitCursor wait;
        cv::Mat computed = FinishPreview(invocation);
        failure = computed.empty()
                      ? m_session.Apply(invocation)
                      : m_session.Adopt(invocation, std::move(computed), PreviewSeconds());
    }
    if (failure) {
        ReportFailure(invocation.command->id, *failure);
        return false;
    }
    return true;
}

void CLumivexDlg::ReportFailure(int command, const session::Failure& failure)
{
    if (failure.kind == session::Failure::Kind::Notice) {
        Tell(failure);
        return;
    }
    ShowMessage(res::Sentence(res::Fault::Because(res::FaultCode::CommandFailed,
                                                  {res::MenuItemText(command)}, failure.fault)),
                res::Translate("messages", msg::kErrorCaption));
}
