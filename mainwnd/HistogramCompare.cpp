// The histogram comparison window: its command, and the one notification that keeps it in step
// with the panes.
#include "mainwnd/LumivexDlg.h"

#include "mainwnd/CompareWindowHost.h"
#include "mainwnd/Messages.h"
#include "winsys/RememberedFolders.h"

// What the right pane shows and what made it, as the comparison window names it.
mainwnd::ShownResult CLumivexDlg::ShownForComparison() const
{
    const bool difference = DifferenceShown();
    const picture::Picture shown = m_dstPicture.Shown();
    return {shown, difference ? m_differenceOf : shown,
            mainwnd::DescribeResult(m_resultCommand, m_resultValues, difference, m_previewDrawn,
                                    m_dstPicture.Caption())};
}

void CLumivexDlg::OnViewHistogramCompare()
{
    if (!CheckLoaded())
        return;
    if (!m_compareWindow)
        m_compareWindow = std::make_unique<mainwnd::CompareWindowHost>(
            mainwnd::CompareWindowHost::OwnerCalls{
                [this](std::string& path) {
                    const std::string folder = winsys::StartFolder(winsys::FolderRole::Open);
                    const winsys::FileDialogRequest request{
                        true, "png", nullptr, 0, msg::kOpenFilter, "选择参考图", folder.c_str()};
                    return RunFileDialog(request, path) == IDOK;
                },
                [this](const std::string& text, const std::string& caption) {
                    ShowMessage(text, caption);
                }});
    const std::string failure =
        m_compareWindow->Show(WindowWidget(), m_srcImage, ShownForComparison());
    if (!failure.empty())
        ShowMessage(failure, msg::kErrorCaption);
}

void CLumivexDlg::NotifyPicturesChanged()
{
    if (!m_compareWindow)
        return;
    const std::string failure = m_compareWindow->Update(m_srcImage, ShownForComparison());
    if (!failure.empty())
        ShowMessage(failure, msg::kErrorCaption);
}
