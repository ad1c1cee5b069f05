// Pixel checks of the button painter: each look drawn into a small picture
// over a known background.

#include "controls/ButtonPainter.h"
#include "elements/InterfaceLineElmt.h"
#include "platform/Graphics.h"
#include "resources/DefaultFont.h"
#include "tests/elements/ElementTestHost.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

using C = CInterfaceButtonCtrl;
using CButtonInfo = CInterfaceButtonCtrl::CButtonInfo;

// Opaque, so a painted pixel can be compared with it exactly: a pixel still equal to it was left
// alone by the painter.
constexpr quint32 kBackground = 0xFF336633u;

// Left and Top keep their starting 0, so Right and Bottom are the width and height. Both pixel
// flags are set, so the size is taken in pixels and the tests can name single pixels.
CButtonInfo LookInfo(const char* look, int width = 60, int height = 24)
{
    CButtonInfo info;
    // EXPECT, not ASSERT: a fatal assertion returns without a value, so it can stand only in a
    // function returning void. After a failure the info is still returned.
    EXPECT_TRUE(C::ApplyStandardLook(QLatin1String(look), info));
    info.Placement.Right = width;
    info.Placement.Bottom = height;
    info.Placement.PositionInPixels = true;
    info.Placement.SizeInPixels = true;
    return info;
}

// A new colour object on each call, so giving it to one gradient leaves the colours that other
// gradients point to as they were.
std::shared_ptr<CSharedColor> Color(quint32 argb)
{
    return std::make_shared<CSharedColor>(CSharedColor{CArgb{argb}});
}

// The painter completed for the definition, with paths for the size (the
// definition's size plus the room the painter adds).
struct CPainted
{
    CButtonPainter Painter;
    QSize Size;
};

// Fills an output parameter and returns nothing because of the ASSERT. CompleteDefinition must
// come first, since the placement and the enlargement are read from its result. A failed ASSERT
// leaves this function only; the calling test runs on.
void Prepare(CPainted& p, const CButtonInfo& info)
{
    ASSERT_TRUE(p.Painter.CompleteDefinition(info));
    const CPlacement& placement = p.Painter.Definition().Placement;
    // The same enlargement goes on both sides: a 60 x 24 button that moves by 2 gets a 62 x 26
    // control. The size comes from the completed definition, not from `info`, because completion
    // may fill in the bottom edge.
    p.Size = QSize(placement.Right - placement.Left, placement.Bottom - placement.Top)
        + QSize(p.Painter.Enlargement(), p.Painter.Enlargement());
    p.Painter.BuildPaths(p.Size);
}

// Paints straight onto a plain colour without a window surface. BuildPaths must have run for the
// same size. The painter keeps its paths, so one painter can be painted in several states one
// after another.
QImage PaintOn(CButtonPainter& painter, const QSize& size, const CButtonPaintState& state,
               const QString& text = QString(), quint32 background = kBackground)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb ignores.
    image.fill(QColor::fromRgba(background));
    CGraphics graphics(image);
    painter.Paint(graphics, size, text, state);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Sets the state alone; focus, hidden focus and the default button keep their starting values
// until a test changes them.
CButtonPaintState InState(int state)
{
    CButtonPaintState paint;
    paint.State = state;
    return paint;
}

// Channels within `tolerance` of the expected ARGB value.
::testing::AssertionResult Near(quint32 actual, quint32 expected, int tolerance = 2)
{
    // The worst of the four channels decides. With a tolerance of 2, 0xFF626060 is near 0xFF606060
    // and 0xFF636060 is not.
    const int d = std::max({std::abs(qRed(actual) - qRed(expected)), std::abs(qGreen(actual) - qGreen(expected)),
                            std::abs(qBlue(actual) - qBlue(expected)), std::abs(qAlpha(actual) - qAlpha(expected))});
    if (d <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
}

// The colour over the background at an alpha.
quint32 Over(quint32 argb, quint32 background = kBackground)
{
    // Ordinary source-over blending on an opaque background, rounded to the nearest whole number.
    // The result is opaque. For 0x30000000 over the default background, alpha is 48 / 255, so red
    // becomes 51 * 0.812 = 41.
    const double a = qAlpha(argb) / 255.0;
    const auto mix = [a](int top, int bottom) { return int(top * a + bottom * (1.0 - a) + 0.5); };
    return qRgb(mix(qRed(argb), qRed(background)), mix(qGreen(argb), qGreen(background)),
                mix(qBlue(argb), qBlue(background)));
}

class ButtonPainter : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite, so the default font exists before a test asks
    // for CDefaultFont::Instance().
    static void SetUpTestSuite() { CDefaultFont::Create(); }
};

