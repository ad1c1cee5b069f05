#pragma once

// Finding the link under a position of a code editor's text, without
// widgets. The editor keeps its text as UTF-8 and counts positions in bytes,
// so the search works on those bytes directly: an address is written in
// ASCII, and a byte of a longer character ends it.

#include <QByteArrayView>
#include <optional>

// Where a link lies in the text searched: its first byte and its length.
struct CCodeLinkSpan
{
    qsizetype Start = 0;
    qsizetype Length = 0;

    bool operator==(const CCodeLinkSpan&) const = default;
};

// The link that covers the byte at `offset`, if any. A link starts with
// "http://", "https://", "ftp://", "mailto:" or "www." (ignoring case) at
// the start of the text or after a byte that is no letter or digit, is
// followed by at least one more character, and runs over the characters an
// address may hold: printable ASCII other than blanks, quotes, angle
// brackets, braces, the back quote, the bar, the caret and the backslash.
// Punctuation that ends a sentence (". , ; : ! ?"), and a closing bracket
// or parenthesis that opened nowhere in the link, are not part of it.
std::optional<CCodeLinkSpan> FindCodeLinkAt(QByteArrayView text, qsizetype offset);
