/*
 * Checks text layout, measuring and drawing end to end with a real font, where the widths come
 * from glyphs and not from a fixed pitch. Two fixtures register the fonts first, since the
 * expected sizes hold for Tahoma and not for a substitute. Layout tests hand LayoutString an area
 * and a canvas to measure on, then look at the lines and the size that come back. Drawing tests
 * paint into a small image and read the pixels, often comparing two images, so that glyph shapes
 * cancel out and just the effect under test remains.
 */
#include "platform/FontTable.h"
#include "platform/Graphics.h"
#include "platform/TextLayout.h"
#include "resources/DefaultFont.h"
#include "resources/HostHelpers.h"
#include "tests/platform/DrawingTestSupport.h"

#include <QFontInfo>
#include <gtest/gtest.h>

using DrawingTest::MakeCanvas;

namespace
{

// The words are separated by single spaces on purpose: wrapped lines joined with one space must
// give this text again, and the word trimming check looks for a single space after the last word
// kept.
const QString kLongText = QStringLiteral("The quick brown fox jumps over the lazy dog");

// The tests measure with Tahoma at 8 points on a 96-dpi canvas, the fixed
// font of the drawing tests.
class TextLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fonts must be registered before the family is resolved. If another family were
        // substituted, the widths below would mean nothing, so the assertion fails here and the
        // test body does not run.
        RegisterFonts();
        ASSERT_EQ(QFontInfo(m_font.QtFont()).family(), QStringLiteral("Tahoma"));
    }

    // Starts from the generic default, so the side margins stay in force, but replaces its flags
    // altogether. Line feeds in the text still start new lines; just wrapping at the width is off.
    static CStringFormat SingleLine(EStringTrimming trimming)
    {
        CStringFormat format = CStringFormat::GenericDefault();
        format.Flags = kStringFormatNoWrap | kStringFormatNoFitBlackBox;
        format.Trimming = trimming;
        return format;
    }

    // The leftmost and topmost painted pixel, or (-1, -1).
    static QPoint FirstPainted(const QImage& image)
    {
        // The two values are found independently, so the result is the corner of the painted area
        // and need not be a painted pixel itself: pixels at (5, 2) and (3, 7) give (3, 2). It goes
        // by alpha, so the image must start out transparent.
        int left = -1, top = -1;
        for (int y = 0; y < image.height(); ++y)
        {
            for (int x = 0; x < image.width(); ++x)
            {
                if (qAlpha(image.pixel(x, y)) == 0)
                    continue;
                left = left < 0 ? x : std::min(left, x);
                // Rows are visited from the top down, so the first painted pixel settles the top
                // for good, while the left edge can still move in later rows.
                top = top < 0 ? y : top;
            }
        }
        return QPoint(left, top);
    }

    QImage m_canvas = MakeCanvas(200, 60);
    CFont m_font{QStringLiteral("Tahoma"), 8.0f, 0};
};

// Checks both sides of the cut: the shortened line fits into 100 pixels, and the same line with
// one more character of the text does not.
TEST_F(TextLayoutTest, EllipsisTrimmingShortensALongLineToFit)
{
    struct Row
    {
        const char* name;
        EStringTrimming trimming;
        QString text;
        bool shortened;
        bool ellipsis;
    };
    const Row rows[] = {
        {"ellipsis character", EStringTrimming::EllipsisCharacter, kLongText, true, true},
        {"character", EStringTrimming::Character, kLongText, true, false},
        {"none keeps the line", EStringTrimming::None, kLongText, false, false},
        {"a line that fits stays", EStringTrimming::EllipsisCharacter, QStringLiteral("Fox"), false, false},
    };
    for (const Row& row : rows)
    {
        const CTextLayoutResult laid = LayoutString(row.text, m_font, QSizeF(100, 20), SingleLine(row.trimming), &m_canvas);
        ASSERT_EQ(laid.Lines.size(), 1) << row.name;
        const QString line = laid.Lines.front();
        EXPECT_EQ(line.size() < row.text.size(), row.shortened) << row.name << ": " << line.toStdString();
        EXPECT_EQ(line.endsWith(QChar(0x2026)), row.ellipsis) << row.name;
        // Without trimming the long line is meant to stick out of the area, so its width has no
        // upper bound to check.
        if (row.trimming != EStringTrimming::None)
            EXPECT_LE(laid.Size.width(), 100.0) << row.name;
        if (row.shortened)
        {
            // The longest start that fits: nothing was given away.
            const QString kept = row.ellipsis ? line.chopped(1) : line;
            EXPECT_TRUE(row.text.startsWith(kept)) << row.name;
            // The ellipsis is a single character, so chopping one leaves the part taken from the
            // text. Here that part grows by one character, the ellipsis goes back on, and the
            // result is measured with no area limit and no trimming, so that nothing shortens it
            // again.
            const QString oneMore = row.text.left(kept.size() + 1) + (row.ellipsis ? QString(QChar(0x2026)) : QString());
            EXPECT_GT(LayoutString(oneMore, m_font, QSizeF(), SingleLine(EStringTrimming::None), &m_canvas).Size.width(),
                      100.0)
                << row.name;
        }
    }
}

