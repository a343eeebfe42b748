// What the clipboard's text and formats say, the same for our own clipboard and another
// program's.
#pragma once

#include "winsys/ClipboardContent.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <string>

namespace winsys {

// The formats whose bytes the gate judges, in the order they are asked for.
extern const char* const kFileFormats[];
extern const std::size_t kFileFormatCount;

// A format the gate takes (aliases included), or another kind of picture.
bool IsFileFormat(const std::string& format);
bool IsOtherPicture(const std::string& format);

// Addresses from text: one absolute path or address a line; none when any line is other text.
QList<QUrl> UrlsInText(const QString& text);
// The addresses of a text/uri-list (comments skipped).
QList<QUrl> UrlsInList(const QByteArray& list);

// A file to open for these addresses; Nothing without any.
ClipboardPicture FileOf(const QList<QUrl>& urls);

} // namespace winsys
