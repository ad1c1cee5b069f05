// The rich label: its painter sizes the text from the screen's resolution,
// trims a single line that does not fit with "..." in the colour of the
// last character (and only such a line), and the live label on a real
// window made from an interface file shows a new text at once, reports its
// plain text, and renders its picture again when its rectangle or the
// window's colour changes. Bad input reaches tessary-cli as an author
// meets it.

#include "controls/InterfaceRichStaticCtrl.h"
#include "controls/RichStaticPainter.h"
#include "loader/InterfaceLoader.h"
#include "platform/FontMetrics.h"
#include "resources/DefaultFont.h"
#include "tests/TestSupport.h"
#include "window/InterfaceWindow.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using CRichStaticInfo = CRichStaticDefinition::CRichStaticInfo;
using TestSupport::PixelPlacement;

constexpr QRgb kRed = 0xFFFF0000u;

// Counts the pixels of an area that pass a test. The area is clipped to the picture first, so a
// rectangle that sticks out counts its inner part, and an empty picture or an area wholly outside
// gives 0.
int CountPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test)
{
    // One fixed format means the test sees plain, unpremultiplied ARGB values, whether the picture
    // comes from the painter or from a widget grab.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    const QRect inside = area.intersected(argb.rect());
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the <=.
    // For an empty intersection they lie before top() and left(), so the loops do not run.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += test(argb.pixel(x, y)) ? 1 : 0;
    return count;
}

// Tells strong red from the other colours in these pictures. Pure red passes, while white fails on
// green and black fails on red. A half-covered edge pixel of red on white, about (255, 127, 127),
// fails too, so the counts cover well-inked pixels and not soft edges.
bool IsReddish(QRgb p)
{
    return qRed(p) > 150 && qGreen(p) < 110 && qBlue(p) < 110;
}

// ---- The painter ---------------------------------------------------------------

class RichStaticPainterTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite. Painter() and the tests read
    // CDefaultFont::Instance(), so the font has to be created before them.
    static void SetUpTestSuite() { CDefaultFont::Create(); }

    // A painter of a label of that caption, completed and given the dialog
    // font at 96 dpi, as a live label does.
    static std::unique_ptr<CRichStaticPainter> Painter(const QString& caption,
                                                       const std::function<void(CRichStaticInfo&)>& change = {})
    {
        CRichStaticInfo info;
        // The same 140 by 20 pixels that Beneath() uses by default, so a painter and the picture
        // it is rendered over agree in size unless a test chooses otherwise.
        info.Placement = PixelPlacement(0, 0, 140, 20);
        info.Caption = caption;
        // The default argument is an empty std::function, and calling an empty one throws, hence
        // the check. The change is applied before the definition is completed, so the painter
        // never sees the values it replaces.
        if (change)
            change(info);
        auto painter = std::make_unique<CRichStaticPainter>();
        // The second argument is the colour of a label whose definition names no text colour. The
        // tests that expect the default text colour, black here, rest on it.
        painter->CompleteDefinition(info, CDefaultFont::Instance()->TextColorRef());
        painter->SetFont(CDefaultFont::Instance()->Font(), 96);
        // The caption is read back from info rather than from the parameter, so a change that
        // replaces the caption takes effect as well.
        painter->SetText(info.Caption);
        return painter;
    }

    // Makes the picture of what lies under a label, for Render() to draw over. The colours given
    // here are opaque, so the premultiplied format holds them unaltered and pixels can be compared
    // with them directly.
    static QImage Beneath(QRgb color, QSize size = QSize(140, 20))
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(color);
        return image;
    }

    static const QString kLong;
};

// The colour table starts with an empty entry, number 0, the automatic colour, so \cf1 is red. The
// M's alone are far wider than 140 pixels, which keeps the red words out of sight.
// OnlyASingleLeftAlignedLineThatRunsOverIsTrimmed replaces "}MMMM" in this text, so that sequence
// must stay, and must occur just once.
const QString RichStaticPainterTest::kLong = QStringLiteral(
    "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM {\\cf1 the red end}}");

