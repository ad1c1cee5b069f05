#pragma once

// The largest surface the engine paints, shared by windows and controls.
// Every window keeps full-size off-screen pictures (its background layer and
// composed surface, and a third for a render), and a self-drawn control such
// as a button paints its face into a picture of its own size at every paint.
// Sizes come from interface files, so a mistyped or hostile number must not
// decide how much memory a paint takes: sides are limited here, with 64-bit
// arithmetic so that extreme values cannot overflow on the way.

#include <QSize>
#include <QtGlobal>

// At 4096 pixels a side, each 32-bit picture of a surface takes 64 MB, which
// any machine that shows such a window can hold; no screen is wider.
constexpr int kMaxSurfaceSide = 4096;

// A side length limited to 0 .. kMaxSurfaceSide. It takes a 64-bit value so
// that callers can pass sums and differences of 32-bit coordinates.
int LimitSurfaceSide(qint64 side);
QSize LimitSurfaceSize(qint64 width, qint64 height);
QSize LimitSurfaceSize(const QSize& size);
// An offset or a coordinate on a surface limited to -kMaxSurfaceSide ..
// kMaxSurfaceSide. Whatever lies further out is outside every surface, and
// such values can be added to and subtracted from limited sides and from
// each other without overflowing.
int LimitSurfaceOffset(qint64 offset);
