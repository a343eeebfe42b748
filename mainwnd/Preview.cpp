// The preview while a parameter dialog is up: the right pane only, never m_dstImage,
// "result.png" or what save saves once the flow has run.
#include "mainwnd/LumivexDlg.h"

#include "mainwnd/Messages.h"
#include "mainwnd/PreviewWorker.h"
#include "res/Templates.h"

#include <utility>

void CLumivexDlg::BeginPreview(int command)
{
    m_paneBeforePreview = m_dstPicture.Shown();
    m_captionBeforePreview = m_dstPicture.Caption();
    m_previewCommand = command;
    m_previewDrawn = false;
}

void CLumivexDlg::RequestPreview(Operation operation)
{
    if (!m_previewWorker)
        m_previewWorker = std::make_unique<mainwnd::PreviewWorker>([this](const cv::Mat& image) {
            m_previewDrawn = true;
            ShowPreviewImage(image);
            m_dstPicture.SetCaption(msg::kPreviewCaption +
                                    std::string(res::MenuItemText(m_previewCommand)));
            NotifyPicturesChanged();
        });
    m_previewWorker->Request(
        [operation = std::move(operation), source = m_srcImage] { return operation(source); });
}

void CLumivexDlg::EndPreview()
{
    if (m_previewWorker)
        m_previewWorker->Cancel();
}

bool CLumivexDlg::PreviewPending() const
{
    return m_previewWorker && m_previewWorker->Busy();
}

void CLumivexDlg::UndoPreview()
{
    if (!m_previewDrawn)
        return;
    m_previewDrawn = false;
    if (m_paneBeforePreview.IsNull())
        m_dstPicture.Clear();
    else
        m_dstPicture.Draw(m_paneBeforePreview);
    m_dstPicture.SetCaption(m_captionBeforePreview);
    NotifyPicturesChanged();
}
