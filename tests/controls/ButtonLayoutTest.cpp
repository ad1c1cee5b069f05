// The placement arithmetic of the button's gradient look, without a font or
// a picture: the caption "measures" to the size a row gives, so every
// rectangle can be worked out by hand.

#include "controls/ButtonLayout.h"
#include "controls/InterfaceButtonCtrl.h"
#include "elements/InterfaceTextElmt.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

// Readable failure messages for the Qt geometry in the rows. They are
// static because another test file may print the same types its own way.
static void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}

static void PrintTo(const QRectF& r, std::ostream* os)
{
    *os << "QRectF(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}

static void PrintTo(const QSize& s, std::ostream* os)
{
    *os << "QSize(" << s.width() << ", " << s.height() << ")";
}

static void PrintTo(const QSizeF& s, std::ostream* os)
{
    *os << "QSizeF(" << s.width() << ", " << s.height() << ")";
}

namespace {

using C = CInterfaceButtonCtrl;
using T = CInterfaceTextElmt;

// ---- Room for the shadow and the shadow itself -------------------------------

struct RoomRow
{
    const char* name;
    QSize client = {64, 32};
    int margin = 4;
    int move = 0;
    bool extraMargin = false;
    bool shadow = false;
    bool pushed = false;
    // Expected.
    int shift = 0;
    bool drawShadow = false;
    std::optional<CShadowFocusScales> focus;
};

void PrintTo(const RoomRow& row, std::ostream* os)
{
    *os << row.name;
}

class ButtonRoom : public ::testing::TestWithParam<RoomRow>
{
};

TEST_P(ButtonRoom, KeepsTheRoomAndDecidesTheShadow)
{
    const RoomRow& row = GetParam();
    CButtonLayoutInput in;
    in.Client = row.client;
    in.ShadowMargin = row.margin;
    in.MoveWhenPushed = row.move;
    in.ExtraMargin = row.extraMargin;
    in.Shadow = row.shadow;
    in.Pushed = row.pushed;
    const CButtonLayout layout = ComputeButtonLayout(in);
    EXPECT_EQ(layout.Shift, row.shift);
    EXPECT_EQ(layout.Area, row.client - QSize(row.shift, row.shift));
    EXPECT_EQ(layout.DrawShadow, row.drawShadow);
    ASSERT_EQ(layout.ShadowFocus.has_value(), row.focus.has_value());
    if (row.focus) {
        EXPECT_FLOAT_EQ(layout.ShadowFocus->X, row.focus->X);
        EXPECT_FLOAT_EQ(layout.ShadowFocus->Y, row.focus->Y);
    }
}

// A 64 x 32 client with the usual 4-pixel margin unless a row says
// otherwise; the focus scales are (64 - 16) / 64 and (32 - 16) / 32.
const RoomRow kRoomRows[] = {
    {.name = "NothingNeedsRoom"},
    {.name = "ShadowKeepsTheMarginAndFocusesTheBrush", .shadow = true, .shift = 4, .drawShadow = true,
     .focus = CShadowFocusScales{0.75f, 0.5f}},
    // Without a shadow the painter's margin is the move itself.
    {.name = "MovingButtonKeepsItsMove", .margin = 2, .move = 2, .shift = 2},
    {.name = "ExtraMarginKeepsTheMargin", .extraMargin = true, .shift = 4},
    {.name = "PushedMovingButtonHidesTheShadow", .move = 2, .shadow = true, .pushed = true, .shift = 4},
    {.name = "UnpushedMovingButtonShowsTheShadow", .move = 2, .shadow = true, .shift = 4, .drawShadow = true,
     .focus = CShadowFocusScales{0.75f, 0.5f}},
    {.name = "PushedStillButtonKeepsTheShadow", .shadow = true, .pushed = true, .shift = 4, .drawShadow = true,
     .focus = CShadowFocusScales{0.75f, 0.5f}},
    // Below four margins on either side the brush keeps its own focus.
    {.name = "NarrowClientLeavesTheBrushUnfocused", .client = {15, 32}, .shadow = true, .shift = 4,
     .drawShadow = true},
    {.name = "LowClientLeavesTheBrushUnfocused", .client = {64, 15}, .shadow = true, .shift = 4,
     .drawShadow = true},
    {.name = "FourMarginsExactlyFocusOnAPoint", .client = {16, 16}, .shadow = true, .shift = 4,
     .drawShadow = true, .focus = CShadowFocusScales{0.0f, 0.0f}},
    // Extreme numbers from a file are limited to the largest surface (4096
    // pixels) either way, so the room, the area and the focus test do not
    // overflow.
    {.name = "HighestMoveIsLimited", .margin = std::numeric_limits<int>::max(),
     .move = std::numeric_limits<int>::max(), .shift = 4096},
    {.name = "LowestMoveIsLimited", .margin = std::numeric_limits<int>::min(),
     .move = std::numeric_limits<int>::min(), .shift = -4096},
    {.name = "HighestMarginLeavesTheShadowUnfocused", .margin = std::numeric_limits<int>::max(), .shadow = true,
     .shift = 4096, .drawShadow = true},
};

INSTANTIATE_TEST_SUITE_P(Rows, ButtonRoom, ::testing::ValuesIn(kRoomRows),
                         [](const ::testing::TestParamInfo<RoomRow>& info) { return std::string(info.param.name); });

// ---- Caption, picture and focus rectangle --------------------------------------

struct PlaceRow
{
    const char* name;
    QSize client = {60, 24};
    // Keeps the 4-pixel margin right and below.
    bool extraMargin = false;
    int align = T::kAlignCenter;
    std::optional<QSize> image;
    int imageAlign = C::kImageLeft;
    int imageMargin = 2;
    // The caption's measured size; nothing for a button without a caption.
    std::optional<QSizeF> caption;
    // Expected.
    QSizeF box;
    bool measured = false;
    std::optional<QRectF> text;
    std::optional<QRect> imageRect;
    QRect focus = QRect(4, 3, 52, 18);
};

void PrintTo(const PlaceRow& row, std::ostream* os)
{
    *os << row.name;
}

class ButtonPlacement : public ::testing::TestWithParam<PlaceRow>
{
};

TEST_P(ButtonPlacement, PlacesCaptionPictureAndFocus)
{
    const PlaceRow& row = GetParam();
    CButtonLayoutInput in;
    in.Client = row.client;
    in.ExtraMargin = row.extraMargin;
    in.Align = row.align;
    in.Image = row.image;
    in.ImageAlign = row.imageAlign;
    in.ImageMargin = row.imageMargin;
    std::optional<QSizeF> measuredIn;
    if (row.caption) {
        in.MeasureCaption = [&](const QSizeF& box) {
            measuredIn = box;
            return *row.caption;
        };
    }
    const CButtonLayout layout = ComputeButtonLayout(in);
    EXPECT_EQ(layout.TextBox, row.box);
    EXPECT_EQ(measuredIn.has_value(), row.measured);
    if (measuredIn)
        EXPECT_EQ(*measuredIn, row.box) << "the caption is measured in the text box";
    EXPECT_EQ(layout.Text, row.text);
    EXPECT_EQ(layout.Image, row.imageRect);
    EXPECT_EQ(layout.Focus, row.focus);
}

// A 60 x 24 area unless a row says otherwise: the text box is 54 x 20 less
// the picture and its margin, a 13-pixel caption sits at y = ceil(5.5) = 6,
// a 16-pixel picture at y = 4, and the focus rectangle spans (4, 3) to
// (56, 21).
const PlaceRow kPlaceRows[] = {
    {.name = "CentredCaption", .caption = QSizeF(30, 13), .box = {54, 20}, .measured = true,
     .text = QRectF(15, 6, 30, 13)},
    {.name = "LeftCaption", .align = T::kAlignLeft, .caption = QSizeF(30, 13), .box = {54, 20}, .measured = true,
     .text = QRectF(4, 6, 30, 13)},
    {.name = "RightCaption", .align = T::kAlignRight, .caption = QSizeF(30, 13), .box = {54, 20},
     .measured = true, .text = QRectF(26, 6, 30, 13)},
    // A centred caption moves away from its picture by half the picture and
    // margin: (16 + 2) / 2 = 9.
    {.name = "CentredCaptionPictureLeft", .image = QSize(16, 16), .caption = QSizeF(30, 13), .box = {36, 20},
     .measured = true, .text = QRectF(24, 6, 30, 13), .imageRect = QRect(6, 4, 16, 16)},
    {.name = "CentredCaptionPictureRight", .image = QSize(16, 16), .imageAlign = C::kImageRight,
     .caption = QSizeF(30, 13), .box = {36, 20}, .measured = true, .text = QRectF(6, 6, 30, 13),
     .imageRect = QRect(38, 4, 16, 16)},
    // The caption starts at 6.25; the picture follows the truncated start
    // plus the full width, 6 + 29.5 + 2 = 37.5, and is drawn from pixel 37.
    {.name = "FractionalCaptionPutsPictureRightBetweenPixels", .image = QSize(16, 16),
     .imageAlign = C::kImageRight, .caption = QSizeF(29.5, 13), .box = {36, 20}, .measured = true,
     .text = QRectF(6.25, 6, 29.5, 13), .imageRect = QRect(37, 4, 16, 16)},
    // (5 + 16) / 2 halves down to 10; the picture then starts at 4 and
    // widens the focus rectangle to the left.
    {.name = "OddPictureMarginHalvesDown", .image = QSize(16, 16), .imageMargin = 5, .caption = QSizeF(30, 13),
     .box = {33, 20}, .measured = true, .text = QRectF(25, 6, 30, 13), .imageRect = QRect(4, 4, 16, 16),
     .focus = QRect(3, 3, 53, 18)},
    {.name = "LeftCaptionAfterPictureLeft", .align = T::kAlignLeft, .image = QSize(16, 16),
     .caption = QSizeF(30, 13), .box = {36, 20}, .measured = true, .text = QRectF(22, 6, 30, 13),
     .imageRect = QRect(4, 4, 16, 16), .focus = QRect(3, 3, 53, 18)},
    // The caption does not make way for a picture aligned right: both start
    // 4 pixels in.
    {.name = "LeftCaptionPictureRightBothStartAtFour", .align = T::kAlignLeft, .image = QSize(16, 16),
     .imageAlign = C::kImageRight, .caption = QSizeF(30, 13), .box = {36, 20}, .measured = true,
     .text = QRectF(4, 6, 30, 13), .imageRect = QRect(4, 4, 16, 16), .focus = QRect(3, 3, 53, 18)},
    // A right-aligned caption has its picture before it, whatever the
    // picture's alignment.
    {.name = "RightCaptionPictureLeft", .align = T::kAlignRight, .image = QSize(16, 16),
     .caption = QSizeF(30, 13), .box = {36, 20}, .measured = true, .text = QRectF(26, 6, 30, 13),
     .imageRect = QRect(8, 4, 16, 16)},
    {.name = "RightCaptionPictureRightStaysBeforeIt", .align = T::kAlignRight, .image = QSize(16, 16),
     .imageAlign = C::kImageRight, .caption = QSizeF(30, 13), .box = {36, 20}, .measured = true,
     .text = QRectF(26, 6, 30, 13), .imageRect = QRect(8, 4, 16, 16)},
    // A picture taller than the area starts at (24 - 30) / 2 = -3. Beside a
    // centred caption it is cut at the area's bottom; beside an aligned one
    // it keeps its size. Either way the focus rectangle grows to the rows
    // next to the area's edges.
    {.name = "TallPictureBesideCentredCaptionIsCut", .image = QSize(16, 30), .caption = QSizeF(30, 13),
     .box = {36, 20}, .measured = true, .text = QRectF(24, 6, 30, 13), .imageRect = QRect(6, -3, 16, 27),
     .focus = QRect(4, 1, 52, 22)},
    {.name = "TallPictureBesideLeftCaptionKeepsItsSize", .align = T::kAlignLeft, .image = QSize(16, 30),
     .caption = QSizeF(30, 13), .box = {36, 20}, .measured = true, .text = QRectF(22, 6, 30, 13),
     .imageRect = QRect(4, -3, 16, 30), .focus = QRect(3, 1, 53, 22)},
    // Without a caption the picture is centred by integer halving.
    {.name = "PictureAloneIsCentred", .image = QSize(15, 15), .box = {37, 20}, .imageRect = QRect(22, 4, 15, 15)},
    {.name = "WidePictureAloneIsCentredAndCut", .image = QSize(70, 10), .box = {-18, 20},
     .imageRect = QRect(-5, 7, 65, 10), .focus = QRect(1, 3, 58, 18)},
    // Just inside the focus rectangle's edges the picture leaves it alone;
    // touching them, it pushes each edge one pixel past itself.
    {.name = "PictureInsideTheFocusLeavesIt", .image = QSize(50, 16), .box = {2, 20},
     .imageRect = QRect(5, 4, 50, 16)},
    {.name = "PictureTouchingTheFocusWidensIt", .image = QSize(52, 18), .box = {0, 20},
     .imageRect = QRect(4, 3, 52, 18), .focus = QRect(3, 2, 54, 20)},
    {.name = "NothingMeasuredCentresThePicture", .image = QSize(16, 16), .caption = QSizeF(0, 13), .box = {36, 20},
     .measured = true, .imageRect = QRect(22, 4, 16, 16)},
    // A box without room is not measured at all: the picture is alone.
    {.name = "NarrowBoxSkipsTheCaption", .client = {10, 24}, .image = QSize(16, 16), .caption = QSizeF(30, 13),
     .box = {-14, 20}, .imageRect = QRect(-3, 4, 13, 16), .focus = QRect(1, 3, 8, 18)},
    {.name = "BoxWithoutHeightSkipsTheCaption", .client = {60, 4}, .caption = QSizeF(30, 13), .box = {54, 0},
     .focus = QRect(4, 3, 52, -2)},
    // The room for a shadow comes off the area everything is placed in.
    // A picture margin beyond the largest surface is limited to it: the box
    // has no room left and the picture is placed alone.
    {.name = "HighestPictureMarginIsLimited", .image = QSize(16, 16), .imageMargin = std::numeric_limits<int>::max(),
     .caption = QSizeF(30, 13), .box = {54 - 16 - 4096, 20}, .imageRect = QRect(22, 4, 16, 16)},
    {.name = "RoomForTheShadowShrinksTheArea", .client = {64, 28}, .extraMargin = true, .image = QSize(16, 16),
     .imageAlign = C::kImageRight, .caption = QSizeF(30, 13), .box = {36, 20}, .measured = true,
     .text = QRectF(6, 6, 30, 13), .imageRect = QRect(38, 4, 16, 16)},
};

INSTANTIATE_TEST_SUITE_P(Rows, ButtonPlacement, ::testing::ValuesIn(kPlaceRows),
                         [](const ::testing::TestParamInfo<PlaceRow>& info) { return std::string(info.param.name); });

} // namespace
