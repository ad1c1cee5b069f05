// The menu button's arithmetic without a widget: where the menu opens for
// each placement, the face's colours in each state, and where the caption,
// the picture and the arrow glyph go.

#include "controls/ButtonInfo.h"
#include "controls/MenuButtonInfo.h"
#include "controls/MenuButtonLayout.h"

#include <gtest/gtest.h>

namespace {

using C = CMenuButtonDefinition;

// A button at (100, 50), 60 x 20 pixels: its right and bottom edges are 160 and 70.
const QRect kButton(100, 50, 60, 20);
const QSize kMenu(80, 40);

struct CPlacementRow
{
    const char* Name;
    int HPos;
    int VPos;
    // The menu's rectangle for kMenu; edges exclusive on the right and bottom.
    QRect Menu;
};

TEST(MenuButtonLayout, MenuOpensBesideAboveOrBelowTheButton)
{
    const CPlacementRow rows[] = {
        // Below: beside the button from its top down, or under it 2 pixels away.
        {"Bottom Left", C::kMenuLeft, C::kMenuBottom, QRect(98 - 80, 50, 80, 40)},
        {"Bottom Right", C::kMenuRight, C::kMenuBottom, QRect(162, 50, 80, 40)},
        {"Bottom CenterLeft", C::kMenuCenterLeft, C::kMenuBottom, QRect(100, 72, 80, 40)},
        {"Bottom CenterRight", C::kMenuCenterRight, C::kMenuBottom, QRect(160 - 80, 72, 80, 40)},
        // Above: beside the button from its bottom up, or over it 2 pixels away.
        {"Top Left", C::kMenuLeft, C::kMenuTop, QRect(98 - 80, 70 - 40, 80, 40)},
        {"Top Right", C::kMenuRight, C::kMenuTop, QRect(162, 70 - 40, 80, 40)},
        // The default: the menu's bottom-left corner 2 pixels above the button's top-left corner.
        {"Top CenterLeft", C::kMenuCenterLeft, C::kMenuTop, QRect(100, 48 - 40, 80, 40)},
        {"Top CenterRight", C::kMenuCenterRight, C::kMenuTop, QRect(160 - 80, 48 - 40, 80, 40)},
    };
    for (const CPlacementRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const CMenuPlacement placement = ComputeMenuPlacement(kButton, row.HPos, row.VPos);
        EXPECT_EQ(PlaceMenu(placement, kMenu, 0), row.Menu);
    }
    const C::CMenuButtonInfo defaults;
    EXPECT_EQ(defaults.HPos, C::kMenuCenterLeft);
    EXPECT_EQ(defaults.VPos, C::kMenuTop);
}

TEST(MenuButtonLayout, AnchorLeftOfTheWorkAreaIsRaisedToItsEdge)
{
    // A right-aligned menu whose anchor lies left of the work area is aligned on the work area's edge.
    const CMenuPlacement placement = ComputeMenuPlacement(kButton, C::kMenuLeft, C::kMenuBottom);
    EXPECT_EQ(PlaceMenu(placement, kMenu, 120), QRect(120 - 80, 50, 80, 40));
    const CMenuPlacement right = ComputeMenuPlacement(kButton, C::kMenuCenterLeft, C::kMenuBottom);
    EXPECT_EQ(PlaceMenu(right, kMenu, 130), QRect(130, 72, 80, 40));
}

TEST(MenuButtonLayout, FaceColoursByStateAndCheck)
{
    constexpr CArgb accent{0xFF204080u};
    constexpr CArgb clear{0x00000000u};
    struct CRow
    {
        const char* Name;
        int State;
        int Check;
        bool AlwaysBorder;
        CMenuButtonColors Expected;
    };
    const CRow rows[] = {
        {"at rest", CButtonDefinition::kStateNormal, 0, false, {clear, clear, clear}},
        {"at rest, border always", CButtonDefinition::kStateNormal, 0, true, {clear, clear, accent}},
        {"menu open", CButtonDefinition::kStateNormal, 1, false, {accent.WithAlpha(32), accent.WithAlpha(103), accent}},
        {"hot", CButtonDefinition::kStateHot, 0, false, {accent.WithAlpha(21), accent.WithAlpha(103), accent}},
        {"hot, menu open", CButtonDefinition::kStateHot, 1, false, {accent.WithAlpha(32), accent.WithAlpha(103), accent}},
        {"pushed", CButtonDefinition::kStatePushed, 0, false, {accent.WithAlpha(103), accent.WithAlpha(103), accent}},
        {"disabled", CButtonDefinition::kStateDisabled, 1, false, {clear, clear, clear}},
        {"disabled, border always", CButtonDefinition::kStateDisabled, 0, true, {clear, clear, accent}},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const CMenuButtonColors colors = ComputeMenuButtonColors(row.State, row.Check, accent, row.AlwaysBorder);
        EXPECT_EQ(colors.Top, row.Expected.Top);
        EXPECT_EQ(colors.Bottom, row.Expected.Bottom);
        EXPECT_EQ(colors.Border, row.Expected.Border);
    }
}

TEST(MenuButtonLayout, CaptionPictureAndArrow)
{
    const auto caption = [](const QSizeF&) { return QSizeF(30.2, 13.0); };
    struct CRow
    {
        const char* Name;
        int VPos;
        bool Adjust;
        std::optional<QSize> Image;
        bool Text;
        std::optional<QRect> ExpectedText;
        std::optional<QRect> ExpectedImage;
        QPoint Glyph;
        char GlyphChar;
    };
    const CRow rows[] = {
        // 100 x 24 client: the arrow at 100 - 16; the glyph 5 left of it and
        // 7 (down) or 5 (up) above the middle.
        {"menu below", C::kMenuBottom, false, std::nullopt, true, QRect(5, 6, 31, 13), std::nullopt, QPoint(79, 5), 'u'},
        {"menu above", C::kMenuTop, false, std::nullopt, true, QRect(5, 6, 31, 13), std::nullopt, QPoint(79, 7), 't'},
        {"arrow after the caption", C::kMenuTop, true, std::nullopt, true, QRect(5, 6, 31, 13), std::nullopt,
         QPoint(5 + 31 + 8 - 5, 7), 't'},
        // The picture 10 pixels in, the caption after it and the margin;
        // (24 - 15) / 2 = 4.5 goes down to 4.
        {"picture and caption", C::kMenuTop, false, QSize(16, 15), true, QRect(28, 6, 31, 13), QRect(10, 4, 16, 15),
         QPoint(79, 7), 't'},
        {"picture alone", C::kMenuBottom, true, QSize(16, 15), false, std::nullopt, QRect(34, 4, 16, 15),
         QPoint(79, 5), 'u'},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CMenuButtonLayoutInput input;
        input.Client = QSize(100, 24);
        input.VPos = row.VPos;
        input.AdjustArrowPos = row.Adjust;
        input.Image = row.Image;
        if (row.Text)
            input.MeasureCaption = caption;
        const CMenuButtonLayout layout = ComputeMenuButtonLayout(input);
        EXPECT_EQ(layout.TextArea, QRect(0, 0, 84, 24));
        EXPECT_EQ(layout.Text, row.ExpectedText);
        EXPECT_EQ(layout.Image, row.ExpectedImage);
        EXPECT_EQ(layout.Glyph, row.Glyph);
        EXPECT_EQ(layout.GlyphChar, row.GlyphChar);
        EXPECT_EQ(layout.Focus, QRect(3, 2, 94, 20));
    }
}

TEST(MenuButtonLayout, CaptionBoxLeavesRoomForThePicture)
{
    QSizeF asked;
    CMenuButtonLayoutInput input;
    input.Client = QSize(100, 24);
    input.Image = QSize(16, 15);
    input.MeasureCaption = [&asked](const QSizeF& box) {
        asked = box;
        return QSizeF();
    };
    const CMenuButtonLayout layout = ComputeMenuButtonLayout(input);
    EXPECT_EQ(asked, QSizeF(84 - 6 - 16 - 2, 24 - 4));
    EXPECT_FALSE(layout.Text) << "a caption measured as nothing is not drawn";
    EXPECT_EQ(layout.Image, QRect(34, 4, 16, 15)) << "and the picture is centred";
}

} // namespace
