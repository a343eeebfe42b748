// The histogram comparison window of the main dialog: opened on demand, fed the opened picture
// and the picture the right pane shows, redrawn whenever either changes while it is open.
#pragma once

#include "picture/Picture.h"

#include <QPointer>

#include <string>

#include <opencv2/core.hpp>

class QWidget;

namespace charts {
class HistogramCompareWindow;
}

namespace mainwnd {

class CompareWindowHost
{
public:
    CompareWindowHost() = default;
    ~CompareWindowHost();
    CompareWindowHost(const CompareWindowHost&) = delete;
    CompareWindowHost& operator=(const CompareWindowHost&) = delete;

    // Opens the window, or brings it to the front, with the figures of these pictures. The
    // reason (Chinese) when they could not be computed, else empty.
    std::string Show(QWidget* owner, const cv::Mat& source, const picture::Picture& result);
    // Redraws an open window for these pictures; nothing while it is closed.
    std::string Update(const cv::Mat& source, const picture::Picture& result);
    void Close();
    // Lets go of the opened picture and its grey levels, kept while the window is open so that a
    // redraw after a command reads only the new result; before a new picture is decoded, so
    // that two large pictures are not held at once.
    void ForgetSource();

    // The window while it exists (it lives on hidden once closed), else null.
    charts::HistogramCompareWindow* Window() const;
    bool IsOpen() const;

private:
    std::string Refresh(const cv::Mat& source, const picture::Picture& result);
    const cv::Mat& GreyOfSource(const cv::Mat& source);

    QPointer<charts::HistogramCompareWindow> m_window;
    // Held, so that its pixels cannot be freed and others take their place unseen.
    cv::Mat m_source;
    cv::Mat m_sourceGrey;
};

} // namespace mainwnd