// One state with the colours expected at fixed sample points of a 60 x 24 button. Text is compared
// loosely, as smoothed letters need not reach the full colour.
struct CStateRow
{
    const char* Name;
    int State;
    quint32 Top;
    quint32 Bottom;
    quint32 Border;
    quint32 Highlight;
    quint32 Text;
};

// The "Grey" look in each state: the body's upper and lower halves, the
// one-pixel border and inner highlight, and the caption colour.
TEST_F(ButtonPainter, GreyLookInEachState)
{
    const CStateRow rows[] = {
        {"Normal", C::kStateNormal, 0xFFF0F0F0u, 0xFFD8D8D8u, 0xFF606060u, 0xFFF0F0F0u, 0xFF001563u},
        {"Hot", C::kStateHot, 0xFFC8E8F0u, 0xFFB0D8E8u, 0xFF2058A0u, 0xFFF0F0F0u, 0xFF001563u},
        {"Pushed: the highlight takes colour 2", C::kStatePushed, 0xFFB0D8E8u, 0xFF90C8E8u, 0xFF2058A0u,
         0xFF90C8E8u, 0xFF001563u},
        {"Disabled: the built-in grey, bordered in colour 2", C::kStateDisabled, 0xFFEEEEEEu, 0xFFDEDEDEu,
         0xFFDEDEDEu, 0xFFF0F0F0u, 0xFF968E96u},
    };
    for (const CStateRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CPainted p;
        // A new painter for each row, so nothing set up for one state can influence the next.
        Prepare(p, LookInfo("Grey"));
        EXPECT_EQ(p.Size, QSize(60, 24)) << "nothing asks for extra room";
        const QImage image = PaintOn(p.Painter, p.Size, InState(row.State), QStringLiteral("Wide caption"));
        // Of the 24 rows, 5 lies in the upper half and 18 in the lower one, both away from the
        // border, the highlight and the middle where the two colours meet.
        EXPECT_TRUE(Near(image.pixel(6, 5), row.Top));
        EXPECT_TRUE(Near(image.pixel(6, 18), row.Bottom));
        // Each side of the border is sampled at its middle, away from the corners.
        EXPECT_TRUE(Near(image.pixel(30, 0), row.Border));
        EXPECT_TRUE(Near(image.pixel(0, 12), row.Border));
        EXPECT_TRUE(Near(image.pixel(59, 12), row.Border));
        EXPECT_TRUE(Near(image.pixel(30, 23), row.Border));
        EXPECT_TRUE(Near(image.pixel(30, 1), row.Highlight));
        // The caption is centred: its darkest pixels have the text colour
        // and lie about as far from the left edge as from the right.
        int left = 60, right = -1, darkest = 255 * 3;
        // The loops below start at 2 and stop before 58 and 22 to leave out the border and
        // highlight. The Normal border sums to 3 * 96 = 288 and would otherwise be taken for ink.
        quint32 darkestColor = 0;
        for (int y = 2; y < 22; ++y) {
            for (int x = 2; x < 58; ++x) {
                const QRgb c = image.pixel(x, y);
                const int sum = qRed(c) + qGreen(c) + qBlue(c);
                // Ink is what lies more than 120 below the lower half's channel sum. In Normal the
                // limit is 648 - 120 = 528 and the text colour sums to 120. The upper half is
                // lighter than the lower in each row, so the body is never counted.
                if (sum < qRed(row.Bottom) + qGreen(row.Bottom) + qBlue(row.Bottom) - 120) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
                if (sum < darkest) {
                    darkest = sum;
                    darkestColor = c;
                }
            }
        }
        // Needed before the centring check: without ink, left stays 60 and right stays -1, and 60
        // - (59 - -1) is 0, which would pass as perfectly centred.
        ASSERT_GE(right, left) << "no caption was drawn";
        // 59 - right is the gap on the right side. Ink from column 8 to column 51 leaves 8 on both
        // sides.
        EXPECT_LE(std::abs(left - (59 - right)), 2) << left << " .. " << right;
        EXPECT_TRUE(Near(darkestColor, row.Text, 24));
    }
}

