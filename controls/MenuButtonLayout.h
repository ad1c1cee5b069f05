#pragma once

// The arithmetic of the menu button: where its menu opens for the button's
// place on the screen, which colours its face takes in each state, and where
// the caption, the picture, the arrow glyph and the focus rectangle go. The
// painter (controls/MenuButtonPainter) and the live control call it; nothing
// here draws or needs a widget, and the caption is measured through a
// function the painter gives.

#include "controls/ButtonLayout.h"
#include "platform/ColorMath.h"

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <optional>

// The point the menu is shown at and which of its corners goes there: its
// right edge (AlignRight) or left edge, its bottom edge (AlignBottom) or top
// edge. Edges are exclusive, as in the button rectangle it comes from.
struct CMenuPlacement
{
    QPoint Anchor;
    bool AlignRight = false;
    bool AlignBottom = false;
};

// The placement of the menu for a button at `button` (screen coordinates)
// with the definition's CMenuButtonDefinition::EMenuHPos and EMenuVPos:
// beside the button for Left and Right, above (Top) or below (Bottom) it
// for CenterLeft and CenterRight, 2 pixels away.
CMenuPlacement ComputeMenuPlacement(const QRect& button, int hpos, int vpos);

// The menu's rectangle for its size: the anchor's x is first raised to the
// left edge of the work area, then the menu is aligned on the anchor.
QRect PlaceMenu(const CMenuPlacement& placement, const QSize& menuSize, int workAreaLeft);

// The state the face is painted in, from the widget: CButtonDefinition's
// EButtonState (Normal, Hot, Pushed, Disabled).
struct CMenuButtonColors
{
    CArgb Top;
    CArgb Bottom;
    CArgb Border;
};

// The face's colours for a state, the check state (1 while the menu is
// open) and the accent colour; transparent is black with alpha 0.
CMenuButtonColors ComputeMenuButtonColors(int state, int checkState, CArgb accent, bool alwaysDisplayBorder);

struct CMenuButtonLayoutInput
{
    QSize Client;
    // The definition's CMenuButtonDefinition::EMenuVPos: the glyph points
    // down for a menu below the button and up for one above.
    int VPos = 0;
    bool AdjustArrowPos = false;
    // The picture's size when the button has one, and the pixels between it
    // and the caption.
    std::optional<QSize> Image;
    int ImageMargin = 2;
    // Measures the caption; empty when the button has no text.
    CMeasureCaption MeasureCaption;
};

struct CMenuButtonLayout
{
    // The area of the caption and the picture: the client less the arrow's
    // 16 pixels on the right.
    QRect TextArea;
    // The box the caption is measured in.
    QSizeF TextBox;
    // Where the caption goes; nothing when it is not drawn.
    std::optional<QRect> Text;
    // Where the picture goes, at its own size (cut to TextArea when drawn);
    // nothing without a picture.
    std::optional<QRect> Image;
    // The arrow's x, and the point its glyph is drawn at.
    int ArrowX = 0;
    QPoint Glyph;
    // The glyph character of the arrow font: "u" points down, "t" up.
    char GlyphChar = 't';
    // The focus rectangle.
    QRect Focus;
};

CMenuButtonLayout ComputeMenuButtonLayout(const CMenuButtonLayoutInput& input);
