#pragma once

// What an element needs from the window it belongs to. The live window
// implements it; tests can implement it without any window.

#include "loader/Placement.h"

#include <QPoint>
#include <QRect>
#include <QtGlobal>

class IElementHost
{
public:
    virtual ~IElementHost() = default;

    // The window's dialog-unit conversion (its dialog font's base units).
    virtual const CDialogUnits& DialogUnits() const = 0;
    // The top-left corner of the content area in client coordinates.
    virtual QPoint ContentOrigin() const = 0;
    // The window's current base colour (ARGB).
    virtual quint32 BaseColor() const = 0;
    // Invalidates a rectangle of the client area, optionally forcing the
    // background layer to be rebuilt at the next paint.
    virtual void InvalidateRect(const QRect& rect, bool needsRepaint) = 0;
    // The resolution of the window's screen in dots per inch.
    virtual double ScreenDpiX() const = 0;
    virtual double ScreenDpiY() const = 0;
};
