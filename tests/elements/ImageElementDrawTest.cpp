/*
 * Checks how an image element places, tiles, scales, tints, fades and animates its picture by
 * drawing it on an in-memory canvas and reading pixels back. A test builds an element in code, or
 * reads one from XML and a picture written to a temporary folder, then changes its info, attaches
 * it to a fake host and draws it. Attaching comes after the info is set, because fading and
 * tinting are already in the element's picture when Attach returns. The host supplies units,
 * resolution and base colour, and records the invalidations that the timer test waits for.
 */
#include "elements/InterfaceImageElmt.h"
#include "loader/InterfaceLoader.h"
#include "platform/Graphics.h"
#include "platform/XmlDocument.h"
#include "resources/ResourceLocator.h"
#include "tests/TestSupport.h"
#include "tests/elements/ElementTestHost.h"
#include "tests/platform/DrawingTestSupport.h"
#include "tests/platform/GifTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using CImageInfo = CInterfaceImageElmt::CImageInfo;
using DrawingTest::MakeCanvas;
using ElementTest::CFakeHost;

// Alpha is the top byte and is full here, so these values compare directly with what QImage::pixel
// returns for an opaque pixel.
constexpr quint32 kRed = 0xFFFF0000u;
constexpr quint32 kBlue = 0xFF0000FFu;
constexpr quint32 kGreen = 0xFF00FF00u;

// Returns a one-colour picture held by a shared pointer, so a test that keeps its own pointer can
// see whether the element wrote into the image it was given. The default format has 32 bits with
// alpha, which the tint tests rely on.
std::shared_ptr<QImage> MakePicture(int width, int height, quint32 argb, QImage::Format format = QImage::Format_ARGB32)
{
    auto picture = std::make_shared<QImage>(width, height, format);
    picture->fill(QColor::fromRgba(argb));
    // 3780 dots per metre is 96 dpi (3780 x 0.0254 = 96.01), the fake host's default resolution,
    // so a picture on an ordinary canvas needs no resolution scaling.
    picture->setDotsPerMeterX(3780);
    picture->setDotsPerMeterY(3780);
    return picture;
}

// An image element placed in pixels; a width or height of -1 is not given.
std::shared_ptr<CInterfaceImageElmt> MakeElement(int mosaic, std::shared_ptr<QImage> picture, QRect rect)
{
    auto element = std::make_shared<CInterfaceImageElmt>();
    // The cast is unchecked: it holds because the element was just made as an image element, whose
    // info is a CImageInfo.
    auto& info = static_cast<CImageInfo&>(element->GetInfo());
    info.Id = QStringLiteral("img");
    info.Mosaic = mosaic;
    // Hands over the pointer and not a copy of the pixels: a caller that kept its own pointer
    // shares this image with the element until Attach.
    info.Image = std::move(picture);
    info.Placement.Left = rect.left();
    info.Placement.Top = rect.top();
    // The right edge is one past the last pixel, unlike QRect::right(). A rectangle {10, 5, 100,
    // 30} gives Right 110 and Bottom 35. A missing size has to stay exactly -1, so the left or top
    // is not added to it.
    info.Placement.Right = rect.width() < 0 ? -1 : rect.left() + rect.width();
    info.Placement.Bottom = rect.height() < 0 ? -1 : rect.top() + rect.height();
    // With the position in pixels, a larger dialog font leaves the corner where it was put: an
    // element at (5, 7) is still drawn from (5, 7) when the units double.
    info.Placement.PositionInPixels = true;
    info.Placement.SizeInPixels = true;
    return element;
}

// Gives the element's own info, not a copy, so writes take effect in the element. Set tint,
// transparency and scaling before Attach; afterwards the reference shows what Attach made of them.
CImageInfo& InfoOf(CInterfaceImageElmt& element)
{
    return static_cast<CImageInfo&>(element.GetInfo());
}