TEST_F(TextLayoutTest, WrapsAtWordsUnlessTold)
{
    CStringFormat wrapping = CStringFormat::GenericDefault();
    // A height of 0 sets no limit on the number of lines, so the whole text comes back, which the
    // joined comparison below relies on. The spaces at the breaks are dropped from the lines, and
    // joining puts them back.
    const CTextLayoutResult wrapped = LayoutString(kLongText, m_font, QSizeF(100, 0), wrapping, &m_canvas);
    EXPECT_GE(wrapped.Lines.size(), 3);
    EXPECT_EQ(wrapped.Lines.join(QLatin1Char(' ')), kLongText);
    EXPECT_NEAR(wrapped.Size.height(), wrapped.LineHeight * wrapped.Lines.size(), 1e-9);

    // Line feeds break lines even without wrapping.
    const CTextLayoutResult single =
        LayoutString(QStringLiteral("one\r\ntwo"), m_font, QSizeF(100, 0), SingleLine(EStringTrimming::None), &m_canvas);
    // A carriage return with its line feed counts as one break; counted as two, it would put an
    // empty line between these.
    EXPECT_EQ(single.Lines, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));

    // Lines that do not fit in the height end in an ellipsis on the last
    // one shown.
    CStringFormat trimmed = wrapping;
    trimmed.Trimming = EStringTrimming::EllipsisCharacter;
    // Room for two and a half lines: with trimming on, the half line is not shown, and the second
    // line takes the ellipsis for the text left out after it.
    const CTextLayoutResult cut = LayoutString(kLongText, m_font, QSizeF(100, wrapped.LineHeight * 2.5), trimmed, &m_canvas);
    ASSERT_EQ(cut.Lines.size(), 2);
    EXPECT_TRUE(cut.Lines.back().endsWith(QChar(0x2026)));
}

// Draws the same short text near, centred and far, and compares where the paint starts. Using
// differences between the starts cancels the side margin and the empty room beside the first
// letter, which are the same in the three drawings.
TEST_F(TextLayoutTest, AlignsLinesAndTheBlock)
{
    struct Row
    {
        const char* name;
        EStringAlignment alignment;
        EStringAlignment lineAlignment;
    };
    const Row rows[] = {
        {"near", EStringAlignment::Near, EStringAlignment::Near},
        {"centre", EStringAlignment::Center, EStringAlignment::Center},
        {"far", EStringAlignment::Far, EStringAlignment::Far},
    };
    const QString text = QStringLiteral("HHH");
    // Measured without an area, this is the size of the block itself, side margins included, and
    // so the part of the rectangle that is not free to move in.
    const QSizeF size = LayoutString(text, m_font, QSizeF(), SingleLine(EStringTrimming::None), &m_canvas).Size;
    ASSERT_GT(size.width(), 0.0);
    std::vector<QPoint> starts;
    for (const Row& row : rows)
    {
        QImage canvas = MakeCanvas(200, 60);
        CStringFormat format = SingleLine(EStringTrimming::None);
        format.Alignment = row.alignment;
        format.LineAlignment = row.lineAlignment;
        {
            CGraphics graphics(canvas);
            ASSERT_TRUE(DrawString(graphics, text, m_font, QRectF(0, 0, 200, 60), format, CArgb{0xFF000000u}));
        }
        starts.push_back(FirstPainted(canvas));
        // A start of -1 means that nothing was painted; the differences below would then compare
        // meaningless numbers.
        ASSERT_GE(starts.back().x(), 0) << row.name;
    }
    // The block moves by the free room (or half of it) on both axes.
    const double freeX = 200.0 - size.width();
    // If the block measured 40 by 13, the free room would be 160 by 47: centring would move it by
    // 80 and 23.5 pixels, far alignment by 160 and 47. The tolerance of 1.5 leaves room for
    // rounding to whole pixels.
    const double freeY = 60.0 - size.height();
    EXPECT_NEAR(starts[1].x() - starts[0].x(), freeX / 2.0, 1.5);
    EXPECT_NEAR(starts[2].x() - starts[0].x(), freeX, 1.5);
    EXPECT_NEAR(starts[1].y() - starts[0].y(), freeY / 2.0, 1.5);
    EXPECT_NEAR(starts[2].y() - starts[0].y(), freeY, 1.5);
    // The generic default keeps a sixth of an em free at the left.
    EXPECT_GE(starts[0].x(), 1);
}

