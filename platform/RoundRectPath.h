#pragma once

// The rounded-rectangle outline that figures, buttons, menus and the window
// frame share, and the helper that strokes it.

#include "platform/GraphicsPath.h"

class CGraphics;
class CPen;

// Fills `path` with a rounded rectangle from (left, top) to (right, bottom)
// with corner radius `radius`. The top edge starts at left + radius but the
// corner arcs are 2 x radius wide, exactly as the add-on draws it, so small
// outlines keep their familiar shape. False when the path cannot be built.
bool BuildRoundRectPath(int left, int top, int right, int bottom, int radius, CGraphicsPath& path);

// Strokes the rounded rectangle with the pen; false when drawing failed.
bool DrawRoundedRectangle(CGraphics& graphics, const CPen& pen, int left, int top, int right, int bottom,
                          int radius);
