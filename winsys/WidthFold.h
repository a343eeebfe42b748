// Text typed with a Chinese input method, as the number reading expects it.
#pragma once

#include <QString>

namespace winsys {

// Folds full-width and half-width forms ("５", "－", "．", the ideographic space) to their
// ASCII counterparts. Other compatibility forms ("²", "①") are kept, so they stay refused:
// folded, "2²" would read as 22.
QString FoldWidth(const QString& text);

} // namespace winsys
