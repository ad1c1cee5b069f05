#pragma once

// XML white space: the four characters that XML itself counts as white
// space (space, tab, carriage return and line feed). Text values of
// interface files are trimmed of these and of nothing else, so that a
// no-break space or another Unicode space that an author put at the edge of
// a caption on purpose stays part of it.

#include <QString>
#include <QStringView>

bool IsXmlWhiteSpace(QChar c);

// The text without leading and trailing XML white space.
QStringView TrimXmlWhiteSpace(QStringView text);
QString TrimXmlWhiteSpace(const QString& text);
