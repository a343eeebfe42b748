// Writing a picture: the encoder by the file name's extension, and an atomic replace.
#include "picture/Picture.h"

#include "fileio/AtomicFile.h"
#include "fileio/PathText.h"
#include "picture/FileNames.h"
#include "picture/FileSink.h"
#include "picture/PngOfPicture.h"
#include "res/Fault.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include <new>
#include <optional>
#include <utility>

#include <sys/stat.h>

namespace picture {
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

bool IsFolder(const std::string& path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// What is wrong with the target before anything is encoded; nothing when nothing is.
std::optional<res::Fault> TargetProblem(const std::string& path)
{
    if (IsFolder(path))
        return res::Fault(res::FaultCode::SaveTargetIsFolder);
    const std::string folder = fileio::FolderOf(path);
    if (!IsFolder(folder.empty() ? "." : folder))
        return res::Fault(res::FaultCode::SaveFolderMissing);
    return std::nullopt;
}

// Encodes the picture into the file: PNG of grey and opaque colour pictures by the parallel
// encoder, everything else by Qt's writer. False when encoding or writing failed.
bool WriteEncoded(fileio::AtomicFile& file, const QByteArray& format, const QImage& image)
{
    if (format == "png") {
        if (const auto png = PngOfPicture(image))
            return file.Write(png->Pieces());
    }
    FileSink sink(file);
    sink.open(QIODevice::WriteOnly);
    QImageWriter writer(&sink, format);
    return writer.write(image);
}

bool Fail(res::Fault* why, res::Fault fault)
{
    if (why)
        *why = std::move(fault);
    return false;
}

} // namespace

bool Picture::HasEncoderFor(const std::string& path)
{
    return !EncoderFor(FromFileName(path)).isEmpty();
}

bool Picture::Save(const std::string& path, res::Fault* why) const
{
    using res::FaultCode;
    if (IsNull())
        return Fail(why, {FaultCode::NothingToSave});
    const QByteArray format = EncoderFor(FromFileName(path));
    if (format.isEmpty())
        return Fail(why, {FaultCode::NoEncoderForExtension});
    if (std::optional<res::Fault> problem = TargetProblem(path))
        return Fail(why, std::move(*problem));

    try {
        fileio::AtomicFile file(path, fileio::Durability::Synced);
        if (!file.Open())
            return Fail(why, file.Reason());
        const bool encoded = WriteEncoded(file, format, Image());
        if (file.Failed())
            return Fail(why, file.Reason());
        if (!encoded)
            return Fail(why, {FaultCode::EncodingFailed});
        if (!file.Commit())
            return Fail(why, file.Reason());
        return true;
    } catch (const std::bad_alloc&) {
        return Fail(why, {FaultCode::MemoryShort});
    } catch (const res::Faulted& e) {
        return Fail(why, e.fault());
    } catch (const std::exception& e) {
        return Fail(why, {FaultCode::Worded, {e.what()}});
    } catch (...) {
        return Fail(why, {FaultCode::MemoryShort});
    }
}

} // namespace picture
