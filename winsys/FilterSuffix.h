// The extension a save dialog gives a name typed without one.
#pragma once

#include <QString>

namespace winsys {

// That of the selected type's first pattern ("bmp file (*.bmp)" gives "bmp"); the fallback
// for a type whose pattern names no one extension ("*", every file).
QString SuffixForFilter(const QString& nameFilter, const QString& fallback);

} // namespace winsys