// Checks the conversion from pixels to points through CharFormatFor, its limits through
// TextHeightTwips, and its effect on a laid-out document. An inch has 1440 twips or 72 points, so
// a point is 20 twips.
TEST_F(RichStaticPainterTest, SizesComeFromPixelsAtTheScreenResolution)
{
    const QFont dialog = CDefaultFont::Instance()->Font();
    // The row with size -1 expects 11 * 1440 / 96 = 165 twips, or 8.25 points. With another
    // default font size that row would be wrong, so the test stops here.
    ASSERT_EQ(dialog.pixelSize(), 11);
    struct Row
    {
        const char* Name;
        // In pixels. A negative size counts by its absolute value, except -1, which means the size
        // of the window's font.
        qint32 Size;
        int Dpi;
        double Points;
    };
    // Points are size * 1440 / dpi / 20: 10 pixels at 96 dpi are 150 twips or 7.5 points, and at
    // 120 dpi 120 twips or 6 points. The largest size, 2184 pixels at 96 dpi, gives 32760 twips,
    // which is 1638 points.
    const Row rows[] = {
        {"Size 10 at 96 dpi: 150 twips", 10, 96, 7.5},
        {"the window font's 11 pixels at 96 dpi: 165 twips", -1, 96, 8.25},
        {"a negative size is its absolute value", -20, 96, 15.0},
        {"Size 10 at 120 dpi: 120 twips", 10, 120, 6.0},
        {"no resolution known: 96 dpi", 10, 0, 7.5},
        {"the largest size", 2184, 96, 1638.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        CRichStaticInfo info;
        info.Size = row.Size;
        EXPECT_DOUBLE_EQ(CRichStaticPainter::CharFormatFor(info, dialog, row.Dpi).fontPointSize(), row.Points);
    }
    // Sizes beyond the limit, and the most negative, are held at 1638 points.
    EXPECT_EQ(CRichStaticPainter::TextHeightTwips(std::numeric_limits<qint32>::min(), 11, 96), 32760);
    // At 1 dpi the product of this size and 1440 is about 3 * 10^12, far beyond 32 bits, so the
    // limit has to hold without the calculation wrapping round.
    EXPECT_EQ(CRichStaticPainter::TextHeightTwips(std::numeric_limits<qint32>::max(), 11, 1), 32760);

    // At any resolution a size in pixels lays out as that many pixels: the
    // document measures at the resolution its sizes were converted at.
    const auto width = [](int dpi) {
        // Painter() sets the font at 96 dpi, so the lambda sets it again at the resolution under
        // test and then gives the text anew, to measure a document built after the change. The
        // bold run makes the width cover more than one format.
        auto painter = Painter(QStringLiteral("{\\rtf1 Measured {\\b text}}"), [](CRichStaticInfo& i) { i.Size = 20; });
        painter->SetFont(CDefaultFont::Instance()->Font(), dpi);
        painter->SetText(QStringLiteral("{\\rtf1 Measured {\\b text}}"));
        return painter->Document().idealWidth();
    };
    // A lower bound first: two empty documents would have equal widths and pass the comparison
    // below.
    EXPECT_GT(width(96), 80);
    // 20 pixels are 15 points at 96 dpi and 10 points at 144 dpi, and both lay out as 20 pixels
    // again. The tolerance leaves room for the rounding of character widths.
    EXPECT_NEAR(width(144), width(96), 2.0);

    CRichStaticInfo styled;
    styled.FaceName = QStringLiteral("DejaVu Serif");
    styled.Bold = styled.Strikeout = true;
    // A CColorRef keeps red in its lowest byte and blue in its third, so 0x00FFFF is yellow and
    // 0x0000FF below is red, the reverse of a QRgb.
    styled.BackgroundColor = CColorRef{0x00FFFFu};
    styled.TextColor = CColorRef{0x0000FFu};
    const QTextCharFormat format = CRichStaticPainter::CharFormatFor(styled, dialog, 96);
    EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{QStringLiteral("DejaVu Serif")});
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
    EXPECT_TRUE(format.fontStrikeOut());
    // Italic was not set above, so this shows that one style flag does not bring another with it.
    EXPECT_FALSE(format.fontItalic());
    EXPECT_EQ(format.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(format.background().color(), QColor(255, 255, 0)) << "the background colour is the text's";
}

// Two answers are tested apart: whether the definition allows trimming, which depends on TrimText,
// WrapText and Align, and whether this text in fact gets the "...", which depends on its width and
// on the line being in view.
TEST_F(RichStaticPainterTest, OnlyASingleLeftAlignedLineThatRunsOverIsTrimmed)
{
    struct Row
    {
        const char* Name;
        QString Caption;
        std::function<void(CRichStaticInfo&)> Change;
        // The expected TrimsText(). It is true for a short line as well, because it speaks of the
        // label's settings and not of its text.
        bool Trims;
        bool Ellipsis;
    };
    // Lines are about 13 pixels tall in a label of 20. A second line therefore begins inside the
    // label and is trimmed though its lower part is cut off, while a third begins at about 26, out
    // of sight, and must not bring up the "...".
    const Row rows[] = {
        {"a long line", kLong, {}, true, true},
        {"a short line", QStringLiteral("Short"), {}, true, false},
        {"a long line below the label",
         QString(kLong).replace(QStringLiteral("}MMMM"), QStringLiteral("}Short\\par lines\\par MMMM")), {}, true,
         false},
        {"a long second line that shows in part",
         QString(kLong).replace(QStringLiteral("}MMMM"), QStringLiteral("}Short\\par MMMM")), {}, true, true},
        {"a long line without TrimText", kLong, [](CRichStaticInfo& i) { i.TrimText = false; }, false, false},
        {"a wrapping label", kLong, [](CRichStaticInfo& i) { i.WrapText = true; }, false, false},
        {"centred", kLong, [](CRichStaticInfo& i) { i.Align = CInterfaceTextElmt::kAlignCenter; }, false, false},
        {"right-aligned", kLong, [](CRichStaticInfo& i) { i.Align = CInterfaceTextElmt::kAlignRight; }, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        auto painter = Painter(row.Caption, row.Change);
        EXPECT_EQ(painter->TrimsText(), row.Trims);
        const QImage picture = painter->Render(Beneath(0xFFFFFFFFu));
        // A painter that trims returns a picture wider than the label by kTrimStrip columns at its
        // right. The label itself is still the first 140 columns, so the positions used below hold
        // in both cases.
        EXPECT_EQ(picture.width(), 140 + (row.Trims ? CRichStaticPainter::kTrimStrip : 0));
        // The text is black but for its red end, which lies far beyond the
        // right edge: red at the right edge is the "...".
        const int red = CountPixels(picture, QRect(110, 0, 30, 20), IsReddish);
        EXPECT_EQ(red > 0, row.Ellipsis) << red;
    }
}

// Runs the same overlong line in black on white and in white on black, and checks three areas:
// above the dots, to the left of them, and the dots themselves.
TEST_F(RichStaticPainterTest, TheEllipsisReplacesTheTextUnderItInAnyColour)
{
    // White text on black: a scan of the white strip for ink would not see
    // this text run over; measuring its width does.
    for (const bool white : {false, true}) {
        SCOPED_TRACE(white ? "white on black" : "black on white");
        const QRgb ink = white ? 0xFFFFFFFFu : 0xFF000000u;
        const QRgb ground = white ? 0xFF000000u : 0xFFFFFFFFu;
        // The black case sets no text colour and so covers the default one. White is set
        // explicitly, and its three equal bytes read the same in a CColorRef and in a QRgb.
        auto painter = Painter(QString(40, u'M'), [white](CRichStaticInfo& i) {
            if (white)
                i.TextColor = CColorRef{0xFFFFFFu};
        });
        // Without an overflow there would be no "..." and the areas below would show ordinary
        // text, so nothing after this line would mean anything.
        ASSERT_TRUE(painter->Overflows(QSize(140, 20)));
        EXPECT_EQ(painter->LastCharacterColor(), QColor::fromRgb(ink));
        const QImage picture = painter->Render(Beneath(ground));
        // The format's size is in points, and the picture is passed as the device so that the dots
        // are measured at that picture's resolution.
        const QFontMetrics metrics(painter->CharFormat().font(), &picture);
        const int width = metrics.horizontalAdvance(QStringLiteral("..."));
        // Above the dots the background is back; the text before them stays.
        const QRect above(140 - width, 0, width, 8);
        // Not one pixel may differ from the ground, so the M's that were under the "..." must be
        // erased completely and not merely drawn over.
        EXPECT_EQ(CountPixels(picture, above, [ground](QRgb p) { return p != ground; }), 0);
        // The counterpart of the check above: a painter that cleared the whole line would pass
        // that one but fail here.
        EXPECT_GT(CountPixels(picture, QRect(100, 0, 20, 20), [ground](QRgb p) { return p != ground; }), 20);
        // The dots themselves, towards the text's colour.
        const auto towardsInk = [ink, ground](QRgb p) {
            // Smoothed dots need not reach the full text colour, so a pixel counts as ink when its
            // grey is nearer to the text's than to the ground's. On white that means a grey below
            // about the middle, on black one above it.
            return std::abs(qGray(p) - qGray(ink)) < std::abs(qGray(p) - qGray(ground));
        };
        // Three pixels are the least that three separate dots can show.
        EXPECT_GE(CountPixels(picture, QRect(140 - width, 8, width, 12), towardsInk), 3);
    }
}

// LastCharacterColor() is asked directly, with no rendering, so the short captions here need not
// run over.
TEST_F(RichStaticPainterTest, TheEllipsisTakesTheColourOfTheLastCharacter)
{
    struct Row
    {
        const char* Name;
        QString Caption;
        QColor Expected;
    };
    // The expected colour where the text names none of its own.
    const QColor text = ToQColor(CDefaultFont::Instance()->TextColor());
    // The colour is that of the last character which is neither hidden nor of the automatic
    // colour. \cf0, \plain and a number missing from the table are automatic and are passed over,
    // so "x" in red decides. A "y" after a closed group has the default colour, which counts, so
    // there the text colour wins. With no such character the text colour is the fallback.
    const Row rows[] = {
        {"plain text", QStringLiteral("plain"), text},
        {"a red end", kLong, QColor(255, 0, 0)},
        {"an automatic colour at the end", QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 x\\cf0 y}"),
         QColor(255, 0, 0)},
        {"plain characters at the end",
         QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 x\\plain  y}"), QColor(255, 0, 0)},
        {"a colour the table does not have at the end",
         QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 x\\cf7 y}"), QColor(255, 0, 0)},
        {"hidden text at the end",
         QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\cf1 x{\\v\\cf2 y}}"),
         QColor(255, 0, 0)},
        {"only automatic colours", QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf0 x}"), text},
        {"a coloured character before a default one",
         QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}{\\cf1 x}y}"), text},
        {"a red end before an empty paragraph",
         QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 x\\par\\par}"), QColor(255, 0, 0)},
        {"nothing at all", QString(), text},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(Painter(row.Caption)->LastCharacterColor(), row.Expected);
    }
}

