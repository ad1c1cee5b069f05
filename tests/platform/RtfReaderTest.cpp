// The RTF reader: what each part of the subset gives (as a short
// description of the paragraphs and their runs), which texts it refuses and
// why, that no cut of a real text or hostile nesting can crash it, and how
// the rich-text mode fills a document over a default format.

#include "platform/RtfReader.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

QString ColorName(const QColor& color)
{
    // HexRgb leaves out the alpha, so the expected texts always read #rrggbb.
    return color.name(QColor::HexRgb);
}

// "[attributes]text" for a run: b, i, u, s with 0 for an explicit "off",
// f:face, pt:size, fg:colour, bg:colour, link:target.
QString DescribeRun(const CRtfRun& run)
{
    QStringList attributes;
    const CRtfCharStyle& s = run.Style;
    // The flags have three states: a value that was never given prints nothing, true prints the
    // letter, and false prints the letter with 0. This keeps \b0 apart from a run that never
    // mentioned bold, which matters when the run is later laid over a bold default.
    const auto flag = [&attributes](const std::optional<bool>& value, const char* name) {
        if (value)
            attributes << QLatin1String(name) + (*value ? QString() : QStringLiteral("0"));
    };
    flag(s.Bold, "b");
    flag(s.Italic, "i");
    flag(s.Underline, "u");
    flag(s.Strikeout, "s");
    if (s.FaceName)
        attributes << QStringLiteral("f:") + *s.FaceName;
    if (s.PointSize)
        attributes << QStringLiteral("pt:") + QString::number(*s.PointSize);
    if (s.Color)
        attributes << QStringLiteral("fg:") + ColorName(*s.Color);
    if (s.Background)
        attributes << QStringLiteral("bg:") + ColorName(*s.Background);
    // The link is a plain string, not an optional, so an empty one means that there is no link.
    if (!s.LinkUrl.isEmpty())
        attributes << QStringLiteral("link:") + s.LinkUrl;
    QString text = run.Text;
    // Line breaks within a paragraph are held in the run's text as U+2028, the Unicode line
    // separator. They and the tabs are spelled out here so that a failed comparison can be read.
    text.replace(QChar(0x2028), QStringLiteral("<line>")).replace(u'\t', QStringLiteral("<tab>"));
    return attributes.isEmpty() ? text : u'[' + attributes.join(u',') + u']' + text;
}

// Paragraphs separated by " / ", each with its alignment (L:, C:, R:, J:)
// when the RTF gave one, and its runs separated by "|".
QString Describe(const CRtfText& text)
{
    QStringList paragraphs;
    for (const CRtfParagraph& paragraph : text.Paragraphs) {
        QStringList runs;
        for (const CRtfRun& run : paragraph.Runs)
            runs << DescribeRun(run);
        // Indexed by the numeric value of the alignment, so the order here must follow the enum:
        // not given, left, centred, right, justified. A value added to the enum needs an entry
        // here, or the index runs past the array.
        static const char* const kAlign[] = {"", "L:", "C:", "R:", "J:"};
        paragraphs << QLatin1String(kAlign[int(paragraph.Alignment)]) + runs.join(u'|');
    }
    return paragraphs.join(QStringLiteral(" / "));
}

struct ParseRow
{
    const char* Name;
    QString Rtf;
    QString Expected;
};