TEST_F(TextLayoutTest, DrawsInTheColourClippedToTheRectangle)
{
    QImage canvas = MakeCanvas(200, 60, 0xFFFFFFFFu);
    {
        CGraphics graphics(canvas);
        // Untrimmed and far wider than 40 pixels, the text would run on past the right edge, so
        // only clipping can keep the pixels outside the rectangle white.
        ASSERT_TRUE(DrawString(graphics, kLongText, m_font, QRectF(10, 10, 40, 20), SingleLine(EStringTrimming::None),
                               CArgb{0xFFFF0000u}));
    }
    bool red = false;
    for (int y = 0; y < canvas.height(); ++y)
    {
        for (int x = 0; x < canvas.width(); ++x)
        {
            const QRgb pixel = canvas.pixel(x, y);
            if (pixel == 0xFFFFFFFFu)
                continue;
            EXPECT_TRUE(x >= 10 && x < 50 && y >= 10 && y < 30) << x << "," << y;
            // Blending pure red onto white leaves red at 255 and lowers green and blue equally.
            // Green below 64 asks for a pixel about three quarters covered, so faint edges alone
            // do not pass, and the equality rules out coloured fringes.
            red = red || (qRed(pixel) == 255 && qGreen(pixel) < 64 && qGreen(pixel) == qBlue(pixel));
        }
    }
    EXPECT_TRUE(red);
}

TEST_F(TextLayoutTest, MeasuresWithTheSideMargins)
{
    CGraphics graphics(m_canvas);
    const QSizeF hello = MeasureString(graphics, QStringLiteral("Hello"), m_font, QSizeF(), CStringFormat::GenericDefault());
    CStringFormat tight = CStringFormat::GenericDefault();
    // The same text without margins gives the bare line width. The difference between the two
    // widths must then be the two margins alone, 2 * 10.6667 / 6 or about 3.56 pixels, whatever
    // the glyphs measure.
    tight.SideMargin = 0.0;
    const QSizeF bare = MeasureString(graphics, QStringLiteral("Hello"), m_font, QSizeF(), tight);
    // 8 points at 96 dpi are an em of 10.67 pixels; a sixth of it each side.
    EXPECT_NEAR(hello.width() - bare.width(), 2.0 * 10.6667 / 6.0, 0.01);
    EXPECT_GT(bare.width(), 15.0);
    EXPECT_EQ(hello.height(), bare.height());
    EXPECT_TRUE(MeasureString(graphics, QString(), m_font, QSizeF(), tight).isEmpty());

    // Bold text is wider.
    const QSizeF bold = MeasureString(graphics, QStringLiteral("Hello"), CFont(QStringLiteral("Tahoma"), 8.0f, kFontStyleBold),
                                      QSizeF(), tight);
    EXPECT_GT(bold.width(), bare.width());
}

