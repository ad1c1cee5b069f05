/*
 * Pins down the rules that place and colour a window's frame: its pictures, fill, title, logo,
 * mark, border colour and outline. The tests hand plain numbers and small input structs to free
 * functions and compare the returned values, so no window is created. Cases that differ in a few
 * arguments sit in tables whose row name is traced on failure. The layout tests instead keep one
 * input struct and change it step by step, so a later expectation depends on the fields set before
 * it.
 */
#include "definitions/Colors.h"
#include "definitions/InterfaceWindowInfo.h"
#include "window/FrameLayout.h"
#include "window/HostBaseColor.h"

#include <gtest/gtest.h>

namespace {

// The dialog-unit scale of the 8-point dialog font at 96 dpi.
constexpr float kSx = 1.5f;
// Both scales are exact binary fractions, so products such as 8.5 x 1.625 = 13.8125 bring no
// rounding error into the comparisons below.
constexpr float kSy = 1.625f;

TEST(FramePictures, FooterOrBottomBarAndTheHeaderWithItsTint)
{
    struct LowerRow
    {
        const char* name;
        int border;
        int style;
        bool hasControls;
        // An empty name means that no picture is drawn there.
        const char* picture;
        bool isBottomBar;
    };
    // The presence of controls counts before the style: Plain gives a bottom bar with controls but
    // a footer without them. The default style keeps the footer even with controls, and the border
    // then decides between the two footer pictures.
    const LowerRow lowerRows[] = {
        {"NoControlsDialogTemplate", kBorderDialogTemplate, kBottomBarPlain, false, "windowbg_footer", false},
        {"NoControlsOtherBorder", kBorderDialog, kBottomBarPlain, false, "windowbg_footer2", false},
        {"DefaultStyle", kBorderDialogTemplate, kBottomBarDefault, true, "windowbg_footer", false},
        {"Plain", kBorderDialogTemplate, kBottomBarPlain, true, "bottombar_dark", true},
        {"Light", kBorderDialogTemplate, kBottomBarLight, true, "bottombar_light", true},
        {"NoneStyleWithControls", kBorderDialogTemplate, kBottomBarNone, true, "", false},
    };
    for (const LowerRow& row : lowerRows) {
        SCOPED_TRACE(row.name);
        const CLowerPictureChoice choice = ChooseLowerPicture(row.border, row.style, row.hasControls);
        EXPECT_EQ(choice.Name, QString::fromLatin1(row.picture));
        EXPECT_EQ(choice.IsBottomBar, row.isBottomBar);
    }

    const CArgb tint = SetSaturationArgb(kDefaultBaseColor, 0.9, true);
    EXPECT_EQ(BottomBarTintColor(kDefaultBaseColor), tint);
    struct HeaderRow
    {
        const char* name;
        int border;
        int prefix;
        int brightness;
        const char* picture;
        // Unsigned, so that shifting 0xFF up by 24 bits fills the top byte without overflowing a
        // signed int.
        quint32 alpha;
    };
    // The first row has a neutral prefix as well, yet gets the light border's picture and not the
    // big one, so the border is decided before the prefix. Its alpha is likewise 0x80 and not the
    // 0xE0 of the other light row.
    const HeaderRow headerRows[] = {
        {"DialogLightBorder", kBorderDialogLight, kPrefixNeutral, kBrightnessLight, "windowbg_header2", 0x80},
        {"NeutralPrefix", kBorderDialogTemplate, kPrefixNeutral, kBrightnessDefault, "windowbg_header_big", 0xFF},
        {"LightBackground", kBorderDialog, kPrefixFull, kBrightnessLight, "windowbg_header", 0xE0},
        {"Plain", kBorderSimple, kPrefixNone, kBrightnessDefault, "windowbg_header", 0xFF},
    };
    for (const HeaderRow& row : headerRows) {
        SCOPED_TRACE(row.name);
        const CHeaderPictureChoice choice = ChooseHeaderPicture(row.border, row.prefix, row.brightness,
                                                                kDefaultBaseColor);
        EXPECT_EQ(choice.Name, QString::fromLatin1(row.picture));
        // The header takes red, green and blue from the bottom bar's tint and replaces only the
        // alpha byte; for the first row that byte becomes 0x80.
        EXPECT_EQ(choice.TintColor, CArgb{(tint.Value & 0x00FFFFFFu) | (row.alpha << 24)});
        EXPECT_DOUBLE_EQ(choice.TintStrength, 0.35);
    }
}

TEST(FrameBackground, FillAndOverlay)
{
    const CArgb base{0xFF336699u};
    const CArgb background{0xFFFF0000u};
    EXPECT_EQ(ComputeFillColor(kTemplateDialog, base, background), base) << "the dialog template ignores it";
    EXPECT_EQ(ComputeFillColor(kTemplateWindow, base, background), background);
    EXPECT_EQ(ComputeWhiteOverlayAlpha(kBrightnessDefault), 186);
    EXPECT_EQ(ComputeWhiteOverlayAlpha(kBrightnessLight), 215);
}

TEST(FrameBackground, HeaderAndBottomBarHeightsFollowTheScale)
{
    // 55 x 1.625 = 89.375 and 34.5 x 1.625 = 56.0625; at scale 2: 110 and 69.
    EXPECT_EQ(ComputeHeaderHeight(kPrefixNeutral, kSy), 89);
    // Only the neutral prefix gets the tall header of 55 units here; a full prefix and no prefix
    // both use 34.5.
    EXPECT_EQ(ComputeHeaderHeight(kPrefixFull, kSy), 56);
    EXPECT_EQ(ComputeHeaderHeight(kPrefixNeutral, 2.0f), 110);
    EXPECT_EQ(ComputeHeaderHeight(kPrefixNone, 2.0f), 69);
    // A bottom-bar picture is made for the 96-dpi scale 1.625.
    EXPECT_EQ(ComputeBottomBarHeight(40, kSy), 40);
    EXPECT_EQ(ComputeBottomBarHeight(40, 2.0f), 49); // 49.23, truncated
    EXPECT_EQ(ComputeBackgroundInset(kBorderSimple), 1);
    EXPECT_EQ(ComputeBackgroundInset(kBorderDialogLight), 1);
    EXPECT_EQ(ComputeBackgroundInset(kBorderDialogTemplate), 3);
    // A window without border still has an inset of 3, like the dialog template, and not 0.
    EXPECT_EQ(ComputeBackgroundInset(kBorderNone), 3);
}

// For the dialog-template border the footer shrinks in low windows, measured in picture heights.
// Below 2 x 40 = 80 it gets two thirds (26.67, cut to 26), below 120 three quarters (30), and from
// 120 on the full 40. The rows at 79, 80, 119 and 120 hold both limits in place.
TEST(FrameBackground, FooterHeights)
{
    struct Row
    {
        const char* name;
        int border;
        // Vertical resizing, alone or with horizontal, switches the shrinking off; horizontal
        // resizing alone does not.
        int resizing;
        int clientHeight;
        // An empty value means no footer at all, which is different from a footer of height 0.
        std::optional<int> expected;
    };
    // A footer picture 40 pixels high.
    const Row rows[] = {
        {"LowWindowTwoThirds", kBorderDialogTemplate, kResizeNone, 70, 26},
        {"JustBelowTwoPictures", kBorderDialogTemplate, kResizeNone, 79, 26},
        {"TwoPicturesThreeQuarters", kBorderDialogTemplate, kResizeNone, 80, 30},
        {"MediumWindowThreeQuarters", kBorderDialogTemplate, kResizeNone, 100, 30},
        {"JustBelowThreePictures", kBorderDialogTemplate, kResizeNone, 119, 30},
        {"TallWindowFull", kBorderDialogTemplate, kResizeNone, 120, 40},
        {"HorizontalResizingStillShrinks", kBorderDialogTemplate, kResizeHorizontal, 70, 26},
        {"VerticalResizingFull", kBorderDialogTemplate, kResizeVertical, 70, 40},
        {"BothSidesResizingFull", kBorderDialogTemplate, kResizeBoth, 70, 40},
        {"DialogBorderFull", kBorderDialog, kResizeNone, 70, 40},
        {"DialogLightBorderFull", kBorderDialogLight, kResizeNone, 70, 40},
        {"SimpleBorderNone", kBorderSimple, kResizeNone, 200, std::nullopt},
        {"NoBorderNone", kBorderNone, kResizeNone, 200, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ComputeFooterHeight(row.border, row.resizing, row.clientHeight, 40), row.expected);
    }
}

TEST(FrameBackground, PictureRectangles)
{
    CBackgroundLayoutInput in;
    in.Client = QSize(400, 300);
    in.ScaleY = kSy;
    in.BorderType = kBorderDialogTemplate;
    in.TitlePrefix = kPrefixFull;
    in.Header = QSize(10, 60);
    in.Footer = QSize(10, 40);
    CBackgroundLayout layout = ComputeBackgroundLayout(in);
    // The sides keep the inset of 3, so the width is 400 - 2 x 3 = 394, but the top is 1. The
    // height is the scaled 56, not the picture's 60.
    EXPECT_EQ(layout.Header, QRect(3, 1, 394, 56));
    // The client height of 300 is above three picture heights, so the footer is not shrunk: its
    // top is 300 - 3 - 40 = 257.
    EXPECT_EQ(layout.Footer, QRect(3, 257, 394, 40));
    EXPECT_EQ(layout.BottomBar, std::nullopt);

    // A bottom bar takes the footer's place; thin borders come closer.
    in.BorderType = kBorderSimple;
    // The footer size from above stays set, so this shows that the bar wins when both pictures are
    // there.
    in.BottomBar = QSize(10, 40);
    layout = ComputeBackgroundLayout(in);
    EXPECT_EQ(layout.Header, QRect(1, 1, 398, 56));
    EXPECT_EQ(layout.BottomBar, QRect(1, 259, 398, 40));
    EXPECT_EQ(layout.Footer, std::nullopt);

    // Without the default background only "DialogLight" keeps its pictures.
    in.BottomBar.reset();
    in.DefaultBackground = false;
    in.BorderType = kBorderDialogTemplate;
    layout = ComputeBackgroundLayout(in);
    // The picture sizes are still in the input, so the empty result comes from the background
    // setting and not from missing pictures.
    EXPECT_FALSE(layout.Header || layout.Footer || layout.BottomBar);
    in.BorderType = kBorderDialogLight;
    layout = ComputeBackgroundLayout(in);
    EXPECT_EQ(layout.Header, QRect(1, 1, 398, 56));
    EXPECT_EQ(layout.Footer, QRect(1, 259, 398, 40));

    // No title prefix counts like no default background.
    in.DefaultBackground = true;
    in.TitlePrefix = kPrefixNone;
    in.BorderType = kBorderNone;
    layout = ComputeBackgroundLayout(in);
    EXPECT_FALSE(layout.Header || layout.Footer || layout.BottomBar);
}

TEST(FrameTitle, StringAndMark)
{
    struct Row
    {
        const char* name;
        int prefix;
        const char* text;
        const char* expected;
        // True just where the product name stands in for a missing text; a text of its own leaves
        // the mark visible, even with the full prefix.
        bool hidesMark;
    };
    const Row rows[] = {
        {"FullWithoutText", kPrefixFull, "", "Quillmate", true},
        {"SoftwareWithoutText", kPrefixSoftware, "", "Quillmate", true},
        {"FullWithText", kPrefixFull, "Options", "Options", false},
        {"ImageWithoutText", kPrefixImage, "", "", false},
        {"NeutralWithoutText", kPrefixNeutral, "", "", false},
        {"NoPrefixWithText", kPrefixNone, "Options", "Options", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CTitleString title = ComputeTitleString(row.prefix, QString::fromLatin1(row.text));
        EXPECT_EQ(title.Text, QString::fromLatin1(row.expected));
        EXPECT_EQ(title.HidesMark, row.hidesMark);
    }
}

// Fading changes the alpha alone, from 0xEF to 0x7F, which is not simply half (0x77). The second
// argument asks for fading and the third says that the window is active.
TEST(FrameTitle, ColourFadesOnlyWhenInactiveAndAsked)
{
    const CArgb color{0xEF1E1E1Eu};
    EXPECT_EQ(ComputeTitleColor(color, true, false), CArgb{0x7F1E1E1Eu});
    EXPECT_EQ(ComputeTitleColor(color, true, true), color);
    EXPECT_EQ(ComputeTitleColor(color, false, false), color);
}

TEST(FrameTitle, RectangleButtonsAndLogo)
{
    CTitleLayoutInput in;
    in.ClientWidth = 400;
    in.ScaleX = kSx;
    in.ScaleY = kSy;
    in.BorderType = kBorderDialogTemplate;

    // x = 6 x 1.5 = 9, y = 8.5 x 1.625 = 13.8125, width = 400 - 9 - 9.
    CTitleLayout layout = ComputeTitleLayout(in);
    EXPECT_EQ(layout.Rect, QRectF(9.0, 13.8125, 382.0, 18.0));
    // The text rectangle cuts the fractions off instead of rounding: 13.8125 becomes 13.
    EXPECT_EQ(layout.TextRect, QRect(9, 13, 382, 18));
    EXPECT_FALSE(layout.DrawLogo);

    // The leftmost system button ends the title 2 pixels before it; the
    // logo shifts it right by 4 x 1.5 = 6 plus its width.
    in.LeftmostButtonLeft = 340;
    in.LogoWidth = 20;
    in.TitleTopMargin = 5;
    layout = ComputeTitleLayout(in);
    EXPECT_TRUE(layout.DrawLogo);
    // x = 9 + 6 + 20 = 35, y = 13.8125 + 5 = 18.8125, and the width runs to the button: 340 - 2 -
    // 35 = 303.
    EXPECT_EQ(layout.Rect, QRectF(35.0, 18.8125, 303.0, 18.0));
    EXPECT_EQ(layout.TextRect, QRect(35, 18, 303, 18));
    // RoundToInt(9.75) and RoundFloatToInt(8.125) + 5.
    EXPECT_EQ(layout.LogoPosition, QPoint(10, 13));

    // Other borders: x = 5 x 1.5 = 7.5, y = 6.5 x 1.625 = 10.5625, and the
    // logo at (RoundFloatToInt(9), RoundToInt(6.9875)).
    in.BorderType = kBorderSimple;
    in.LeftmostButtonLeft.reset();
    in.TitleTopMargin = 0;
    in.LogoWidth.reset();
    layout = ComputeTitleLayout(in);
    // The right margin is 7 where the left one is 7.5: 400 - 7.5 - 7 = 385.5.
    EXPECT_EQ(layout.Rect, QRectF(7.5, 10.5625, 385.5, 18.0));
    EXPECT_EQ(layout.TextRect, QRect(7, 10, 385, 18));
    in.LogoWidth = 381; // below 400 - 18: drawn
    layout = ComputeTitleLayout(in);
    EXPECT_TRUE(layout.DrawLogo);
    EXPECT_EQ(layout.LogoPosition, QPoint(9, 7));
    in.LogoWidth = 382; // too wide: neither drawn nor making room
    layout = ComputeTitleLayout(in);
    EXPECT_FALSE(layout.DrawLogo);
    EXPECT_EQ(layout.Rect.x(), 7.5);
}

TEST(FrameTitle, MarkPosition)
{
    CTitleMarkInput in;
    in.ClientWidth = 400;
    in.ScaleX = kSx;
    in.ScaleY = kSy;
    in.TitlePrefix = kPrefixNeutral;
    in.TitleTopMargin = 2;
    in.LogoWidth = 20;
    in.MarkWidth = 30;
    // Beside the logo: 20 + RoundToInt(15.75), RoundFloatToInt(14.625) + 2.
    EXPECT_EQ(ComputeTitleMarkPosition(in), QPoint(36, 17));

    in.TitlePrefix = kPrefixFull;
    EXPECT_EQ(ComputeTitleMarkPosition(in), std::nullopt) << "no system button to sit under";
    in.AnySystemButtonAllowed = true;
    // Under the system buttons the mark is placed from the right edge, x = 359, and no longer
    // beside the logo, whose width is still set.
    EXPECT_EQ(ComputeTitleMarkPosition(in), QPoint(400 - 30 - 11, 25));
    in.HidesMark = true;
    EXPECT_EQ(ComputeTitleMarkPosition(in), std::nullopt) << "the product name replaced it";
    // Cleared again so that the last check can fail to place the mark only because its width is
    // missing.
    in.HidesMark = false;
    in.MarkWidth.reset();
    EXPECT_EQ(ComputeTitleMarkPosition(in), std::nullopt) << "not loaded";
}

TEST(FrameBorder, ColourCases)
{
    // An almost white grey gets darker.
    const CArgb grey{0xFFF0F0F0u};
    // The grey gets the same darker colour for both brightness settings, so the light background's
    // extra step does not apply to it.
    EXPECT_EQ(ComputeBorderColor(grey, kBrightnessDefault), SetLightnessArgb(grey, 0.8, true));
    EXPECT_EQ(ComputeBorderColor(grey, kBrightnessLight), SetLightnessArgb(grey, 0.8, true));

    // The default base colour (lightness 0.68): less saturated, and a little
    // lighter on a light background.
    const CArgb base = kDefaultBaseColor;
    const CArgb desaturated = SetSaturationArgb(base, 0.9, true);
    const CArgb lighter = SetLightnessArgb(desaturated, 1.05, true);
    // If both colours were equal, the two checks below would also pass for a function that ignores
    // the brightness.
    ASSERT_NE(desaturated, lighter);
    EXPECT_EQ(ComputeBorderColor(base, kBrightnessDefault), desaturated);
    EXPECT_EQ(ComputeBorderColor(base, kBrightnessLight), lighter);

    // A light colour (lightness 0.85) is not made lighter still.
    const CArgb pale{0xFFC0E0F0u};
    EXPECT_EQ(ComputeBorderColor(pale, kBrightnessLight), SetSaturationArgb(pale, 0.9, true));
}

TEST(FrameRegion, ShapeByCornersAndState)
{
    const CRect client{0, 0, 300, 200};
    CWindowRegion region = ComputeWindowRegion(client, kCornersRound, 7, false);
    EXPECT_EQ(region.Shape, ERegionShape::Rounded);
    // The rounded shape reaches one pixel past the client area on the right and at the bottom, and
    // its ellipse is the given 7 plus 2. The extra parentheses keep the macro from splitting its
    // arguments at the commas inside the braces.
    EXPECT_EQ(region.Rect, (CRect{0, 0, 301, 201}));
    EXPECT_EQ(region.EllipseSize, 9);

    region = ComputeWindowRegion(client, kCornersRectangular, 7, false);
    EXPECT_EQ(region.Shape, ERegionShape::Rectangle);
    EXPECT_EQ(region.Rect, client);

    // With the last argument set, even round corners give no region.
    EXPECT_EQ(ComputeWindowRegion(client, kCornersRound, 7, true).Shape, ERegionShape::None);
}

} // namespace
