#pragma once

// The widths of a report view's columns: the widths they get when the list
// view is made, and the widths that follow each resize. Pure arithmetic on
// the widths the file gives, without widgets.
//
// The available width W is the control's width less the width of a
// vertical scroll bar, so that the columns still fit when rows fill the
// list. In relative mode a column's width is a percentage of W; in absolute
// mode it is in pixels and a column without a width takes what is left.

#include <optional>
#include <vector>

// No column is made wider than this, and the columns together no wider
// than kMaxColumnsTotalWidth, so that no sum of widths overflows.
inline constexpr int kMaxColumnWidth = 1 << 16;
inline constexpr int kMaxColumnsTotalWidth = 1 << 30;

struct CColumnWidths
{
    // One width per column, in pixels.
    std::vector<int> Widths;
    // Some width had to be cut to the limits above.
    bool Cut = false;
};

// The available width W for a control of that width: less the platform's
// scroll bar width, which the list view's scroll bars have too, so that W
// leaves exactly the room they take.
int AvailableColumnWidth(int controlWidth);

// The widths the columns get when the list view is made. `given` holds each
// column's width from the file (-1: not given).
//  - Relative: W x width / 100; a single column without a width gets W;
//    several columns without a width share what the others leave of W.
//  - Absolute: the given width; a column without one gets W less the
//    widths of the columns before it.
CColumnWidths InitialColumnWidths(const std::vector<int>& given, bool relative, int available);

// The widths after a resize; a column without a value keeps its width.
//  - Relative: every column is computed again as when the view was made.
//  - Absolute: only a last column without a width changes: it gets W less
//    the given widths of the other columns.
std::vector<std::optional<int>> ResizedColumnWidths(const std::vector<int>& given, bool relative, int available);
