#pragma once

// The drawing half of check boxes and radios, shared by both kinds: the
// standard look (the style's check box or radio indicator with the caption
// beside it) and the custom look (drawn elements chosen by interaction
// state and check state), drawn for a client size in a state onto a
// CGraphics. No widget is involved: the live control (CInterfaceToggleCtrl)
// feeds it the state of its widget; tests drive it directly.

#include "controls/ButtonInfo.h"
#include "controls/ToggleDefinition.h"
#include "platform/TextLayout.h"

#include <QFont>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class CGraphics;
class QStyle;

// What one paint needs to know about the control besides its definition.
struct CTogglePaintState
{
    // CButtonDefinition::EButtonState: Normal, Hot, Pushed or Disabled.
    int State = CButtonDefinition::kStateNormal;
    // The check state the control reports: 0 unchecked, 1 checked, 2
    // indeterminate.
    int Check = 0;
    // The control has the keyboard focus.
    bool Focused = false;
    // The window's keyboard cues: the focus rectangle and the mnemonic
    // underlines are hidden until the keyboard is used.
    bool HideFocus = false;
    bool HideAccel = false;
};

// The interaction state of a control: disabled before pushed, pushed before
// hot.
int ToggleInteractionState(bool enabled, bool pushed, bool hot);

// The platform's focus border is one pixel wide and high; Qt has no metric
// for it.
constexpr QSize kFocusBorder{1, 1};

// Where the standard look puts its parts: the indicator at the top left,
// below the focus border; the caption beside it, centred on the indicator's
// height; the focus rectangle around the caption.
struct CToggleLayoutInput
{
    // The size of the style's indicator.
    QSize Glyph;
    // The caption's measured size; none when there is no caption to draw.
    std::optional<QSize> Text;
    QSize FocusBorder = kFocusBorder;
};

struct CToggleLayout
{
    QRect Glyph;
    // Only with a caption.
    std::optional<QRect> Text;
    std::optional<QRect> Focus;
};

CToggleLayout ComputeToggleLayout(const CToggleLayoutInput& input);

// What the standard look draws with besides the definition: the style that
// draws the indicator, the palette it draws it in and the window's font,
// which the caption takes unless a radio has its own.
struct CToggleStyle
{
    const QStyle* Style = nullptr;
    QPalette Palette;
    QFont Font;
};

// The size of the indicator that the style draws for the kind; empty when
// the style has none.
QSize ToggleGlyphSize(const QStyle& style, EControlKind kind);

// The colour of the caption: the disabled text colour, else the
// definition's text colour, else the window text colour.
CArgb ToggleTextColor(const CToggleFields& fields, bool disabled);

// Draws the look of the definition for a client size over what the
// graphics already holds (a copy of the window under the control). `text`
// is the control's text, which the standard look writes beside its
// indicator.
void PaintToggle(CGraphics& graphics, const QSize& clientSize, const CToggleFields& fields, const QString& text,
                 const CToggleStyle& style, const CTogglePaintState& state);