TEST(RtfReader, ReadsEachPartOfTheSubset)
{
    const ParseRow rows[] = {
        {"plain text", QStringLiteral("{\\rtf1\\ansi Hello, world}"), QStringLiteral("Hello, world")},
        {"effects and their 0 forms",
         QStringLiteral("{\\rtf1 a\\b b\\b0 c\\i d\\i0 e\\strike s\\strike0 t}"),
         QStringLiteral("a|[b]b|[b0]c|[b0,i]d|[b0,i0]e|[b0,i0,s]s|[b0,i0,s0]t")},
        {"underline styles, \\ulnone and \\ul0",
         QStringLiteral("{\\rtf1\\ul u\\ulnone n\\uldb d\\ul0 z}"), QStringLiteral("[u]u|[u0]n|[u]d|[u0]z")},
        {"a group's end restores the format", QStringLiteral("{\\rtf1 a{\\b\\i b}c}"),
         QStringLiteral("a|[b,i]b|c")},
        {"\\plain resets the format", QStringLiteral("{\\rtf1\\b\\i x\\plain y}"), QStringLiteral("[b,i]x|y")},
        {"font table with groups; an unknown font keeps the face",
         QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman{\\*\\panose 0}Times New "
                        "Roman;}}\\f1 x\\f0 y\\f9 z}"),
         QStringLiteral("[f:Times New Roman]x|[f:Arial]yz")},
        {"font table without groups", QStringLiteral("{\\rtf1{\\fonttbl\\f0\\fnil Tahoma;\\f1\\fnil Verdana;}\\f1 v}"),
         QStringLiteral("[f:Verdana]v")},
        {"colour table; index 0 and unknown indices are automatic",
         QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\cf1 r\\cf2\\highlight1 "
                        "b\\cf0\\highlight0 n\\cb2 k\\cf7 q}"),
         QStringLiteral("[fg:#ff0000]r|[fg:#0000ff,bg:#ff0000]b|n|[bg:#0000ff]kq")},
        {"sizes in half points; 0 is ignored, a huge one is reduced",
         QStringLiteral("{\\rtf1\\fs24 a\\fs15 b\\fs0 c\\fs-4 d\\fs99999999999 e}"),
         QStringLiteral("[pt:12]a|[pt:7.5]bcd|[pt:1638]e")},
        {"\\par, \\line and \\tab", QStringLiteral("{\\rtf1 a\\par b\\line c\\tab d}"),
         QStringLiteral("a / b<line>c<tab>d")},
        {"a final \\par starts no paragraph", QStringLiteral("{\\rtf1 a\\par}"), QStringLiteral("a")},
        {"only the last of two final \\par", QStringLiteral("{\\rtf1 a\\par\\par}"), QStringLiteral("a / ")},
        {"a backslash before a line end is \\par", QStringLiteral("{\\rtf1 a\\\nb}"), QStringLiteral("a / b")},
        {"line ends in the source are no text", QStringLiteral("{\\rtf1 a\r\nb\nc}"), QStringLiteral("abc")},
        {"alignments, reset by \\pard",
         QStringLiteral("{\\rtf1\\qc a\\par\\qr b\\par\\pard c\\par\\qj d\\par\\ql e}"),
         QStringLiteral("C:a / R:b / c / J:d / L:e")},
        {"an alignment inside a group formats its paragraph", QStringLiteral("{\\rtf1 {\\qc centred}}"),
         QStringLiteral("C:centred")},
        {"\\u with its one-character fallback", QStringLiteral("{\\rtf1 \\u8364?\\u-255?x}"),
         QString::fromUtf16(u"\u20AC\uFF01x")},
        {"\\uc2 skips two characters, \\uc0 none",
         QStringLiteral("{\\rtf1{\\uc2\\u8364 xxY}{\\uc0\\u8364 Z}}"), QString::fromUtf16(u"\u20ACY\u20ACZ")},
        {"a byte and a control word each count as one fallback character",
         QStringLiteral("{\\rtf1\\uc2\\u8364\\'80\\tab y}"), QString::fromUtf16(u"\u20ACy")},
        {"a brace ends the fallback", QStringLiteral("{\\rtf1\\uc3\\u8364{x}y}"), QString::fromUtf16(u"\u20ACxy")},
        {"code page 1252 bytes", QStringLiteral("{\\rtf1 caf\\'e9 \\'80\\'93q\\'94}"),
         QString::fromUtf16(u"caf\u00E9 \u20AC\u201Cq\u201D")},
        {"escaped characters", QStringLiteral("{\\rtf1 a\\\\b\\{c\\}d\\~e\\-f}"),
         QString::fromUtf16(u"a\\b{c}d\u00A0ef")},
        {"skipped destinations",
         QStringLiteral("{\\rtf1{\\*\\generator Writer 1.0;}{\\stylesheet{\\s0 Normal;}}{\\info{\\title "
                        "T}{\\author A}}{\\pict\\pngblip 89504e47}{\\*\\unknown{nested}text}ok}"),
         QStringLiteral("ok")},
        {"hidden text is left out", QStringLiteral("{\\rtf1 a{\\v hidden\\par}b}"), QStringLiteral("ab")},
        {"binary data may hold braces", QStringLiteral("{\\rtf1 a\\bin3 {}}b}"), QStringLiteral("ab")},
        {"a hyperlink shows its result text, with the link and its colour",
         QStringLiteral("{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}see {\\field{\\*\\fldinst{HYPERLINK "
                        "\"http://example.com/a b\"}}{\\fldrslt{\\cf1\\ul Example}}} now}"),
         QStringLiteral("see |[u,fg:#0000ff,link:http://example.com/a b]Example| now")},
        {"a link to a bookmark", QStringLiteral("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \\\\l \"top\"}{\\fldrslt Top}}}"),
         QStringLiteral("[link:#top]Top")},
        {"another field shows its result", QStringLiteral("{\\rtf1{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}}"),
         QStringLiteral("3")},
        {"white space after the closing brace", QStringLiteral("{\\rtf1 a}\r\n"), QStringLiteral("a")},
        {"an empty document", QStringLiteral("{\\rtf1}"), QString()},
        {"a text as a rich edit writes it", QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033"
                                                  "{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}}\r\n"
                                                  "\\viewkind4\\uc1\\pard\\f0\\fs17 Hi\\par\r\n}\r\n"),
         QStringLiteral("[f:Tahoma,pt:8.5]Hi")},
    };
    for (const ParseRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CRtfText text;
        QString error;
        // ASSERT leaves the whole test, so the rows after a refused one are not run.
        ASSERT_TRUE(ParseRtf(row.Rtf, text, &error)) << error.toStdString();
        EXPECT_EQ(Describe(text), row.Expected);
    }
}