// A caption laid out in exactly its measured size keeps its last letter:
// right-aligned in the window's pixel-sized dialog font, its ink reaches the
// right text margin.
TEST_F(ButtonPainter, RightAlignedCaptionKeepsItsLastLetter)
{
    CButtonInfo info = LookInfo("Grey", 90, 24);
    info.Align = CInterfaceTextElmt::kAlignRight;
    CPainted p;
    Prepare(p, info);
    // Set after Prepare, because the font only matters when the caption is laid out during
    // painting.
    p.Painter.SetFallbackFont(CDefaultFont::Instance()->Font());
    const QImage image = PaintOn(p.Painter, p.Size, InState(C::kStateNormal), QStringLiteral("&Moves"));
    // Blue alone tells ink from body here: the body has 240 or 216, the text colour 99. The
    // border's 96 would count too, so the columns searched stop at 87. Without ink the value stays
    // -1 and the check fails.
    int right = -1;
    for (int y = 4; y < 20; ++y)
        for (int x = 2; x < 88; ++x)
            if (qBlue(image.pixel(x, y)) < 160)
                right = std::max(right, x);
    // The text ends 4 pixels and its side margin (a sixth of an em) before the edge.
    EXPECT_GE(right, 90 - 4 - 2 - 2);
}

// Whether the first colour is still unmixed at two depths: row 10 of 80 is one eighth down, row 30
// three eighths.
struct CInterpolationRow
{
    const char* Name;
    int Interpolation;
    bool PlainAtOneEighth;
    bool PlainAtThreeEighths;
};

// Black to white makes the blend readable as a number. At row 30 Smooth has reached about 96,
// Average about 64, as it blends from row 20 to row 60, and Strong is still at 0.
TEST_F(ButtonPainter, InterpolationsSetTheColourStops)
{
    const CInterpolationRow rows[] = {
        {"Smooth blends from top to bottom", C::kInterpolationSmooth, false, false},
        {"Average keeps the outer quarters plain", C::kInterpolationAverage, true, false},
        {"Strong keeps each half plain", C::kInterpolationStrong, true, true},
    };
    for (const CInterpolationRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CButtonInfo info = LookInfo("Grey", 40, 80);
        info.Gradients[C::kStateNormal].Color1 = Color(0xFF000000u);
        info.Gradients[C::kStateNormal].Color2 = Color(0xFFFFFFFFu);
        info.Gradients[C::kStateNormal].Interpolation = row.Interpolation;
        info.InnerHighlight = false;
        CPainted p;
        Prepare(p, info);
        const QImage image = PaintOn(p.Painter, p.Size, InState(C::kStateNormal));
        // Compared with the flag instead of simply expected, so a row with false demands that the
        // pixel has clearly left black.
        EXPECT_EQ(Near(image.pixel(20, 10), 0xFF000000u, 3), row.PlainAtOneEighth);
        EXPECT_EQ(Near(image.pixel(20, 30), 0xFF000000u, 3), row.PlainAtThreeEighths);
        // Smooth is only about 240 at row 75 of 80, some 15 short of white, hence the wide
        // tolerance.
        EXPECT_TRUE(Near(image.pixel(20, 75), 0xFFFFFFFFu, 20)) << "the bottom reaches colour 2";
    }
}

// The limit applies to the body, not to the control: 12 x 12 with a shadow gives 4 pixels to the
// shadow's room and leaves an 8 x 8 body, which has no outline.
TEST_F(ButtonPainter, TooSmallButtonsDrawNothing)
{
    struct CRow
    {
        const char* Name;
        QSize Size;
        bool Shadow;
    };
    for (const CRow& row : {CRow{"8 x 8 has no outline", {8, 8}, false}, CRow{"12 x 12 with a shadow", {12, 12}, true},
                            CRow{"8 x 30 has no outline", {8, 30}, false}}) {
        SCOPED_TRACE(row.Name);
        CButtonInfo info = LookInfo("Grey", row.Size.width(), row.Size.height());
        info.Gradients[C::kStateNormal].Shadow = row.Shadow;
        CButtonPainter painter;
        ASSERT_TRUE(painter.CompleteDefinition(info));
        // The row's size is passed as it is, without adding the enlargement as Prepare does, so
        // that the shadow's room really comes off the 12 x 12.
        painter.BuildPaths(row.Size);
        // Focus and a caption are asked for as well, so the check covers the focus rectangle and
        // the text and not just the body.
        CButtonPaintState focused = InState(C::kStateNormal);
        focused.Focused = true;
        const QImage image = PaintOn(painter, row.Size, focused, QStringLiteral("X"));
        // ASSERT stops at the first painted pixel instead of reporting one failure for each.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixel(x, y), kBackground) << x << ", " << y;
    }
    // 9 x 9 is the smallest size with a body.
    CButtonPainter painter;
    ASSERT_TRUE(painter.CompleteDefinition(LookInfo("Grey", 9, 9)));
    painter.BuildPaths(QSize(9, 9));
    EXPECT_NE(PaintOn(painter, QSize(9, 9), InState(C::kStateNormal)).pixel(4, 4), kBackground);
}

