// Pixel comparison and the sheet's layout arithmetic: the parts of the
// diff and the contact sheet that a picture of a real window does not
// reach easily (invisible pixels, disjoint sizes, the budget's bounds).

#include "platform/ImageCompare.h"

#include <gtest/gtest.h>

namespace {

QImage Filled(int width, int height, QRgb argb)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(argb);
    return image;
}

TEST(ImageCompare, CountsChangedPixelsOverTheUnionOfBothPictures)
{
    struct CCase
    {
        const char* Name;
        QImage Old;
        QImage New;
        qint64 Changed;
        QSize Area;
    };
    const CCase cases[] = {
        {"identical", Filled(4, 3, 0xFF102030u), Filled(4, 3, 0xFF102030u), 0, {4, 3}},
        // Invisible pixels differ only in a colour that never shows.
        {"both transparent", Filled(4, 3, 0x00FF0000u), Filled(4, 3, 0x000000FFu), 0, {4, 3}},
        {"alpha differs", Filled(2, 2, 0xFF102030u), Filled(2, 2, 0xFE102030u), 4, {2, 2}},
        // 2x2 and 3x1 share 2x1; the other four pixels of the 3x2 union are changed.
        {"sizes differ", Filled(2, 2, 0xFF102030u), Filled(3, 1, 0xFF102030u), 4, {3, 2}},
        {"one empty", QImage(), Filled(2, 3, 0xFF102030u), 6, {2, 3}},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const CImageDifference difference = CompareImages(c.Old, c.New);
        EXPECT_EQ(difference.ChangedPixels, c.Changed);
        EXPECT_EQ(difference.Area, c.Area);
        EXPECT_EQ(difference.Highlight.isNull(), c.Changed == 0);
        if (c.Changed > 0)
            EXPECT_EQ(difference.Highlight.size(), c.Area);
    }
}

TEST(ImageCompare, SheetCellsKeepTheSheetWithinItsBudget)
{
    for (const auto& [rows, columns] : {std::pair{1, 1}, std::pair{3, 4}, std::pair{200, 10}, std::pair{500, 40}}) {
        SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(columns));
        const int labelWidth = 120;
        const int headerHeight = 17;
        const QSize cell = SheetMaxCell(rows, columns, labelWidth, headerHeight);
        ASSERT_GE(cell.width(), kSheetMinCell);
        ASSERT_GE(cell.height(), kSheetMinCell);
        const QSize fitted = FitIntoCell(QSize(4000, 3000), cell);
        EXPECT_LE(fitted.width(), cell.width());
        EXPECT_LE(fitted.height(), cell.height());
        EXPECT_GE(fitted.height(), 1);
        // The label column and the header row come first, as on the sheet.
        std::vector<int> widths(size_t(columns), cell.width());
        widths.insert(widths.begin(), labelWidth);
        std::vector<int> heights(size_t(rows), cell.height());
        heights.insert(heights.begin(), headerHeight);
        EXPECT_LE(SheetOffsets(0, widths).back(), kSheetMaxSide);
        EXPECT_LE(SheetOffsets(0, heights).back(), kSheetMaxSide);
    }
    // Beyond about a thousand rows even the smallest useful cell cannot fit;
    // the sheet then refuses instead of overrunning its budget.
    EXPECT_LT(SheetMaxCell(5000, 2, 120, 17).height(), kSheetMinCell);
    // A picture that fits keeps its size; a larger one keeps its proportions.
    EXPECT_EQ(FitIntoCell(QSize(40, 30), QSize(100, 100)), QSize(40, 30));
    EXPECT_EQ(FitIntoCell(QSize(400, 100), QSize(100, 100)), QSize(100, 25));
}

} // namespace