// Follows one long caption through a wrapping label: its picture gets no extra strip, the layout
// breaks into three lines, and the third has ink.
TEST_F(RichStaticPainterTest, AWrappingLabelBreaksItsLines)
{
    auto painter = Painter(QStringLiteral("one two three four five six seven eight nine ten eleven twelve"),
                           [](CRichStaticInfo& i) {
                               i.WrapText = true;
                               i.TrimText = false;
                           });
    const QImage picture = painter->Render(Beneath(0xFFFFFFFFu, QSize(140, 60)));
    // Exactly the size of the picture beneath: a label that does not trim adds no strip at its
    // right.
    ASSERT_EQ(picture.size(), QSize(140, 60));
    // Three lines, all within the label.
    EXPECT_EQ(painter->Document().firstBlock().layout()->lineCount(), 3);
    // With lines of 13 pixels the third starts at y = 26. Ink from there down shows that the line
    // is drawn and not just counted by the layout.
    EXPECT_GT(CountPixels(picture, QRect(0, 26, 140, 34), [](QRgb p) { return qGray(p) < 128; }), 20)
        << "ink on the third line";
    EXPECT_FALSE(painter->Overflows(QSize(140, 60)));
}

// ---- The live label on a window --------------------------------------------------

// A window of labels over a background whose colour changes from left to
// right (two figures), as an interface file gives it.
const char* const kWindowFile = R"(<?xml version="1.0" encoding="UTF-16"?>
<Interfaces Name="Rich labels" Version="1" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <Window Id="Live">
    <WindowTmpl><Corners Shape="Rectangular"/><Borders Type="None"/></WindowTmpl>
    <TitleBar><AllowMinimize>false</AllowMinimize><AllowClose>false</AllowClose></TitleBar>
    <Position Width="300" Height="120"><IsAbsolute>true</IsAbsolute></Position>
    <Elements>
      <Element xsi:type="FigureElement" Id="Left">
        <Position Left="0" Top="0" Width="150" Height="120"><Units>AllPixels</Units></Position>
        <Figure><Rectangle/></Figure><Fill><PlainColor><Red>250</Red><Green>250</Green><Blue>210</Blue></PlainColor></Fill>
      </Element>
      <Element xsi:type="FigureElement" Id="Right">
        <Position Left="150" Top="0" Width="150" Height="120"><Units>AllPixels</Units></Position>
        <Figure><Rectangle/></Figure><Fill><PlainColor><Red>200</Red><Green>230</Green><Blue>250</Blue></PlainColor></Fill>
      </Element>
    </Elements>
    <Controls>
      <Control xsi:type="RichStaticControl" Id="Label">
        <Position Left="10" Top="10" Width="120"><Units>AllPixels</Units></Position>
        <Help>A rich label</Help>
        <Caption>Plain words</Caption>
      </Control>
      <Control xsi:type="RichStaticControl" Id="Sized">
        <Position Left="10" Top="50" Width="120" Height="30"/>
        <Font><Size>10</Size></Font>
        <Caption>Ten pixels</Caption>
      </Control>
      <Control xsi:type="StaticControl" Id="Plain">
        <Position Left="160" Top="50" Width="60" Height="40"><Units>AllPixels</Units></Position>
        <Caption>Quick bold fox 0123</Caption>
      </Control>
      <Control xsi:type="RichStaticControl" Id="Twin">
        <Position Left="230" Top="50" Width="60" Height="40"><Units>AllPixels</Units></Position>
        <Attributes><WrapText>true</WrapText></Attributes>
        <Caption>Quick bold fox 0123</Caption>
      </Control>
    </Controls>
  </Window>
