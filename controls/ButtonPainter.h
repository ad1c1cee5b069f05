#pragma once

// The drawing half of the push button: everything the button shows, drawn
// for a client size in a state onto a CGraphics, with no widget involved.
// The live button (CInterfaceButtonCtrl) owns one painter, feeds it the
// state of its widget and copies the result to the screen; tests drive the
// painter directly.

#include "controls/InterfaceButtonCtrl.h"
#include "platform/Brushes.h"
#include "platform/GraphicsPath.h"
#include "platform/TextLayout.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class CGraphics;
class IElementHost;

// What one paint needs to know about the button besides its definition.
struct CButtonPaintState
{
    // CInterfaceButtonCtrl::EButtonState: Normal, Hot, Pushed or Disabled.
    int State = CInterfaceButtonCtrl::kStateNormal;
    // The button has the keyboard focus.
    bool Focused = false;
    // The window's keyboard cues: the focus rectangle and the mnemonic
    // underlines are hidden until the keyboard is used.
    bool HideFocus = false;
    bool HideAccel = false;
    // The button is the window's default button: its shadow is darker.
    bool DefaultButton = false;
};

// The brush of a button body: colour 1 at the top, colour 2 at `bottom`,
// with the colour stops of the interpolation (CButtonDefinition's
// EInterpolation). The menu button paints its face with it too.
CLinearGradientBrush ButtonBodyBrush(int interpolation, CArgb color1, CArgb color2, int bottom);

// A picture of the client size showing the window's composed surface under
// a button whose corner is at `origin` in it; transparent without a surface.
// Buttons paint their face over it, so that they can be see-through.
QImage ButtonBackground(const QSize& clientSize, const QImage* surface, const QPoint& origin);

// Inverts every other pixel along the inside of the rectangle (right and
// bottom exclusive), the dotted focus rectangle of the platform's dialogs.
// Drawing it twice restores the pixels.
void DrawFocusRectangle(CGraphics& graphics, const QRect& rect);

class CButtonPainter
{
public:
    using CButtonInfo = CInterfaceButtonCtrl::CButtonInfo;
    using CButtonGradient = CInterfaceButtonCtrl::CButtonGradient;

    // Room kept right and below the body for the shadow, unless the
    // definition asks for another.
    static constexpr int kDefaultShadowMargin = 4;
    // Heights given to a button whose file gives no height.
    static constexpr int kDefaultPixelHeight = 24;
    static constexpr int kDefaultDialogHeight = 15;

    // Takes a copy of the definition (shared members stay shared), gives it
    // a height when it has none, limits its move when pushed to the largest
    // surface either way and prepares the look. False when a gradient look
    // lacks a colour in any state: such a button is refused.
    bool CompleteDefinition(const CButtonInfo& info);
    // Once the body's size in pixels is known (the control's size before it
    // is enlarged), limits the move when pushed further, so that the
    // enlarged control stays within the largest surface and the body keeps
    // its size (LimitMoveWhenPushed), and sets the room again. Returns the
    // size the control takes, limited to the largest surface.
    QSize FitToBody(const QSize& body);

    const CButtonInfo& Definition() const { return m_info; }
    CButtonInfo& Definition() { return m_info; }
    const CButtonGradient& BuiltInDisabledGradient() const { return m_builtInDisabled; }

    // Pixels kept right and below the body for the shadow or the pushed
    // offset, and by how many pixels the control is made wider and higher
    // than its definition for them (0 when nothing needs the room).
    int ShadowMargin() const { return m_shadowMargin; }
    int Enlargement() const { return m_enlargement; }

    // Gives every element of the custom look to the window as its own
    // clone, so that no two buttons share element objects, and attaches the
    // clones of a custom look. Text elements of a custom look show
    // mnemonics as the window's keyboard cues say. `buttonText` becomes the
    // caption of a gradient look, or the text of the first text element
    // with a text of a custom look. False when an element cannot be
    // attached.
    bool PrepareElements(IElementHost& window, QString& buttonText);

    // The colour that tinted looks take (ARGB; its alpha is not used).
    void SetAccentColor(CArgb argb) { m_accentColor = argb; }
    CArgb AccentColor() const { return m_accentColor; }
    // The font a caption falls back to when the definition has none: the
    // window's default font for anti-aliased text.
    void SetFallbackFont(const std::optional<QFont>& font) { m_fallbackFont = font; }

    // Rebuilds the outline, inner and shadow paths for a client size. A
    // custom look has none. Below 9 x 9 pixels there is no outline (the
    // paths of the previous size stay), below 13 x 13 no shadow outline.
    void BuildPaths(const QSize& clientSize);
    bool HasOutline() const { return !m_outline.IsEmpty(); }
    bool HasShadowOutline() const { return !m_shadow.IsEmpty(); }

    // Draws the look for a client size: the gradient look or the custom
    // look. `text` is the button's text, `state` its situation.
    void Paint(CGraphics& graphics, const QSize& clientSize, const QString& text, const CButtonPaintState& state);

    // The picture that goes to the screen for a client size, limited to the
    // largest surface: the window's composed surface under the button (when
    // there is one; `origin` is the button's corner in it) with the look
    // painted over it. While a gradient button that moves when pushed is
    // pushed, the face is drawn that many pixels right and down over an
    // undisturbed background.
    QImage Render(const QSize& clientSize, const QImage* surface, const QPoint& origin, const QString& text,
                  const CButtonPaintState& state);

    // The gradient of a state after tinting, with the border colour filled
    // in: what the gradient look paints.
    struct CResolvedGradient
    {
        int Interpolation = CInterfaceButtonCtrl::kInterpolationStrong;
        CArgb Color1;
        CArgb Color2;
        CArgb Border;
        bool Shadow = false;
    };
    CResolvedGradient ResolveGradient(int state) const;

private:
    void PaintGradientLook(CGraphics& graphics, const QSize& clientSize, const QString& text,
                           const CButtonPaintState& state);
    void PaintCustomLook(CGraphics& graphics, const QSize& clientSize, const CButtonPaintState& state);
    // The caption font, chosen once at the first paint that draws text.
    const CFont& CaptionFont();
    bool NeedsMargin() const;
    // Sets the shadow margin and the enlargement from the definition.
    void UpdateRoom();

    CButtonInfo m_info;
    CButtonGradient m_builtInDisabled;
    int m_shadowMargin = kDefaultShadowMargin;
    int m_enlargement = 0;
    CArgb m_accentColor{0xFF000000u};
    std::optional<QFont> m_fallbackFont;
    CGraphicsPath m_outline;
    CGraphicsPath m_inner;
    CGraphicsPath m_shadow;
    std::optional<CFont> m_captionFont;
};