// The smallest rectangle holding every painted pixel of the canvas.
QRect PaintedBounds(const QImage& canvas)
{
    // Starts as a null rectangle, which uniting with a pixel simply replaces. A canvas with
    // nothing painted therefore returns a rectangle whose isEmpty() is true.
    QRect bounds;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (DrawingTest::IsPainted(canvas, x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// One case of the placement test: a picture of the given size, put into Element under the mode,
// has to cover exactly Drawn. Drawn must fit the 320 x 220 canvas, since painting beyond it leaves
// no pixels to measure.
struct CMosaicRow
{
    // Becomes the last part of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores.
    const char* Name;
    int Mosaic;
    QSize Picture;
    QRect Element; // width or height -1: not given
    QRect Drawn;
};

class ImageMosaic : public ::testing::TestWithParam<CMosaicRow>
{
};

// Every pixel inside the drawn rectangle shows the picture and every pixel
// outside it is untouched, so both the size and the position are checked.
TEST_P(ImageMosaic, DrawsThePictureExactlyWhereTheModeSays)
{
    const CMosaicRow& row = GetParam();
    CFakeHost host;
    auto element = MakeElement(row.Mosaic, MakePicture(row.Picture.width(), row.Picture.height(), kRed), row.Element);
    ASSERT_TRUE(element->Attach(host));
    QImage canvas = MakeCanvas(320, 220);
    {
        CGraphics graphics(canvas);
        EXPECT_TRUE(element->Draw(graphics));
    }
    // The reported rectangle and the painted pixels are compared separately, so an element that
    // draws correctly but reports a wrong area still fails.
    EXPECT_EQ(element->DrawnRect(), row.Drawn);
    EXPECT_EQ(PaintedBounds(canvas), row.Drawn);
    // The bounds say nothing about colour, so the middle is sampled too; for the first row that is
    // pixel (59, 19).
    EXPECT_EQ(canvas.pixel(row.Drawn.center()), kRed);
}

// Centred rows: 48 x 48 in 100 x 30 shrinks to the lower side, 30, and starts at 10 + (100 - 30) /
// 2 = 45; in 200 x 200 it keeps its size and starts at (200 - 48) / 2 = 76. Repeating rows: the 50
// x 20 picture fits six times across 300 and five times down 100, while the other side stays the
// picture's own in the one-way modes.
INSTANTIATE_TEST_SUITE_P(
    Modes, ImageMosaic,
    ::testing::Values(
        CMosaicRow{"CenterResizeShrinksToTheLowerSide", CInterfaceImageElmt::kMosaicCenterResize, {48, 48},
                   {10, 5, 100, 30}, {45, 5, 30, 30}},
        CMosaicRow{"CenterResizeNeverEnlarges", CInterfaceImageElmt::kMosaicCenterResize, {48, 48},
                   {0, 0, 200, 200}, {76, 76, 48, 48}},
        CMosaicRow{"HRepeatTilesAStripAsHighAsThePicture", CInterfaceImageElmt::kMosaicHRepeat, {50, 20},
                   {0, 0, 300, 100}, {0, 0, 300, 20}},
        CMosaicRow{"VRepeatTilesAColumnAsWideAsThePicture", CInterfaceImageElmt::kMosaicVRepeat, {50, 20},
                   {0, 0, 300, 100}, {0, 0, 50, 100}},
        CMosaicRow{"HVRepeatFillsTheRectangle", CInterfaceImageElmt::kMosaicHVRepeat, {50, 20}, {4, 6, 300, 100},
                   {4, 6, 300, 100}},
        CMosaicRow{"ResizeToFitStretches", CInterfaceImageElmt::kMosaicResizeToFit, {48, 48}, {5, 5, 20, 90},
                   {5, 5, 20, 90}},
        CMosaicRow{"NormalWithoutASizeTakesThePicturesSize", CInterfaceImageElmt::kMosaicNormal, {48, 30},
                   {3, 4, -1, -1}, {3, 4, 48, 30}}),
    [](const ::testing::TestParamInfo<CMosaicRow>& info) { return std::string(info.param.Name); });

TEST(ImageElementDraw, TilesStartAtTheAreasCorner)
{
    // A red picture whose first column is blue shows where each tile starts.
    auto picture = MakePicture(50, 20, kRed);
    // Done before the element is made, so the marked picture is what gets attached and drawn.
    for (int y = 0; y < 20; ++y)
        picture->setPixel(0, y, kBlue);
    CFakeHost host;
    auto element = MakeElement(CInterfaceImageElmt::kMosaicHRepeat, picture, {7, 3, 300, 100});
    ASSERT_TRUE(element->Attach(host));
    QImage canvas = MakeCanvas(320, 120);
    CGraphics graphics(canvas);
    ASSERT_TRUE(element->Draw(graphics));
    // Tiles begin at 7 + 50 x n, here for n = 0, 1, 2 and 5. Tiling from the canvas's corner
    // instead would put the blue columns at 0, 50, 100.
    for (int x : {7, 57, 107, 257})
        EXPECT_EQ(canvas.pixel(x, 3), kBlue) << "x " << x;
    EXPECT_EQ(canvas.pixel(8, 3), kRed);
    // The strip's last pixel: 7 + 300 - 1 = 306 across and 3 + 20 - 1 = 22 down. It is the last
    // column of the sixth tile, hence red.
    EXPECT_EQ(canvas.pixel(306, 22), kRed);
    EXPECT_EQ(qAlpha(canvas.pixel(10, 23)), 0) << "the strip ends below the picture's last row";
}

// The 20 x 10 picture covers x 2 to 21 and y 2 to 11 of a rectangle that reaches to (41, 21). The
// samples sit on both sides of these two borders, so an off-by-one in either the picture or the
// background shows up.
TEST(ImageElementDraw, FillsTheBackgroundBehindAnUnscaledPicture)
{
    CFakeHost host;
    auto element = MakeElement(CInterfaceImageElmt::kMosaicNormal, MakePicture(20, 10, kRed), {2, 2, 40, 20});
    InfoOf(*element).BackgroundColor = CArgb{kGreen};
    ASSERT_TRUE(element->Attach(host));
    QImage canvas = MakeCanvas(60, 40);
    CGraphics graphics(canvas);
    ASSERT_TRUE(element->Draw(graphics));
    EXPECT_EQ(canvas.pixel(2, 2), kRed);
    EXPECT_EQ(canvas.pixel(21, 11), kRed);
    EXPECT_EQ(canvas.pixel(30, 15), kGreen) << "the rectangle beyond the picture shows the background";
    EXPECT_EQ(canvas.pixel(41, 21), kGreen);
    // One pixel diagonally past the rectangle's last, so the background must not spill over.
    EXPECT_EQ(qAlpha(canvas.pixel(42, 22)), 0);
}

// Attaches the element to a host on a 192-dpi surface whose dialog font has
// twice the default's units, and draws it on a 40 x 40 canvas of that
// resolution.
QImage DrawAtTwiceTheScale(CInterfaceImageElmt& element)
{
    CFakeHost host;
    host.Units = CDialogUnits(12, 26);
    // The host's resolution and the canvas's have to agree, or the element would be told of one
    // surface and draw on another.
    host.DpiX = host.DpiY = 192.0;
    QImage canvas = MakeCanvas(40, 40);
    // 7559 dots per metre is 192 dpi, twice the resolution that MakePicture stores in its
    // pictures.
    canvas.setDotsPerMeterX(7559);
    canvas.setDotsPerMeterY(7559);
    // Google Test's ASSERT macros return without a value, so a function that returns the canvas
    // has to use EXPECT and carry on after a failure.
    EXPECT_TRUE(element.Attach(host));
    {
        // The block ends the CGraphics before the canvas it was built on is returned.
        CGraphics graphics(canvas);
        EXPECT_TRUE(element.Draw(graphics));
    }
    return canvas;
}

// On a 192-dpi surface with a dialog font twice the default's units the
// picture is drawn twice as large, unless it is not to scale with the screen.
TEST(ImageElementDraw, NormalScalesWithTheDialogFontOnAnotherResolution)
{
    for (bool scaleWithScreen : {true, false}) {
        // With no size given, the size comes from the picture: 10 x 10, doubled to 20 x 20 by
        // units of 12 x 26 against 6 x 13. Without scaling the picture's pixels map one to one,
        // although its stored resolution is half the canvas's.
        auto element = MakeElement(CInterfaceImageElmt::kMosaicNormal, MakePicture(10, 10, kRed), {0, 0, -1, -1});
        InfoOf(*element).ScaleWithScreen = scaleWithScreen;
        const QImage canvas = DrawAtTwiceTheScale(*element);
        const QRect expected = scaleWithScreen ? QRect(0, 0, 20, 20) : QRect(0, 0, 10, 10);
        EXPECT_EQ(element->DrawnRect(), expected) << "scale with screen " << scaleWithScreen;
        EXPECT_EQ(PaintedBounds(canvas), expected) << "scale with screen " << scaleWithScreen;
    }
}

// A picture element as wide and tall as a file can make it, scaled up with
// the dialog font: the scaled size lies beyond the integer range, and the
// drawn rectangle still has to end inside it.
TEST(ImageElementDraw, NormalScaledBeyondTheIntegerRangeStaysInsideIt)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    // Doubled, 2,000,000,000 becomes 4,000,000,000, well above the limit of 2,147,483,647. The
    // unscaled edges still fit, at most 2,000,000,007, so MakeElement itself does not overflow.
    // The second row matters because a size cut to the limit would overflow again once the corner
    // is added.
    const struct
    {
        const char* Name;
        QRect Element;
    } rows[] = {
        {"at the corner", QRect(0, 0, 2000000000, 2000000000)},
        {"away from the corner", QRect(5, 7, 2000000000, 2000000000)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        auto element = MakeElement(CInterfaceImageElmt::kMosaicNormal, MakePicture(10, 10, kRed), row.Element);
        InfoOf(*element).ScaleWithScreen = true;
        const QImage canvas = DrawAtTwiceTheScale(*element);
        const QRect drawn = element->DrawnRect();
        // The limit is met by shortening the size, not by moving the corner: from x = 5 the width
        // comes to kMax - 5.
        EXPECT_EQ(drawn.topLeft(), row.Element.topLeft());
        // The last pixel one short of the limit: the far edge, one past it,
        // is the limit itself.
        EXPECT_EQ(drawn.right(), kMax - 1);
        EXPECT_EQ(drawn.bottom(), kMax - 1);
        // The picture itself is still drawn twice as large.
        EXPECT_EQ(PaintedBounds(canvas), QRect(row.Element.topLeft(), QSize(20, 20)));
    }
}

// Attach fades the element's picture itself and Draw then paints it as it is. The picture is
// checked first and the canvas after, which tells a wrong fade from a repeated one.
TEST(ImageElementDraw, TransparencyHalvesTheAlphaOnce)
{
    CFakeHost host;
    auto element = MakeElement(CInterfaceImageElmt::kMosaicNormal, MakePicture(8, 8, kRed), {0, 0, -1, -1});
    InfoOf(*element).Transparency = 128;
    ASSERT_TRUE(element->Attach(host));
    const QImage& picture = *element->ImageInfo().Image;
    EXPECT_EQ(picture.format(), QImage::Format_ARGB32);
    // The tolerance of 1 leaves room for rounding in the fade.
    EXPECT_NEAR(qAlpha(picture.pixel(3, 3)), 128, 1);
    QImage canvas = MakeCanvas(10, 10);
    CGraphics graphics(canvas);
    ASSERT_TRUE(element->Draw(graphics));
    // Fading again while drawing would leave about 64 (128 x 128 / 255).
    EXPECT_NEAR(qAlpha(canvas.pixel(3, 3)), 128, 1) << "drawing adds no second fade";
    // Only the alpha drops. QImage::pixel returns colour that is not multiplied by alpha, so red
    // still reads 255.
    EXPECT_EQ(qRed(canvas.pixel(3, 3)), 255);
}

// A black tint leaves no hue: every pixel becomes the grey of its luminance.
TEST(ImageElementDraw, ABlackTintGivesGreys)
{
    auto picture = MakePicture(3, 1, kRed);
    picture->setPixel(1, 0, kGreen);
    picture->setPixel(2, 0, kBlue);
    CFakeHost host;
    auto element = MakeElement(CInterfaceImageElmt::kMosaicNormal, picture, {0, 0, -1, -1});
    InfoOf(*element).ColouriseEnabled = true;
    InfoOf(*element).ColourisationColor = CArgb{0xFF000000u};
    ASSERT_TRUE(element->Attach(host));
    // Read after Attach, since this is the element's tinted picture and no longer the one passed
    // in.
    const QImage& tinted = *element->ImageInfo().Image;
    const int expected[] = {54, 182, 18}; // 255 x 0.2125, 0.7157, 0.0721
    for (int x = 0; x < 3; ++x) {
        const QRgb pixel = tinted.pixel(x, 0);
        EXPECT_EQ(qRed(pixel), qGreen(pixel)) << x;
        EXPECT_EQ(qGreen(pixel), qBlue(pixel)) << x;
        EXPECT_NEAR(qRed(pixel), expected[x], 1) << x;
        EXPECT_EQ(qAlpha(pixel), 255) << x;
    }
    // The test's pointer is the one the element was given, so Attach has to tint a picture of its
    // own. Tinting in place would change it for everyone who shares it.
    EXPECT_EQ(picture->pixel(0, 0), kRed) << "the definition's picture is not tinted";
}

// Recolouring starts from the kept untinted picture and fades it again, so a
// new base colour neither tints a tint nor loses the transparency.
TEST(ImageElementDraw, RecolouringStartsFromTheUntintedPictureAndKeepsTheFade)
{
    CFakeHost host;
    // Black as the base colour makes the later result easy to tell: grey, where the first tint is
    // clearly blue.
    host.Base = CArgb{0xFF000000u};
    auto element = MakeElement(CInterfaceImageElmt::kMosaicNormal, MakePicture(4, 4, kRed), {0, 0, -1, -1});
    CImageInfo& info = InfoOf(*element);
    info.ColouriseEnabled = true;
    // Has to be set before Attach, which is when the untinted picture is still there to be kept.
    info.KeepUntinted = true;
    info.ColourisationColor = CArgb{kBlue};
    info.Transparency = 128;
    ASSERT_TRUE(element->Attach(host));
    EXPECT_GT(qBlue(info.Image->pixel(1, 1)), qRed(info.Image->pixel(1, 1)));

    // Takes the host's base colour as the new tint colour, replacing the blue, and rebuilds the
    // picture from the kept one.
    element->OnBaseColorChanged();
    const QRgb pixel = info.Image->pixel(1, 1);
    EXPECT_EQ(info.ColourisationColor, CArgb{0xFF000000u});
    EXPECT_NEAR(qRed(pixel), 54, 1) << "the grey of pure red, not of the blue tint";
    EXPECT_EQ(qRed(pixel), qBlue(pixel));
    // Both mistakes would show here: no fade after recolouring gives 255, a second fade on top of
    // the first about 64.
    EXPECT_NEAR(qAlpha(pixel), 128, 1);
}

// Tinting is enabled and the untinted picture asked for, so the 24-bit format alone keeps the red.
// Both ways to a tint are tried, attaching and a change of base colour, and the picture must still
// draw.
TEST(ImageElementDraw, APictureThatIsNot32BitStaysUntinted)
{
    CFakeHost host;
    auto element = MakeElement(CInterfaceImageElmt::kMosaicNormal,
                                MakePicture(6, 6, kRed, QImage::Format_RGB888), {0, 0, -1, -1});
    InfoOf(*element).ColouriseEnabled = true;
    InfoOf(*element).ColourisationColor = CArgb{kBlue};
    InfoOf(*element).KeepUntinted = true;
    ASSERT_TRUE(element->Attach(host));
    element->OnBaseColorChanged();
    QImage canvas = MakeCanvas(8, 8);
    CGraphics graphics(canvas);
    ASSERT_TRUE(element->Draw(graphics));
    EXPECT_EQ(canvas.pixel(2, 2), kRed);
}

// Being hidden counts as success with no pixels painted, unlike a picture that could not be read,
// for which Draw returns false.
TEST(ImageElementDraw, AnInvisibleElementDrawsNothingAndSucceeds)
{
    CFakeHost host;
    auto element = MakeElement(CInterfaceImageElmt::kMosaicNormal, MakePicture(6, 6, kRed), {0, 0, -1, -1});
    InfoOf(*element).Placement.Visible = false;
    ASSERT_TRUE(element->Attach(host));
    QImage canvas = MakeCanvas(8, 8);
    CGraphics graphics(canvas);
    EXPECT_TRUE(element->Draw(graphics));
    EXPECT_TRUE(PaintedBounds(canvas).isEmpty());
}

// The missing height has to be remembered apart from Bottom, which no longer holds -1 once the
// window has moved the element. UpdateLayout then sets Bottom to the moved top plus the picture's
// height, 10 + 7 = 17, in place of 50.
TEST(ImageElementDraw, UpdateLayoutTakesThePicturesHeightWhenNoneWasGiven)
{
    CFakeHost host;
    auto element = MakeElement(CInterfaceImageElmt::kMosaicHRepeat, MakePicture(5, 7, kRed), {0, 0, 40, -1});
    ASSERT_TRUE(element->Attach(host));
    ASSERT_TRUE(element->HeightNotGiven());
    InfoOf(*element).Placement.Offset(0, 10); // the window moved it by its anchors
    InfoOf(*element).Placement.Bottom = 50;
    EXPECT_TRUE(element->UpdateLayout());
    EXPECT_EQ(element->ImageInfo().Placement.Bottom, 17);
}

// Pictures are read through the loader from an Images folder, as a window's
// definition reads them, so animated frames come from the file itself.
class ImageElementFromFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Images")));
        // The loader is given a plain pointer to the locator, so the locator is made first and has
        // to outlive it.
        m_locator = std::make_unique<CResourceLocator>(m_dir.path(), nullptr);
        m_loader = std::make_unique<CInterfaceLoader>(m_locator.get());
    }

    // Relies on the Images folder made by SetUp. Call it before ReadAndAttach, which looks the
    // picture up by name and format.
    bool WritePicture(const QString& fileName, const QByteArray& bytes) const
    {
        return TestSupport::WriteBytes(m_dir.filePath(QStringLiteral("Images/") + fileName), bytes);
    }

    // Reads an image element naming the picture, clones it as a window would
    // and attaches the copy.
    std::shared_ptr<CInterfaceImageElmt> ReadAndAttach(const QString& name, const QString& format, bool animate)
    {
        // The position has no right or bottom, so the element takes the picture's size. The three
        // values go into one arg call, which fills all places in a single pass; a percent sign in
        // a name is not taken for another place.
        const QString text =
            QStringLiteral("<Interfaces xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                           "<Element xsi:type=\"ImageElement\" Id=\"I\"><Position Left=\"0\" Top=\"0\"/>"
                           "<Attributes><AllowAnimate>%1</AllowAnimate></Attributes>"
                           "<Image><Name>%2</Name><Format>%3</Format></Image></Element></Interfaces>")
                .arg(animate ? QStringLiteral("true") : QStringLiteral("false"), name, format);
        CXmlDocument doc;
        // The pointer from utf16() belongs to text, which stays alive and unchanged during the
        // call. The length is in 16-bit units, as size() counts them.
        EXPECT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {}));
        CInterfaceElementPtr definition;
        EXPECT_TRUE(m_loader->ReadElement(doc.Root().FirstChildElement("Element"), definition));
        // An empty result lets the caller's own ASSERT stop the test before the element is used.
        if (!definition)
            return {};
        // Kept so that a test can look at the definition after the copy was attached, for instance
        // to see that it does not animate.
        m_definition = definition;
        auto copy = std::dynamic_pointer_cast<CInterfaceImageElmt>(definition->CloneForWindow(m_host));
        // A missing copy is not attached, as the check stops at the first false part. A copy that
        // fails to attach is still returned, with the failure recorded.
        EXPECT_TRUE(copy && copy->Attach(m_host));
        return copy;
    }

    // Members are destroyed in reverse order: the loader goes before the locator it points to, and
    // the folder with the pictures goes after both.
    QTemporaryDir m_dir;
    std::unique_ptr<CResourceLocator> m_locator;
    std::unique_ptr<CInterfaceLoader> m_loader;
    CFakeHost m_host;
    CInterfaceElementPtr m_definition;
};

