// The pure steps of text layout, measured with a fixed-pitch stand-in for a
// font (every character one unit wide), so that each expected line can be
// written down exactly.

#include "platform/TextLayout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{

const CMeasureText kFixedPitch = [](const QString& text) { return static_cast<double>(text.size()); };
const QString kEllipsis(QChar(0x2026));

std::string Describe(const std::vector<qsizetype>& positions)
{
    std::string out;
    for (const qsizetype at : positions)
        out += std::to_string(at) + " ";
    return out;
}

TEST(HotkeyPrefix, RemovesPrefixesAndFindsMnemonics)
{
    struct Row
    {
        const char* name;
        QString text;
        EHotkeyPrefix mode;
        QString expected;
        std::vector<qsizetype> underlined;
    };
    const Row rows[] = {
        {"first letter", QStringLiteral("&File"), EHotkeyPrefix::Show, QStringLiteral("File"), {0}},
        {"inside", QStringLiteral("Save &As"), EHotkeyPrefix::Show, QStringLiteral("Save As"), {5}},
        {"doubled is literal", QStringLiteral("Tom && Jerry"), EHotkeyPrefix::Show, QStringLiteral("Tom & Jerry"), {}},
        {"several", QStringLiteral("&a&b"), EHotkeyPrefix::Show, QStringLiteral("ab"), {0, 1}},
        {"trailing is kept", QStringLiteral("Up&"), EHotkeyPrefix::Show, QStringLiteral("Up&"), {}},
        {"before a line feed", QStringLiteral("x&\ny"), EHotkeyPrefix::Show, QStringLiteral("x\ny"), {}},
        {"hidden", QStringLiteral("&File"), EHotkeyPrefix::Hide, QStringLiteral("File"), {}},
        {"hidden doubled", QStringLiteral("A&&B"), EHotkeyPrefix::Hide, QStringLiteral("A&B"), {}},
        {"off", QStringLiteral("&File && more"), EHotkeyPrefix::None, QStringLiteral("&File && more"), {}},
    };
    for (const Row& row : rows)
    {
        const CPrefixedText parsed = ParseHotkeyPrefix(row.text, row.mode);
        EXPECT_EQ(parsed.Text, row.expected) << row.name;
        EXPECT_EQ(parsed.Underlined, row.underlined) << row.name << ": " << Describe(parsed.Underlined);
    }
}

TEST(LineBreaking, BreaksAtLineFeedsAndWords)
{
    struct Row
    {
        const char* name;
        QString text;
        ELineBreaking breaking;
        double width;
        QStringList expected;
    };
    const Row rows[] = {
        {"words", QStringLiteral("one two three"), ELineBreaking::Words, 7,
         {QStringLiteral("one two"), QStringLiteral("three")}},
        {"spaces at a break are dropped", QStringLiteral("hello   world"), ELineBreaking::Words, 8,
         {QStringLiteral("hello"), QStringLiteral("world")}},
        {"every line feed", QStringLiteral("a\r\nb\rc\n\nd"), ELineBreaking::LineFeeds, 0,
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QString(), QStringLiteral("d")}},
        {"line feeds only", QStringLiteral("one two three"), ELineBreaking::LineFeeds, 3,
         {QStringLiteral("one two three")}},
        {"a long word stays whole", QStringLiteral("abcdefghij xy"), ELineBreaking::Words, 4,
         {QStringLiteral("abcdefghij"), QStringLiteral("xy")}},
        {"a long word is split", QStringLiteral("abcdefghij xy"), ELineBreaking::WordsAndCharacters, 4,
         {QStringLiteral("abcd"), QStringLiteral("efgh"), QStringLiteral("ij"), QStringLiteral("xy")}},
        {"no width, no wrapping", QStringLiteral("one two"), ELineBreaking::Words, 0, {QStringLiteral("one two")}},
        {"single line keeps line feeds in", QStringLiteral("one\ntwo"), ELineBreaking::SingleLine, 2,
         {QStringLiteral("one\ntwo")}},
        {"empty text is one empty line", QString(), ELineBreaking::Words, 5, {QString()}},
    };
    for (const Row& row : rows)
    {
        QStringList lines;
        for (const CLineSpan& span : BreakLines(row.text, row.breaking, row.width, kFixedPitch))
            lines << row.text.mid(span.Start, span.Length);
        EXPECT_EQ(lines, row.expected) << row.name << ": " << lines.join(QLatin1Char('|')).toStdString();
    }
}

