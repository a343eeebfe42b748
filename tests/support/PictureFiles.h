// Picture files read straight from a path, past the gate: for tests of the decoding alone. The
// program reads every file through the gate and hands its bytes to Picture::LoadFromMemory.
#pragma once

#include "picture/Picture.h"

#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QString>

#include <string>

namespace testsupport {

// The whole file decoded as the program decodes what the gate let through; a file that
// cannot be read gives a null picture and Unreadable.
inline picture::Picture LoadPicture(const std::string& path, picture::LoadStatus* status = nullptr)
{
    QFile file(QString::fromStdString(path));
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return picture::Picture::LoadFromMemory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                            static_cast<std::size_t>(bytes.size()), status);
}

// Only the header: the picture's size after its EXIF orientation. False when the file cannot
// be read.
inline bool ReadSize(const std::string& path, int& width, int& height)
{
    QImageReader reader(QString::fromStdString(path));
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (!size.isValid())
        return false;
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    width = size.width();
    height = size.height();
    return true;
}

} // namespace testsupport
