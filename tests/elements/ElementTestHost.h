#pragma once

// A window stand-in for element tests: the default dialog font's units
// (6 x 13), the content area at the client's corner, 96 dpi, and a record of
// every invalidation an element asks for.

#include "elements/ElementHost.h"

#include <QRect>
#include <vector>

namespace ElementTest {

struct CInvalidation
{
    QRect Rect;
    bool NeedsRepaint = false;
};

class CFakeHost : public IElementHost
{
public:
    const CDialogUnits& DialogUnits() const override { return Units; }
    QPoint ContentOrigin() const override { return Origin; }
    CArgb BaseColor() const override { return Base; }
    void InvalidateRect(const QRect& rect, bool needsRepaint) override
    {
        Invalidations.push_back({rect, needsRepaint});
    }
    double ScreenDpiX() const override { return DpiX; }
    double ScreenDpiY() const override { return DpiY; }
    std::optional<QFont> DialogFont() const override { return Font; }
    std::optional<QFont> DefaultGdipFont() const override { return Font; }
    bool KeyboardCuesHidden() const override { return CuesHidden; }
    int OuterWidth() const override { return Width; }

    CDialogUnits Units{6, 13};
    // No font of its own: text elements take the process-wide default.
    std::optional<QFont> Font;
    bool CuesHidden = false;
    int Width = 300;
    QPoint Origin{0, 0};
    CArgb Base{0xFF83C0D9u};
    double DpiX = 96.0;
    double DpiY = 96.0;
    std::vector<CInvalidation> Invalidations;
};

} // namespace ElementTest
