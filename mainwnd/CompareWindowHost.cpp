#include "mainwnd/CompareWindowHost.h"

#include "charts/HistogramCompareWindow.h"
#include "gate/PictureFile.h"
#include "imaging/GreyPicture.h"
#include "mainwnd/FileText.h"
#include "mainwnd/GateMessages.h"
#include "mainwnd/Messages.h"
#include "mainwnd/OpenDecoders.h"
#include "picture/PictureMat.h"
#include "res/resource.h"
#include "winsys/Application.h"
#include "winsys/WindowPlacement.h"

#include <QImage>

#include <new>

#include <opencv2/imgproc.hpp>

namespace mainwnd {
namespace {

// The pane's picture as the statistics read it: grey or BGR shared; RGBA (rare: a result with
// alpha) reordered into a copy of its own, as the pane's pixels are never written.
cv::Mat MatOfShown(const picture::Picture& shown)
{
    const cv::Mat pixels = picture::MatOf(shown);
    if (pixels.channels() != 4)
        return pixels;
    cv::Mat bgra;
    cv::cvtColor(pixels, bgra, cv::COLOR_RGBA2BGRA);
    return bgra;
}

bool MakesMask(int command)
{
    return command == ID_FIXED_THRESHOLD || command == ID_ADAPTIVE_THRESHOLD ||
           command == ID_CANNY || command == ID_REGION_GROWING;
}

std::string SizeText(const cv::Size& size)
{
    return std::to_string(size.width) + "×" + std::to_string(size.height);
}

std::string PictureSubject(const std::string& path)
{
    return "参考图“" + FileNameOf(path) + "”";
}

// The reference's pixels as an open would decode them; the message when they cannot be had.
cv::Mat ReadReference(const std::string& path, std::string& problem)
{
    const std::string subject = PictureSubject(path);
    winsys::WaitCursor wait;
    const gate::Verdict verdict = gate::ReadPicture(path);
    if (!verdict.Accepted()) {
        problem = "无法打开" + subject + "：" + RefusalReason(verdict) + "。";
        return {};
    }
    DecodedFile file = DecodeBoth(verdict.bytes, false);
    if (file.tooLarge)
        problem = subject + "的尺寸过大，无法打开。";
    else if (file.image.empty())
        problem = "无法读取" + subject + "：文件已损坏，或不是受支持的 JPEG、PNG、BMP 图像。";
    return file.tooLarge ? cv::Mat() : file.image;
}

} // namespace

commands::Values ValuesOfRun(int command, const std::vector<double>& asked,
                             std::optional<cv::Point> seed)
{
    const commands::Command* row = commands::FindById(command);
    if (!row)
        return {};
    commands::Values values = commands::Defaults(*row);
    std::size_t next = 0;
    for (std::size_t i = 0; i < values.size() && next < asked.size(); ++i)
        if (!row->parameters[i].fixed)
            values[i] = asked[next++];
    if (command == ID_REGION_GROWING && seed && values.size() >= 2) {
        values[0] = seed->x;
        values[1] = seed->y;
    }
    return values;
}

charts::ComparedResult DescribeResult(int command, const commands::Values& values,
                                      bool difference, bool preview, const std::string& caption)
{
    charts::ComparedResult result;
    const commands::Command* row = commands::FindById(command);
    result.commandId = row ? command : 0;
    result.difference = difference;
    result.binary = row && MakesMask(command);
    if (!row || preview) {
        result.title = caption;
        return result;
    }
    result.title = commands::Describe(*row, values);
    if (difference)
        result.title += "（差异图像）";
    for (std::size_t i = 0; i < row->parameters.size() && i < values.size(); ++i)
        result.values.push_back({row->parameters[i].label, values[i]});
    if (command == ID_FIXED_THRESHOLD && !values.empty())
        result.threshold = static_cast<int>(values[0]);
    return result;
}

CompareWindowHost::~CompareWindowHost()
{
    delete m_window.data();
}

std::string CompareWindowHost::Show(QWidget* owner, const cv::Mat& source,
                                    const ShownResult& shown)
{
    if (!m_window) {
        m_window = new charts::HistogramCompareWindow(owner);
        if (owner)
            m_window->PlaceBeside(*owner);
        winsys::KeepPlacement(*m_window, "histogramCompare");
        m_window->SetOnHidden([this] { ForgetSource(); });
        m_window->SetOnChooseReference([this] { ChooseReference(); });
    }
    const std::string failure = Refresh(source, shown);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return failure;
}

std::string CompareWindowHost::Update(const cv::Mat& source, const ShownResult& shown)
{
    return IsOpen() ? Refresh(source, shown) : std::string();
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
    m_sourceMetrics.reset();
    m_shown = {};
}

void CompareWindowHost::ChooseReference()
{
    std::string path;
    if (m_calls.choosePicture && m_calls.choosePicture(path))
        UseReference(path);
}

void CompareWindowHost::UseReference(const std::string& path)
{
    if (m_source.empty()) {
        Tell("没有可比较的源图像：打开的图片无法解码。", msg::kNotLoadedCaption);
        return;
    }
    std::string problem;
    cv::Mat grey;
    try {
        const cv::Mat pixels = ReadReference(path, problem);
        if (!pixels.empty() && pixels.size() != m_source.size())
            problem = PictureSubject(path) + "的尺寸（" + SizeText(pixels.size()) +
                      "）与源图像（" + SizeText(m_source.size()) +
                      "）不同，无法比较。请选择同样大小的图片。";
        if (problem.empty())
            grey = imaging::GreyLevelsOf(pixels).clone();
    } catch (const cv::Exception& e) {
        winsys::TraceWarning(e.what());
        problem = "无法读取" + PictureSubject(path) + "：图像处理库拒绝了这幅图像。";
    } catch (const std::bad_alloc&) {
        problem = "无法读取" + PictureSubject(path) + "：内存不足。";
    }
    if (!problem.empty()) {
        Tell(problem, msg::kErrorCaption);
        return;
    }
    m_referenceGrey = grey;
    m_referenceName = FileNameOf(path);
    m_sourceMetrics.reset();
    if (m_window) {
        const std::string failure = Refresh(m_source, m_shown);
        if (!failure.empty())
            Tell(failure, msg::kErrorCaption);
    }
}

void CompareWindowHost::Tell(const std::string& text, const std::string& caption) const
{
    if (m_calls.showMessage)
        m_calls.showMessage(text, caption);
}

// The same matrix over the same pixels (which it keeps alive) has the same grey levels: the
// opened picture is never written to, only replaced.
const cv::Mat& CompareWindowHost::GreyOfSource(const cv::Mat& source)
{
    const bool same = source.data == m_source.data && source.u == m_source.u &&
                      source.size == m_source.size && source.type() == m_source.type() &&
                      source.step[0] == m_source.step[0];
    if (!same) {
        const ShownResult shown = m_shown;
        ForgetSource();
        m_shown = shown;
        m_sourceGrey = imaging::GreyLevelsOf(source);
        // A grey file opens as three equal channels: its grey levels are its own.
        m_sourceFromColour = source.channels() > 1 && !imaging::HasEqualChannels(source);
        m_source = source;
    }
    return m_sourceGrey;
}

charts::ReferenceFigures CompareWindowHost::ReferenceFiguresOf(const cv::Mat& result)
{
    charts::ReferenceFigures figures;
    if (m_referenceGrey.empty())
        return figures;
    figures.chosen = true;
    figures.name = m_referenceName;
    if (m_sourceGrey.size() != m_referenceGrey.size()) {
        figures.problem = "与源图像尺寸不同，请重新选择参考图";
        return figures;
    }
    if (!m_sourceMetrics)
        m_sourceMetrics = imaging::CompareWithReference(m_sourceGrey, m_referenceGrey);
    figures.source = m_sourceMetrics;
    if (!result.empty() && result.size() == m_referenceGrey.size()) {
        const cv::Mat grey = imaging::GreyLevelsOf(result);
        figures.result = imaging::CompareWithReference(grey, m_referenceGrey);
    }
    return figures;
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
std::string CompareWindowHost::Refresh(const cv::Mat& source, const ShownResult& shown)
{
    try {
        m_shown = shown;
        charts::ComparisonContent content;
        const cv::Mat& grey = GreyOfSource(source);
        const cv::Mat shownPixels = MatOfShown(shown.shown);
        content.grey = imaging::CompareGreyLevels(grey, m_sourceFromColour, shownPixels);
        // A result of three equal channels is grey too.
        if (content.grey.result.fromColour && imaging::HasEqualChannels(shownPixels))
            content.grey.result.fromColour = false;
        content.result = shown.command;
        content.reference = ReferenceFiguresOf(MatOfShown(shown.result));
        m_window->SetContent(content);
        return {};
    } catch (const cv::Exception& e) {
        winsys::TraceWarning(e.what());
        ForgetSource();
        m_window->SetContent({});
        return "无法统计直方图：图像处理库拒绝了这幅图像。";
    } catch (const std::bad_alloc&) {
        ForgetSource();
        m_window->SetContent({});
        return "无法统计直方图：内存不足。";
    }
}

} // namespace mainwnd