TEST_F(ButtonPainter, RefusesAGradientWithoutBothColours)
{
    CButtonInfo info = LookInfo("Grey");
    info.Gradients[C::kStatePushed].Color2.reset();
    CButtonPainter painter;
    // One empty colour in one state is enough to refuse the whole definition, even if that state
    // is never painted.
    EXPECT_FALSE(painter.CompleteDefinition(info));
    // A custom look needs no gradient colours.
    info.CustomLook = true;
    // The same painter is completed again after the refusal; the earlier failure does not stick to
    // it.
    EXPECT_TRUE(painter.CompleteDefinition(info));
}

TEST_F(ButtonPainter, DefaultHeight)
{
    CButtonInfo info = LookInfo("Grey");
    info.Placement.Top = 10;
    // A bottom of -1 asks for the default height, counted from Top: 10 + 24 = 34 in pixels, and 10
    // + 15 = 25 when the size is not in pixels.
    info.Placement.Bottom = -1;
    CButtonPainter painter;
    ASSERT_TRUE(painter.CompleteDefinition(info));
    EXPECT_EQ(painter.Definition().Placement.Bottom, 34);
    // `info` still has its bottom of -1 here, because the painter completes its own copy and
    // leaves the caller's definition alone.
    info.Placement.SizeInPixels = false;
    ASSERT_TRUE(painter.CompleteDefinition(info));
    EXPECT_EQ(painter.Definition().Placement.Bottom, 25);
}

// The settings that decide the room around the body, with the margin and enlargement they should
// give before the body's size is known.
struct CMarginRow
{
    const char* Name;
    int MoveWhenPushed;
    bool NormalShadow;
    bool CustomLook;
    const char* Look;
    int Margin;
    int Enlargement;
};

// The margin is 4 unless a move replaces it, and a shadow takes precedence over the move. The
// enlargement equals the margin as soon as a shadow, a move or the look's extra margin asks for
// room; otherwise it is 0.
TEST_F(ButtonPainter, ShadowMarginAndEnlargement)
{
    const CMarginRow rows[] = {
        {"plain Grey", 0, false, false, "Grey", 4, 0},
        {"move when pushed 2", 2, false, false, "Grey", 2, 2},
        {"a shadow keeps 4", 0, true, false, "Grey", 4, 4},
        {"a shadow and move when pushed 2 keep 4", 2, true, false, "Grey", 4, 4},
        {"Transparent's extra margin", 0, false, false, "Transparent", 4, 4},
        {"a custom look takes the pushed offset", 3, false, true, "Grey", 3, 3},
        // Moves beyond the largest surface (4096 pixels) are limited to it.
        {"the highest move", std::numeric_limits<int>::max(), false, false, "Grey", 4096, 4096},
        {"the lowest move", std::numeric_limits<int>::min(), false, false, "Grey", -4096, -4096},
        {"the highest move with a shadow", std::numeric_limits<int>::max(), true, false, "Grey", 4, 4},
    };
    for (const CMarginRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CButtonInfo info = LookInfo(row.Look);
        info.MoveWhenPushed = row.MoveWhenPushed;
        // A shadow in the Normal gradient alone is enough to enlarge the control.
        info.Gradients[C::kStateNormal].Shadow = row.NormalShadow;
        info.CustomLook = row.CustomLook;
        CButtonPainter painter;
        ASSERT_TRUE(painter.CompleteDefinition(info));
        EXPECT_EQ(painter.ShadowMargin(), row.Margin);
        EXPECT_EQ(painter.Enlargement(), row.Enlargement);
    }
}

