// The menu's items drawn without a menu: their measured sizes, and the
// pixels of a separator, a selected item, a check mark, a greyed label and a
// submenu's arrow.

#include "controls/MenuButtonPainter.h"
#include "platform/FontMetrics.h"
#include "platform/Graphics.h"
#include "resources/DefaultFont.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using M = CInterfaceMenuDefinition;

// Create() runs on each call because the tests share no fixture that would have set the default
// font up before Instance() is asked for it.
QFont ItemFont()
{
    CDefaultFont::Create();
    return CDefaultFont::Instance()->Font();
}

// Paints one item over a near-black background, so a pixel the painter leaves alone still reads
// (1, 2, 3). The item's rectangle starts at (0, 0), which makes the coordinates in the tests both
// image and item coordinates.
QImage Draw(const CMenuItemLook& look, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(1, 2, 3));
    CGraphics graphics(image);
    DrawMenuItem(graphics, QRect(QPoint(0, 0), size), look, ItemFont());
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The darkest grey level among the pixels of a rectangle.
int Darkest(const QImage& image, const QRect& area)
{
    // Starting from white means that an all-white area, and an empty one too, gives 255.
    int darkest = 255;
    // bottom() and right() of a QRect are the last row and column inside it, hence `<=`: QRect(0,
    // 0, 17, 19) covers columns 0 to 16 and rows 0 to 18.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

TEST(MenuItemPainter, MeasuredSizes)
{
    const QFont font = ItemFont();
    const int textHeight = DialogUnitsForFont(font).BaseHeight();
    EXPECT_EQ(textHeight, 13) << "the dialog font's characters";
    EXPECT_EQ(MeasureMenuItem(M::kItemSeparator, QStringLiteral("ignored"), font), QSize(30, 7));
    // With no text an entry still takes its fixed 21 pixels of width, and its height is the 13 of
    // the text plus 6. A submenu needs 10 pixels more in width.
    EXPECT_EQ(MeasureMenuItem(M::kItemEntry, QString(), font), QSize(21, 19));
    EXPECT_EQ(MeasureMenuItem(M::kItemSubMenu, QString(), font), QSize(31, 19));
    // Taking off the fixed 21 leaves the width of the text alone, which depends on the font and so
    // is compared, not spelt out.
    const int label = MeasureMenuItem(M::kItemEntry, QStringLiteral("Open"), font).width() - 21;
    EXPECT_GT(label, 10);
    EXPECT_EQ(MeasureMenuItem(M::kItemSubMenu, QStringLiteral("Open"), font).width(), label + 31);
    // A tab moves the text after it to the next stop, 8 average characters on.
    const int tabStop = 8 * DialogUnitsForFont(font).BaseWidth();
    // "A" is narrower than one tab stop, so its own width drops out of the sum: "B" begins exactly
    // at the stop.
    const int after = MeasureMenuItem(M::kItemEntry, QStringLiteral("B"), font).width() - 21;
    EXPECT_EQ(MeasureMenuItem(M::kItemEntry, QStringLiteral("A\tB"), font).width() - 21, tabStop + after);
}

TEST(MenuItemPainter, ItemPixels)
{
    const QSize item(100, 19);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb ink = kMenuItemColor.Value;
    struct CPixel
    {
        QPoint At;
        QRgb Color;
    };
    struct CRow
    {
        const char* Name;
        CMenuItemLook Look;
        QSize Size;
        std::vector<CPixel> Pixels;
    };
    // Must stay equal to the colour Draw() fills the image with.
    const QRgb untouched = qRgb(1, 2, 3);
    // The separator's line lies in row 3 of 7 and runs from column 4 to column 95, 4 pixels short
    // of either side; the points just outside it prove that nothing else is painted.
    const CRow rows[] = {
        {"separator", {M::kItemSeparator}, QSize(100, 7),
         {{QPoint(4, 3), kMenuSeparatorColor.Value},
          {QPoint(95, 3), kMenuSeparatorColor.Value},
          {QPoint(3, 3), untouched},
          {QPoint(96, 3), untouched},
          {QPoint(50, 2), untouched}}},
        {"entry", {M::kItemEntry, QStringLiteral("Open")}, item,
         {{QPoint(0, 0), white}, {QPoint(99, 18), white}, {QPoint(5, 9), white}}},
        {"selected entry", {M::kItemEntry, QStringLiteral("Open"), true}, item,
         {{QPoint(0, 0), kMenuSelectionBorder.Value},
          {QPoint(99, 18), kMenuSelectionBorder.Value},
          {QPoint(50, 0), kMenuSelectionBorder.Value},
          {QPoint(5, 2), kMenuSelectionFill.Value}}},
        // Three strokes down 2 and up 5 from (5, 8), (5, 9) and (5, 10);
        // each stops before its last point.
        {"checked entry", {M::kItemEntry, QStringLiteral("Open"), false, true}, item,
         {{QPoint(5, 8), ink},
          {QPoint(7, 10), ink},
          {QPoint(7, 12), ink},
          {QPoint(11, 6), ink},
          {QPoint(12, 5), white},
          {QPoint(11, 5), white}}},
        // A 7-pixel triangle pointing right, 9 pixels in from the right.
        {"submenu", {M::kItemSubMenu, QStringLiteral("More")}, item,
         {{QPoint(91, 6), ink}, {QPoint(91, 12), ink}, {QPoint(94, 9), ink}, {QPoint(94, 8), white},
          {QPoint(95, 9), white}, {QPoint(90, 9), white}}},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const QImage image = Draw(row.Look, row.Size);
        // The image is opaque, so pixel() returns an alpha of 255. Setting the same alpha in the
        // expected colour leaves only red, green and blue to decide.
        for (const CPixel& pixel : row.Pixels)
            EXPECT_EQ(image.pixel(pixel.At), pixel.Color | 0xFF000000u)
                << pixel.At.x() << "," << pixel.At.y() << " " << std::hex << image.pixel(pixel.At);
    }
}

TEST(MenuItemPainter, LabelStartsSeventeenPixelsInAndGreysOut)
{
    const QSize item(100, 19);
    const QImage normal = Draw({M::kItemEntry, QStringLiteral("Open")}, item);
    // The three flags after the text are selected, checked and greyed, in that order.
    const QImage greyed = Draw({M::kItemEntry, QStringLiteral("Open"), false, false, true}, item);
    EXPECT_EQ(Darkest(normal, QRect(0, 0, 17, 19)), 255) << "nothing left of the label";
    // The margin of 10 allows for smoothed glyph edges that never reach the full text colour.
    EXPECT_LE(Darkest(normal, QRect(17, 0, 40, 19)), qGray(kMenuItemColor.Value) + 10);
    // The limit is turned round here: no pixel may be clearly darker than the grey, as one would
    // be if the label were drawn in the normal colour.
    EXPECT_GE(Darkest(greyed, QRect(17, 0, 40, 19)), qGray(kMenuGreyedItemColor.Value) - 10);
    EXPECT_LT(Darkest(greyed, QRect(17, 0, 40, 19)), 255) << "the greyed label is drawn";
}

} // namespace
