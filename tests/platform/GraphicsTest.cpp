/*
 * Draws on small in-memory images through CGraphics and checks the result by reading pixels,
 * comparing whole canvases or asking the object for its state. The first group covers lines,
 * smoothing, shapes, clipping, images, colour attributes and targets, mostly as tables of rows
 * whose expected pixels follow from simple geometry. The second group repeats shapes through a
 * CShapePicture and demands the same pixels as drawing without one. There the picture carries
 * state from one call to the next, so the order of the rounds and steps is part of what is tested.
 * A pixel is mostly probed just inside and just outside an edge, so moving a shape means
 * recomputing its probes.
 */
#include "platform/Bitmap.h"
#include "platform/Graphics.h"
#include "tests/platform/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using DrawingTest::ColorNear;
using DrawingTest::IsPainted;
using DrawingTest::MakeCanvas;

namespace
{

// A line from (20, 20) to (60, 20), 8 pixels wide, without anti-aliasing:
// which pixels around its ends each pair of caps covers.
struct CapRow
{
    const char* name;
    ELineCap start;
    ELineCap end;
    // With half the width being 4, a cap that extends reaches back to x = 16, so the probe at 17
    // lies inside it, while a flat end leaves it empty.
    bool beforeStart; // (17, 20): 3 pixels before the start
    bool afterEndOnAxis; // (62, 20)
    // The band covers rows 16 to 23 and a square cap ends at x = 64, which makes (63, 23) its last
    // pixel. A disc of radius 4 around (60, 20) does not reach that far, so this probe tells
    // square from round; it does not tell round from triangle.
    bool afterEndCorner; // (63, 23): the square's corner, outside a round or triangular cap
};

TEST(GraphicsLines, CapsExtendPastTheEndPointsAsTheirShape)
{
    const CapRow rows[] = {
        {"flat ends at the points", ELineCap::Flat, ELineCap::Flat, false, false, false},
        {"square reaches half the width beyond", ELineCap::Square, ELineCap::Square, true, true, true},
        {"round reaches half the width as a disc", ELineCap::Round, ELineCap::Round, true, true, false},
        {"triangle narrows to a tip", ELineCap::Triangle, ELineCap::Triangle, true, true, false},
        {"flat start, square end", ELineCap::Flat, ELineCap::Square, false, true, true},
        {"square start, triangle end", ELineCap::Square, ELineCap::Triangle, true, true, false},
    };
    for (const CapRow& row : rows)
    {
        QImage canvas = MakeCanvas(80, 40);
        CPen pen(CArgb{0xFF000000u}, 8.0f);
        pen.SetLineCap(row.start, row.end);
        {
            CGraphics graphics(canvas);
            // ASSERT_TRUE leaves the whole test at the first failed draw, since the pixels would
            // then mean nothing. The pixel checks below use EXPECT, so one wrong cap still lets
            // the other rows run.
            ASSERT_TRUE(graphics.DrawLine(pen, QPoint(20, 20), QPoint(60, 20)));
        }
        EXPECT_TRUE(IsPainted(canvas, 40, 20)) << row.name;
        // Row 17 is three pixels above the axis and inside the band from 16 to 23, so this fails
        // if the pen width is ignored.
        EXPECT_TRUE(IsPainted(canvas, 40, 17)) << row.name;
        EXPECT_EQ(IsPainted(canvas, 17, 20), row.beforeStart) << row.name;
        EXPECT_EQ(IsPainted(canvas, 62, 20), row.afterEndOnAxis) << row.name;
        EXPECT_EQ(IsPainted(canvas, 63, 23), row.afterEndCorner) << row.name;
        // The longest cap ends at 60 + 4 = 64, so 66 must stay empty for each row.
        EXPECT_FALSE(IsPainted(canvas, 66, 20)) << row.name;
    }
}

// The canvas starts fully transparent, so the alpha read back is the pen's own if a pixel was
// painted once. A second coat of 0x80 would raise it to about 0xC0: 128 + 128 x 127 / 255 is
// roughly 192.
TEST(GraphicsLines, TranslucentLinesWithMixedCapsArePaintedOnce)
{
    QImage canvas = MakeCanvas(80, 40);
    CPen pen(CArgb{0x80FF0000u}, 6.0f);
    pen.SetLineCap(ELineCap::Round, ELineCap::Square);
    {
        CGraphics graphics(canvas);
        ASSERT_TRUE(graphics.DrawLine(pen, QPoint(20, 20), QPoint(60, 20)));
    }
    // Where the round cap overlaps the band, the colour is not doubled.
    EXPECT_EQ(qAlpha(canvas.pixel(21, 20)), 0x80);
    // The middle of the band is far from both caps and gives the value that the overlap near the
    // start has to match.
    EXPECT_EQ(qAlpha(canvas.pixel(40, 20)), 0x80);
}

TEST(GraphicsSmoothing, AntiAliasedOnePixelLinesOnWholePixelsStayCrisp)
{
    QImage canvas = MakeCanvas(40, 40);
    {
        CGraphics graphics(canvas);
        graphics.SetSmoothingMode(ESmoothingMode::AntiAlias);
        EXPECT_EQ(graphics.SmoothingMode(), ESmoothingMode::AntiAlias);
        ASSERT_TRUE(graphics.DrawLine(CPen(CArgb{0xFF000000u}, 1.0f), QPoint(5, 20), QPoint(35, 20)));
        // An anti-aliased ellipse has soft edges: some pixel is partly covered.
        ASSERT_TRUE(graphics.FillEllipse(CSolidBrush(CArgb{0xFF0000FFu}), QRect(5, 0, 15, 15)));
    }
    // Centred on y = 20 in continuous coordinates, a one-pixel line would span 19.5 to 20.5 and
    // leave rows 19 and 20 about half covered. Full alpha in row 20 and none in its neighbours
    // shows that the line fills exactly one row.
    EXPECT_EQ(qAlpha(canvas.pixel(20, 20)), 255);
    EXPECT_EQ(qAlpha(canvas.pixel(20, 19)), 0);
    EXPECT_EQ(qAlpha(canvas.pixel(20, 21)), 0);
    // Row 2 crosses the ellipse near its top, where the outline runs at a slant. The scan accepts
    // a soft pixel at any column, because the exact coverage values are Qt's affair and not fixed
    // here.
    bool partly = false;
    for (int x = 5; x < 21; ++x)
    {
        const int alpha = qAlpha(canvas.pixel(x, 2));
        partly = partly || (alpha > 0 && alpha < 255);
    }
    EXPECT_TRUE(partly);
}

// A fill of width 10 from 2 covers pixels 2 to 11. An outline of width 10 from 15 has its far edge
// on 15 + 10 = 25, so it spans 11 pixels, and its inside stays empty.
TEST(GraphicsShapes, FillsCoverTheRectangleAndOutlinesOnePixelMore)
{
    QImage canvas = MakeCanvas(30, 30);
    {
        CGraphics graphics(canvas);
        ASSERT_TRUE(graphics.FillRectangle(CSolidBrush(CArgb{0xFF00FF00u}), QRect(2, 2, 10, 10)));
        ASSERT_TRUE(graphics.DrawRectangle(CPen(CArgb{0xFFFF0000u}, 1.0f), QRect(15, 15, 10, 10)));
    }
    EXPECT_TRUE(IsPainted(canvas, 2, 2));
    EXPECT_TRUE(IsPainted(canvas, 11, 11));
    EXPECT_FALSE(IsPainted(canvas, 12, 12));
    EXPECT_EQ(canvas.pixel(15, 15), 0xFFFF0000u);
    EXPECT_EQ(canvas.pixel(25, 25), 0xFFFF0000u);
    EXPECT_FALSE(IsPainted(canvas, 26, 26));
    EXPECT_FALSE(IsPainted(canvas, 20, 20));
}

// Each fill asks for the whole canvas, so what gets painted shows the clip alone. The steps build
// on one another: they share the canvas and the clip, and later checks rely on colours left by
// earlier fills.
TEST(GraphicsClip, ClipsToRectanglesPathsAndRegionsAndRestores)
{
    QImage canvas = MakeCanvas(40, 40);
    CGraphics graphics(canvas);
    EXPECT_FALSE(graphics.IsClipped());
    // Without a clip, the region read is the whole canvas and not an empty region.
    EXPECT_EQ(graphics.Clip(), QRegion(0, 0, 40, 40));

    ASSERT_TRUE(graphics.SetClip(QRect(0, 0, 30, 30)));
    // The region is taken before the ellipse is cut out, so giving it back later must also close
    // the hole.
    const QRegion saved = graphics.Clip();
    EXPECT_EQ(saved, QRegion(0, 0, 30, 30));
    CGraphicsPath hole;
    hole.AddEllipse(QRect(5, 5, 20, 20));
    ASSERT_TRUE(graphics.SetClip(hole, EClipMode::Exclude));
    ASSERT_TRUE(graphics.FillRectangle(CSolidBrush(CArgb{0xFF000000u}), QRect(0, 0, 40, 40)));
    EXPECT_TRUE(IsPainted(canvas, 1, 1));
    EXPECT_FALSE(IsPainted(canvas, 15, 15));
    // This pixel is outside both the ellipse and the 30 x 30 rectangle. It would be painted if
    // Exclude started from the whole canvas instead of the current clip.
    EXPECT_FALSE(IsPainted(canvas, 35, 35));

    // Giving the read clip back restores it.
    ASSERT_TRUE(graphics.SetClip(saved));
    // The saved 0 to 29 meets 10 to 49, which leaves 10 to 29 on both axes. So (15, 15) turns
    // blue, (1, 1) keeps its black from the first fill, and (35, 35) stays empty although the new
    // rectangle contains it.
    ASSERT_TRUE(graphics.SetClip(QRect(10, 10, 40, 40), EClipMode::Intersect));
    ASSERT_TRUE(graphics.FillRectangle(CSolidBrush(CArgb{0xFF0000FFu}), QRect(0, 0, 40, 40)));
    EXPECT_EQ(canvas.pixel(15, 15), 0xFF0000FFu);
    EXPECT_EQ(canvas.pixel(1, 1), 0xFF000000u);
    EXPECT_FALSE(IsPainted(canvas, 35, 35));

    graphics.ResetClip();
    EXPECT_FALSE(graphics.IsClipped());
    // After the reset this clip stands alone: pixels 30 to 34, an area the earlier clips had kept
    // out.
    ASSERT_TRUE(graphics.SetClip(QRegion(30, 30, 5, 5)));
    ASSERT_TRUE(graphics.FillRectangle(CSolidBrush(CArgb{0xFF00FF00u}), QRect(0, 0, 40, 40)));
    EXPECT_EQ(canvas.pixel(32, 32), 0xFF00FF00u);
    EXPECT_FALSE(IsPainted(canvas, 36, 36));
}

// The drawn width is the picture's pixels times the canvas resolution over the picture's own: 10 x
// 3780 / 1890 = 20. From x = 3 that fills columns 3 to 22, so 22 must be painted and 23 must not.
TEST(GraphicsImages, ImagesAtAPointKeepTheirPhysicalSize)
{
    struct Row
    {
        const char* name;
        int dotsPerMeter;
        int drawnWidth;
    };
    const Row rows[] = {
        {"96 dpi lands pixel for pixel", 3780, 10},
        {"48 dpi is drawn twice as large", 1890, 20},
        {"192 dpi is drawn half as large", 7560, 5},
    };
    for (const Row& row : rows)
    {
        QImage picture(10, 10, QImage::Format_ARGB32);
        picture.fill(QColor::fromRgba(0xFFFF0000u));
        picture.setDotsPerMeterX(row.dotsPerMeter);
        picture.setDotsPerMeterY(row.dotsPerMeter);
        QImage canvas = MakeCanvas(40, 40);
        {
            CGraphics graphics(canvas);
            ASSERT_TRUE(graphics.DrawImage(picture, QPoint(3, 3)));
        }
        EXPECT_TRUE(IsPainted(canvas, 3 + row.drawnWidth - 1, 3)) << row.name;
        EXPECT_FALSE(IsPainted(canvas, 3 + row.drawnWidth, 3)) << row.name;
    }
}

TEST(GraphicsImages, DrawsASourceRectangleIntoADestination)
{
    QImage picture(20, 10, QImage::Format_ARGB32);
    picture.fill(QColor::fromRgba(0xFFFF0000u));
    QImage right = picture.copy(10, 0, 10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            picture.setPixel(x, y, 0xFF0000FFu);
    QImage canvas = MakeCanvas(40, 40);
    {
        CGraphics graphics(canvas);
        // The blue right half, stretched to 20 x 20.
        ASSERT_TRUE(graphics.DrawImage(picture, QRect(0, 0, 20, 20), QRect(10, 0, 10, 10)));
        // The whole picture squeezed into 10 x 5.
        ASSERT_TRUE(graphics.DrawImage(picture, QRect(25, 25, 10, 5)));
        // An empty source rectangle is reported as a failure, and the blue already at (0, 0) must
        // survive it, as the check below shows.
        EXPECT_FALSE(graphics.DrawImage(picture, QRect(0, 0, 5, 5), QRect(0, 0, 0, 0)));
    }
    EXPECT_EQ(canvas.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(canvas.pixel(19, 19), 0xFF0000FFu);
    EXPECT_FALSE(IsPainted(canvas, 20, 20));
    EXPECT_EQ(canvas.pixel(25, 25), 0xFFFF0000u);
    // The squeezed picture covers columns 25 to 34 and rows 25 to 29. Its red half ends up in
    // columns 25 to 29 and its blue half in 30 to 34, so the two opposite corners prove that both
    // halves were drawn.
    EXPECT_EQ(canvas.pixel(34, 29), 0xFF0000FFu);
    EXPECT_FALSE(IsPainted(canvas, 35, 25));
}

TEST(GraphicsImages, AttributesChangeTheColoursDrawn)
{
    CImageAttributes noRed;
    // Cells are addressed as row x 5 + column: the row is the channel read, the column the channel
    // written, and row 4 holds amounts added to the result, where 1 stands for a full channel.
    CImageAttributes::Matrix matrix = noRed.ColorMatrix();
    matrix[0] = 0.0f; // red scale
    matrix[4 * 5 + 2] = 0.5f; // half of full blue added
    noRed.SetColorMatrix(matrix);
    // Cells that give no number (0 x infinity in the blue column) or an
    // infinite one still give defined channels: none, and full.
    CImageAttributes undefinedCells;
    // Starts again from a default matrix, so the red and blue changes made for noRed do not carry
    // over.
    matrix = undefinedCells.ColorMatrix();
    matrix[2 * 5 + 2] = std::numeric_limits<float>::infinity(); // the blue of the picture is 0
    matrix[0] = std::numeric_limits<float>::quiet_NaN();
    matrix[4 * 5 + 1] = std::numeric_limits<float>::infinity();
    undefinedCells.SetColorMatrix(matrix);

    struct Row
    {
        const char* name;
        CImageAttributes attributes;
        quint32 expected;
    };
    // The picture has red 255, green 128 and blue 0. For noRed, red is scaled to 0, green stays
    // 128 and blue becomes 0 + 0.5 x 255, about 128, giving 0x008080. For undefinedCells, red and
    // blue have no number and become 0, while green is infinite and becomes 255.
    const Row rows[] = {
        {"the alpha scale halves alpha", CImageAttributes::WithAlphaScale(0.5f), 0x80FF8000u},
        {"other cells change the channels", noRed, 0xFF008080u},
        {"the identity changes nothing", CImageAttributes(), 0xFFFF8000u},
        {"cells without a finite number give defined channels", undefinedCells, 0xFF00FF00u},
    };
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(QColor::fromRgba(0xFFFF8000u));
    for (const Row& row : rows)
    {
        QImage canvas = MakeCanvas(4, 4);
        {
            CGraphics graphics(canvas);
            ASSERT_TRUE(graphics.DrawImage(picture, QRect(0, 0, 4, 4), QRect(0, 0, 4, 4), &row.attributes));
        }
        // A tolerance of 1 allows for rounding, as half of 255 is 127.5 and may land on either
        // side.
        EXPECT_TRUE(ColorNear(canvas.pixel(2, 2), row.expected, 1))
            << row.name << ": " << std::hex << canvas.pixel(2, 2);
    }
    EXPECT_TRUE(CImageAttributes::WithAlphaScale(0.5f).IsAlphaScaleOnly());
    EXPECT_FALSE(noRed.IsAlphaScaleOnly());
}

TEST(GraphicsSurface, ReportsResolutionAndDrawsOnBitmaps)
{
    CBitmap bitmap(20, 20);
    // The two axes get different values so that a swap would show.
    ASSERT_TRUE(bitmap.SetResolution(120.0, 144.0));
    {
        CGraphics graphics(bitmap);
        ASSERT_TRUE(graphics.IsValid());
        // Qt images hold their resolution as whole dots per metre, and 120 dpi is about 4724.4 of
        // them. A value stored as 4724 reads back as 119.99, hence a near comparison.
        EXPECT_NEAR(graphics.DpiX(), 120.0, 0.05);
        EXPECT_NEAR(graphics.DpiY(), 144.0, 0.05);
        ASSERT_TRUE(graphics.FillRectangle(CSolidBrush(CArgb{0xFF112233u}), QRect(0, 0, 5, 5)));
        // The target is read while the graphics object is still alive, so pending drawing is
        // flushed first. The check after the scope then confirms that the bitmap itself holds the
        // pixel.
        graphics.Flush();
        EXPECT_EQ(graphics.Target().pixel(4, 4), 0xFF112233u);
    }
    EXPECT_EQ(bitmap.Image().pixel(4, 4), 0xFF112233u);
}

// Both an indexed picture and a null one must leave the object usable: it reports itself invalid,
// and the calls made on it return false.
TEST(GraphicsSurface, APictureQtCannotPaintOnGivesFailures)
{
    QImage indexed(10, 10, QImage::Format_Indexed8);
    QImage null;
    for (QImage* target : {&indexed, &null})
    {
        CGraphics graphics(*target);
        EXPECT_FALSE(graphics.IsValid());
        EXPECT_FALSE(graphics.FillRectangle(CSolidBrush(CArgb{0xFF000000u}), QRect(0, 0, 5, 5)));
        EXPECT_FALSE(graphics.DrawLine(CPen(), QPoint(0, 0), QPoint(5, 5)));
        EXPECT_FALSE(graphics.DrawImage(MakeCanvas(2, 2), QPoint(0, 0)));
        EXPECT_FALSE(graphics.SetClip(QRect(0, 0, 2, 2)));
    }
}

} // namespace

namespace
{

// A background that every blend shows: colour and transparency change from
// pixel to pixel.
QImage BusyCanvas(int width, int height)
{
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    // Alpha runs from 40 to 255, so no pixel is fully transparent. The colours are premultiplied
    // because setPixel stores the value as given, and this format expects channels no larger than
    // their alpha.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            canvas.setPixel(x, y, qPremultiply(qRgba((x * 7) % 256, (y * 11) % 256, (x * y) % 256, 40 + (x + y) % 216)));
    return canvas;
}

// A figure of an arc, a line and a curve, as an interface file gives them.
CGraphicsPath RoundedFigure(const QPoint& at)
{
    CGraphicsPath path;
    path.AddArc(QRect(at, QSize(30, 16)), 90.0f, 180.0f);
    path.AddLine(at + QPoint(15, 16), at + QPoint(76, 16));
    path.AddBezier(at + QPoint(76, 16), at + QPoint(70, 4), at + QPoint(60, 0), at + QPoint(15, 0));
    path.CloseFigure();
    return path;
}

enum class EShape
{
    FillEllipse,
    DrawEllipse,
    DrawRectangle,
    FillPath,
    DrawPath,
};

struct ShapeRow
{
    const char* name;
    EShape shape;
    // Used by the Draw shapes only; fills ignore it, and their rows carry 1 as a filler.
    float penWidth;
    quint32 argb;
    ESmoothingMode smoothing;
    // False for the curved outlines with pens of at most one pixel. These must still come out
    // right, but the picture must stay empty.
    bool kept; // whether the shape may be drawn through a picture at all
};

// Makes the same call with or without a picture, so two canvases can differ only by the picture's
// effect. A null picture gives the reference drawing.
bool DrawShape(CGraphics& graphics, const ShapeRow& row, const QPoint& at, CShapePicture* picture)
{
    graphics.SetSmoothingMode(row.smoothing);
    const CPen pen(CArgb{row.argb}, row.penWidth);
    const CSolidBrush brush(CArgb{row.argb});
    const QRect rect(at, QSize(37, 21));
    const CGraphicsPath path = RoundedFigure(at);
    switch (row.shape)
    {
    case EShape::FillEllipse:
        return graphics.FillEllipse(brush, rect, picture);
    case EShape::DrawEllipse:
        return graphics.DrawEllipse(pen, rect, picture);
    case EShape::DrawRectangle:
        return graphics.DrawRectangle(pen, rect, picture);
    case EShape::FillPath:
        return graphics.FillPath(brush, path, picture);
    case EShape::DrawPath:
        return graphics.DrawPath(pen, path, picture);
    }
    // Reached only by a value outside the enumeration; the false then fails the caller's
    // assertion.
    return false;
}

// The rows mix opaque and translucent colours with both smoothing modes, because a copy has to
// blend with the background just as the shape itself would.
const ShapeRow kShapeRows[] = {
    {"AntiAliasedEllipseFill", EShape::FillEllipse, 1.0f, 0xFF3070C0u, ESmoothingMode::AntiAlias, true},
    {"TranslucentEllipseFill", EShape::FillEllipse, 1.0f, 0x80C03070u, ESmoothingMode::AntiAlias, true},
    {"AliasedEllipseFill", EShape::FillEllipse, 1.0f, 0xFF208040u, ESmoothingMode::Default, true},
    {"EllipseBorder2", EShape::DrawEllipse, 2.0f, 0xFF1E1E1Eu, ESmoothingMode::AntiAlias, true},
    {"TranslucentEllipseBorder3", EShape::DrawEllipse, 3.0f, 0x901E60A0u, ESmoothingMode::AntiAlias, true},
    {"RectangleBorder3", EShape::DrawRectangle, 3.0f, 0xFF1E1E1Eu, ESmoothingMode::Default, true},
    {"AntiAliasedRectangleBorder2", EShape::DrawRectangle, 2.0f, 0xC01E1E1Eu, ESmoothingMode::AntiAlias, true},
    {"CurvedFill", EShape::FillPath, 1.0f, 0xFFE0A020u, ESmoothingMode::AntiAlias, true},
    {"CurvedBorder2", EShape::DrawPath, 2.0f, 0xFF1E1E1Eu, ESmoothingMode::AntiAlias, true},
    {"CurvedBorder5", EShape::DrawPath, 5.0f, 0xB0402080u, ESmoothingMode::AntiAlias, true},
    // Qt draws pens of a pixel line by line, possibly blending a pixel twice.
    {"CurvedBorder1", EShape::DrawPath, 1.0f, 0xFF1E1E1Eu, ESmoothingMode::AntiAlias, false},
    {"ThinEllipseBorder", EShape::DrawEllipse, 0.5f, 0xFF1E1E1Eu, ESmoothingMode::AntiAlias, false},
};

} // namespace

// A shape drawn through a picture, into it and again from the kept
// picture, leaves exactly the pixels of drawing it directly, on whole and
// moved places; a shape that cannot be copied that exactly is drawn directly.
TEST(GraphicsShapePictures, CopiesLeaveExactlyThePixelsOfDrawing)
{
    for (const ShapeRow& row : kShapeRows)
    {
        SCOPED_TRACE(row.name);
        // At both places the widest figure, 76 pixels plus its pen, stays inside the 180 x 100
        // canvas. A shape reaching past the edge would not be kept, and the expectation on
        // HoldsShape would fail.
        for (const QPoint at : {QPoint(20, 24), QPoint(63, 41)})
        {
            QImage direct = BusyCanvas(180, 100);
            {
                CGraphics graphics(direct);
                ASSERT_TRUE(DrawShape(graphics, row, at, nullptr));
            }
            // Drawn directly the first time, into the picture the second,
            // and from the kept picture the third.
            CShapePicture picture;
            // The picture outlives the rounds but is new for each place, so the count of uses
            // starts again there.
            for (int round = 0; round < 3; ++round)
            {
                // A fresh background each round keeps the canvas comparable with the one drawn
                // directly once.
                QImage copied = BusyCanvas(180, 100);
                {
                    CGraphics graphics(copied);
                    ASSERT_TRUE(DrawShape(graphics, row, at, &picture));
                }
                // A row that may be kept gives false, true, true over the three rounds; the others
                // give false throughout.
                EXPECT_EQ(picture.HoldsShape(), row.kept && round > 0);
                EXPECT_TRUE(copied == direct) << "round " << round << " at " << at.x() << ", " << at.y();
            }
        }
    }
}

// The picture is only used where the copy is exact: not under clipping, a
// painter opacity or a fractional move, not for a shape reaching past the
// target, and not for shapes too large to be worth a picture.
TEST(GraphicsShapePictures, DrawsDirectlyWhereACopyWouldDiffer)
{
    const CPen pen(CArgb{0xFF1E1E1Eu}, 3.0f);
    const auto check = [&pen](const char* name, const QRect& rect, const std::function<void(QPainter&)>& prepare) {
        SCOPED_TRACE(name);
        // The canvas is large enough for the 300 x 200 ellipse, so in that case size alone, and
        // not the edge, keeps the picture from being used.
        QImage direct = BusyCanvas(400, 300);
        QImage copied = direct;
        CShapePicture picture;
        for (QImage* canvas : {&direct, &copied})
        {
            CGraphics graphics(*canvas);
            graphics.SetSmoothingMode(ESmoothingMode::AntiAlias);
            // The painter state is set on both canvases before drawing, so the reference is
            // clipped, faded or moved in the same way.
            prepare(graphics.Painter());
            // Twice, so that a usable picture would be made.
            for (int round = 0; round < 2; ++round)
                ASSERT_TRUE(graphics.DrawEllipse(pen, rect, canvas == &copied ? &picture : nullptr));
        }
        // Equal pixels alone would not show that the picture was left out, so its emptiness is
        // checked as well.
        EXPECT_FALSE(picture.HoldsShape());
        EXPECT_TRUE(copied == direct);
    };
    // The clip ends at x = 29 and cuts through the ellipse, which spans 10 to 49.
    check("clipped", QRect(10, 10, 40, 20), [](QPainter& painter) { painter.setClipRect(QRect(0, 0, 30, 300)); });
    check("opacity", QRect(10, 10, 40, 20), [](QPainter& painter) { painter.setOpacity(0.5); });
    check("fractional move", QRect(10, 10, 40, 20), [](QPainter& painter) { painter.translate(0.25, 0.0); });
    check("past the edge", QRect(-10, 10, 40, 20), [](QPainter&) {});
    check("large", QRect(10, 10, 300, 200), [](QPainter&) {});
}

// A shape that changed, or moved with the painter, is drawn anew instead of
// copied from the kept picture, and a copy under a whole-pixel move of the
// painter lands where the shape belongs.
TEST(GraphicsShapePictures, AChangedOrMovedShapeIsDrawnAnew)
{
    const CPen pen(CArgb{0xFF1E1E1Eu}, 2.0f);
    // Each call draws once on its own new canvas, so only the picture passed in carries anything
    // over between steps.
    const auto draw = [&pen](CShapePicture* kept, const QRect& rect, const QPoint& move) {
        QImage canvas = BusyCanvas(160, 100);
        CGraphics graphics(canvas);
        graphics.SetSmoothingMode(ESmoothingMode::AntiAlias);
        graphics.Painter().translate(move);
        // EXPECT_TRUE is used because the lambda returns an image, and a fatal assertion needs a
        // function returning void.
        EXPECT_TRUE(graphics.DrawEllipse(pen, rect, kept));
        return canvas;
    };
    struct Step
    {
        QRect rect;
        QPoint move;
        bool kept;
    };
    // The picture is filled on the second identical use. Steps 0 and 1 show that; step 2 changes
    // the rectangle and empties it; step 3 keeps the rectangle but changes the move from (7, 3) to
    // (0, 0), which empties it again; step 4 repeats step 3 and fills it. Reordering the steps
    // changes the expected values.
    const Step steps[] = {
        {QRect(10, 10, 40, 20), QPoint(7, 3), false},
        {QRect(10, 10, 40, 20), QPoint(7, 3), true},
        {QRect(60, 40, 30, 30), QPoint(7, 3), false},
        {QRect(60, 40, 30, 30), QPoint(0, 0), false},
        {QRect(60, 40, 30, 30), QPoint(0, 0), true},
    };
    CShapePicture picture;
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        const Step& step = steps[i];
        EXPECT_TRUE(draw(&picture, step.rect, step.move) == draw(nullptr, step.rect, step.move)) << "step " << i;
        // Read after the drawing, so it tells what the picture holds for the next step.
        EXPECT_EQ(picture.HoldsShape(), step.kept) << "step " << i;
    }
}
