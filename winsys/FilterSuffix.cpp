/*
 * Takes the last parenthesised group of a Qt name filter and returns the extension in its first
 * pattern, if that pattern is plain enough.
 */
#include "winsys/FilterSuffix.h"

#include <QRegularExpression>
#include <QStringList>

namespace winsys {

QString SuffixForFilter(const QString& nameFilter, const QString& fallback)
{
    // Qt's notation: a description, then the patterns in the last parentheses.
    static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    // A wildcard, space or second dot rules the pattern out: "*.jpg" gives "jpg", "*.tar.gz" the
    // fallback.
    static const QRegularExpression oneExtension(QStringLiteral("^\\*\\.([^*?.\\s]+)$"));
    const QRegularExpressionMatch list = patterns.match(nameFilter);
    if (!list.hasMatch())
        return fallback;
    const QStringList each = list.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QRegularExpressionMatch first =
        each.isEmpty() ? QRegularExpressionMatch() : oneExtension.match(each.first());
    return first.hasMatch() ? first.captured(1) : fallback;
}

} // namespace winsys