TEST_F(TextLayoutTest, AStringFitsTheWidthItMeasures)
{
    // Removing the side margins from a measured width again must not come
    // out short of the line, or the last letter would be cut or wrapped.
    QFont pixelSized(QStringLiteral("Tahoma"));
    // A font sized in pixels takes another way into CFont than a point size does, and has to keep
    // the same promise.
    pixelSized.setPixelSize(11);
    CGraphics graphics(m_canvas);
    for (const CFont& font : {m_font, CFont(pixelSized), CFont(QStringLiteral("Tahoma"), 9.0f, kFontStyleBold)}) {
        for (const QString& text : {QStringLiteral("Moves"), QStringLiteral("Grey"), QStringLiteral("Transparent2"),
                                    QStringLiteral("OK"), QStringLiteral("Apply changes")}) {
            CStringFormat format = CStringFormat::GenericDefault();
            // The default format wraps, and the ellipsis is added here, so a width that comes out
            // even slightly short shows up either as a second line or as a shortened one. Both
            // differ from the one line expected.
            format.Trimming = EStringTrimming::EllipsisCharacter;
            const QSizeF measured = MeasureString(graphics, text, font, QSizeF(), format);
            const CTextLayoutResult laid = LayoutString(text, font, measured, format, &m_canvas);
            EXPECT_EQ(laid.Lines, QStringList {text}) << text.toStdString() << " at " << font.QtFont().pixelSize();
        }
    }
}

TEST_F(TextLayoutTest, FontsCarryTheirStyleAndRefuseUnusableValues)
{
    // The size of 9.5 is exact in a float as well as in a double, so it must come back from the Qt
    // font unchanged.
    const CFont styled(QStringLiteral("Tahoma"), 9.5f, kFontStyleBold | kFontStyleItalic | kFontStyleStrikeout);
    ASSERT_TRUE(styled.IsValid());
    EXPECT_EQ(styled.Style(), kFontStyleBold | kFontStyleItalic | kFontStyleStrikeout);
    EXPECT_DOUBLE_EQ(styled.QtFont().pointSizeF(), 9.5);
    EXPECT_FALSE(CFont(QString(), 8.0f, 0).IsValid());
    EXPECT_FALSE(CFont(QStringLiteral("Tahoma"), 0.0f, 0).IsValid());

    CGraphics graphics(m_canvas);
    // A font that is not valid makes drawing report failure through its result. An empty family or
    // a size of zero makes a font invalid, but a family that is merely not installed does not.
    EXPECT_FALSE(
        DrawString(graphics, QStringLiteral("x"), CFont(), QRectF(0, 0, 50, 20), CStringFormat(), CArgb{0xFF000000u}));
    // An unknown family still draws, with a sans-serif stand-in.
    EXPECT_TRUE(CFont(QStringLiteral("No Such Family 123"), 8.0f, 0).IsValid());
}

} // namespace

namespace
{

class AntiAliasedTextTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterFonts(); }

    CTextLayoutResult Layout(const QString& text, const QSizeF& area, const CStringFormat& format) const
    {
        return LayoutString(text, m_font, area, format, &m_canvas);
    }

    // Draws on opaque white, so callers tell painted pixels by comparing with white and not by
    // alpha.
    QImage Draw(const QString& text, EHotkeyPrefix prefix) const
    {
        QImage canvas = MakeCanvas(120, 30, 0xFFFFFFFFu);
        CStringFormat format = CStringFormat::GenericDefault();
        format.HotkeyPrefix = prefix;
        CGraphics graphics(canvas);
        DrawString(graphics, text, m_font, QRectF(0, 0, 120, 30), format, CArgb{0xFF000000u});
        return canvas;
    }

    // Serves just as the device to measure on; the drawing tests make their own images, so its
    // small size does not limit the layouts.
    QImage m_canvas = MakeCanvas(10, 10);
    CFont m_font{QStringLiteral("Tahoma"), 8.0f, 0};
};

// Lines are as far apart as the platform sets them for the dialog font (its
// 13-pixel character height), not closer than the glyphs are tall.
TEST_F(AntiAliasedTextTest, LinesTakeThePlatformsLineHeight)
{
    // Eight points at 96 dpi are an em of 10.67 pixels, so 13 is more than the font size alone
    // would give. The tests below count heights in these 13-pixel lines.
    const CTextLayoutResult laid = Layout(QStringLiteral("one\ntwo"), QSizeF(), CStringFormat::GenericDefault());
    EXPECT_EQ(laid.LineHeight, 13.0);
    EXPECT_EQ(laid.Size.height(), 26.0);
}

