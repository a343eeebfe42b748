// Paths travel as the file system's bytes (std::string); Qt wants them as QString.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

namespace picture {

inline QString FromFileName(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

inline std::string ToFileName(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Whether the name stands for exactly one name on the file system. One that Qt could not
// decode comes with replacement characters, and one the locale cannot encode does not
// survive the trip: either would be read or written under another name.
inline bool IsFaithfulFileName(const QString& path)
{
    return !path.contains(QChar::ReplacementCharacter) &&
           QFile::decodeName(QFile::encodeName(path)) == path;
}

} // namespace picture