TEST(RtfReader, RefusesMalformedTextsWithTheirReason)
{
    // The document's own brace counts as the first level, so kRtfMaxDepth - 1 more braces reach
    // the limit exactly: 1 + 255 = 256. The text below has one more brace and lands at 257.
    const QString deepest = QStringLiteral("{\\rtf1") + QString(kRtfMaxDepth - 1, u'{') + u'x'
        + QString(kRtfMaxDepth - 1, u'}') + u'}';
    const QString tooDeep = QStringLiteral("{\\rtf1") + QString(kRtfMaxDepth, u'{') + u'x'
        + QString(kRtfMaxDepth, u'}') + u'}';
    QString tooLong = QStringLiteral("{\\rtf1 ");
    // The prefix is 7 characters and the closing brace is 1, so the x's fill the text to exactly
    // kRtfMaxLength. Despite its name this string is still allowed; the row below makes it too
    // long by adding a single space. White space after the closing brace is otherwise accepted, so
    // the length alone causes that refusal.
    tooLong += QString(kRtfMaxLength - tooLong.size() - 1, u'x') + u'}';

    CRtfText text;
    ASSERT_TRUE(ParseRtf(deepest, text)) << "the deepest nesting allowed is read";
    EXPECT_EQ(text.PlainText(), QStringLiteral("x"));

    struct Row
    {
        const char* Name;
        QString Rtf;
        const char* Reason;
    };
    // Each reason is only a fragment, looked up within the reported message. The last two spell
    // out the limits as numbers, so they must change together with kRtfMaxDepth and kRtfMaxLength.
    const Row rows[] = {
        {"no RTF", QStringLiteral("{\\urtf1 x}"), "does not start with \"{\\rtf\""},
        {"a group left open", QStringLiteral("{\\rtf1 {\\b a}"), "ends before its groups are closed"},
        {"cut inside a control word", QStringLiteral("{\\rtf1 a\\"), "ends before its groups are closed"},
        {"cut inside a \\u fallback", QStringLiteral("{\\rtf1\\uc4\\u8364 ab"), "ends before its groups are closed"},
        {"a closing brace too many", QStringLiteral("{\\rtf1 a}}"), "text follows its closing brace"},
        {"text after the document", QStringLiteral("{\\rtf1 a} b"), "text follows its closing brace"},
        {"nested too deep", tooDeep, "nested more than 256 deep"},
        {"too long", tooLong + u' ', "longer than 4194304 characters"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        CRtfText untouched;
        // Three empty paragraphs serve as a marker: the parser may write to its output only once
        // the whole text has been accepted, so the count must still be 3 after a refusal.
        untouched.Paragraphs.resize(3);
        QString error;
        EXPECT_FALSE(ParseRtf(row.Rtf, untouched, &error));
        EXPECT_TRUE(error.contains(QLatin1String(row.Reason))) << error.toStdString();
        EXPECT_EQ(untouched.Paragraphs.size(), 3u) << "a refused text leaves the output alone";
    }
    ASSERT_TRUE(ParseRtf(tooLong, text)) << "a text of the largest length is read";
}

TEST(RtfReader, EveryCutOfARealTextIsReadOrRefusedWithoutHarm)
{
    const QString full = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}{\\f1\\fswiss Arial;}}{\\colortbl ;\\red200\\green0\\blue0;}"
        "{\\*\\generator x;}\\uc1\\pard\\qc\\f0\\fs17 caf\\'e9 \\u8364?{\\b\\cf1 bold}\\par\\ql "
        "{\\field{\\*\\fldinst{HYPERLINK \"http://a\"}}{\\fldrslt{\\ul link}}}\\tab\\line end\\bin2 {}\\par}");
    CRtfText text;
    ASSERT_TRUE(ParseRtf(full, text));
    // Both \par and \line become a newline in the plain text. \bin2 swallows the two braces after
    // its space, so they neither open a group nor appear as text, and the final \par adds no empty
    // paragraph.
    EXPECT_EQ(text.PlainText(), QString::fromUtf16(u"caf\u00E9 \u20ACbold\nlink\t\nend"));
    int refused = 0;
    // The cuts run from the empty text up to the text without its last character. That last
    // character is the document's closing brace, so every cut lacks it and has to be refused with
    // a reason.
    for (qsizetype cut = 0; cut < full.size(); ++cut) {
        CRtfText part;
        QString error;
        if (!ParseRtf(full.left(cut), part, &error)) {
            ++refused;
            EXPECT_FALSE(error.isEmpty());
        }
    }
    // Only the cuts after the closing brace could read well; there are none.
    EXPECT_EQ(refused, full.size());
}