TEST_F(AntiAliasedTextTest, LineLimitShowsWholeLinesOnly)
{
    const QString text = QStringLiteral("one\ntwo\nthree");
    struct Row
    {
        const char* name;
        int flags;
        EStringTrimming trimming;
        double lines;
        QStringList expected;
    };
    // With trimming, the last line shown also takes in text from the line after it, the line feed
    // appearing as a space, and the ellipsis stands for the rest.
    const QString cut = QStringLiteral("one two") + QChar(0x2026);
    const Row rows[] = {
        {"a partly visible line is kept", 0, EStringTrimming::None, 1.5, {QStringLiteral("one"), QStringLiteral("two")}},
        {"trimming marks the last whole line", 0, EStringTrimming::EllipsisCharacter, 1.5, {cut}},
        {"the line limit keeps whole lines", kStringFormatLineLimit, EStringTrimming::None, 1.5, {QStringLiteral("one")}},
        {"less than a line shows one without the limit", 0, EStringTrimming::None, 0.5, {QStringLiteral("one")}},
        {"and none with it", kStringFormatLineLimit, EStringTrimming::Character, 0.5, {}},
    };
    for (const Row& row : rows)
    {
        CStringFormat format = CStringFormat::GenericDefault();
        format.Flags = row.flags;
        format.Trimming = row.trimming;
        // The width of 200 holds these short words easily, so the height alone decides. For
        // example, 1.5 lines are 19.5 pixels: one whole line and a part of the second.
        EXPECT_EQ(Layout(text, QSizeF(200, 13.0 * row.lines), format).Lines, row.expected) << row.name;
    }
}

TEST_F(AntiAliasedTextTest, EachTrimmingModeFitsTheWidth)
{
    const QString path = QStringLiteral("C:\\Program Files\\Tessary\\Samples\\readme.txt");
    const QString ellipsis(QChar(0x2026));
    struct Row
    {
        const char* name;
        EStringTrimming trimming;
        QString text;
        QString start;
        QString end;
    };
    const Row rows[] = {
        {"character", EStringTrimming::Character, kLongText, QStringLiteral("The quick"), QString()},
        {"word", EStringTrimming::Word, kLongText, QStringLiteral("The quick"), QString()},
        {"ellipsis character", EStringTrimming::EllipsisCharacter, kLongText, QStringLiteral("The quick"), ellipsis},
        {"ellipsis word", EStringTrimming::EllipsisWord, kLongText, QStringLiteral("The quick"), ellipsis},
        {"ellipsis path", EStringTrimming::EllipsisPath, path, QStringLiteral("C:\\"), ellipsis + QStringLiteral("\\readme.txt")},
    };
    for (const Row& row : rows)
    {
        CStringFormat format = CStringFormat::GenericDefault();
        format.Flags = kStringFormatNoWrap;
        format.Trimming = row.trimming;
        const CTextLayoutResult laid = Layout(row.text, QSizeF(130, 20), format);
        ASSERT_EQ(laid.Lines.size(), 1) << row.name;
        // For the word modes, the line without its ellipsis must be a start of the text that is
        // followed by a space. "The quick bro" would fail this, as the text goes on with a letter
        // there.
        const QString line = laid.Lines.front();
        EXPECT_TRUE(line.startsWith(row.start) && line.endsWith(row.end)) << row.name << ": " << line.toStdString();
        EXPECT_LE(laid.Size.width(), 130.0) << row.name;
        // Word trimming ends after a whole word of the text.
        if (row.trimming == EStringTrimming::Word || row.trimming == EStringTrimming::EllipsisWord)
            EXPECT_TRUE(kLongText.startsWith(line.chopped(row.end.size()) + QLatin1Char(' '))) << row.name;
    }
}

