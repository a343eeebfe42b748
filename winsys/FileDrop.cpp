#include "winsys/FileDrop.h"

#include "picture/FileNames.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QWidget>

#include <utility>

#include <sys/stat.h>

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

// The file system's bytes of a local file's address. File managers percent-encode the name's
// bytes as they are; decoding them as text would turn a name that is not UTF-8 into another.
std::string LocalPathBytes(const QUrl& url)
{
    if (!url.host().isEmpty())
        return picture::ToFileName(QDir::cleanPath(url.toLocalFile()));
    const QByteArray bytes =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    // Latin-1 carries every byte through unchanged; cleaning only looks at '/' and '.'.
    return QDir::cleanPath(QString::fromLatin1(bytes)).toLatin1().toStdString();
}

} // namespace

FileDrop ClassifyDrop(const QList<QUrl>& urls)
{
    if (urls.size() > 1)
        return {DropKind::SeveralFiles, {}};
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return {DropKind::NotAFile, {}};
    const std::string path = LocalPathBytes(urls.first());
    struct stat status;
    if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return {DropKind::Folder, path};
    return {DropKind::OneFile, path};
}

void AcceptFileDrops(QWidget& window, std::function<void(const FileDrop&)> handler)
{
    window.setAcceptDrops(true);
    window.installEventFilter(new DropFilter(window, std::move(handler)));
}

} // namespace winsys
