/*
 * Trims by moving two indexes inward over a view; the QString overload delegates to the view
 * overload and copies characters only when something was cut.
 */
#include "platform/XmlWhiteSpace.h"

bool IsXmlWhiteSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

QStringView TrimXmlWhiteSpace(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && IsXmlWhiteSpace(text[start]))
        ++start;
    // For a text of white space alone, start already equals end here, so the result is empty.
    while (end > start && IsXmlWhiteSpace(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

QString TrimXmlWhiteSpace(const QString& text)
{
    const QStringView trimmed = TrimXmlWhiteSpace(QStringView(text));
    // An untouched text keeps sharing its data instead of being copied.
    return trimmed.size() == text.size() ? text : trimmed.toString();
}
