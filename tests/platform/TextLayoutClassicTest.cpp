// The classic text output: flags, measuring, alignment by measuring,
// prefixes, and drawing without anti-aliasing. The font is the 8-point
// dialog font (Tahoma at 11 pixels) on a 96-dpi canvas.

#include "platform/FontTable.h"
#include "platform/Graphics.h"
#include "platform/TextLayout.h"
#include "resources/DefaultFont.h"
#include "tests/platform/DrawingTestSupport.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <gtest/gtest.h>

using DrawingTest::MakeCanvas;

namespace
{

// White serves as both the canvas fill and the mark of an untouched pixel: Painted counts any
// pixel that differs from it as ink. A canvas filled with another colour would count as painted
// all over.
constexpr quint32 kWhite = 0xFFFFFFFFu;
constexpr CArgb kBlack{0xFF000000u};
const QString kLongText = QStringLiteral("The quick brown fox jumps over the lazy dog");

// The tests share one route: Draw renders a text on a fresh white canvas, Painted reduces the
// picture to the bounds of its ink, and the expectations compare those bounds with numbers worked
// out from the 13-pixel line height. Measuring tests skip the picture and compare returned sizes
// and rectangles instead.
class ClassicTextTest : public ::testing::Test
{
protected:
    // The fonts must be registered before the dialog font is made and looked up. The family is
    // asserted because the pixel numbers below hold for this face; with a substitute, the test
    // body does not run at all.
    void SetUp() override
    {
        RegisterFonts();
        m_font = CFont(MakeDialogFont(QStringLiteral("Tahoma"), 8.0f));
        ASSERT_EQ(QFontInfo(m_font.QtFont()).family(), QStringLiteral("Tahoma"));
    }

    // DrawClassicText takes its rectangle by non-const reference, so it gets a copy and the
    // caller's constant stays usable for the expectations. The canvas may be larger than the
    // rectangle, which lets ink outside it show up.
    QImage Draw(const QString& text, const QRect& rect, quint32 flags, QSize size = QSize(160, 60)) const
    {
        QImage canvas = MakeCanvas(size.width(), size.height(), kWhite);
        CGraphics graphics(canvas);
        QRect target = rect;
        DrawClassicText(graphics, text, m_font, target, flags, kBlack);
        return canvas;
    }

    // The painted (not white) pixels' bounds.
    static QRect Painted(const QImage& image)
    {
        // A null rectangle united with a pixel's square becomes that square, so the first painted
        // pixel sets the bounds. An all-white image returns the null rectangle. The right and
        // bottom edges are inclusive: ink in rows 0 to 12 gives a bottom of 12.
        QRect bounds;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != kWhite)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }

    CFont m_font;
    // Only passed as the device to measure against, so one pixel is enough.
    QImage m_device = MakeCanvas(1, 1);
};

TEST_F(ClassicTextTest, MeasuresLinesOfTheDialogCharacterHeight)
{
    // The dialog font's character height, which dialog units use too.
    const int line = DialogUnitsForFont(m_font.QtFont()).BaseHeight();
    // Later tests write 13 and its double 26 as plain numbers, so a different line height has to
    // be carried over to them too.
    ASSERT_EQ(line, 13);
    struct Row
    {
        const char* name;
        QString text;
        quint32 flags;
        int width;
        int lines;
    };
    const Row rows[] = {
        {"one line", QStringLiteral("Hello"), kDrawTextSingleLine, 200, 1},
        {"single line ignores line feeds", QStringLiteral("one\ntwo"), kDrawTextSingleLine, 200, 1},
        {"line feeds break", QStringLiteral("one\ntwo"), kDrawTextLeft, 200, 2},
        {"word break", QStringLiteral("one two three four"), kDrawTextWordBreak, 32, 4},
        {"long words stay whole", QStringLiteral("abcdefghijklmnop q"), kDrawTextWordBreak, 20, 2},
    };
    for (const Row& row : rows)
    {
        QImage canvas = MakeCanvas(10, 10);
        CGraphics graphics(canvas);
        // The origin away from zero shows that measuring leaves the corner alone, and the height
        // of 1 cannot pass for a result: the four-line row must raise it to 52.
        QRect rect(5, 7, row.width, 1);
        EXPECT_EQ(DrawClassicText(graphics, row.text, m_font, rect, row.flags | kDrawTextCalcRect, kBlack), line * row.lines)
            << row.name;
        EXPECT_EQ(rect.topLeft(), QPoint(5, 7)) << row.name;
        EXPECT_EQ(rect.height(), line * row.lines) << row.name;
        const CTextLayoutResult laid = LayoutClassicText(row.text, m_font, row.width, row.flags, &canvas);
        double widest = 0.0;
        for (const QString& text : laid.Lines)
            widest = std::max(widest, QFontMetricsF(m_font.QtFont(), &canvas).horizontalAdvance(text));
        // The rectangle holds whole pixels while the widest advance is fractional, so the two are
        // compared with a tolerance.
        EXPECT_NEAR(rect.width(), widest, 3.0) << row.name;
        // Measuring draws nothing.
        EXPECT_EQ(canvas, MakeCanvas(10, 10)) << row.name;
    }
    QRect rect(0, 0, 50, 50);
    QImage canvas = MakeCanvas(10, 10);
    CGraphics graphics(canvas);
    // Empty text and a default-constructed font both give a height of 0 instead of failing.
    EXPECT_EQ(DrawClassicText(graphics, QString(), m_font, rect, kDrawTextCalcRect, kBlack), 0);
    EXPECT_EQ(DrawClassicText(graphics, QStringLiteral("x"), CFont(), rect, kDrawTextCalcRect, kBlack), 0);
}

