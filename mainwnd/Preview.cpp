// The preview while a parameter dialog is up: the right pane only, never the result,
// "result.png" or what save saves once the flow has run.
#include "mainwnd/LumivexDlg.h"

#include "mainwnd/PreviewWorker.h"
#include "winsys/BackgroundWork.h"

#include <utility>

void CLumivexDlg::BeginPreview()
{
    m_previewRequested = session::Invocation();
    m_session.BeginPreview();
}

void CLumivexDlg::RequestPreview(const session::Invocation& invocation)
{
    if (!m_previewWorker)
        m_previewWorker = std::make_unique<mainwnd::PreviewWorker>(
            [this](const cv::Mat& image) { ShowPreviewImage(image); },
            [this](const session::Failure& failure) {
                m_session.ShowPreviewFailure(m_previewRequested, failure);
            });
    m_previewRequested = invocation;
    m_previewWorker->Request([invocation, source = m_srcImage] { return invocation.Run(source); });
}

cv::Mat CLumivexDlg::FinishPreview(const session::Invocation& invocation)
{
    cv::Mat shown = invocation ? m_session.PreviewOf(invocation) : cv::Mat();
    if (m_previewWorker && (!shown.empty() || !invocation || m_previewRequested != invocation))
        m_previewWorker->Cancel();
    else if (m_previewWorker)
        shown = m_previewWorker->Take(winsys::RunOffTheWindowThread);
    m_previewRequested = session::Invocation();
    return shown;
}

bool CLumivexDlg::PreviewPending() const
{
    return m_previewWorker && m_previewWorker->Busy();
}

void CLumivexDlg::ShowPreviewImage(const cv::Mat& image)
{
    m_session.ShowPreview(m_previewRequested, image);
}
