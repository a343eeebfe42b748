// Paths cross the layer as the file system's bytes; Qt wants them as QString.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

namespace winsys {

inline QString FromFileName(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

inline std::string ToFileName(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace winsys