TEST_F(ClassicTextTest, EllipsisFlagsShortenWideLinesWithThreeDots)
{
    const QString path = QStringLiteral("C:\\Program Files\\Tessary\\Samples\\readme.txt");
    struct Row
    {
        const char* name;
        QString text;
        quint32 flags;
        // What the shortened line keeps at its start and its end.
        QString start;
        QString end;
    };
    const Row rows[] = {
        {"end", kLongText, kDrawTextSingleLine | kDrawTextEndEllipsis, QStringLiteral("The quick"),
         QStringLiteral("...")},
        {"word", kLongText, kDrawTextSingleLine | kDrawTextWordEllipsis, QStringLiteral("The quick"),
         QStringLiteral("...")},
        {"path", path, kDrawTextSingleLine | kDrawTextPathEllipsis, QStringLiteral("C:\\"),
         QStringLiteral("...\\readme.txt")},
        {"none", kLongText, kDrawTextSingleLine, kLongText, kLongText},
    };
    constexpr int kWidth = 120;
    for (const Row& row : rows)
    {
        const CTextLayoutResult laid = LayoutClassicText(row.text, m_font, kWidth, row.flags, &m_device);
        ASSERT_EQ(laid.Lines.size(), 1) << row.name;
        const QString line = laid.Lines.front();
        EXPECT_TRUE(line.startsWith(row.start)) << row.name << ": " << line.toStdString();
        EXPECT_TRUE(line.endsWith(row.end)) << row.name << ": " << line.toStdString();
        // The row without an ellipsis flag expects the whole text as its end. It keeps its full
        // width, so the limit is not applied to it.
        if (row.text != row.end)
            EXPECT_LE(laid.Size.width(), kWidth) << row.name;
    }
    // The word ellipsis ends after a whole word; the end ellipsis may cut one.
    const QString word = LayoutClassicText(kLongText, m_font, kWidth, kDrawTextSingleLine | kDrawTextWordEllipsis,
                                           &m_device).Lines.front();
    // Removing the three dots and adding a space must give a prefix of the text: "The quick"
    // passes, while "The qui" fails because a "c" follows.
    EXPECT_TRUE(kLongText.startsWith(word.chopped(3) + QLatin1Char(' '))) << word.toStdString();
}

TEST_F(ClassicTextTest, DrawsWithoutAntiAliasingInsideItsRectangle)
{
    const QRect rect(10, 10, 60, 20);
    const QImage clipped = Draw(kLongText, rect, kDrawTextSingleLine);
    int black = 0;
    for (int y = 0; y < clipped.height(); ++y)
    {
        for (int x = 0; x < clipped.width(); ++x)
        {
            const QRgb pixel = clipped.pixel(x, y);
            // Each pixel is the text colour or untouched.
            ASSERT_TRUE(pixel == kWhite || pixel == kBlack.Value) << x << "," << y;
            black += pixel == kBlack.Value ? 1 : 0;
        }
    }
    // A blank canvas would pass the pixel check above, so some ink is required.
    EXPECT_GT(black, 20);
    EXPECT_TRUE(rect.contains(Painted(clipped)));
    // The rectangle ends at column 69 of a 160-pixel canvas, which leaves room for unclipped text
    // to show beyond it.
    EXPECT_GT(Painted(Draw(kLongText, rect, kDrawTextSingleLine | kDrawTextNoClip)).right(), rect.right());
}

TEST_F(ClassicTextTest, EditControlFlagLeavesOutALineTheBottomWouldCut)
{
    // Two lines of 13 pixels in a rectangle 20 pixels high: the second line
    // is half visible.
    const QString text = QStringLiteral("HH\nHH");
    const QRect rect(0, 0, 100, 20);
    const QRect clipped = Painted(Draw(text, rect, kDrawTextWordBreak));
    const QRect whole = Painted(Draw(text, rect, kDrawTextWordBreak | kDrawTextEditControl));
    // The first line covers rows 0 to 12 and the second starts at row 13, so ink at 13 or lower
    // belongs to the second line.
    EXPECT_GE(clipped.bottom(), 13) << "without the flag the cut line shows its top";
    EXPECT_LT(whole.bottom(), 13) << "with it only the first line is drawn";
    EXPECT_EQ(whole.top(), clipped.top());
    // A line that fits whole is still drawn.
    EXPECT_EQ(Painted(Draw(text, QRect(0, 0, 100, 26), kDrawTextWordBreak | kDrawTextEditControl)),
              Painted(Draw(text, QRect(0, 0, 100, 26), kDrawTextWordBreak)));
}