// Frames blue, blue, red, blue: only the third frame (index 2) is red.
const std::vector<GifTest::GifFrame> kFourFrames = {{1, 1}, {1, 1}, {0, 1}, {1, 1}};

// With animation off, the frame shown is the count halved: 4 / 2 = 2, the one red frame. Any other
// choice would draw blue. AdvanceFrame answers -1 and moves nothing on.
TEST_F(ImageElementFromFile, AStillMultiFramePictureShowsItsMiddleFrame)
{
    ASSERT_TRUE(WritePicture(QStringLiteral("anim.gif"), GifTest::MakeGif(kFourFrames)));
    auto element = ReadAndAttach(QStringLiteral("anim"), QStringLiteral("GIF"), false);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->FrameCount(), 4);
    EXPECT_EQ(element->CurrentFrame(), 2);
    EXPECT_FALSE(element->IsAnimating());
    EXPECT_EQ(element->AdvanceFrame(), -1);
    QImage canvas = MakeCanvas(2, 1);
    CGraphics graphics(canvas);
    ASSERT_TRUE(element->Draw(graphics));
    EXPECT_EQ(canvas.pixel(0, 0), kRed);
}

TEST_F(ImageElementFromFile, AnAnimatedPictureAdvancesOnItsTimer)
{
    ASSERT_TRUE(WritePicture(QStringLiteral("anim.gif"), GifTest::MakeGif(kFourFrames)));
    auto element = ReadAndAttach(QStringLiteral("anim"), QStringLiteral("GIF"), true);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->CurrentFrame(), 0);
    EXPECT_TRUE(element->IsAnimating());
    auto definition = std::dynamic_pointer_cast<CInterfaceImageElmt>(m_definition);
    ASSERT_TRUE(definition);
    EXPECT_FALSE(definition->IsAnimating()) << "only the attached copy animates";

    // The frames wait 10 ms each; within a generous bound the timer must have
    // moved the picture on and asked for the background to be rebuilt.
    QElapsedTimer clock;
    clock.start();
    // The timer can fire only while events are processed, so the loop pumps them in slices of up
    // to 20 ms. Waiting for two invalidations shows that the timer goes on after its first step;
    // the 5 second limit keeps a dead timer from hanging the test.
    while (m_host.Invalidations.size() < 2 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_GE(m_host.Invalidations.size(), 2u);
    EXPECT_TRUE(m_host.Invalidations.front().NeedsRepaint);
    // The whole picture is invalidated: the frames are 2 x 1 and the element sits at the host's
    // origin.
    EXPECT_EQ(m_host.Invalidations.front().Rect, QRect(0, 0, 2, 1));
    EXPECT_TRUE(element->IsAnimating());
}

