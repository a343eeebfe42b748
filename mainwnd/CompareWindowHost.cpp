#include "mainwnd/CompareWindowHost.h"

#include "charts/HistogramCompareWindow.h"
#include "picture/PictureMat.h"
#include "session/Failure.h"
#include "winsys/WindowPlacement.h"

#include <QImage>

namespace mainwnd {

CompareWindowHost::~CompareWindowHost()
{
    delete m_window.data();
}

std::string CompareWindowHost::Show(QWidget* owner, const cv::Mat& source,
                                    const picture::Picture& result)
{
    if (!m_window) {
        m_window = new charts::HistogramCompareWindow(owner);
        winsys::KeepPlacement(*m_window, "histogramCompare");
        m_window->SetOnHidden([this] { ForgetSource(); });
    }
    const std::string failure = Refresh(source, result);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return failure;
}

std::string CompareWindowHost::Update(const cv::Mat& source, const picture::Picture& result)
{
    return IsOpen() ? Refresh(source, result) : std::string();
}

void CompareWindowHost::Close()
{
    if (m_window)
        m_window->close();
}

void CompareWindowHost::ForgetSource()
{
    m_source = cv::Mat();
    m_sourceGrey = cv::Mat();
}

// The same matrix over the same pixels (which it keeps alive) has the same grey levels: the
// opened picture is never written to, only replaced.
const cv::Mat& CompareWindowHost::GreyOfSource(const cv::Mat& source)
{
    const bool same = source.data == m_source.data && source.u == m_source.u &&
                      source.size == m_source.size && source.type() == m_source.type() &&
                      source.step[0] == m_source.step[0];
    if (!same) {
        ForgetSource();
        m_sourceGrey = imaging::GreyLevelsOf(source);
        m_source = source;
    }
    return m_sourceGrey;
}

charts::HistogramCompareWindow* CompareWindowHost::Window() const
{
    return m_window.data();
}

bool CompareWindowHost::IsOpen() const
{
    return m_window && m_window->isVisible();
}

// A failure leaves the window without figures rather than with those of other pictures.
std::string CompareWindowHost::Refresh(const cv::Mat& source, const picture::Picture& result)
{
    try {
        const cv::Mat& grey = GreyOfSource(source);
        m_window->SetComparison(
            imaging::CompareGreyLevels(grey, source.channels() > 1, picture::BgrOrGreyOf(result)));
        return {};
    } catch (...) {
        const session::Failure failure = session::CurrentFailure();
        ForgetSource();
        m_window->SetComparison({});
        return "无法统计直方图：" + failure.reason;
    }
}

} // namespace mainwnd