TEST(LineTrimming, ShortensAsTheModeSays)
{
    const QString path = QStringLiteral("C:\\Program Files\\App\\file.txt");
    struct Row
    {
        const char* name;
        QString line;
        EStringTrimming trimming;
        double width;
        QString expected;
        QString ellipsis = kEllipsis;
        bool continued = false;
    };
    const Row rows[] = {
        {"character", QStringLiteral("abcdefghij"), EStringTrimming::Character, 4, QStringLiteral("abcd")},
        {"ellipsis character", QStringLiteral("abcdefghij"), EStringTrimming::EllipsisCharacter, 4,
         QStringLiteral("abc") + kEllipsis},
        {"three-dot ellipsis", QStringLiteral("abcdefghij"), EStringTrimming::EllipsisCharacter, 6,
         QStringLiteral("abc..."), QStringLiteral("...")},
        {"spaces before the cut go", QStringLiteral("one   two"), EStringTrimming::EllipsisCharacter, 5,
         QStringLiteral("one") + kEllipsis},
        {"word", QStringLiteral("one two three"), EStringTrimming::Word, 9, QStringLiteral("one two")},
        {"word falls back to characters", QStringLiteral("abcdefghij"), EStringTrimming::Word, 4,
         QStringLiteral("abcd")},
        {"ellipsis word", QStringLiteral("one two three"), EStringTrimming::EllipsisWord, 8,
         QStringLiteral("one two") + kEllipsis},
        {"ellipsis word, shorter", QStringLiteral("one two three"), EStringTrimming::EllipsisWord, 7,
         QStringLiteral("one") + kEllipsis},
        {"ellipsis word falls back", QStringLiteral("abcdefghij"), EStringTrimming::EllipsisWord, 4,
         QStringLiteral("abc") + kEllipsis},
        {"path keeps the last segment", path, EStringTrimming::EllipsisPath, 16,
         QStringLiteral("C:\\Pro") + kEllipsis + QStringLiteral("\\file.txt")},
        {"path with a long last segment", QStringLiteral("C:\\verylongname.txt"), EStringTrimming::EllipsisPath, 8,
         kEllipsis + QStringLiteral("\\verylo")},
        {"no path: both ends", QStringLiteral("abcdefghij"), EStringTrimming::EllipsisPath, 5,
         QStringLiteral("ab") + kEllipsis + QStringLiteral("ij")},
        {"a line that fits stays", path, EStringTrimming::EllipsisPath, 40, path},
        {"no trimming", QStringLiteral("abcdefghij"), EStringTrimming::None, 4, QStringLiteral("abcdefghij")},
        {"no width", QStringLiteral("abcdefghij"), EStringTrimming::Character, 0, QStringLiteral("abcdefghij")},
        {"a continued line shows the cut", QStringLiteral("abc"), EStringTrimming::EllipsisCharacter, 5,
         QStringLiteral("abc") + kEllipsis, kEllipsis, true},
        {"a continued path is cut at its end", QStringLiteral("a\\bcdefgh"), EStringTrimming::EllipsisPath, 5,
         QStringLiteral("a\\bc") + kEllipsis, kEllipsis, true},
        {"nothing fits but the ellipsis", QStringLiteral("abc"), EStringTrimming::EllipsisCharacter, 0.5, kEllipsis},
    };
    for (const Row& row : rows)
    {
        const CTrimmedLine trimmed = TrimLine(row.line, row.width, row.trimming, row.ellipsis, row.continued, kFixedPitch);
        EXPECT_EQ(trimmed.Text, row.expected) << row.name << ": " << trimmed.Text.toStdString();
    }
}

