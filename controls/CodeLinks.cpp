/*
 * Finds the link under a byte offset in a text. The search widens the offset to the surrounding
 * run of address characters, looks in it for a known prefix, then trims closing punctuation from
 * the end.
 */
#include "controls/CodeLinks.h"

#include <array>

namespace {

constexpr std::array<QByteArrayView, 5> kLinkPrefixes = {"http://", "https://", "ftp://", "mailto:", "www."};

// Accepts printable ASCII without blanks, quotes and a few delimiters. Bytes of multi-byte UTF-8
// characters fail the range test whether char is signed or not, so they end a link.
bool IsLinkByte(char c)
{
    if (c <= ' ' || c > '~')
        return false;
    switch (c) {
    case '"':
    case '\'':
    case '<':
    case '>':
    case '{':
    case '}':
    case '`':
    case '|':
    case '^':
    case '\\':
        return false;
    default:
        return true;
    }
}

bool IsAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The length of the prefix that starts at `at`, or 0.
qsizetype PrefixAt(QByteArrayView text, qsizetype at)
{
    if (at > 0 && IsAsciiAlnum(text[at - 1]))
        return 0;
    for (const QByteArrayView prefix : kLinkPrefixes) {
        // The length test comes first because sliced() must stay within the text.
        if (text.size() - at >= prefix.size()
            && text.sliced(at, prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0)
            return prefix.size();
    }
    return 0;
}

// Drops what ends a sentence rather than the address from the end of a link.
qsizetype TrimLinkEnd(QByteArrayView text, qsizetype start, qsizetype end)
{
    while (end > start) {
        const char last = text[end - 1];
        if (last == '.' || last == ',' || last == ';' || last == ':' || last == '!' || last == '?') {
            --end;
            continue;
        }
        if (last == ')' || last == ']') {
            const char open = last == ')' ? '(' : '[';
            int balance = 0;
            for (qsizetype i = start; i < end; ++i) {
                if (text[i] == open)
                    ++balance;
                else if (text[i] == last)
                    --balance;
            }
            // Negative means more closing than opening brackets, so the last one belongs to the
            // surrounding text.
            if (balance < 0) {
                --end;
                continue;
            }
        }
        break;
    }
    return end;
}

} // namespace

std::optional<CCodeLinkSpan> FindCodeLinkAt(QByteArrayView text, qsizetype offset)
{
    if (offset < 0 || offset >= text.size() || !IsLinkByte(text[offset]))
        return std::nullopt;
    qsizetype tokenStart = offset;
    while (tokenStart > 0 && IsLinkByte(text[tokenStart - 1]))
        --tokenStart;
    qsizetype tokenEnd = offset + 1;
    while (tokenEnd < text.size() && IsLinkByte(text[tokenEnd]))
        ++tokenEnd;
    // The first prefix of the run of address characters starts the link;
    // another prefix further on is part of its address.
    for (qsizetype at = tokenStart; at <= offset; ++at) {
        const qsizetype prefix = PrefixAt(text, at);
        if (prefix == 0)
            continue;
        const qsizetype end = TrimLinkEnd(text, at, tokenEnd);
        if (end - at <= prefix || offset >= end)
            return std::nullopt;
        return CCodeLinkSpan{at, end - at};
    }
    return std::nullopt;
}