TEST(RtfReader, HostileNestingAndNumbersAreHarmless)
{
    // Far deeper than the limit: refused without recursion.
    QString deep = QStringLiteral("{\\rtf1");
    deep += QString(200000, u'{');
    CRtfText text;
    QString error;
    EXPECT_FALSE(ParseRtf(deep, text, &error));
    // The text also ends with its groups open, so the reason shows which check came first: the
    // depth is tested while reading, not after reaching the end.
    EXPECT_TRUE(error.contains(QLatin1String("nested"))) << error.toStdString();

    // Numbers far beyond 32 bits are clamped; \bin beyond the text ends it.
    const QString numbers = QStringLiteral("{\\rtf1\\uc99999999999999999999\\u99999999999999999999 0123456789abcdefc"
                                           "\\f-99999999999999 x\\cf99999999999999999999 y}");
    ASSERT_TRUE(ParseRtf(numbers, text, &error)) << error.toStdString();
    EXPECT_EQ(text.PlainText(), QStringLiteral("cxy")) << "the largest \\uc skips 16 characters";
    // The text has no font table and no colour table, so neither huge number can name an entry and
    // both attributes stay unset.
    EXPECT_FALSE(text.Paragraphs.front().Runs.front().Style.FaceName);
    EXPECT_FALSE(text.Paragraphs.front().Runs.front().Style.Color);
    // The count reaches past the closing brace, so the document is never closed and is refused.
    EXPECT_FALSE(ParseRtf(QStringLiteral("{\\rtf1 a\\bin99999999999 }"), text, &error));
}