// Steps the frames by hand from frame 0, so the fourth step has to wrap from 3 to 0. No events are
// processed in the loop, which keeps the element's own timer from adding steps in between.
TEST_F(ImageElementFromFile, AdvancingWrapsAndShowsEachFrame)
{
    ASSERT_TRUE(WritePicture(QStringLiteral("anim.gif"), GifTest::MakeGif(kFourFrames)));
    auto element = ReadAndAttach(QStringLiteral("anim"), QStringLiteral("GIF"), true);
    ASSERT_TRUE(element);
    const int expected[] = {1, 2, 3, 0};
    for (int frame : expected) {
        EXPECT_EQ(element->AdvanceFrame(), frame);
        // A new canvas for every step, so the previous frame cannot stand in for one that was not
        // drawn.
        QImage canvas = MakeCanvas(2, 1);
        CGraphics graphics(canvas);
        ASSERT_TRUE(element->Draw(graphics));
        EXPECT_EQ(canvas.pixel(1, 0), frame == 2 ? kRed : kBlue) << "frame " << frame;
    }
}

// Without delays there is nothing to time, so the element does not animate although it is allowed
// to. It stays on frame 0, red, and does not fall back to the middle frame as a still picture
// does: that would be 3 / 2 = 1, which is blue.
TEST_F(ImageElementFromFile, AnAnimatedPictureWithoutDelaysStaysOnItsFirstFrame)
{
    const std::vector<GifTest::GifFrame> frames = {{0, std::nullopt}, {1, std::nullopt}, {1, std::nullopt}};
    ASSERT_TRUE(WritePicture(QStringLiteral("nodelay.gif"), GifTest::MakeGif(frames)));
    auto element = ReadAndAttach(QStringLiteral("nodelay"), QStringLiteral("GIF"), true);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->FrameCount(), 3);
    EXPECT_EQ(element->CurrentFrame(), 0);
    EXPECT_FALSE(element->IsAnimating());
    QImage canvas = MakeCanvas(2, 1);
    CGraphics graphics(canvas);
    ASSERT_TRUE(element->Draw(graphics));
    EXPECT_EQ(canvas.pixel(0, 0), kRed);
}