</Interfaces>
)";

// Loads kWindowFile through the real loader and opens its window before each test. A test may move
// or recolour things freely, since the next one gets a new fixture. The helpers reach a label by
// its Id, as it paints itself and as the window's surface lies beneath it.
class RichStaticControl : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { CDefaultFont::Create(); }

    // The steps depend on each other: write the file, parse it, read the window's definition, hand
    // it to the window, create, show. A failed ASSERT ends SetUp, and the framework then skips the
    // test's body.
    void SetUp() override
    {
        const QString file = folder.filePath(QStringLiteral("labels.xml"));
        // The XML declares UTF-16, so the UTF-8 literal is converted for the file to match its own
        // declaration.
        ASSERT_TRUE(TestSupport::WriteUtf16File(file, QString::fromUtf8(kWindowFile)));
        CInterfaceLoader loader(nullptr);
        ASSERT_TRUE(loader.LoadFile(file)) << qPrintable(loader.GetParseErrorText());
        auto definition = std::make_shared<CInterfaceWindowInfo>();
        ASSERT_TRUE(loader.ReadWindowById(QStringLiteral("Live"), *definition));
        ASSERT_TRUE(window.LoadDefinition(definition));
        ASSERT_TRUE(window.Create(nullptr, CInterfaceWindow::kOptionStandAlone, false))
            << qPrintable(window.Diagnostics().join(u'\n'));
        window.show();
        // Delivers the events that show() queued, so that layout and first painting are over when
        // a test begins.
        QApplication::processEvents();
    }

    CInterfaceRichStaticCtrl& Label(const char* id)
    {
        // The cast is also a check: it gives null both for an unknown Id and for a control that is
        // not a rich label, so the file's xsi:type must have produced the right class.
        auto* control = dynamic_cast<CInterfaceRichStaticCtrl*>(window.FindControl(QLatin1String(id)).get());
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }

    // What the label shows on the screen now.
    QImage Shown(const char* id)
    {
        // grab() makes the widget paint at once, without waiting for the event loop. A text set
        // just before therefore has to appear in this picture.
        return Label(id).Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // The window's composed surface at a point of the label.
    QRgb SurfaceAt(const char* id, QPoint point)
    {
        // The surface covers the whole window, so the point is converted from the label's
        // coordinates. It uses the label's present place, and after a move the same point reads
        // another spot of the surface.
        const QPoint at = Label(id).Widget()->mapTo(&window, point);
        return window.ComposedSurface().convertToFormat(QImage::Format_ARGB32).pixel(at);
    }

    // Declared before the window and so destroyed after it: the folder with the interface file
    // outlives the window that was read from it.
    QTemporaryDir folder;
    CInterfaceWindow window{nullptr, true, CArgb{0xFF83C0D9u}};
};

