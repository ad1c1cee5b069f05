/*
 * Compares two pictures pixel by pixel and computes the layout of a contact sheet. The comparison
 * builds its highlight picture while counting changes and hands it over only if there were some.
 * For the layout, the cell limit comes first, pictures are then fitted to it, and the resulting
 * sizes become offsets; limit and offsets must count the same gaps.
 */
#include "platform/ImageCompare.h"

#include <algorithm>

namespace {

bool SamePixel(QRgb a, QRgb b)
{
    return a == b || (qAlpha(a) == 0 && qAlpha(b) == 0);
}

// A pixel of the new picture as a faded background: laid over white and
// then brought three quarters of the way towards white, so that the
// highlighted pixels stand out while the design stays recognisable.
QRgb Faded(QRgb pixel)
{
    const int alpha = qAlpha(pixel);
    // Opaque black gives 0 over white, then 255 - 255 / 4 = 192, so faded channels stay within 192
    // to 255.
    const auto channel = [alpha](int value) {
        const int overWhite = (value * alpha + 255 * (255 - alpha)) / 255;
        return 255 - (255 - overWhite) / 4;
    };
    return qRgb(channel(qRed(pixel)), channel(qGreen(pixel)), channel(qBlue(pixel)));
}

} // namespace

CImageDifference CompareImages(const QImage& oldImage, const QImage& newImage)
{
    // A null picture stays null with size 0 x 0, so comparing it with a real one marks every pixel
    // as changed.
    const QImage before = oldImage.convertToFormat(QImage::Format_ARGB32);
    const QImage after = newImage.convertToFormat(QImage::Format_ARGB32);
    CImageDifference difference;
    difference.Area = before.size().expandedTo(after.size());
    const int width = difference.Area.width();
    const int height = difference.Area.height();
    if (width <= 0 || height <= 0)
        return difference;

    QImage highlight(difference.Area, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        // Rows past the end of the shorter picture get a null pointer, which the inOld and inNew
        // tests check before any pixel is read.
        const QRgb* oldLine = y < before.height() ? reinterpret_cast<const QRgb*>(before.constScanLine(y)) : nullptr;
        const QRgb* newLine = y < after.height() ? reinterpret_cast<const QRgb*>(after.constScanLine(y)) : nullptr;
        QRgb* out = reinterpret_cast<QRgb*>(highlight.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const bool inOld = oldLine != nullptr && x < before.width();
            const bool inNew = newLine != nullptr && x < after.width();
            const bool same = inOld && inNew && SamePixel(oldLine[x], newLine[x]);
            if (same) {
                out[x] = Faded(newLine[x]);
            } else {
                out[x] = kDifferenceHighlight;
                ++difference.ChangedPixels;
            }
        }
    }
    if (difference.ChangedPixels > 0)
        difference.Highlight = std::move(highlight);
    return difference;
}

QSize SheetMaxCell(int rows, int columns, int labelWidth, int headerHeight, int maxSide)
{
    rows = std::max(rows, 1);
    columns = std::max(columns, 1);
    // Every cell has a gap before it, and the last one a gap after it.
    const int width = (maxSide - labelWidth - (columns + 2) * kSheetGap) / columns;
    // The label and header cells add one more gap, hence + 2. With 10 columns and a 100 pixel
    // label, 8192 - 100 - 72 leaves 802 per column.
    const int height = (maxSide - headerHeight - (rows + 2) * kSheetGap) / rows;
    return {std::max(width, 1), std::max(height, 1)};
}

QSize FitIntoCell(QSize picture, QSize maxCell)
{
    if (picture.width() <= maxCell.width() && picture.height() <= maxCell.height())
        return picture;
    const QSize scaled = picture.scaled(maxCell, Qt::KeepAspectRatio);
    // Scaling can round a thin side to 0: 10000 x 5 fitted into 100 x 100 becomes 100 x 1.
    return {std::max(scaled.width(), 1), std::max(scaled.height(), 1)};
}

std::vector<int> SheetOffsets(int start, const std::vector<int>& sizes)
{
    std::vector<int> offsets;
    offsets.reserve(sizes.size() + 1);
    int position = start + kSheetGap;
    for (const int size : sizes) {
        offsets.push_back(position);
        position += size + kSheetGap;
    }
    // The final entry already includes the closing gap: start 0 with sizes 10 and 20 gives 6, 22
    // and 48.
    offsets.push_back(position);
    return offsets;
}
