#include "FileDrop.h"

#include "FileNames.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMetaObject>
#include <QMimeData>
#include <QWidget>

#include <utility>

namespace winsys {
namespace {

class DropFilter : public QObject
{
public:
    DropFilter(QWidget& window, std::function<void(const FileDrop&)> handler)
        : QObject(&window), m_window(window), m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_window)
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            return Offer(static_cast<QDropEvent&>(*event));
        case QEvent::Drop:
            return Take(static_cast<QDropEvent&>(*event));
        default:
            return false;
        }
    }

private:
    static bool Offer(QDropEvent& event)
    {
        if (!event.mimeData()->hasUrls())
            return false;
        event.acceptProposedAction();
        return true;
    }

    bool Take(QDropEvent& event)
    {
        if (!event.mimeData()->hasUrls())
            return false;
        event.acceptProposedAction();
        // The source waits for the drop to end; a message box shown inside it would hold the
        // file manager until the user closes it.
        const FileDrop drop = ClassifyDrop(event.mimeData()->urls());
        QMetaObject::invokeMethod(
            this, [this, drop] { m_handler(drop); }, Qt::QueuedConnection);
        return true;
    }

    QWidget& m_window;
    std::function<void(const FileDrop&)> m_handler;
};

} // namespace

FileDrop ClassifyDrop(const QList<QUrl>& urls)
{
    if (urls.size() > 1)
        return {DropKind::SeveralFiles, {}};
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return {DropKind::NotAFile, {}};
    const QString local = QDir::cleanPath(urls.first().toLocalFile());
    const std::string path = ToFileName(local);
    if (QFileInfo(local).isDir())
        return {DropKind::Folder, path};
    return {DropKind::OneFile, path};
}

void AcceptFileDrops(QWidget& window, std::function<void(const FileDrop&)> handler)
{
    window.setAcceptDrops(true);
    window.installEventFilter(new DropFilter(window, std::move(handler)));
}

} // namespace winsys