// Sets one text after another on the same label and checks each time what Text() reports and what
// is painted: rich text, foreign markup, broken rich text, and a text beyond the length limit.
TEST_F(RichStaticControl, ANewTextRepaintsWithItAndTheLabelKeepsItsPlainText)
{
    CInterfaceRichStaticCtrl& label = Label("Label");
    EXPECT_EQ(label.Text(), QStringLiteral("Plain words"));
    const QImage before = Shown("Label");
    // No red at the start, so red found later must come from the new text.
    EXPECT_EQ(CountPixels(before, before.rect(), IsReddish), 0);
    EXPECT_TRUE(label.HasCachedPicture());

    label.SetText(QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\b New \\cf1 red\\par words}"));
    // The formatting words are gone and \par has become a line feed.
    EXPECT_EQ(label.Text(), QStringLiteral("New red\nwords")) << "the plain text, as the text services report it";
    EXPECT_FALSE(label.HasCachedPicture()) << "a new text drops the picture";
    const QImage after = Shown("Label");
    EXPECT_GT(CountPixels(after, after.rect(), IsReddish), 10) << "the new text shows at once";

    // Markup of another kind is text; a malformed rich text is shown as written.
    label.SetText(QStringLiteral("<b>bold?</b>"));
    EXPECT_EQ(label.Text(), QStringLiteral("<b>bold?</b>"));
    // The braceless "<b>" text is drawn in the default colour. This also shows that the red of the
    // earlier text did not stay behind in the label.
    EXPECT_EQ(CountPixels(Shown("Label"), after.rect(), IsReddish), 0);
    // The outer group is never closed. If the reader kept what it had understood up to that point,
    // "unclosed" would be red, and the check below would find it.
    const QString broken = QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 unclosed");
    label.SetText(broken);
    EXPECT_EQ(label.Text(), broken);
    EXPECT_EQ(CountPixels(Shown("Label"), after.rect(), IsReddish), 0) << "its colour words are not read";

    // A text longer than the label lays out stays whole as its text.
    const QString longText = QString(CRichStaticPainter::kMaxShownLength, u'x') + QStringLiteral("\r\nend");
    // The part laid out ends exactly at the limit, just before the line break. Text() still
    // returns the whole text, with the CR LF pair reported as a single line feed.
    label.SetText(longText);
    EXPECT_TRUE(label.Painter().TextIsCut());
    EXPECT_EQ(label.Text(), QString(CRichStaticPainter::kMaxShownLength, u'x') + QStringLiteral("\nend"));
    // A QTextDocument counts the paragraph end that closes it as a character, hence the 1 added to
    // the limit.
    EXPECT_EQ(label.Painter().Document().characterCount(), CRichStaticPainter::kMaxShownLength + 1);
}