TEST_F(AntiAliasedTextTest, HotkeyPrefixUnderlinesOrHidesTheMnemonic)
{
    const QImage plain = Draw(QStringLiteral("Hi"), EHotkeyPrefix::None);
    EXPECT_EQ(Draw(QStringLiteral("&Hi"), EHotkeyPrefix::Hide), plain);
    EXPECT_NE(Draw(QStringLiteral("&Hi"), EHotkeyPrefix::None), plain);
    // The underline is the only difference, below the letters.
    const QImage shown = Draw(QStringLiteral("&Hi"), EHotkeyPrefix::Show);
    // The rows run from top to bottom, so the last assignment leaves the lowest painted row. "Hi"
    // has no letter reaching below the baseline, so an underline must come out lower than the
    // plain text.
    int lowestPlain = -1, lowestShown = -1;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
        {
            if (plain.pixel(x, y) != 0xFFFFFFFFu)
                lowestPlain = y;
            if (shown.pixel(x, y) != 0xFFFFFFFFu)
                lowestShown = y;
        }
    EXPECT_GT(lowestShown, lowestPlain);
}

// A text of many mnemonics underlines each of them under its own
// character, as a text with only that one mnemonic does, in both
// behaviours; kerned pairs (AV, To) keep their kerning.
TEST_F(AntiAliasedTextTest, EachOfManyMnemonicsIsUnderlinedUnderItsCharacter)
{
    // Mixes kerned pairs, narrow characters and a descender, where an underline placed from
    // separately measured characters would most easily drift. It has no ampersand of its own, so
    // each one added below marks a mnemonic.
    const QString letters = QStringLiteral("AVAWTeToYo.j1");
    const CFont classicFont(MakeDialogFont(QStringLiteral("Tahoma"), 8.0f));
    const auto draw = [&](const QString& text, bool classic)
    {
        QImage canvas = MakeCanvas(160, 30, 0xFFFFFFFFu);
        CGraphics graphics(canvas);
        if (classic)
        {
            QRect rect(2, 2, 150, 20);
            // No prefix mode is passed here: classic drawing is expected to read the ampersands as
            // mnemonics without being asked, unlike the format above, which has to be set to Show.
            DrawClassicText(graphics, text, classicFont, rect, kDrawTextSingleLine, CArgb{0xFF000000u});
        }
        else
        {
            CStringFormat format = CStringFormat::GenericDefault();
            format.HotkeyPrefix = EHotkeyPrefix::Show;
            DrawString(graphics, text, m_font, QRectF(0, 0, 160, 30), format, CArgb{0xFF000000u});
        }
        return canvas;
    };
    // The pixels an underline changed.
    const auto changed = [](const QImage& underlined, const QImage& plain)
    {
        // One bit per pixel, 1 where the images differ. Letters that stay in place cancel out and
        // leave the underline; a letter shifted by broken kerning would leave its own pixels in
        // the mask too.
        QImage mask(plain.size(), QImage::Format_Mono);
        mask.fill(0);
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                mask.setPixel(x, y, underlined.pixel(x, y) != plain.pixel(x, y) ? 1 : 0);
        return mask;
    };
    for (const bool classic : {false, true})
    {
        SCOPED_TRACE(classic ? "classic" : "anti-aliased");
        const QImage plain = draw(letters, classic);
        QString all;
        for (const QChar c : letters)
            all += QLatin1Char('&') + c;
        const QImage everyOne = changed(draw(all, classic), plain);
        QImage eachAlone(plain.size(), QImage::Format_Mono);
        eachAlone.fill(0);
        for (qsizetype i = 0; i < letters.size(); ++i)
        {
            // Inserts into a copy, so the letters stay untouched for the next round: index 2 gives
            // "AV&AWTeToYo.j1". The masks of these single mnemonics are then merged into one.
            const QImage one = changed(draw(QString(letters).insert(i, QLatin1Char('&')), classic), plain);
            for (int y = 0; y < one.height(); ++y)
                for (int x = 0; x < one.width(); ++x)
                    if (one.pixelIndex(x, y) == 1)
                        eachAlone.setPixel(x, y, 1);
        }
        // Two empty masks would be equal as well, so the count makes sure that underlines were
        // drawn at all before the comparison means anything.
        int underlined = 0;
        for (int y = 0; y < everyOne.height(); ++y)
            for (int x = 0; x < everyOne.width(); ++x)
                underlined += everyOne.pixelIndex(x, y);
        EXPECT_GT(underlined, 40) << "the underlines run under most of the text";
        EXPECT_EQ(everyOne, eachAlone);
    }
}

} // namespace
