// The histogram comparison window of the main dialog: opened on demand, fed the opened picture,
// the result the right pane shows a view of and the command that made it, redrawn whenever either
// changes while it is open; and the reference picture it compares both with, read through the
// same gate and decoders as an open.
#pragma once

#include "charts/ComparedResult.h"
#include "commands/CommandTable.h"
#include "imaging/ReferenceMetrics.h"
#include "picture/Picture.h"
#include "session/Reference.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

class QWidget;

namespace charts {
class HistogramCompareWindow;
}

namespace mainwnd {

// The result the right pane shows (a dialog's preview while it previews), never the view of it:
// the window measures the result under an overlay, and the unstretched |result − source| under
// the difference view, which it makes itself. 'command' says which view, and whether the result
// is the previous picture's (then it is neither measured nor compared).
struct ShownResult
{
    picture::Picture result;
    charts::ComparedResult command;
};

// How the window names what the right pane shows: the command with its values ("固定阈值 t =
// 128"), whether it is a mask, its threshold; 'caption' (the pane's) where no command is known
// or while a dialog previews.
charts::ComparedResult DescribeResult(int command, const commands::Values& values,
                                      charts::ResultView view, const std::string& caption);

class CompareWindowHost
{
public:
    // How the host asks the main window: a picture file from the open dialog (false when
    // cancelled), and a message with its caption; the session's reference picture, and its
    // read of a new one (the reason when refused). Without the last two the host keeps a
    // reference of its own.
    struct OwnerCalls
    {
        std::function<bool(std::string& path)> choosePicture;
        std::function<void(const std::string& text, const std::string& caption)> showMessage;
        std::function<void()> referenceChanged; // a new reference is in use
        std::function<const session::ReferencePicture&()> reference;
        std::function<session::Outcome(const std::string& path)> useReference;
    };

    explicit CompareWindowHost(OwnerCalls calls = {}) : m_calls(std::move(calls)) {}
    ~CompareWindowHost();
    CompareWindowHost(const CompareWindowHost&) = delete;
    CompareWindowHost& operator=(const CompareWindowHost&) = delete;

    // Opens the window, or brings it to the front, with the figures of these pictures. The
    // reason (Chinese) when they could not be computed, else empty.
    std::string Show(QWidget* owner, const cv::Mat& source, const ShownResult& shown);
    // Redraws an open window for these pictures; nothing while it is closed.
    std::string Update(const cv::Mat& source, const ShownResult& shown);
    // The same for a result of the source with no command known.
    std::string Show(QWidget* owner, const cv::Mat& source, const picture::Picture& result)
    {
        return Show(owner, source, ShownResult{result, {}});
    }
    std::string Update(const cv::Mat& source, const picture::Picture& result)
    {
        return Update(source, ShownResult{result, {}});
    }
    void Close();
    // Lets go of the opened picture and its grey levels, kept while the window is open so that a
    // redraw after a command reads only the new result; before a new picture is decoded, so
    // that two large pictures are not held at once.
    void ForgetSource();

    // "与参考图比较…": the open dialog, then UseReference.
    void ChooseReference();
    // Reads the picture file as an open does and compares with it from now on; a message
    // and the previous reference kept when it cannot be read or is not of the source's size.
    void UseReference(const std::string& path);
    // The reference's path as chosen; empty while there is none.
    const std::string& ReferencePath() const { return Reference().path; }

    // The reference chosen, as grey levels (empty for none), and its file's name.
    const cv::Mat& ReferenceGrey() const { return Reference().grey; }
    std::string ReferenceName() const;

    // The window while it exists (it lives on hidden once closed), else null.
    charts::HistogramCompareWindow* Window() const;
    bool IsOpen() const;

private:
    std::string Refresh(const cv::Mat& source, const ShownResult& shown);
    const cv::Mat& GreyOfSource(const cv::Mat& source);
    charts::ReferenceFigures ReferenceFiguresOf(const cv::Mat& result);
    void Tell(const std::string& text, const std::string& caption) const;
    const session::ReferencePicture& Reference() const;

    OwnerCalls m_calls;
    QPointer<charts::HistogramCompareWindow> m_window;
    // Held, so that its pixels cannot be freed and others take their place unseen.
    cv::Mat m_source;
    cv::Mat m_sourceGrey;
    bool m_sourceFromColour = false;
    ShownResult m_shown; // the last pictures shown, for a redraw once a reference is chosen
    session::ReferencePicture m_ownReference;
    // The source's figures against the reference they were computed with (the source changes
    // less often than the result).
    cv::Mat m_metricsReference;
    std::optional<imaging::ReferenceMetrics> m_sourceMetrics;
};

} // namespace mainwnd