// Once the body's size is known, the move is limited further so that the
// enlarged control fits the largest surface (4096 pixels) and the body
// keeps its size; a body that fills it keeps no room to move.
TEST_F(ButtonPainter, FitsTheMoveToTheBody)
{
    struct CFitRow
    {
        const char* Name;
        int MoveWhenPushed;
        bool NormalShadow;
        QSize Body;
        int Move;
        int Enlargement;
        QSize Control;
    };
    // The longer side of the body sets the limit: 4096 - 60 = 4036, so the height becomes 24 +
    // 4036 = 4060. A move of -4096 would make both sides negative, and the control becomes 0 x 0.
    // With a shadow on a full body the enlargement stays 4 but the control does not grow.
    const CFitRow rows[] = {
        {"a small move", 2, false, {60, 24}, 2, 2, {62, 26}},
        {"a move of 30000", 30000, false, {60, 24}, 4036, 4036, {4096, 4060}},
        {"the highest move", std::numeric_limits<int>::max(), false, {60, 24}, 4036, 4036, {4096, 4060}},
        {"the lowest move", std::numeric_limits<int>::min(), false, {60, 24}, -4096, -4096, {0, 0}},
        {"a body that fills the surface", 2, false, {4096, 24}, 0, 0, {4096, 24}},
        // The shadow's room comes off a body that fills the surface.
        {"a shadow on a full body", 0, true, {4096, 4096}, 0, 4, {4096, 4096}},
    };
    for (const CFitRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CButtonInfo info = LookInfo("Grey");
        info.MoveWhenPushed = row.MoveWhenPushed;
        info.Gradients[C::kStateNormal].Shadow = row.NormalShadow;
        CButtonPainter painter;
        ASSERT_TRUE(painter.CompleteDefinition(info));
        // FitToBody must run before the two checks below: it writes the limited move back into the
        // definition, and the enlargement follows from that.
        EXPECT_EQ(painter.FitToBody(row.Body), row.Control);
        EXPECT_EQ(painter.Definition().MoveWhenPushed, row.Move);
        EXPECT_EQ(painter.Enlargement(), row.Enlargement);
    }
}

// However large a size the painter is asked to render, the picture it
// makes stays within the largest surface.
TEST_F(ButtonPainter, RendersAtMostTheLargestSurface)
{
    CButtonPainter painter;
    ASSERT_TRUE(painter.CompleteDefinition(LookInfo("Grey")));
    // At four bytes a pixel, 16000 x 16000 would need about a gigabyte; 4096 x 4096 needs 64 MiB.
    painter.BuildPaths(QSize(16000, 16000));
    // No window surface is given, so the face is rendered without a background to copy.
    const QImage face = painter.Render(QSize(16000, 16000), nullptr, QPoint(), QString(), CButtonPaintState());
    EXPECT_EQ(face.size(), QSize(4096, 4096));
}

// A button that moves by 2 pixels when pushed draws its whole face 2 pixels
// right and down over the undisturbed background of the window.
TEST_F(ButtonPainter, PushedFaceMovesOverTheBackground)
{
    CButtonInfo info = LookInfo("Grey");
    info.MoveWhenPushed = 2;
    CPainted p;
    Prepare(p, info);
    ASSERT_EQ(p.Size, QSize(62, 26));
    // A window surface with a gradient, so that a shifted copy would show.
    QImage surface(100, 60, QImage::Format_ARGB32_Premultiplied);
    // Red follows the column and green the row, with highest values 198 and 236, so no channel
    // wraps and no two pixels are alike.
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            surface.setPixel(x, y, qRgb(x * 2, y * 4, 90));
    // The button's place on the surface. The 62 x 26 area from here ends before column 72 and row
    // 31, well inside the 100 x 60 surface.
    const QPoint origin(10, 5);
    // Render takes the background from the surface at the origin itself, unlike PaintOn, where the
    // test fills it in.
    const QImage pushed = p.Painter.Render(p.Size, &surface, origin, QString(), InState(C::kStatePushed))
                              .convertToFormat(QImage::Format_ARGB32);
    const QImage normal = p.Painter.Render(p.Size, &surface, origin, QString(), InState(C::kStateNormal))
                              .convertToFormat(QImage::Format_ARGB32);
    // The move uncovers columns 0 and 1 over the full height of 26 rows. They must equal the
    // surface exactly, so a background shifted along with the face would fail.
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(pushed.pixel(0, i), surface.pixel(origin.x(), origin.y() + i));
        EXPECT_EQ(pushed.pixel(1, i), surface.pixel(origin.x() + 1, origin.y() + i));
    }
    // Both border samples are the unpushed ones plus 2: (30, 0) becomes (32, 2) and (0, 12)
    // becomes (2, 14).
    EXPECT_TRUE(Near(pushed.pixel(32, 2), 0xFF2058A0u)) << "the top border moved down by 2";
    EXPECT_TRUE(Near(pushed.pixel(2, 14), 0xFF2058A0u)) << "the left border moved right by 2";
    EXPECT_TRUE(Near(normal.pixel(30, 0), 0xFF606060u));
    // The room right of the body shows the window in both states.
    EXPECT_EQ(normal.pixel(61, 3), surface.pixel(origin.x() + 61, origin.y() + 3));
}

