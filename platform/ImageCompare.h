#pragma once

// Picture arithmetic for the command-line tool's contact sheets and visual
// diffs: comparing two pictures pixel by pixel, the picture that shows
// where they differ, and the layout of a sheet of scaled-down pictures
// within a pixel budget. Nothing here draws text or needs a widget.

#include <QImage>
#include <QSize>
#include <vector>

// How two pictures differ. They are compared over the union of their
// rectangles (both placed at the top-left corner): a pixel that only one of
// them covers counts as changed.
struct CImageDifference
{
    qint64 ChangedPixels = 0;
    // The size of the union of both pictures.
    QSize Area;
    // The new picture faded towards white with every changed pixel in
    // kDifferenceHighlight; null when nothing changed.
    QImage Highlight;
};

// The colour changed pixels are marked with: a magenta that hardly ever
// appears in a window design.
constexpr QRgb kDifferenceHighlight = 0xFFFF00FFu;

// Two pixels are the same when their colours and alpha are equal, or when
// both are fully transparent (the colour of an invisible pixel does not show).
CImageDifference CompareImages(const QImage& oldImage, const QImage& newImage);

// A contact sheet is a grid: a header row with one label per column, then
// one row per window whose first cell is the window's label; every cell is
// as wide as the widest picture of its column and as high as the highest
// of its row, after scaling.
//
// The fixed budget of a contact sheet: neither side exceeds 8192 pixels,
// which keeps the sheet itself below 256 MB and within what PNG viewers open.
constexpr int kSheetMaxSide = 8192;
// The gap around each cell.
constexpr int kSheetGap = 6;
// Cells smaller than this would show nothing recognisable; a sheet whose
// cells would have to be smaller is not drawn.
constexpr int kSheetMinCell = 8;

// The largest picture a cell may hold for a sheet of `rows` x `columns`
// cells after a label column `labelWidth` wide and a header row
// `headerHeight` high, so that the sheet stays within kSheetMaxSide on
// both sides; never below 1 x 1. Only a cell of at least kSheetMinCell on
// both sides keeps that promise.
QSize SheetMaxCell(int rows, int columns, int labelWidth, int headerHeight, int maxSide = kSheetMaxSide);

// The picture's size once scaled down to fit `maxCell` (unchanged when it
// already fits), keeping its aspect ratio and at least one pixel per side.
QSize FitIntoCell(QSize picture, QSize maxCell);

// The left (or top) edge of each cell, given the widths (or heights) of the
// cells one after the other, starting after `start`, with kSheetGap
// between and around them; one more entry than `sizes` holds the total.
std::vector<int> SheetOffsets(int start, const std::vector<int>& sizes);