TEST_F(RichStaticControl, DefaultHeightSizeAndMouse)
{
    // 21 pixels without a height in pixels; 10 pixels of text at 96 dpi.
    EXPECT_EQ(Label("Label").Widget()->height(), 21);
    // "Sized" asks for 10 pixels, which are 7.5 points at 96 dpi. "Label" has no Font element and
    // takes the window font's 11 pixels, 8.25 points. Both figures need a screen that reports 96
    // dpi.
    EXPECT_DOUBLE_EQ(Label("Sized").Painter().CharFormat().fontPointSize(), 7.5);
    EXPECT_DOUBLE_EQ(Label("Label").Painter().CharFormat().fontPointSize(), 8.25);
    EXPECT_EQ(Label("Label").Painter().CharFormat().foreground().color(),
              ToQColor(CDefaultFont::Instance()->TextColor()));
    // focusPolicy() is a set of flags, so the Tab bit is tested by itself.
    EXPECT_FALSE(Label("Label").Widget()->focusPolicy() & Qt::TabFocus) << "a label is no tab stop";

    QWidget* helped = Label("Label").Widget();
    EXPECT_FALSE(helped->testAttribute(Qt::WA_TransparentForMouseEvents)) << "a help text needs the mouse";
    // "Sized" has no Help element, so mouse events pass through it to what lies below.
    EXPECT_TRUE(Label("Sized").Widget()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // What a resting pointer over it does is tested under an X server
    // (tests/live/).
    EXPECT_NE(Label("Label").TooltipTool(), 0);
}

// "Plain" and "Twin" have the same size and the same caption, and "Twin" wraps. Their pictures are
// reduced to the ink in each row, and the two lists must agree once one is shifted by a row.
TEST_F(RichStaticControl, ItsLinesAreAPlainLabelsLinesOnePixelLower)
{
    // Both draw as the classic text output does, lines as tall as the
    // platform's character height; the text services draw one pixel lower.
    const auto inkPerRow = [](const QImage& image) {
        std::vector<int> rows;
        // Rows without ink are stored as 0 rather than left out, so that an index in the list is
        // the row's y in the picture.
        for (int y = 0; y < image.height(); ++y)
            rows.push_back(CountPixels(image, QRect(0, y, image.width(), 1), [](QRgb p) { return qGray(p) < 100; }));
        return rows;
    };
    auto* plain = window.FindControl(QStringLiteral("Plain")).get();
    ASSERT_NE(plain, nullptr);
    const std::vector<int> label = inkPerRow(plain->Widget()->grab().toImage());
    const std::vector<int> rich = inkPerRow(Shown("Twin"));
    // The ranges below use fixed offsets into both lists, so their lengths are made certain first.
    ASSERT_EQ(label.size(), 40u);
    ASSERT_EQ(rich.size(), 40u);
    // Row 15 parts the two lines, which are about 13 pixels tall. Demanding inked rows on both
    // sides keeps two blank labels, or a caption that did not wrap, from passing as equal.
    EXPECT_GT(std::count_if(label.begin(), label.begin() + 15, [](int n) { return n > 0; }), 6) << "a first line";
    EXPECT_GT(std::count_if(label.begin() + 15, label.end(), [](int n) { return n > 0; }), 6) << "a second line";
    EXPECT_EQ(rich[0], 0);
    // Row 1 of the rich label is compared with row 0 of the plain one, and so on up to row 39 with
    // row 38. The plain label's last row has no partner and is left out.
    EXPECT_EQ(std::vector<int>(rich.begin() + 1, rich.end()), std::vector<int>(label.begin(), label.end() - 1));
}

// Compares a point of the label without text with the window's surface beneath it, after a move, a
// wider size and a new window colour in turn.
TEST_F(RichStaticControl, ThePictureFollowsTheRectangleAndTheWindowColour)
{
    CInterfaceRichStaticCtrl& label = Label("Label");
    QWidget* widget = label.Widget();
    // Two pixels in from the lower right, at (118, 19) in a label of 120 by 21, where the short
    // caption leaves no ink and the background shows through.
    const QPoint corner(widget->width() - 2, widget->height() - 2);
    EXPECT_EQ(Shown("Label").pixel(corner), SurfaceAt("Label", corner)) << "see-through over the window";
    // A fixed colour as well, since label and surface could agree with each other and both be
    // wrong. The point is at x = 10 + 118 = 128, in the left figure, which ends at 150.
    EXPECT_EQ(SurfaceAt("Label", corner), qRgb(250, 250, 210));

    // Moved over the other figure: what lies beneath is another colour.
    widget->move(widget->x() + 150, widget->y());
    QApplication::processEvents();
    // The move adds 150, so the point is now at x = 278, over the right figure. A picture kept
    // from the old place would still show the left figure's colour in the next check.
    EXPECT_EQ(SurfaceAt("Label", corner), qRgb(200, 230, 250));
    EXPECT_EQ(Shown("Label").pixel(corner), qRgb(200, 230, 250));

    // Wider: the new columns show the window too.
    widget->resize(widget->width() + 10, widget->height());
    QApplication::processEvents();
    // Worked out again after the resize: the label is 130 wide now, so this point is at x = 128,
    // in columns the earlier picture did not have.
    const QPoint newCorner(widget->width() - 2, widget->height() - 2);
    EXPECT_EQ(Shown("Label").pixel(newCorner), SurfaceAt("Label", newCorner));

    // The window's colour: the picture is rendered again.
    EXPECT_TRUE(label.HasCachedPicture());
    window.SetBaseColor(CArgb{0xFF40A040u});
    // Has to be asked before events are processed or the label is grabbed, since either may paint
    // the label and fill the cache again. The right figure still covers this point, so the dropped
    // picture is the clearer sign that the colour was noticed.
    EXPECT_FALSE(label.HasCachedPicture());
    QApplication::processEvents();
    EXPECT_EQ(Shown("Label").pixel(newCorner), SurfaceAt("Label", newCorner));
}

// Labels as narrow as a short word, over one plain colour: "Name:" fits
// in 33 pixels, and blanks after it draw nothing, so they cannot run over;
// a blank on a background of its own does. The "..." of a label that does
// run over takes the colour of its last character that is neither hidden
// nor of the automatic colour.
const char* const kTrimFile = R"(<?xml version="1.0" encoding="UTF-16"?>
<Interfaces Name="Trimmed labels" Version="1" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <Window Id="Trim">
    <WindowTmpl><Corners Shape="Rectangular"/><Borders Type="None"/></WindowTmpl>
    <TitleBar><AllowMinimize>false</AllowMinimize><AllowClose>false</AllowClose></TitleBar>
    <Position Width="300" Height="200"><IsAbsolute>true</IsAbsolute><Units>AllPixels</Units></Position>
    <Elements>
      <Element xsi:type="FigureElement" Id="Ground">
        <Position Left="0" Top="0" Width="300" Height="200"><Units>AllPixels</Units></Position>
        <Figure><Rectangle/></Figure><Fill><PlainColor><Red>250</Red><Green>250</Green><Blue>210</Blue></PlainColor></Fill>
      </Element>
    </Elements>
    <Controls>
      <Control xsi:type="RichStaticControl" Id="Name"><Position Left="10" Top="10" Width="33"><Units>AllPixels</Units></Position><Caption>{\rtf1 Name:}</Caption></Control>
      <Control xsi:type="RichStaticControl" Id="Space"><Position Left="50" Top="10" Width="33"><Units>AllPixels</Units></Position><Caption>{\rtf1 Name: }</Caption></Control>
      <Control xsi:type="RichStaticControl" Id="Spaces"><Position Left="90" Top="10" Width="33"><Units>AllPixels</Units></Position><Caption>{\rtf1 Name:      }</Caption></Control>
      <Control xsi:type="RichStaticControl" Id="Tab"><Position Left="130" Top="10" Width="33"><Units>AllPixels</Units></Position><Caption>{\rtf1 Name:\tab}</Caption></Control>
      <Control xsi:type="RichStaticControl" Id="NoBreak"><Position Left="170" Top="10" Width="33"><Units>AllPixels</Units></Position><Caption>{\rtf1 Name:\~\~\~}</Caption></Control>
      <Control xsi:type="RichStaticControl" Id="PlainNoBreak"><Position Left="210" Top="10" Width="33"><Units>AllPixels</Units></Position><Caption>Name:&#160;&#160;</Caption></Control>
      <Control xsi:type="RichStaticControl" Id="Longer"><Position Left="250" Top="10" Width="33"><Units>AllPixels</Units></Position><Caption>{\rtf1 Names:}</Caption></Control>
      <Control xsi:type="RichStaticControl" Id="Shaded"><Position Left="10" Top="40" Width="33"><Units>AllPixels</Units></Position><Caption>{\rtf1{\colortbl;\red255\green255\blue0;}\highlight1 Name:}</Caption></Control>
      <Control xsi:type="RichStaticControl" Id="ShadedSpace"><Position Left="50" Top="40" Width="33"><Units>AllPixels</Units></Position><Caption>{\rtf1{\colortbl;\red255\green255\blue0;}\highlight1 Name:   }</Caption></Control>
      <Control xsi:type="RichStaticControl" Id="AutoEnd"><Position Left="10" Top="70" Width="120"><Units>AllPixels</Units></Position><Caption>{\rtf1{\colortbl;\red255\green0\blue0;}\cf1 MMMMMMMMMMMMMMMMMMMMMMMM\cf0  end}</Caption></Control>
      <Control xsi:type="RichStaticControl" Id="PlainEnd"><Position Left="10" Top="100" Width="120"><Units>AllPixels</Units></Position><Caption>{\rtf1{\colortbl;\red255\green0\blue0;}\cf1 MMMMMMMMMMMMMMMMMMMMMMMM\plain  end}</Caption></Control>
      <Control xsi:type="RichStaticControl" Id="DefaultEnd"><Position Left="10" Top="130" Width="120"><Units>AllPixels</Units></Position><Caption>{\rtf1{\colortbl;\red255\green0\blue0;}{\cf1 MMMMMMMMMMMMMMMMMMMMMMMM} end}</Caption></Control>
    </Controls>
  </Window>
</Interfaces>
)";