TEST_F(ButtonPainter, ShadowFollowsTheStateGradient)
{
    CButtonInfo info = LookInfo("Grey", 40, 40);
    info.Gradients[C::kStateNormal].Shadow = true;
    CPainted p;
    Prepare(p, info);
    ASSERT_EQ(p.Size, QSize(44, 44));
    // Right of the body, halfway down, lies in the shadow.
    const QPoint inShadow(41, 22);
    // A white background lets the shadow show as plain darkening and makes its tint readable from
    // the channels.
    const QImage normal = PaintOn(p.Painter, p.Size, InState(C::kStateNormal), {}, 0xFFFFFFFFu);
    const QImage hot = PaintOn(p.Painter, p.Size, InState(C::kStateHot), {}, 0xFFFFFFFFu);
    EXPECT_LT(qGray(normal.pixel(inShadow)), 235) << "Normal has a shadow";
    // The control keeps the shadow's room in the Hot state, but nothing is painted there, since
    // the shadow flag is read from the gradient of the state being drawn.
    EXPECT_EQ(hot.pixel(inShadow), 0xFFFFFFFFu) << "Hot has none of its own";
    EXPECT_TRUE(Near(hot.pixel(20, 0), 0xFF2058A0u)) << "but its body is still drawn above the room";

    CButtonPaintState asDefault = InState(C::kStateNormal);
    // The state is still Normal; only the default flag differs, so a change at the sample point
    // comes from the shadow's colour.
    asDefault.DefaultButton = true;
    const QImage byDefault = PaintOn(p.Painter, p.Size, asDefault, {}, 0xFFFFFFFFu);
    EXPECT_LT(qRed(byDefault.pixel(inShadow)), qRed(normal.pixel(inShadow))) << "the default button's shadow is darker";
    EXPECT_LT(qRed(byDefault.pixel(inShadow)), qBlue(byDefault.pixel(inShadow))) << "and blue-green";
}

TEST_F(ButtonPainter, ClearLookTakesTheAccentColour)
{
    CButtonInfo info = LookInfo("Clear");
    // Holds on to the colour object that the definition shares with the painter, so a tint written
    // into it instead of into a copy would show up below.
    const CSharedColorPtr sharedBorder = info.Gradients[C::kStateNormal].BorderColor;
    CPainted p;
    Prepare(p, info);
    EXPECT_EQ(p.Size, QSize(60, 24)) << "Clear asks for no extra room";
    constexpr CArgb kAccent{0xFFC03020u};
    // The accent replaces red, green and blue of the tinted colours and keeps their alpha: the
    // border's 0xB0FFFFFF is drawn as 0xB0C03020. It takes effect without building the paths
    // again.
    p.Painter.SetAccentColor(kAccent);
    const QImage image = PaintOn(p.Painter, p.Size, InState(C::kStateNormal));
    EXPECT_TRUE(Near(image.pixel(30, 0), Over(0xB0C03020u), 3)) << "border: accent at alpha 176";
    EXPECT_TRUE(Near(image.pixel(6, 5), Over(0x10C03020u), 3)) << "top: accent at alpha 16";
    EXPECT_TRUE(Near(image.pixel(6, 18), Over(0x37C03020u), 3)) << "bottom: accent at alpha 55";
    EXPECT_EQ(sharedBorder->Argb, CArgb{0xB0FFFFFFu}) << "the definition's colour is not tinted";
    // The disabled look is never tinted: a faint black outline only.
    const QImage disabled = PaintOn(p.Painter, p.Size, InState(C::kStateDisabled));
    EXPECT_TRUE(Near(disabled.pixel(30, 0), Over(0x30000000u), 3));
    // Inside the outline the disabled look fills nothing, so the centre is the untouched
    // background.
    EXPECT_EQ(disabled.pixel(30, 12), kBackground);
}