TEST(LineTrimming, MapsCharactersIntoTheTrimmedLine)
{
    // "C:\Pro" + ellipsis + "\file.txt": the middle is gone, the tail moved.
    const QString path = QStringLiteral("C:\\Program Files\\App\\file.txt");
    const CTrimmedLine trimmed = TrimLine(path, 16, EStringTrimming::EllipsisPath, kEllipsis, false, kFixedPitch);
    ASSERT_EQ(trimmed.Text.size(), 16);
    const qsizetype lastSeparator = path.lastIndexOf(u'\\');
    EXPECT_EQ(trimmed.MapPosition(0), 0);
    EXPECT_EQ(trimmed.MapPosition(5), 5);
    EXPECT_EQ(trimmed.MapPosition(6), -1);
    EXPECT_EQ(trimmed.MapPosition(lastSeparator - 1), -1);
    EXPECT_EQ(trimmed.MapPosition(lastSeparator), 7);
    EXPECT_EQ(trimmed.Text.at(trimmed.MapPosition(path.size() - 1)), u't');

    const CTrimmedLine cut = TrimLine(QStringLiteral("abcdef"), 3, EStringTrimming::EllipsisCharacter, kEllipsis,
                                      false, kFixedPitch);
    EXPECT_EQ(cut.MapPosition(1), 1);
    EXPECT_EQ(cut.MapPosition(2), -1);
}

// Each trimming mode at the edges that matter: an empty line, a line that
// fits exactly or just does not, a width below the ellipsis, continuation,
// and the separators of a path. Besides the text, each row gives the parts
// that the mnemonics are mapped through: the head, the ellipsis and the tail
// kept of the untrimmed line.
struct TrimRow
{
    const char* name;
    QString line;
    EStringTrimming trimming = EStringTrimming::Character;
    double width = 5;
    bool continued = false;
    QString ellipsis = kEllipsis;
    // Expected.
    QString text;
    qsizetype head = 0;
    qsizetype ellipsisLength = 0;
    qsizetype tailStart = 0;
    qsizetype tailLength = 0;
};

void PrintTo(const TrimRow& row, std::ostream* os)
{
    *os << row.name;
}

class LineTrimmingRows : public ::testing::TestWithParam<TrimRow>
{
};

TEST_P(LineTrimmingRows, KeepsHeadEllipsisAndTail)
{
    const TrimRow& row = GetParam();
    const CTrimmedLine trimmed = TrimLine(row.line, row.width, row.trimming, row.ellipsis, row.continued, kFixedPitch);
    EXPECT_EQ(trimmed.Text, row.text) << trimmed.Text.toStdString();
    EXPECT_EQ(trimmed.HeadLength, row.head);
    EXPECT_EQ(trimmed.EllipsisLength, row.ellipsisLength);
    EXPECT_EQ(trimmed.TailStart, row.tailStart);
    EXPECT_EQ(trimmed.TailLength, row.tailLength);
}