// ---- Filling a document ----------------------------------------------------------

class RichEditText : public ::testing::Test
{
protected:
    // The default format that the tests fill over. Bold and right alignment differ from Qt's own
    // defaults, so a character or paragraph that shows them can only have taken them from here,
    // and \b0 has something to switch off.
    RichEditText()
    {
        base.setFontFamilies({QStringLiteral("DejaVu Sans")});
        base.setFontPointSize(9);
        base.setFontWeight(QFont::Bold);
        base.setForeground(QColor(0x20, 0x40, 0x60));
        block.setAlignment(Qt::AlignRight);
    }

    // The character format of the character at `position`.
    QTextCharFormat FormatAt(int position) const
    {
        // QTextCursor needs a non-const document even for reading; nothing is changed through it
        // here.
        QTextCursor cursor(const_cast<QTextDocument*>(&document));
        // A cursor reports the format of the character before it, so it has to stand one place
        // further on: for position 2 it is set to 3 and reads the third character. Paragraph ends
        // take up a position too.
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }

    // The fixture is built anew for each test, so every test starts with an empty document and the
    // same defaults.
    QTextDocument document;
    QTextCharFormat base;
    QTextBlockFormat block;
};

TEST_F(RichEditText, PlainTextKeepsMarkupAndBreaksParagraphsAtLineEnds)
{
    EXPECT_EQ(SetRichEditText(document, QStringLiteral("<b>not bold</b>\r\nb\rc\nd"), base, block),
              ERichTextKind::Plain);
    // Three line ends make four blocks: \r\n counts as one end, and a lone \r or \n also counts as
    // one.
    EXPECT_EQ(document.blockCount(), 4);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("<b>not bold</b>\nb\nc\nd"));
    EXPECT_EQ(FormatAt(0).foreground().color(), QColor(0x20, 0x40, 0x60));
    EXPECT_EQ(FormatAt(0).fontWeight(), QFont::Bold) << "the default format";
    EXPECT_EQ(document.firstBlock().blockFormat().alignment(), Qt::AlignRight);
}

