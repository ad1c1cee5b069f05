// The link under a position of a code editor's line: which prefixes start
// a link, where it ends, and the positions that are on no link.

#include "controls/CodeLinks.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

namespace {

// Each row pairs a text with a marker string and the link expected there. The parameterized test
// turns the marker into a byte offset, asks `FindCodeLinkAt` for the span at that offset and
// compares the bytes of the span with the row's link, or expects no span when the link is null.
// The row's name becomes part of the test's name, and a separate test covers offsets outside the
// text.
struct LinkRow
{
    const char* Name;
    const char* Text;
    // The position asked about: the first byte of `At` in the text.
    const char* At;
    // The link expected there; null for none.
    const char* Link;
};

class CodeLinks : public ::testing::TestWithParam<LinkRow>
{
};

TEST_P(CodeLinks, FindsTheLinkUnderAPosition)
{
    const LinkRow& row = GetParam();
    const QByteArray text(row.Text);
    const qsizetype offset = text.indexOf(row.At);
    // A misspelled marker gives -1, which is on no link either, so without this check a row that
    // expects null would pass for the wrong reason.
    ASSERT_GE(offset, 0) << "the row's position is not in its text";
    const std::optional<CCodeLinkSpan> found = FindCodeLinkAt(text, offset);
    if (row.Link == nullptr) {
        // The message is evaluated only when the expectation fails, so `found` is dereferenced
        // only when it holds a span.
        EXPECT_FALSE(found.has_value()) << text.sliced(found->Start, found->Length).toStdString();
        return;
    }
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(text.sliced(found->Start, found->Length), QByteArray(row.Link));
}

// The parentheses rows count openings inside the link: in "A_(b))" the first closing one has its
// partner and stays, the second has none and is cut. In the last row the link stops before the
// byte C3, after 20 bytes.
const LinkRow kRows[] = {
    {"https in a comment", "// see https://example.org/a?b=1 now", "example", "https://example.org/a?b=1"},
    {"on the first byte", "https://example.org", "https", "https://example.org"},
    {"on the last byte", "x http://example.org/path y", "h y", "http://example.org/path"},
    {"on the blank after it", "x http://example.org/path y", " y", nullptr},
    {"ftp", "ftp://files.example.org/f.zip", "f.zip", "ftp://files.example.org/f.zip"},
    {"mailto", "write to mailto:someone@example.org.", "someone", "mailto:someone@example.org"},
    {"www without scheme", "at www.example.org, daily", "example", "www.example.org"},
    {"prefix in capitals", "HTTPS://EXAMPLE.ORG", "EXAMPLE", "HTTPS://EXAMPLE.ORG"},
    {"inside a string ends at the quote", "var u = \"https://example.org/x\";", "org", "https://example.org/x"},
    {"single quotes", "open('www.example.org')", "www", "www.example.org"},
    {"balanced parentheses stay", "(see https://en.example.org/A_(b))", "A_", "https://en.example.org/A_(b)"},
    {"a closing parenthesis that opened nowhere", "(https://example.org)", "example", "https://example.org"},
    {"a sentence's full stop", "Go to https://example.org.", "example", "https://example.org"},
    {"angle brackets", "<https://example.org>", "example", "https://example.org"},
    {"a second prefix belongs to the first link", "https://a.example/?u=http://b.example", "b.example",
     "https://a.example/?u=http://b.example"},
    {"the punctuation after it is no link", "Go to https://example.org!", "!", nullptr},
    {"prefix alone", "http:// is a scheme", "http", nullptr},
    {"mailto without address", "mailto: nobody", "mailto", nullptr},
    {"www inside a word", "awww.example.org", "example", nullptr},
    {"scheme glued to a word", "xhttp://example.org", "example", nullptr},
    {"file links are no links", "file:///etc/passwd", "etc", nullptr},
    {"javascript links are no links", "javascript:alert(1)", "alert", nullptr},
    {"plain code", "var x = a.b + c;", "a.b", nullptr},
    {"a blank between", "https://example.org next", "next", nullptr},
    {"a character of more than one byte ends it", "https://example.org/\xC3\xA9t\xC3\xA9", "example",
     "https://example.org/"},
};

INSTANTIATE_TEST_SUITE_P(Rows, CodeLinks, ::testing::ValuesIn(kRows), [](const auto& info) {
    std::string name;
    // GoogleTest takes letters, digits and underscores in these names and wants each one unique,
    // so "www inside a word" becomes "www_inside_a_word". Two rows must not differ in punctuation
    // alone.
    for (const char* c = info.param.Name; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST(CodeLinksEdges, PositionsOutsideTheText)
{
    // The text has 19 bytes, so 18 is its last valid offset; -1 and 19 lie just outside on either
    // side.
    const QByteArray text("https://example.org");
    EXPECT_FALSE(FindCodeLinkAt(text, -1).has_value());
    EXPECT_FALSE(FindCodeLinkAt(text, text.size()).has_value());
    EXPECT_FALSE(FindCodeLinkAt(QByteArrayView(), 0).has_value());
}

} // namespace