const TrimRow kTrimRows[] = {
    // An empty line fits; only an ellipsis for text left out after it
    // shows, and then at its end even with path trimming.
    {.name = "EmptyLineCharacter", .line = QString()},
    {.name = "EmptyLineEllipsisPath", .line = QString(), .trimming = EStringTrimming::EllipsisPath},
    {.name = "EmptyContinuedLineEllipsisWord", .line = QString(), .trimming = EStringTrimming::EllipsisWord,
     .continued = true, .text = kEllipsis, .ellipsisLength = 1},
    {.name = "EmptyContinuedLineEllipsisPath", .line = QString(), .trimming = EStringTrimming::EllipsisPath,
     .continued = true, .text = kEllipsis, .ellipsisLength = 1},
    // A line exactly as wide as the width fits; one character more does not.
    {.name = "FitsExactlyCharacter", .line = QStringLiteral("abcd"), .width = 4, .text = QStringLiteral("abcd"),
     .head = 4, .tailStart = 4},
    {.name = "FitsExactlyEllipsisWord", .line = QStringLiteral("ab cd"), .trimming = EStringTrimming::EllipsisWord,
     .text = QStringLiteral("ab cd"), .head = 5, .tailStart = 5},
    {.name = "OneOverCharacter", .line = QStringLiteral("abcde"), .width = 4, .text = QStringLiteral("abcd"),
     .head = 4, .tailStart = 5},
    // Without an ellipsis there is nothing to show a continuation with;
    // without trimming or without a limit nothing is cut.
    {.name = "ContinuedCharacterLineStays", .line = QStringLiteral("abc"), .continued = true,
     .text = QStringLiteral("abc"), .head = 3, .tailStart = 3},
    {.name = "NoneIgnoresWidthAndContinuation", .line = QStringLiteral("abcdef"),
     .trimming = EStringTrimming::None, .width = 2, .continued = true, .text = QStringLiteral("abcdef"), .head = 6,
     .tailStart = 6},
    {.name = "NegativeWidthSetsNoLimit", .line = QStringLiteral("abcdef"),
     .trimming = EStringTrimming::EllipsisCharacter, .width = -1, .text = QStringLiteral("abcdef"), .head = 6,
     .tailStart = 6},
    // A width below the ellipsis: nothing of the line is kept, and the
    // ellipsis modes still show their ellipsis.
    {.name = "BelowTheEllipsisCharacter", .line = QStringLiteral("abc"), .width = 0.5, .tailStart = 3},
    {.name = "BelowTheEllipsisWord", .line = QStringLiteral("one two"), .trimming = EStringTrimming::Word,
     .width = 0.5, .tailStart = 7},
    {.name = "BelowTheEllipsisEllipsisWord", .line = QStringLiteral("one two"),
     .trimming = EStringTrimming::EllipsisWord, .width = 0.5, .text = kEllipsis, .ellipsisLength = 1,
     .tailStart = 7},
    {.name = "BelowTheEllipsisPath", .line = QStringLiteral("C:\\dir\\file"),
     .trimming = EStringTrimming::EllipsisPath, .width = 0.5, .text = kEllipsis, .ellipsisLength = 1, .tailStart = 6},
    {.name = "BelowTheEllipsisNoPath", .line = QStringLiteral("abcdef"), .trimming = EStringTrimming::EllipsisPath,
     .width = 0.5, .text = kEllipsis, .ellipsisLength = 1, .tailStart = 6},
    // A cut never splits a character made of several code points.
    {.name = "CharacterCutKeepsCombiningMarks", .line = QStringLiteral("e\u0301e\u0301e\u0301"), .width = 3,
     .text = QStringLiteral("e\u0301"), .head = 2, .tailStart = 6},
    // Paths: the later of the two separators starts the last segment.
    {.name = "PathKeepsTheLaterSeparator", .line = QStringLiteral("ab\\cd/efgh"),
     .trimming = EStringTrimming::EllipsisPath, .width = 8,
     .text = QStringLiteral("ab") + kEllipsis + QStringLiteral("/efgh"),
     .head = 2, .ellipsisLength = 1, .tailStart = 5, .tailLength = 5},
    {.name = "PathWithThreeDots", .line = QStringLiteral("C:\\dir\\file"), .trimming = EStringTrimming::EllipsisPath,
     .width = 9, .ellipsis = QStringLiteral("..."), .text = QStringLiteral("C...\\file"), .head = 1,
     .ellipsisLength = 3, .tailStart = 6, .tailLength = 5},
    {.name = "LastSegmentTooWideKeepsItsStart", .line = QStringLiteral("C:\\verylongname.txt"),
     .trimming = EStringTrimming::EllipsisPath, .width = 8, .text = kEllipsis + QStringLiteral("\\verylo"),
     .ellipsisLength = 1, .tailStart = 2, .tailLength = 7},
    {.name = "ContinuedPathThatFitsEndsInTheEllipsis", .line = QStringLiteral("a\\bc"),
     .trimming = EStringTrimming::EllipsisPath, .width = 9, .continued = true,
     .text = QStringLiteral("a\\bc") + kEllipsis, .head = 4, .ellipsisLength = 1, .tailStart = 4},
    // Without a separator after the first character, both ends are kept,
    // the start getting the odd character.
    {.name = "SeparatorAtTheStartIsNoPath", .line = QStringLiteral("\\abcdef"),
     .trimming = EStringTrimming::EllipsisPath, .width = 4,
     .text = QStringLiteral("\\a") + kEllipsis + QStringLiteral("f"),
     .head = 2, .ellipsisLength = 1, .tailStart = 6, .tailLength = 1},
    {.name = "MiddleCutGivesTheStartTheOddCharacter", .line = QStringLiteral("abcdefghij"),
     .trimming = EStringTrimming::EllipsisPath, .width = 4,
     .text = QStringLiteral("ab") + kEllipsis + QStringLiteral("j"),
     .head = 2, .ellipsisLength = 1, .tailStart = 9, .tailLength = 1},
};

