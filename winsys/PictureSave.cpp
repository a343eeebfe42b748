// Writing a picture: the encoder by the file name's extension, and an atomic replace.
#include "Picture.h"

#include "FileNames.h"
#include "PngOfPicture.h"
#include "SystemErrors.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <cerrno>
#include <new>

#include <unistd.h>

namespace winsys {
namespace {

// The extension of the path's file name, without the dot, in lower case; empty without one.
QByteArray ExtensionOf(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QByteArray() : name.mid(dot + 1).toLower().toUtf8();
}

QByteArray EncoderFor(const QString& fileName)
{
    const QByteArray extension = ExtensionOf(fileName);
    if (extension.isEmpty() || !QImageWriter::supportedImageFormats().contains(extension))
        return QByteArray();
    return extension;
}

// Why the file could not be written: the system's reason where it left one.
std::string DeviceReason(const QSaveFile& file, int error)
{
    if (const char* reason = res::SystemErrorText(error))
        return reason;
    switch (file.error()) {
    case QFileDevice::ResourceError:
        return "磁盘空间不足";
    case QFileDevice::PermissionsError:
        return "没有写入权限";
    case QFileDevice::OpenError:
        return "无法创建文件（" + file.errorString().toStdString() + "）";
    default:
        return "写入文件失败（" + file.errorString().toStdString() + "）";
    }
}

// What is wrong with the target before anything is written; empty when nothing is.
std::string TargetProblem(const QFileInfo& target)
{
    if (target.isDir())
        return "已有同名的文件夹";
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists() || !folder.isDir())
        return "文件夹不存在";
    return std::string();
}

// A full disk may show only now; file systems that cannot sync are not a failure.
bool SyncToDisk(QSaveFile& file)
{
    const int handle = file.handle();
    if (handle < 0)
        return true;
    while (::fsync(handle) != 0) {
        if (errno == EINTR)
            continue;
        return errno == EINVAL || errno == EROFS;
    }
    return true;
}

// Encodes the picture into the file; false when Qt's encoder or the device failed.
bool WriteEncoded(QSaveFile& file, const QByteArray& format, const QImage& image)
{
    if (format == "png") {
        if (const auto png = PngOfPicture(image)) {
            const auto size = static_cast<qint64>(png->size());
            return file.write(reinterpret_cast<const char*>(png->data()), size) == size;
        }
    }
    QImageWriter writer(&file, format);
    return writer.write(image);
}

bool Fail(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool Picture::HasEncoderFor(const std::string& path)
{
    return !EncoderFor(FromFileName(path)).isEmpty();
}

bool Picture::Save(const std::string& path, std::string* error) const
{
    if (IsNull())
        return Fail(error, "没有可保存的图像");
    const QString fileName = FromFileName(path);
    const QByteArray format = EncoderFor(fileName);
    if (format.isEmpty())
        return Fail(error, "没有可写入此扩展名的编码器");
    const std::string problem = TargetProblem(QFileInfo(fileName));
    if (!problem.empty())
        return Fail(error, problem);

    try {
        QSaveFile file(fileName);
        errno = 0;
        if (!file.open(QIODevice::WriteOnly))
            return Fail(error, DeviceReason(file, errno));
        errno = 0;
        if (!WriteEncoded(file, format, Image())) {
            const int systemError = errno;
            const bool deviceFailed = file.error() != QFileDevice::NoError;
            file.cancelWriting();
            return Fail(error, deviceFailed ? DeviceReason(file, systemError) : "图像编码失败");
        }
        // QSaveFile::commit() overlooks a failure of its last buffered write and would put a
        // truncated file in place; what is still buffered is written and checked here.
        errno = 0;
        if (!file.flush() || !SyncToDisk(file)) {
            const int systemError = errno;
            file.cancelWriting();
            return Fail(error, DeviceReason(file, systemError));
        }
        errno = 0;
        if (!file.commit())
            return Fail(error, DeviceReason(file, errno));
        return true;
    } catch (const std::bad_alloc&) {
        return Fail(error, "内存不足");
    } catch (const std::exception& e) {
        return Fail(error, e.what());
    } catch (...) {
        return Fail(error, "内存不足");
    }
}

} // namespace winsys
