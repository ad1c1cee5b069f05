#pragma once

// What an element needs from the window it belongs to. The live window
// implements it; tests can implement it without any window.

#include "definitions/Placement.h"
#include "platform/ColorMath.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QtGlobal>
#include <optional>

class IElementHost
{
public:
    virtual ~IElementHost() = default;

    // The window's dialog-unit conversion (its dialog font's base units).
    virtual const CDialogUnits& DialogUnits() const = 0;
    // The top-left corner of the content area in client coordinates.
    virtual QPoint ContentOrigin() const = 0;
    // The window's current base colour (ARGB).
    virtual CArgb BaseColor() const = 0;
    // Invalidates a rectangle of the client area, optionally forcing the
    // background layer to be rebuilt at the next paint.
    virtual void InvalidateRect(const QRect& rect, bool needsRepaint) = 0;
    // The resolution of the window's screen in dots per inch.
    virtual double ScreenDpiX() const = 0;
    virtual double ScreenDpiY() const = 0;

    // Text elements. Hosts without fonts of their own answer none, and the
    // element then uses the process-wide default font.
    // The window's current font, used by the opaque text path.
    virtual std::optional<QFont> DialogFont() const { return std::nullopt; }
    // The window's default font for anti-aliased text.
    virtual std::optional<QFont> DefaultGdipFont() const { return std::nullopt; }
    // True while the window hides keyboard mnemonics (the underlines under
    // hot-key letters) until the keyboard is used.
    virtual bool KeyboardCuesHidden() const { return false; }
    // The width of the window's outer rectangle in pixels.
    virtual int OuterWidth() const { return 0; }
};