TEST_F(RichEditText, RtfOverridesTheDefaultFormatOnlyWhereItSpeaks)
{
    // The x comes before any format word and must show the defaults unchanged. \b0 stays in force
    // from y onwards, while the face, size and colour set inside the braces apply to z alone and
    // are gone again at the link.
    const QString rtf = QStringLiteral(
        "{\\rtf1{\\fonttbl{\\f0 DejaVu Serif;}}{\\colortbl;\\red0\\green128\\blue0;}x\\b0 y{\\f0\\fs30\\cf1 z}"
        "{\\field{\\*\\fldinst HYPERLINK \"https://example.org\"}{\\fldrslt L}}\\par\\qc c}");
    QString error;
    ASSERT_EQ(SetRichEditText(document, rtf, base, block, &error), ERichTextKind::Rtf) << error.toStdString();
    EXPECT_EQ(document.toPlainText(), QStringLiteral("xyzL\nc"));

    const QTextCharFormat x = FormatAt(0);
    EXPECT_EQ(x.fontWeight(), QFont::Bold);
    EXPECT_EQ(x.fontPointSize(), 9);
    EXPECT_EQ(x.foreground().color(), QColor(0x20, 0x40, 0x60));
    EXPECT_EQ(FormatAt(1).fontWeight(), QFont::Normal) << "\\b0 overrides a bold default";
    const QTextCharFormat z = FormatAt(2);
    EXPECT_EQ(z.fontFamilies().toStringList(), QStringList{QStringLiteral("DejaVu Serif")});
    // \fs30 counts half points, which makes 15 points.
    EXPECT_EQ(z.fontPointSize(), 15);
    EXPECT_EQ(z.foreground().color(), QColor(0, 128, 0));
    const QTextCharFormat link = FormatAt(3);
    EXPECT_TRUE(link.isAnchor());
    EXPECT_EQ(link.anchorHref(), QStringLiteral("https://example.org"));
    EXPECT_TRUE(link.fontUnderline());
    EXPECT_EQ(link.foreground().color(), QColor(0x20, 0x40, 0x60)) << "a link without colour keeps the text's";

    // \qc follows \par, so it formats only the second paragraph. The first gives no alignment and
    // keeps the one from the block format.
    EXPECT_EQ(document.firstBlock().blockFormat().alignment(), Qt::AlignRight) << "the default alignment";
    EXPECT_EQ(document.lastBlock().blockFormat().alignment(), Qt::AlignHCenter);
}

TEST_F(RichEditText, FillingStopsAfterTheLengthGiven)
{
    CRtfText content;
    ASSERT_EQ(ReadRichEditText(QStringLiteral("{\\rtf1 ab{\\b cd}\\par ef\\par gh}"), content), ERichTextKind::Rtf);
    // 4 + 1 + 2 + 1 + 2: a paragraph end counts as one character, but the last paragraph adds
    // none.
    EXPECT_EQ(content.Length(), 10) << "8 letters and 2 paragraph ends";
    struct Row
    {
        qsizetype MaxLength;
        const char* Shown;
    };
    // The limit counts paragraph ends as well. 4 stops just before the first end, while 5 includes
    // it and so opens an empty second paragraph, seen as the trailing newline. -1 means no limit,
    // and a limit beyond the length shows the whole text.
    const Row rows[] = {{-1, "abcd\nef\ngh"}, {0, ""}, {3, "abc"}, {4, "abcd"}, {5, "abcd\n"}, {7, "abcd\nef"},
                        {10, "abcd\nef\ngh"}, {99, "abcd\nef\ngh"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.MaxLength);
        // The same document is filled again in every round, so filling has to replace the earlier
        // content rather than append to it.
        FillTextDocument(document, content, base, block, row.MaxLength);
        EXPECT_EQ(document.toPlainText(), QLatin1String(row.Shown));
    }
    // The limit of 3 falls inside the bold run "cd", and position 2 is the "c" that remains of it.
    FillTextDocument(document, content, base, block, 3);
    EXPECT_EQ(FormatAt(2).fontWeight(), QFont::Bold) << "a cut run keeps its format";

    // Two line ends in a row enclose an empty paragraph, which is kept. The length is 2 letters
    // and 2 paragraph ends.
    const CRtfText plain = PlainTextParagraphs(QStringLiteral("a\r\n\r\nb"));
    EXPECT_EQ(plain.Paragraphs.size(), 3u);
    EXPECT_EQ(plain.Length(), 4);
    EXPECT_EQ(plain.PlainText(), QStringLiteral("a\n\nb"));
}

TEST_F(RichEditText, MalformedRtfShowsAsPlainText)
{
    const QString broken = QStringLiteral("{\\rtf1 {\\b unclosed}");
    QString error;
    // The document shows the source as it stands, just as it would for plain text. The separate
    // result and the error let the caller tell broken RTF from a text that was never RTF.
    EXPECT_EQ(SetRichEditText(document, broken, base, block, &error), ERichTextKind::MalformedRtf);
    EXPECT_EQ(document.toPlainText(), broken);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
