// The steps kept in the user's state folder after every step, and the offer at start to
// restore the ones the last run kept: the source opened again and the recipe run on it, as
// "打开步骤…" runs one (off the window thread, Esc stops after the step in hand).
#include "mainwnd/LumivexDlg.h"
#include "res/Translate.h"

#include "fileio/PathText.h"
#include "mainwnd/CompareWindowHost.h"
#include "mainwnd/NotebookHost.h"
#include "mainwnd/RecipeRunBox.h"
#include "mainwnd/RestoreOffer.h"
#include "session/KeptSteps.h"

namespace {

std::string OfferDetail(const session::KeptSteps& kept)
{
    const recipe::Steps& steps = kept.steps;
    const std::vector<std::string> arguments{
        fileio::FileNameOf(steps.opened.path), std::to_string(steps.opened.width),
        std::to_string(steps.opened.height), std::to_string(steps.steps.size())};
    if (kept.reference.empty())
        return res::Fill(LV_TR("messages", "上次结束前，对图片“%1”（%2 × %3）做了 %4 步。"
                                           "恢复：重新打开这幅图片，依次执行这些步骤；"
                                           "不恢复：不再保留它们。"),
                         {arguments[0], arguments[1], arguments[2], arguments[3]});
    return res::Fill(LV_TR("messages", "上次结束前，对图片“%1”（%2 × %3）做了 %4 步。"
                                       "恢复：重新打开这幅图片，依次执行这些步骤，再与参考图“%5”"
                                       "比较；不恢复：不再保留它们。"),
                     {arguments[0], arguments[1], arguments[2], arguments[3],
                      fileio::FileNameOf(kept.reference)});
}

} // namespace

void CLumivexDlg::KeepStepsIn(const std::string& folder)
{
    m_stepsKeeper = std::make_unique<session::StepsKeeper>(folder);
}

// After every change the session reports; writes only when the steps differ.
void CLumivexDlg::KeepSteps()
{
    if (m_stepsKeeper && !m_restoring)
        m_stepsKeeper->Keep(m_session, m_session.Reference().path);
}

// Silent when the source is gone or changed: a line in the notebook says why.
void CLumivexDlg::OfferKeptSteps()
{
    if (!m_stepsKeeper)
        return;
    const std::optional<session::KeptSteps> kept = m_stepsKeeper->Load();
    if (!kept)
        return;
    if (const std::optional<res::Fault> why = session::WhyNotRestorable(*kept)) {
        SetNotebookNote(res::Sentence(*why));
        return;
    }
    mainwnd::OfferRestore(
        WindowWidget(), OfferDetail(*kept), [this, kept = *kept] { RestoreKeptSteps(kept); },
        [this] { m_stepsKeeper->ForgetLastRun(); });
}

void CLumivexDlg::RestoreKeptSteps(const session::KeptSteps& kept)
{
    // While the offer was up the picture may have gone.
    if (const std::optional<res::Fault> why = session::WhyNotRestorable(kept)) {
        SetNotebookNote(res::Sentence(*why));
        return;
    }
    OpenImage(kept.steps.opened.path);
    if (!m_isLoaded || m_imagePath != kept.steps.opened.path)
        return; // the open has said why
    // Until the run ends the file keeps all the steps: an end meanwhile loses none of them.
    m_restoring = true;
    const session::Outcome failure =
        mainwnd::RunRecipeBehindWaitBox(m_session, kept.steps.steps, LV_TR("messages", "恢复步骤"));
    m_restoring = false;
    if (Ended())
        return;  // the program is ending (a signal): the kept steps stay for the next start
    KeepSteps(); // the steps restored, or as far as Esc let them run
    if (failure) {
        Tell(*failure);
        return;
    }
    if (kept.reference.empty())
        return;
    OnViewHistogramCompare();
    if (m_compareWindow)
        m_compareWindow->UseReference(kept.reference);
}

void CLumivexDlg::SetNotebookNote(const std::string& text)
{
    MakeNotebook();
    m_notebook->SetNote(text);
}