INSTANTIATE_TEST_SUITE_P(Edges, LineTrimmingRows, ::testing::ValuesIn(kTrimRows),
                         [](const ::testing::TestParamInfo<TrimRow>& info) { return std::string(info.param.name); });

// A very long text is laid out in steps that grow with the length of the
// lines, not with the length of the text; a fixed-pitch measure that counts
// the characters it is shown makes that visible without timing anything.
TEST(LineTrimming, MeasuresLittleOfAVeryLongLine)
{
    const QString line(100000, u'x');
    qint64 measured = 0;
    const CMeasureText counting = [&measured](const QString& text) {
        measured += text.size();
        return static_cast<double>(text.size());
    };
    const CTrimmedLine trimmed = TrimLine(line, 20, EStringTrimming::EllipsisCharacter, kEllipsis, false, counting);
    EXPECT_EQ(trimmed.Text, QString(19, u'x') + kEllipsis);
    // Short starts of it only: one that is too wide already shows that the
    // line does not fit, so the whole line is never measured.
    EXPECT_LT(measured, 1000);

    measured = 0;
    const std::vector<CLineSpan> spans = BreakLines(QString(2000, u'y'), ELineBreaking::WordsAndCharacters, 20, counting);
    EXPECT_EQ(spans.size(), 100u);
    EXPECT_LT(measured, 50000);

    // Breaking stops once the lines asked for are there.
    EXPECT_EQ(BreakLines(QString(2000, u'y'), ELineBreaking::WordsAndCharacters, 20, kFixedPitch, 3).size(), 3u);
}

// Trimming starts its search for the cut where the line's average advance
// puts it: with even widths that is the answer, found with a few
// measurements; with uneven ones the guess is off, and the cut is still the
// last one that fits.
TEST(LineTrimming, StartsTheSearchAtTheCutTheAverageAdvanceGives)
{
    struct Row
    {
        const char* name;
        QString line;
        EStringTrimming trimming;
        double width;
        bool evenWidths;
        QString expected;
        int mostMeasurements;
    };
    // Capitals are three units wide, everything else one.
    const auto uneven = [](const QString& text) {
        double width = 0.0;
        for (const QChar c : text)
            width += c.isUpper() ? 3.0 : 1.0;
        return width;
    };
    const Row rows[] = {
        {"even widths, characters", QString(1000, u'x'), EStringTrimming::EllipsisCharacter, 20, true,
         QString(19, u'x') + kEllipsis, 6},
        {"even widths, path without a separator", QString(1000, u'x'), EStringTrimming::EllipsisPath, 21, true,
         QString(10, u'x') + kEllipsis + QString(10, u'x'), 6},
        {"wide start, guess too long", QString(10, u'W') + QString(90, u'i'), EStringTrimming::EllipsisCharacter, 21, false,
         QString(6, u'W') + kEllipsis, 12},
        {"wide end, guess too short", QString(30, u'i') + QString(70, u'W'), EStringTrimming::Character, 60, false,
         QString(30, u'i') + QString(10, u'W'), 12},
        {"words", QStringLiteral("one two three four five six seven"), EStringTrimming::EllipsisWord, 15, true,
         QStringLiteral("one two three") + kEllipsis, 8},
    };
    for (const Row& row : rows) {
        int measurements = 0;
        const CMeasureText counting = [&](const QString& text) {
            ++measurements;
            return row.evenWidths ? kFixedPitch(text) : uneven(text);
        };
        EXPECT_EQ(TrimLine(row.line, row.width, row.trimming, kEllipsis, false, counting).Text, row.expected)
            << row.name;
        EXPECT_LE(measurements, row.mostMeasurements) << row.name;
    }

    // Breaking a paragraph starts each line's search at the advance of the
    // line before: two measurements a line after the first.
    int measurements = 0;
    const CMeasureText counting = [&](const QString& text) {
        ++measurements;
        return kFixedPitch(text);
    };
    const std::vector<CLineSpan> spans = BreakLines(QString(2000, u'y'), ELineBreaking::WordsAndCharacters, 20, counting);
    ASSERT_EQ(spans.size(), 100u);
    EXPECT_EQ(spans[57].Start, 57 * 20);
    EXPECT_EQ(spans[57].Length, 20);
    EXPECT_LE(measurements, 2 * 100 + 10);
}

} // namespace
