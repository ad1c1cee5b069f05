#pragma once

#include "controls/FontSpec.h"
#include "controls/InterfaceControl.h"
#include "elements/InterfaceElement.h"
#include "elements/InterfaceTextElmt.h"
#include "loader/Placement.h"

#include <QImage>
#include <array>
#include <memory>
#include <optional>
#include <vector>

// A push button with a caption, an optional image and a look: a standard
// look, a custom three-state gradient or a custom look of drawn elements.
// This header holds the definition; the live control comes with its window code.
class CInterfaceButtonCtrl : public CInterfaceControl
{
public:
    enum EInterpolation : int
    {
        kInterpolationSmooth = 0,
        kInterpolationAverage = 1,
        kInterpolationStrong = 2,
    };
    enum EImageAlign : int
    {
        kImageLeft = 0,
        kImageRight = 1,
    };
    // Index of `Gradients` and of the custom look's `StateElements`.
    enum EButtonState : int
    {
        kStateNormal = 0,
        kStateHot = 1,
        kStatePushed = 2,
        kStateDisabled = 3,
    };

    using CElementList = std::vector<CInterfaceElementPtr>;

    // How the button body is painted in one state.
    struct CButtonGradient
    {
        int Interpolation = kInterpolationStrong;
        // Top of the body; empty when not given.
        CSharedColorPtr Color1;
        // Bottom of the body; empty when not given.
        CSharedColorPtr Color2;
        // The outline; empty means that `Color2` is used.
        CSharedColorPtr BorderColor;
        bool Shadow = false;
        // Set only by the standard looks: replace the red, green and blue of
        // a colour by the control's accent colour, keeping its alpha.
        bool TintColor1 = false;
        bool TintColor2 = false;
        bool TintBorder = false;
    };

    // The font object is made from `Font` by the button's reader and the
    // standard looks, and is added together with them.
    struct CButtonInfo : CControlInfo
    {
        void DescribeKind(QJsonObject& out) const override;

        bool IsDefault = false;
        // Pixels the content moves while the button is pushed.
        int MoveWhenPushed = 0;
        // Never read: a button is always a tab stop.
        bool TabStop = true;
        // CInterfaceTextElmt::EHorizontalAlign.
        int Align = CInterfaceTextElmt::kAlignCenter;
        std::shared_ptr<QImage> Image;
        int ImageAlign = kImageLeft;
        // Stored only; it does not change how the image is drawn.
        bool ImageAllowAutoMirror = true;
        // Pixels between the image and the caption.
        int ImageMargin = 2;
        // Set only by the standard look "Transparent".
        bool ExtraMargin = false;
        // Cleared by the standard looks "Transparent", "Transparent2" and "Clear".
        bool InnerHighlight = true;
        // Set by the standard looks "Transparent", "Transparent2" and "Clear".
        bool FollowsWindowColor = false;
        QString Caption;
        // Empty: the button has no font of its own.
        std::optional<CFontSpec> Font;
        CSharedColorPtr TextColor;
        // Indexed by EButtonState, Normal to Pushed.
        std::array<CButtonGradient, 3> Gradients;
        // Set by the standard looks "Transparent", "Transparent2" and "Clear".
        std::shared_ptr<CButtonGradient> DisabledGradient;
        bool CustomLook = false;
        // Set by `CustomLook`/`FocusRect`. A custom look without one keeps
        // these one-pixel insets, so that the focus rectangle is always defined.
        CFrameInsets FocusRect{1, 1, 1, 1};
        // Elements of the custom look, relative to the button's client area.
        CElementList BaseElements;
        // Indexed by EButtonState.
        std::array<CElementList, 4> StateElements;
    };
};

QJsonObject DescribeButtonGradient(const CInterfaceButtonCtrl::CButtonGradient& gradient);
QJsonObject DescribeFocusRect(const CFrameInsets& insets);