// A picture that cannot be had leaves an element that attaches, keeps its
// place and reports that it drew nothing.
TEST_F(ImageElementFromFile, AnUnreadablePictureDrawsNothing)
{
    const QByteArray png = TestSupport::MakePngBytes(8, 8, kRed);
    const QByteArray gif = GifTest::MakeGif(kFourFrames);
    ASSERT_TRUE(WritePicture(QStringLiteral("cut.png"), png.left(png.size() / 2)));
    // A GIF's header and screen descriptor take 13 bytes, so 12 bytes keep the signature but break
    // off before the descriptor ends.
    ASSERT_TRUE(WritePicture(QStringLiteral("cut.gif"), gif.left(12)));
    ASSERT_TRUE(WritePicture(QStringLiteral("text.png"), QByteArray("no picture at all")));
    // The format picks the file's extension, so the name "cut" stands for two different files
    // here.
    const std::pair<QString, QString> cases[] = {{QStringLiteral("missing"), QStringLiteral("PNG")},
                                                 {QStringLiteral("cut"), QStringLiteral("PNG")},
                                                 {QStringLiteral("cut"), QStringLiteral("GIF")},
                                                 {QStringLiteral("text"), QStringLiteral("PNG")}};
    for (const auto& [name, format] : cases) {
        auto element = ReadAndAttach(name, format, false);
        ASSERT_TRUE(element) << qPrintable(name);
        QImage canvas = MakeCanvas(10, 10);
        CGraphics graphics(canvas);
        // False tells the caller that no picture was drawn, even though reading, cloning and
        // attaching all succeeded.
        EXPECT_FALSE(element->Draw(graphics)) << qPrintable(name + QLatin1Char('.') + format);
        EXPECT_TRUE(PaintedBounds(canvas).isEmpty()) << qPrintable(name);
    }
}

} // namespace