// Opens the labels of kTrimFile for each test. They lie over one plain colour, so two labels that
// draw the same give identical pictures wherever they stand, and can be compared whole.
class RichStaticTrim : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { CDefaultFont::Create(); }

    void SetUp() override
    {
        const QString file = folder.filePath(QStringLiteral("trim.xml"));
        ASSERT_TRUE(TestSupport::WriteUtf16File(file, QString::fromUtf8(kTrimFile)));
        // OpenLiveWindow fills the window pointer and reports through its result, where an empty
        // string means success. The pointer is used only after that check.
        const QString failure = TestSupport::OpenLiveWindow(file, QStringLiteral("Trim"), window);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        window->show();
        QApplication::processEvents();
    }

    QImage Shown(const char* id)
    {
        const auto control = window->FindControl(QLatin1String(id));
        EXPECT_NE(control, nullptr) << id;
        return control->Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    QTemporaryDir folder;
    std::unique_ptr<CInterfaceWindow> window;
};

TEST_F(RichStaticTrim, BlanksAtTheEndDoNotRunOver)
{
    const QImage name = Shown("Name");
    // 33 pixels as the file asks, and the default height of 21, since these labels give none.
    ASSERT_EQ(name.size(), QSize(33, 21));
    // A longer word does run over: its picture ends with "...", and so is
    // not the picture of the word that fits.
    ASSERT_NE(Shown("Longer"), name);
    // Each row compares the label Id with the label Like. Same tells whether the blanks at the end
    // must leave the picture unaltered.
    struct Row
    {
        const char* Id;
        const char* Like;
        bool Same;
    };
    // Ordinary blanks, a tab and no-break spaces draw nothing and so must not bring up the "...".
    // In "ShadedSpace" the highlight colours the blanks, they run over the 33 pixels, and its
    // picture differs from "Shaded", whose word ends in time.
    const Row rows[] = {
        {"Space", "Name", true},
        {"Spaces", "Name", true},
        {"Tab", "Name", true},
        {"NoBreak", "Name", true},
        {"PlainNoBreak", "Name", true},
        // The text services fill a blank's background, which runs over.
        {"ShadedSpace", "Shaded", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Id);
        EXPECT_EQ(Shown(row.Id) == Shown(row.Like), row.Same);
    }
}