TEST_F(ButtonPainter, ImageIsCentredAndFadedWhenDisabled)
{
    CButtonInfo info = LookInfo("Grey", 40, 30);
    // 10 x 8 in a body of 40 x 30 leaves (40 - 10) / 2 = 15 columns and (30 - 8) / 2 = 11 rows
    // before it.
    auto picture = std::make_shared<QImage>(10, 8, QImage::Format_ARGB32);
    picture->fill(QColor(255, 0, 0));
    info.Image = picture;
    CPainted p;
    Prepare(p, info);
    const QImage normal = PaintOn(p.Painter, p.Size, InState(C::kStateNormal));
    // Centred: columns 15 to 24, rows 11 to 18.
    EXPECT_EQ(normal.pixel(15, 11), 0xFFFF0000u);
    EXPECT_EQ(normal.pixel(24, 18), 0xFFFF0000u);
    EXPECT_NE(normal.pixel(14, 11), 0xFFFF0000u);
    EXPECT_NE(normal.pixel(25, 18), 0xFFFF0000u);
    // An alpha of 102 is 40 %: red becomes 255 * 0.4 + 222 * 0.6 = 235, green and blue 222 * 0.6 =
    // 133.
    const QImage disabled = PaintOn(p.Painter, p.Size, InState(C::kStateDisabled));
    // 40 % red over the built-in disabled grey (the lower half, 222).
    EXPECT_TRUE(Near(disabled.pixel(20, 17), Over(0x66FF0000u, 0xFFDEDEDEu), 3));
}

// The focus rectangle inverts every other pixel of its outline; it shows
// only while the keyboard cues show focus.
TEST_F(ButtonPainter, FocusRectangleFollowsTheKeyboardCues)
{
    CPainted p;
    Prepare(p, LookInfo("Grey"));
    const QImage plain = PaintOn(p.Painter, p.Size, InState(C::kStateNormal));
    CButtonPaintState focused = InState(C::kStateNormal);
    focused.Focused = true;
    const QImage shown = PaintOn(p.Painter, p.Size, focused);
    // Focused stays true, so this shows that the cue flag alone suppresses the rectangle.
    focused.HideFocus = true;
    const QImage hidden = PaintOn(p.Painter, p.Size, focused);
    EXPECT_EQ(hidden, plain);
    // The rectangle runs from (4, 3) to (55, 20) inclusive.
    const QRgb inverted = qRgb(255 - qRed(plain.pixel(4, 3)), 255 - qGreen(plain.pixel(4, 3)), 255 - qBlue(plain.pixel(4, 3)));
    // In these samples the dots lie where x + y is even: (5, 3) is inverted and (6, 3) is not. The
    // inverse is computed from (4, 3), which has the same plain body colour.
    EXPECT_EQ(shown.pixel(5, 3), inverted);
    EXPECT_EQ(shown.pixel(6, 3), plain.pixel(6, 3)) << "dotted";
    // The corner (55, 20) has an odd sum and carries no dot, so the right and bottom edges are
    // checked at its neighbours, whose sums are both 74.
    EXPECT_NE(shown.pixel(55, 19), plain.pixel(55, 19));
    EXPECT_NE(shown.pixel(54, 20), plain.pixel(54, 20));
    EXPECT_EQ(shown.pixel(56, 20), plain.pixel(56, 20)) << "nothing right of the rectangle";
    EXPECT_EQ(shown.pixel(54, 21), plain.pixel(54, 21)) << "nothing below it";
    EXPECT_EQ(shown.pixel(30, 12), plain.pixel(30, 12)) << "nothing inside";
}

