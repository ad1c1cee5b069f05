/*
 * Draws line, arrow and placeholder elements onto small in-memory canvases and checks the result
 * pixel by pixel. In the line and arrow tests an element gets its settings and placement first, is
 * then attached to a fake host and at last drawn through a CGraphics over the canvas. The canvas
 * is scanned afterwards for its painted bounds or its partly covered pixels, which relies on a
 * canvas that starts fully transparent.
 */
#include "elements/InterfaceArrowElmt.h"
#include "elements/InterfaceLineElmt.h"
#include "elements/InterfacePlaceHolderElmt.h"
#include "platform/Graphics.h"
#include "tests/TestSupport.h"
#include "tests/elements/ElementTestHost.h"
#include "tests/platform/DrawingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using DrawingTest::MakeCanvas;
using ElementTest::CFakeHost;

constexpr quint32 kBlack = 0xFF000000u;

// Places an element's rectangle in pixels; -1 leaves an edge not given.
void PlaceInPixels(CInterfaceElement& element, int left, int top, int right, int bottom)
{
    element.GetInfo().Placement = TestSupport::PixelPlacement(left, top, right, bottom);
}

// Unites a 1 x 1 rectangle for each pixel with some alpha. An untouched canvas leaves the default
// QRect, which isEmpty() reports as empty, and one faint smoothed pixel is enough to widen the
// result.
QRect PaintedBounds(const QImage& canvas)
{
    QRect bounds;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (qAlpha(canvas.pixel(x, y)) > 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Pixels that are neither untouched nor fully covered.
int PartialPixels(const QImage& canvas)
{
    int count = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const int alpha = qAlpha(canvas.pixel(x, y));
            count += alpha > 0 && alpha < 255 ? 1 : 0;
        }
    return count;
}

CInterfaceLineElmt MakeLine(int left, int top, int right, int bottom, bool antiAlias)
{
    CInterfaceLineElmt line;
    // GetInfo() gives the general settings, so the downcast holds only because a line element
    // keeps a CLineInfo there.
    auto& info = static_cast<CInterfaceLineElmt::CLineInfo&>(line.GetInfo());
    info.AntiAlias = antiAlias;
    info.Color = CArgb{kBlack};
    PlaceInPixels(line, left, top, right, bottom);
    return line;
}

// The line of a `Position` at (10, 20) with `Width` 100 and `Height` 0 covers
// exactly the pixels from (10, 20) to (110, 20), with or without smoothing.
TEST(LineElementDraw, AHorizontalLineCoversItsEndPoints)
{
    for (bool antiAlias : {true, false}) {
        CFakeHost host;
        CInterfaceLineElmt line = MakeLine(10, 20, 110, 20, antiAlias);
        ASSERT_TRUE(line.Attach(host));
        QImage canvas = MakeCanvas(130, 40);
        {
            CGraphics graphics(canvas);
            EXPECT_TRUE(line.Draw(graphics));
            EXPECT_EQ(graphics.SmoothingMode(), ESmoothingMode::Default) << "smoothing is switched back";
        }
        // A QRect built from two points includes both, so this one is 101 pixels wide and one
        // high; a cap or blur reaching one pixel further fails.
        EXPECT_EQ(PaintedBounds(canvas), QRect(QPoint(10, 20), QPoint(110, 20))) << "anti-alias " << antiAlias;
        EXPECT_EQ(canvas.pixel(60, 20), kBlack);
    }
}

// A slanted line shows the smoothing: partly covered pixels with it, none
// without it.
TEST(LineElementDraw, AntiAliasSwitchesSmoothing)
{
    for (bool antiAlias : {true, false}) {
        CFakeHost host;
        // The line falls 14 rows over 38 columns, so it must cross pixel borders between rows; a
        // level line like the one above could not tell the two modes apart.
        CInterfaceLineElmt line = MakeLine(2, 3, 40, 17, antiAlias);
        ASSERT_TRUE(line.Attach(host));
        QImage canvas = MakeCanvas(50, 25);
        CGraphics graphics(canvas);
        ASSERT_TRUE(line.Draw(graphics));
        if (antiAlias)
            EXPECT_GT(PartialPixels(canvas), 0);
        else
            EXPECT_EQ(PartialPixels(canvas), 0);
        EXPECT_TRUE(DrawingTest::IsPainted(canvas, 2, 3));
        EXPECT_TRUE(DrawingTest::IsPainted(canvas, 40, 17));
    }
}

TEST(LineElementDraw, UsesItsWidthCapsAndColour)
{
    CFakeHost host;
    CInterfaceLineElmt line = MakeLine(10, 10, 30, 10, false);
    auto& info = static_cast<CInterfaceLineElmt::CLineInfo&>(line.GetInfo());
    info.PenWidth = 5;
    info.Color = CArgb{0xFF0000FFu};
    info.StartCap = CInterfaceLineElmt::kCapFlat;
    info.EndCap = CInterfaceLineElmt::kCapSquare;
    ASSERT_TRUE(line.Attach(host));
    QImage canvas = MakeCanvas(40, 20);
    CGraphics graphics(canvas);
    ASSERT_TRUE(line.Draw(graphics));
    // Width 5 around y = 10 gives rows 8 to 12. The flat start stays at 10, while the square end
    // adds 5 / 2 = 2 whole pixels to 30, which gives 32.
    const QRect bounds = PaintedBounds(canvas);
    EXPECT_EQ(bounds.height(), 5);
    EXPECT_EQ(bounds.left(), 10) << "a flat start does not reach past its end point";
    EXPECT_EQ(bounds.right(), 32) << "a square end reaches half the width past its end point";
    EXPECT_EQ(canvas.pixel(20, 10), 0xFF0000FFu);
}

TEST(LineElementDraw, AnInvisibleLineDrawsNothing)
{
    CFakeHost host;
    CInterfaceLineElmt line = MakeLine(1, 1, 10, 1, true);
    line.GetInfo().Placement.Visible = false;
    ASSERT_TRUE(line.Attach(host));
    QImage canvas = MakeCanvas(12, 4);
    CGraphics graphics(canvas);
    // Being invisible is no failure: Draw still returns true and only the canvas tells the
    // difference.
    EXPECT_TRUE(line.Draw(graphics));
    EXPECT_TRUE(PaintedBounds(canvas).isEmpty());
}

struct CArrowRow
{
    const char* Name;
    int Orientation;
    QPoint Tip; // relative to the corner
    QPoint Open;
};

class ArrowElementDraw : public ::testing::TestWithParam<CArrowRow>
{
};

// The arrow occupies exactly 6 x 9 pixels from its corner, its tip at
// mid-height on the side it points to.
TEST_P(ArrowElementDraw, OccupiesSixByNinePixels)
{
    const CArrowRow& row = GetParam();
    CFakeHost host;
    host.Origin = QPoint(4, 2);
    CInterfaceArrowElmt arrow;
    auto& info = static_cast<CInterfaceArrowElmt::CArrowInfo&>(arrow.GetInfo());
    info.Orientation = row.Orientation;
    info.Color = CArgb{kBlack};
    // Only the corner is given, so the 6 x 9 size has to come from the element itself.
    PlaceInPixels(arrow, 3, 5, -1, -1);
    ASSERT_TRUE(arrow.Attach(host));
    QImage canvas = MakeCanvas(20, 20);
    {
        CGraphics graphics(canvas);
        EXPECT_TRUE(arrow.Draw(graphics));
        EXPECT_EQ(graphics.SmoothingMode(), ESmoothingMode::Default);
    }
    // (3, 5) + (4, 2) = (7, 7), so the painted columns are 7 to 12 and the rows 7 to 15.
    const QPoint corner(7, 7); // the position moved by the content origin
    EXPECT_EQ(PaintedBounds(canvas), QRect(corner, QSize(6, 9)));
    EXPECT_TRUE(DrawingTest::IsPainted(canvas, corner.x() + row.Tip.x(), corner.y() + row.Tip.y()));
    EXPECT_FALSE(DrawingTest::IsPainted(canvas, corner.x() + row.Open.x(), corner.y() + row.Open.y()))
        << "the open side at mid-height stays empty";
}

// Rows 0 to 8 have their middle at 4, and columns run from 0 to 5; the two cases mirror each
// other, so the tip of one is the open side of the other.
INSTANTIATE_TEST_SUITE_P(Orientations, ArrowElementDraw,
                         ::testing::Values(CArrowRow{"Left", CInterfaceArrowElmt::kArrowLeft, {0, 4}, {5, 4}},
                                           CArrowRow{"Right", CInterfaceArrowElmt::kArrowRight, {5, 4}, {0, 4}}),
                         [](const ::testing::TestParamInfo<CArrowRow>& info) { return std::string(info.param.Name); });

TEST(PlaceHolderElementDraw, DrawsNothingAndSucceeds)
{
    CInterfacePlaceHolderElmt placeholder;
    PlaceInPixels(placeholder, 0, 0, 5, 5);
    QImage canvas = MakeCanvas(6, 6);
    CGraphics graphics(canvas);
    // The element is drawn without being attached to a host, so its Draw must not depend on
    // Attach.
    EXPECT_TRUE(placeholder.Draw(graphics));
    EXPECT_TRUE(PaintedBounds(canvas).isEmpty());
}

} // namespace