TEST_F(RichStaticTrim, TheEllipsisTakesTheColourOfTheLastCharacterThatHasOne)
{
    struct Row
    {
        const char* Id;
        bool Red;
    };
    // " end" has the automatic colour after \cf0 and after \plain, and the
    // default colour (which is no automatic colour) after a group.
    const Row rows[] = {{"AutoEnd", true}, {"PlainEnd", true}, {"DefaultEnd", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Id);
        const QImage shown = Shown(row.Id);
        // These labels have no Font element, so the dialog font is the one their dots are drawn
        // in.
        const QFontMetrics metrics(CDefaultFont::Instance()->Font(), &shown);
        const int width = metrics.horizontalAdvance(QStringLiteral("..."));
        // The dots sit low in their place at the right edge, over the
        // background that came back.
        const QRect dots(shown.width() - width, 8, width, shown.height() - 8);
        // Takes in dots of either colour: the ground (250, 250, 210) has a grey of 243, pure red
        // one of 87 and black 0, so 200 parts ink from ground.
        const int inked = CountPixels(shown, dots, [](QRgb p) { return qGray(p) < 200; });
        const int red = CountPixels(shown, dots, IsReddish);
        EXPECT_GE(inked, 3) << "there are dots";
        // Equal counts mean that no inked pixel is other than red. For "DefaultEnd" the dots are
        // in the default colour, so the red count stays below the ink, which is at least 3 by the
        // check before.
        EXPECT_EQ(red == inked, row.Red) << red << " of " << inked;
    }
}

// ---- Bad input, as tessary-cli meets it -------------------------------------------

TEST(RichStaticBadInput, EachCaseRendersAndIsReported)
{
    struct Row
    {
        const char* Name;
        // The content of the Control element after its Position, placed into the file as it
        // stands, so it must be well-formed XML even where the rich text inside it is not.
        QString Control;
        // A fragment of standard error, or empty when nothing may be reported.
        QString Diagnostic;
    };
    // The opening words have 15 characters and the w's are 1024 * 1024 = 1048576, which makes the
    // 1048591 of the expected message.
    const QString huge = QStringLiteral("A huge caption ") + QString(1024 * 1024, u'w');
    // Lengths are counted in shown characters. The rich caption repeats a piece of nine characters
    // 131072 times, but only its "a" and "b" are text, so the message says 262144. A size of -40
    // is valid and counts as 40, so that row expects no message.
    const Row rows[] = {
        {"malformed rich text",
         QStringLiteral("<Caption>{\\rtf1{\\b unbalanced</Caption>"),
         QStringLiteral("The caption of the rich label \"Rich\" starts as rich text, but it ends before its groups are "
                        "closed; it is shown as plain text")},
        {"rich text with text after its end", QStringLiteral("<Caption>{\\rtf1 a}}</Caption>"),
         QStringLiteral("text follows its closing brace")},
        {"a caption of 1 MB", QStringLiteral("<Caption>%1</Caption>").arg(huge),
         QStringLiteral("The caption of the rich label \"Rich\" has 1048591 characters; the label shows the first "
                        "65536")},
        {"a wrapping caption of one word of 1 MB",
         QStringLiteral("<Attributes><WrapText>true</WrapText></Attributes><Caption>%1</Caption>")
             .arg(QString(1024 * 1024, u'w')),
         QStringLiteral("has 1048576 characters")},
        {"a rich caption of 1 MB",
         QStringLiteral("<Caption>{\\rtf1 %1}</Caption>").arg(QString(1024 * 1024 / 8, u'x').replace(
             u'x', QStringLiteral("a\\b b\\b0 "))),
         QStringLiteral("has 262144 characters")},
        {"a face name of 40 characters", QStringLiteral("<Font><FaceName>%1</FaceName></Font><Caption>x</Caption>")
                                             .arg(QString(40, u'F')),
         QStringLiteral("is longer than 31 characters")},
        {"size 0", QStringLiteral("<Font><Size>0</Size></Font><Caption>x</Caption>"),
         QStringLiteral("The font size 0 of the rich label \"Rich\" gives no text")},
        {"a negative size", QStringLiteral("<Font><Size>-40</Size></Font><Caption>x</Caption>"), QString()},
        {"a huge size", QStringLiteral("<Font><Size>2147483647</Size></Font><Caption>x</Caption>"),
         QStringLiteral("is larger than 2184 pixels; 2184 is used")},
    };
    const QTemporaryDir folder;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const QString file = folder.filePath(QStringLiteral("rich.xml"));
        ASSERT_TRUE(TestSupport::WriteUtf16File(
            file, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Interfaces Name='Rich' "
                                 "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'><Window Id='W'><WindowTmpl/>"
                                 "<Position Width='160' Height='60'/><Controls>"
                                 "<Control xsi:type='RichStaticControl' Id='Rich'><Position Left='4' Top='4' "
                                 "Width='100'/>%1</Control></Controls></Window></Interfaces>\n")
                      .arg(row.Control)));
        const QString picture = folder.filePath(QStringLiteral("rich.png"));
        const TestSupport::CCliResult result =
            TestSupport::RunCli({QStringLiteral("render"), file, QStringLiteral("W"), picture});
        // Such input is reported but not fatal: the tool must still finish with 0 and write the
        // picture.
        EXPECT_EQ(result.ExitCode, 0) << result.Out.toStdString() << result.Err.toStdString();
        // Looks for the tool's own prefix rather than for empty output, so lines that other
        // libraries write to standard error do not fail the row.
        if (row.Diagnostic.isEmpty())
            EXPECT_FALSE(result.Err.contains(QStringLiteral("tessary-cli:"))) << result.Err.toStdString();
        else
            EXPECT_TRUE(result.Err.contains(row.Diagnostic)) << result.Err.toStdString();
        // Loading the file gives a null image when it is missing or cannot be decoded, so this
        // covers both.
        EXPECT_FALSE(QImage(picture).isNull());
    }
}

} // namespace