// A custom look draws its base elements and those of the state, moved while
// pushed, and its focus rectangle by the look's insets.
TEST_F(ButtonPainter, CustomLookDrawsItsElements)
{
    // Makes a horizontal line from column 2 to column 30: top and bottom are the same row.
    const auto line = [](const char* id, int y, quint32 color) {
        auto element = std::make_shared<CInterfaceLineElmt>();
        // A cast to a reference throws std::bad_cast for a wrong type, so the lines below never
        // write to some other info.
        auto& info = dynamic_cast<CInterfaceLineElmt::CLineInfo&>(element->GetInfo());
        info.Id = QLatin1String(id);
        info.Placement.Left = 2;
        info.Placement.Top = y;
        info.Placement.Right = 30;
        info.Placement.Bottom = y;
        info.Placement.PositionInPixels = true;
        info.Placement.SizeInPixels = true;
        info.RelativeToGroup = true;
        // Without smoothing the line's pixels have exactly its colour and can be compared with
        // EXPECT_EQ.
        info.AntiAlias = false;
        info.Color = CArgb{color};
        return element;
    };
    CButtonInfo info = LookInfo("Grey", 40, 20);
    info.CustomLook = true;
    info.MoveWhenPushed = 2;
    info.FocusRect = {3, 2, 5, 4};
    info.BaseElements.push_back(line("Base", 4, 0xFFFF0000u));
    // The hot line takes the window's base colour, as a file's "BaseColor" gives it.
    auto hotLine = line("Hot", 10, 0);
    auto& hotInfo = dynamic_cast<CInterfaceLineElmt::CLineInfo&>(hotLine->GetInfo());
    CPendingBaseColor fromBase;
    // The target is stored as an offset within the info, not as an address, so it can be applied
    // to a clone's own Color field.
    fromBase.ArgbTarget = hotInfo.OffsetOf(&hotInfo.Color);
    hotInfo.PendingColors.push_back(fromBase);
    info.StateElements[C::kStateHot].push_back(hotLine);
    info.StateElements[C::kStatePushed].push_back(line("Pushed", 10, 0xFFFFFF00u));
    // Kept to compare with the painter's element after preparation, which must be a different
    // object.
    const CInterfaceElementPtr definitionElement = info.BaseElements.front();

    CPainted p;
    Prepare(p, info);
    ASSERT_EQ(p.Size, QSize(42, 22));
    ElementTest::CFakeHost host;
    // An origin outside the 42 x 22 picture: a line placed by it instead of by the button would
    // not appear at all.
    host.Origin = QPoint(50, 50);
    QString text;
    // Must come before painting: it clones the elements for this button and settles colours still
    // waiting for the window's base colour.
    ASSERT_TRUE(p.Painter.PrepareElements(host, text));
    EXPECT_NE(p.Painter.Definition().BaseElements.front(), definitionElement) << "the button draws its own clone";

    const QImage normal = PaintOn(p.Painter, p.Size, InState(C::kStateNormal));
    EXPECT_EQ(normal.pixel(10, 4), 0xFFFF0000u) << "relative to the button, not the window's content";
    // Row 10 holds a line only in the Hot and Pushed states.
    EXPECT_EQ(normal.pixel(10, 10), kBackground);
    const QImage hot = PaintOn(p.Painter, p.Size, InState(C::kStateHot));
    EXPECT_EQ(hot.pixel(10, 4), 0xFFFF0000u);
    EXPECT_TRUE(Near(hot.pixel(10, 10), host.Base.Value, 1)) << "the clone carries the colour resolved for the window";
    const QImage pushed = PaintOn(p.Painter, p.Size, InState(C::kStatePushed));
    // The move applies to base and state elements alike: the base line goes from row 4 to 6, the
    // pushed line from row 10 to 12.
    EXPECT_EQ(pushed.pixel(10, 4), kBackground);
    EXPECT_EQ(pushed.pixel(10, 6), 0xFFFF0000u);
    EXPECT_EQ(pushed.pixel(10, 12), 0xFFFFFF00u);
    EXPECT_EQ(PaintOn(p.Painter, p.Size, InState(C::kStateNormal)), normal) << "the pushed offset is undone";

    // Disabled has no elements of its own here, so apart from the base line in row 4 only the
    // focus rectangle is drawn. The insets count from the whole control, including the 2 pixels of
    // room.
    CButtonPaintState focused = InState(C::kStateDisabled);
    focused.Focused = true;
    const QImage withFocus = PaintOn(p.Painter, p.Size, focused);
    // Insets 3, 2, 5, 4 of 42 x 22: the rectangle's corners are (3, 2) and (36, 17).
    EXPECT_NE(withFocus.pixel(4, 2), kBackground);
    EXPECT_EQ(withFocus.pixel(4, 1), kBackground);
    EXPECT_NE(withFocus.pixel(36, 16), kBackground);
    EXPECT_EQ(withFocus.pixel(37, 16), kBackground);
}

} // namespace