TEST_F(ClassicTextTest, AlignsEachLineHorizontally)
{
    const QString text = QStringLiteral("HH");
    const int width = static_cast<int>(std::ceil(LayoutClassicText(text, m_font, 0, 0, &m_device).Size.width()));
    const QRect rect(0, 0, 101, 20);
    // Subtracting the left-aligned ink position cancels the blank space before the first letter,
    // so only the shift made by the flag remains. If the text were 16 wide, centring would shift
    // it by 42 and right alignment by 85.
    const int left = Painted(Draw(text, rect, kDrawTextSingleLine)).left();
    EXPECT_EQ(Painted(Draw(text, rect, kDrawTextSingleLine | kDrawTextCenter)).left() - left, (101 - width) / 2);
    EXPECT_EQ(Painted(Draw(text, rect, kDrawTextSingleLine | kDrawTextRight)).left() - left, 101 - width);
    // A single line can be centred or set on the bottom by the flags themselves.
    const int top = Painted(Draw(text, rect, kDrawTextSingleLine)).top();
    // The shift is the free height: 27 for the bottom, and 13 for the centre after integer
    // division.
    EXPECT_EQ(Painted(Draw(text, QRect(0, 0, 100, 40), kDrawTextSingleLine | kDrawTextBottom)).top() - top, 40 - 13);
    EXPECT_EQ(Painted(Draw(text, QRect(0, 0, 100, 40), kDrawTextSingleLine | kDrawTextVCenter)).top() - top,
              (40 - 13) / 2);
}

TEST_F(ClassicTextTest, AlignsATextVerticallyByMeasuringIt)
{
    QImage canvas = MakeCanvas(10, 10);
    CGraphics graphics(canvas);
    const QRect rect(0, 10, 100, 61);
    const QString twoLines = QStringLiteral("one\ntwo");
    EXPECT_EQ(AlignClassicTextRect(graphics, twoLines, m_font, rect, kDrawTextWordBreak, EStringAlignment::Near), rect);
    // Only the top edge moves, the bottom right corner stays. Two lines take 26 of the 61 pixels,
    // so the top goes from 10 to 45.
    EXPECT_EQ(AlignClassicTextRect(graphics, twoLines, m_font, rect, kDrawTextWordBreak, EStringAlignment::Far),
              QRect(QPoint(0, 10 + 61 - 26), rect.bottomRight()));
    // Half of the 35 free pixels rounds down to 17, which puts the top at 27.
    EXPECT_EQ(AlignClassicTextRect(graphics, twoLines, m_font, rect, kDrawTextWordBreak, EStringAlignment::Center),
              QRect(QPoint(0, 10 + (61 - 26) / 2), rect.bottomRight()));
    // A text that cannot be measured keeps the rectangle.
    EXPECT_EQ(AlignClassicTextRect(graphics, QString(), m_font, rect, kDrawTextWordBreak, EStringAlignment::Far), rect);
}

TEST_F(ClassicTextTest, PrefixesAreShownHiddenOrTakenLiterally)
{
    const QRect rect(0, 0, 100, 20);
    const QImage plain = Draw(QStringLiteral("Hi"), rect, kDrawTextSingleLine | kDrawTextNoPrefix);
    const QImage shown = Draw(QStringLiteral("&Hi"), rect, kDrawTextSingleLine);
    const QImage hidden = Draw(QStringLiteral("&Hi"), rect, kDrawTextSingleLine | kDrawTextHidePrefix);
    const QImage literal = Draw(QStringLiteral("&Hi"), rect, kDrawTextSingleLine | kDrawTextNoPrefix);
    EXPECT_EQ(hidden, plain);
    EXPECT_NE(literal, plain);
    // The shown prefix adds an underline below the H only.
    const QRect letters = Painted(plain);
    const QRect withLine = Painted(shown);
    // Neither letter reaches below the baseline, so the lowest painted row of the shown variant is
    // the underline itself.
    EXPECT_GT(withLine.bottom(), letters.bottom());
    // Stays at -1 if the row holds no black pixel, which then fails the lower bound below.
    int underlineRight = -1;
    for (int x = 0; x < shown.width(); ++x)
        if (shown.pixel(x, withLine.bottom()) == kBlack.Value)
            underlineRight = x;
    const int hWidth = static_cast<int>(QFontMetricsF(m_font.QtFont(), &m_device).horizontalAdvance(u'H'));
    EXPECT_LE(underlineRight, letters.left() + hWidth);
    EXPECT_GE(underlineRight, letters.left() + 2);
}

} // namespace
