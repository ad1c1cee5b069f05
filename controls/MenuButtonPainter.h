#pragma once

// The drawing half of the menu button and its menu: the button's face for a
// client size and state, and the measuring and drawing of one menu item,
// each onto a CGraphics with no widget involved. The live control
// (CInterfaceMenuButtonCtrl) and the menu (CInterfaceMenu) feed them the
// state of their widgets; tests drive them directly. The face shares the
// push button's body brush, background and focus rectangle.

#include "controls/MenuButtonInfo.h"
#include "platform/ColorMath.h"
#include "platform/GraphicsPath.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class CGraphics;

// What one paint of the face needs to know besides the definition.
struct CMenuButtonPaintState
{
    // CButtonDefinition::EButtonState: Normal, Hot, Pushed or Disabled.
    int State = 0;
    // 1 while the button's menu is open.
    int CheckState = 0;
    bool Focused = false;
    // The window's keyboard cues (see CButtonPaintState).
    bool HideFocus = false;
    bool HideAccel = false;
};

// The rounded outline of the face for a client size: the client less one
// pixel on the right and at the bottom, with a radius of 2. A client
// smaller than 9 x 9 pixels has none, and then only the arrow, the caption
// and the picture are drawn.
void BuildMenuButtonOutline(const QSize& clientSize, CGraphicsPath& outline);

// Draws the face: the tinted body and border in the accent colour, the
// caption `text`, the picture and the arrow glyph that points the way the
// menu opens, and the focus rectangle.
void PaintMenuButton(CGraphics& graphics, const QSize& clientSize,
                     const CMenuButtonDefinition::CMenuButtonInfo& info, const CGraphicsPath& outline,
                     CArgb accent, const QString& text, const CMenuButtonPaintState& state);

// The picture that goes to the screen: the window's composed surface under
// the button (when there is one; `origin` is the button's corner in it)
// with the face painted over it.
QImage RenderMenuButton(const QSize& clientSize, const QImage* surface, const QPoint& origin,
                        const CMenuButtonDefinition::CMenuButtonInfo& info, const CGraphicsPath& outline,
                        CArgb accent, const QString& text, const CMenuButtonPaintState& state);

// One item of the menu as it is drawn.
struct CMenuItemLook
{
    // CInterfaceMenuDefinition::EItemKind.
    int Kind = CInterfaceMenuDefinition::kItemEntry;
    QString Label;
    bool Selected = false;
    bool Checked = false;
    bool Greyed = false;
};

// Text and check mark of items, their selection, and separators.
inline constexpr CArgb kMenuItemColor{0xFF666666u};
inline constexpr CArgb kMenuGreyedItemColor{0xFFB4B4B4u};
inline constexpr CArgb kMenuSeparatorColor{0xFFCBC8C3u};
inline constexpr CArgb kMenuSelectionBorder{0xFFA0A0A0u};
inline constexpr CArgb kMenuSelectionFill{0xFFF5F5F5u};
inline constexpr CArgb kMenuBackground{0xFFFFFFFFu};

// The size of an item drawn with `font` (the default font's dialog font):
// 30 x 7 for a separator; otherwise as tall as the font's characters plus 6
// and as wide as the label plus 21, plus 31 for a submenu, which leaves room
// for its arrow.
QSize MeasureMenuItem(int kind, const QString& label, const QFont& font);

// Draws an item into `rect` of the graphics: a white or, when selected,
// outlined light grey background, the check mark, the label 17 pixels in,
// on one line, centred vertically, with tabs expanded and mnemonics not
// underlined, and for a submenu its arrow on the right. A separator is a
// line across the item, 3 pixels down and 4 pixels in from each side.
void DrawMenuItem(CGraphics& graphics, const QRect& rect, const CMenuItemLook& item, const QFont& font);
