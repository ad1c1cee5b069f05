/*
 * Checks what the linear gradient, texture and path gradient brushes paint, mostly by filling a
 * small canvas through CGraphics and reading single pixels back. FillWith is the common way in: it
 * gives a brush a canvas of its own, so that successive fills do not mix. Blended colours are
 * compared with a tolerance, plain ones exactly. One test goes past CGraphics and compares the
 * raster that a path gradient hands to Qt with the brush's own colour for each point.
 */
#include "platform/Brushes.h"
#include "platform/Graphics.h"
#include "tests/platform/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

using DrawingTest::ColorNear;
using DrawingTest::IsPainted;
using DrawingTest::MakeCanvas;

namespace
{

// A fill that fails is reported here and the canvas is still returned, so the caller's pixel
// checks run as well. Pixels that the brush leaves out stay as MakeCanvas made them.
QImage FillWith(const CBrush& brush, int width, int height)
{
    QImage canvas = MakeCanvas(width, height);
    CGraphics graphics(canvas);
    EXPECT_TRUE(graphics.FillRectangle(brush, QRect(0, 0, width, height)));
    return canvas;
}

TEST(LinearGradientBrush, BlendsTheTwoColoursAlongTheLine)
{
    const CLinearGradientBrush brush(QPointF(0, 0), QPointF(100, 0), CArgb{0xFF000000u}, CArgb{0xFFFFFFFFu});
    const QImage canvas = FillWith(brush, 100, 3);
    EXPECT_TRUE(ColorNear(canvas.pixel(0, 1), 0xFF000000u, 3));
    EXPECT_TRUE(ColorNear(canvas.pixel(50, 1), 0xFF808080u, 4)) << std::hex << canvas.pixel(50, 1);
    // The last pixel lies just before the end of the line: 0.99 of 255 is about 252, which the
    // tolerance of 4 allows.
    EXPECT_TRUE(ColorNear(canvas.pixel(99, 1), 0xFFFFFFFFu, 4));
    // Colours are constant across the line.
    EXPECT_EQ(canvas.pixel(30, 0), canvas.pixel(30, 2));
}

TEST(LinearGradientBrush, TileRepeatsAndTileFlipXYMirrorsTheSecondTile)
{
    struct Row
    {
        const char* name;
        EGradientWrap wrap;
        int sameAs55; // the pixel of the first tile that pixel 55 repeats
    };
    // The gradient is 50 long, so pixel 55 is 5 into the second tile. Repeated, it matches pixel
    // 5; mirrored, its middle at 55.5 falls on 100 - 55.5 = 44.5, which is pixel 44. One is mostly
    // red and the other mostly blue, so the modes cannot be mistaken for each other.
    const Row rows[] = {{"tile", EGradientWrap::Tile, 5}, {"tile-flip-XY", EGradientWrap::TileFlipXY, 44}};
    for (const Row& row : rows)
    {
        CLinearGradientBrush brush(QPointF(0, 0), QPointF(50, 0), CArgb{0xFFFF0000u}, CArgb{0xFF0000FFu});
        brush.SetWrapMode(row.wrap);
        const QImage canvas = FillWith(brush, 100, 1);
        EXPECT_TRUE(ColorNear(canvas.pixel(55, 0), canvas.pixel(row.sameAs55, 0), 8))
            << row.name << std::hex << " " << canvas.pixel(55, 0) << " " << canvas.pixel(row.sameAs55, 0);
    }
}

TEST(LinearGradientBrush, PresetBlendsPlaceTheirColoursAtTheirPositions)
{
    const CArgb black{0xFF000000u}, red{0xFFFF0000u}, green{0xFF00FF00u}, blue{0xFF0000FFu};
    CLinearGradientBrush brush(QPointF(0, 0), QPointF(100, 0), black, black);
    // The preset colours take the place of the two black ones given to the constructor. Position
    // 0.25 on a line of 100 puts pure green at pixel 25.
    ASSERT_TRUE(brush.SetInterpolationColors({red, green, blue}, {0.0f, 0.25f, 1.0f}));
    const QImage canvas = FillWith(brush, 100, 1);
    EXPECT_TRUE(ColorNear(canvas.pixel(25, 0), 0xFF00FF00u, 8)) << std::hex << canvas.pixel(25, 0);
    EXPECT_TRUE(ColorNear(canvas.pixel(99, 0), 0xFF0000FFu, 8));

    // Two colours at one position meet without a blend.
    CLinearGradientBrush step(QPointF(0, 0), QPointF(100, 0), black, black);
    ASSERT_TRUE(step.SetInterpolationColors({red, red, blue, blue}, {0.0f, 0.5f, 0.5f, 1.0f}));
    const QImage stepped = FillWith(step, 100, 1);
    // The colours meet at pixel 50. The checks keep a little away from it, so rounding at the
    // border does not matter.
    EXPECT_EQ(stepped.pixel(48, 0), 0xFFFF0000u);
    EXPECT_EQ(stepped.pixel(51, 0), 0xFF0000FFu);

    // Unusable blends leave the brush as it was.
    CLinearGradientBrush kept(QPointF(0, 0), QPointF(100, 0), red, red);
    // The three refusals have different reasons: the first position is not 0, there are fewer
    // positions than colours, and the positions go down from 0.8 to 0.5. Equal neighbours are
    // allowed, as the step above shows.
    EXPECT_FALSE(kept.SetInterpolationColors({green, green}, {0.1f, 1.0f}));
    EXPECT_FALSE(kept.SetInterpolationColors({green, green}, {0.0f}));
    EXPECT_FALSE(kept.SetInterpolationColors({green, green, green}, {0.0f, 0.8f, 0.5f}));
    EXPECT_EQ(FillWith(kept, 10, 1).pixel(5, 0), 0xFFFF0000u);
}

TEST(TextureBrush, TilesFromItsTranslatedOrigin)
{
    // A 4 x 4 tile, white but for a red top-left pixel.
    QImage tile(4, 4, QImage::Format_ARGB32);
    tile.fill(Qt::white);
    tile.setPixel(0, 0, 0xFFFF0000u);

    CTextureBrush brush(tile);
    ASSERT_TRUE(brush.IsValid());
    QImage canvas = FillWith(brush, 20, 20);
    EXPECT_EQ(canvas.pixel(0, 0), 0xFFFF0000u);
    // Both coordinates are multiples of the tile size 4, so the tile's top-left pixel is found
    // here again.
    EXPECT_EQ(canvas.pixel(8, 4), 0xFFFF0000u);

    // The origin moves to (2, 3), so red appears there and at (6, 7), one tile further on. The
    // canvas corner now shows tile pixel (2, 1), which is white.
    brush.TranslateTransform(2, 3);
    canvas = FillWith(brush, 20, 20);
    EXPECT_EQ(canvas.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.pixel(2, 3), 0xFFFF0000u);
    EXPECT_EQ(canvas.pixel(6, 7), 0xFFFF0000u);

    brush.ResetTransform();
    EXPECT_EQ(FillWith(brush, 20, 20).pixel(0, 0), 0xFFFF0000u);
}

TEST(TextureBrush, TilesASubRectangleAndRefusesOneOutsideThePicture)
{
    QImage picture(6, 6, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    picture.setPixel(2, 2, 0xFF0000FFu);
    // The tile (2, 2, 3, 3) starts with the blue pixel.
    const CTextureBrush brush(picture, QRect(2, 2, 3, 3));
    ASSERT_TRUE(brush.IsValid());
    EXPECT_EQ(brush.TileSize(), QSize(3, 3));
    const QImage canvas = FillWith(brush, 9, 9);
    // 3 and 6 are multiples of the tile size 3, so this is the blue start of a tile. Were the
    // whole picture tiled, the place would show picture pixel (3, 0), which is white.
    EXPECT_EQ(canvas.pixel(3, 6), 0xFF0000FFu);
    EXPECT_EQ(canvas.pixel(4, 6), 0xFFFFFFFFu);

    // 4 + 3 = 7 goes past the picture's 6 pixels. The brush can still be constructed, and IsValid
    // is what tells that it has no tile.
    EXPECT_FALSE(CTextureBrush(picture, QRect(4, 4, 3, 3)).IsValid());
    EXPECT_FALSE(CTextureBrush(picture, QRect(0, 0, 0, 3)).IsValid());
    EXPECT_FALSE(CTextureBrush(QImage()).IsValid());
}

class PathGradientBrushTest : public ::testing::Test
{
protected:
    // A red centre in a blue ellipse of 101 x 101 pixels about (50, 50).
    static CPathGradientBrush MakeBrush()
    {
        // No centre point is set, so the brush has to find the middle of the path by itself; tests
        // that need another centre move it afterwards.
        CGraphicsPath circle;
        circle.AddEllipse(QRect(0, 0, 100, 100));
        CPathGradientBrush brush(circle);
        brush.SetCenterColor(CArgb{0xFFFF0000u});
        brush.SetSurroundColor(CArgb{0xFF0000FFu});
        return brush;
    }
};

TEST_F(PathGradientBrushTest, RampsFromTheCentreColourToTheSurroundColour)
{
    const CPathGradientBrush brush = MakeBrush();
    EXPECT_EQ(brush.CenterPoint(), QPointF(50, 50));
    const QImage canvas = FillWith(brush, 101, 101);
    EXPECT_EQ(canvas.pixel(50, 50), 0xFFFF0000u);
    // This pixel is 49 of the 50 pixels out, so about a fiftieth of the red is left. The tolerance
    // covers it.
    EXPECT_TRUE(ColorNear(canvas.pixel(50, 1), 0xFF0000FFu, 16)) << std::hex << canvas.pixel(50, 1);
    // Half way out, half way between the colours.
    EXPECT_TRUE(ColorNear(canvas.pixel(75, 50), 0xFF800080u, 8)) << std::hex << canvas.pixel(75, 50);
    // Nothing is painted outside the path, even when filling a rectangle.
    EXPECT_FALSE(IsPainted(canvas, 2, 2));
    EXPECT_FALSE(IsPainted(canvas, 98, 98));
}

TEST_F(PathGradientBrushTest, FocusScalesWidenThePlainCentre)
{
    struct Row
    {
        const char* name;
        float focus;
        bool plainAt20; // 20 pixels from the centre
        bool plainAt30;
    };
    // The focus is a share of the radius 50: 0.5 keeps the centre colour up to 25 pixels, between
    // the two distances tested, and 0.7 up to 35, beyond both.
    const Row rows[] = {
        {"no focus: only the centre is plain", 0.0f, false, false},
        {"half: the inner half is plain", 0.5f, true, false},
        {"0.7: plain up to 35 pixels", 0.7f, true, true},
    };
    for (const Row& row : rows)
    {
        CPathGradientBrush brush = MakeBrush();
        // A wide plain centre leaves a short ramp. At 0.7 it runs from 35 to 50, so the pixel at
        // 49 still has 1/15 of the red, about 17 of 255. This is why the edge is checked with a
        // tolerance of 24.
        brush.SetFocusScales(row.focus, row.focus);
        const QImage canvas = FillWith(brush, 101, 101);
        // One distance is measured downwards and the other to the left, so both focus scales take
        // part.
        EXPECT_EQ(canvas.pixel(50, 70) == 0xFFFF0000u, row.plainAt20) << row.name;
        EXPECT_EQ(canvas.pixel(20, 50) == 0xFFFF0000u, row.plainAt30) << row.name;
        // The edge stays the surround colour.
        EXPECT_TRUE(ColorNear(canvas.pixel(99, 50), 0xFF0000FFu, 24)) << row.name;
    }
}

TEST_F(PathGradientBrushTest, AMovedCentreTakesTheCentreColourWithItAndChangesRepaint)
{
    CPathGradientBrush brush = MakeBrush();
    brush.SetCenterPoint(QPointF(30, 50));
    QImage canvas = FillWith(brush, 101, 101);
    EXPECT_EQ(canvas.pixel(30, 50), 0xFFFF0000u);
    EXPECT_NE(canvas.pixel(50, 50), 0xFFFF0000u);

    // The brush has already painted once. Anything it prepared for that fill must not be used
    // again after a colour changes.
    brush.SetCenterColor(CArgb{0xFF00FF00u});
    canvas = FillWith(brush, 101, 101);
    EXPECT_EQ(canvas.pixel(30, 50), 0xFF00FF00u);
}

// The raster sorts the outline's edges by direction to test fewer of them
// per pixel; every pixel must still take the colour that testing all edges
// gives. The shapes put the centre where sorting is hardest: on a vertex,
// on an edge's line, outside the path, with many short edges and a hole.
TEST_F(PathGradientBrushTest, TheRasterColoursEveryPixelAsTheRuleForOnePointDoes)
{
    CGraphicsPath star;
    const QPoint points[] = {{50, 0}, {61, 35}, {98, 35}, {68, 57}, {79, 92}, {50, 70}, {21, 92}, {32, 57}, {2, 35},
                             {39, 35}, {50, 0}};
    // Eleven points give ten lines. The last point repeats the first, so the outline already meets
    // itself before the figure is closed.
    for (size_t i = 0; i + 1 < std::size(points); ++i)
        star.AddLine(points[i], points[i + 1]);
    star.CloseFigure();
    CGraphicsPath ringed;
    ringed.AddEllipse(QRect(0, 0, 97, 61));
    ringed.AddRectangle(QRect(30, 20, 20, 15));
    CGraphicsPath ellipse;
    ellipse.AddEllipse(QRect(3, 5, 90, 80));
    struct Row
    {
        const char* name;
        // The rows refer to the paths without copying them, so the paths are declared before the
        // table and live longer.
        const CGraphicsPath& path;
        std::optional<QPointF> center;
        float focus;
    };
    const Row rows[] = {
        {"concave star about its middle", star, std::nullopt, 0.0f},
        {"star with the centre on a vertex", star, QPointF(61, 35), 0.0f},
        {"star with the centre on an edge's line", star, QPointF(20, 35), 0.4f},
        {"ellipse with a hole and focus", ringed, std::nullopt, 0.6f},
        {"ellipse with the centre outside", ellipse, QPointF(120.25, -7.5), 0.3f},
        {"ellipse with the centre near its edge", ellipse, QPointF(92.9, 45.1), 0.0f},
    };
    for (const Row& row : rows)
    {
        CPathGradientBrush brush(row.path);
        // The two colours differ in alpha as well. With opaque colours a mistake in blending or
        // premultiplying alpha would not show.
        brush.SetCenterColor(CArgb{0xC0FF2010u});
        brush.SetSurroundColor(CArgb{0x400A80F0u});
        if (row.center)
            brush.SetCenterPoint(*row.center);
        brush.SetFocusScales(row.focus, row.focus);
        // A path gradient reaches Qt as a texture brush: a picture of the colours and a transform
        // that puts it in place.
        const QBrush painted = brush.ToQBrush();
        const QImage raster = painted.textureImage();
        ASSERT_FALSE(raster.isNull()) << row.name;
        // The comparison relies on one raster pixel for each unit. With another scale, adding x
        // and y to the origin would ask for the wrong points.
        ASSERT_EQ(painted.transform().m11(), 1.0) << row.name;
        const QPointF origin(painted.transform().dx(), painted.transform().dy());
        // Differences are counted and checked once per shape, so a fault gives one message with
        // its extent and not thousands.
        int differing = 0;
        for (int y = 0; y < raster.height(); ++y)
        {
            for (int x = 0; x < raster.width(); ++x)
            {
                // ColorAt gives plain ARGB while the raster holds premultiplied values, so the
                // expected colour is converted first. The comparison is exact, without a
                // tolerance.
                const QRgb expected = qPremultiply(brush.ColorAt(origin + QPointF(x, y)).Value);
                differing += raster.pixel(x, y) != expected ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << row.name;
    }
}

TEST_F(PathGradientBrushTest, FillsAnAntiAliasedEllipseWithSoftEdges)
{
    const CPathGradientBrush brush = MakeBrush();
    QImage canvas = MakeCanvas(101, 101);
    {
        // The inner block ends the painting before the canvas is read.
        CGraphics graphics(canvas);
        graphics.SetSmoothingMode(ESmoothingMode::AntiAlias);
        CGraphicsPath circle;
        circle.AddEllipse(QRect(0, 0, 100, 100));
        ASSERT_TRUE(graphics.FillPath(brush, circle));
    }
    EXPECT_EQ(canvas.pixel(50, 50), 0xFFFF0000u);
    int partly = 0;
    for (int x = 0; x < 50; ++x)
    {
        // On row 20 the circle's left edge is near x = 50 - 40 = 10, since 30 and 40 are the sides
        // of a triangle with the radius 50. Both brush colours are opaque, so a partial alpha can
        // come from the softened edge alone.
        const int alpha = qAlpha(canvas.pixel(x, 20));
        partly += (alpha > 0 && alpha < 255) ? 1 : 0;
    }
    EXPECT_GE(partly, 1);
}

} // namespace
