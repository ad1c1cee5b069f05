#pragma once

#include "definitions/ControlInfo.h"
#include "definitions/FontSpec.h"
#include "definitions/Placement.h"
#include "elements/InterfaceElement.h"
#include "elements/InterfaceTextElmt.h"

#include <QImage>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class IDefinitionReader;
class CXmlNode;

// A push button with a caption, an optional image and a look: a standard
// look, a custom three-state gradient or a custom look of drawn elements.
// The definition: vocabulary, record and reader, without widgets. The live
// button CInterfaceButtonCtrl takes these names from it.
struct CButtonDefinition
{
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
    struct CButtonInfo : CControlInfoOf<EControlKind::Button>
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

    // Reads the button's own children of a `Control` node, whose common
    // fields (placement included) are already read. Fails for an unknown
    // standard look, a custom gradient without both colours in each state,
    // a custom look on a stretched control and an element id used twice in
    // one list of a custom look. A button without any look gets "Grey".
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CButtonInfo& info);

    // Overwrites the values that the standard look `name` (ignoring case)
    // sets: "Grey", "Blue", "Transparent", "Transparent2" or "Clear". False,
    // with the record unchanged, for any other name.
    static bool ApplyStandardLook(const QString& name, CButtonInfo& info);
};

// Reads a `Font` element of a control: the host's default font overridden
// by `FaceName`, `Bold`, `Italic`, `Underlined`, `Strikeout` and `Size`.
// `font` is set only when the result differs from the default font (the
// face compared ignoring case), and emptied when the result is unusable (a
// size of 0 or less or an empty face).
void ReadControlFont(const IDefinitionReader& reader, const CXmlNode& node, std::optional<CFontSpec>& font);
// The host's default font as a font description (the built-in defaults
// before the default font is made).
CFontSpec DefaultControlFont();

QJsonObject DescribeButtonGradient(const CButtonDefinition::CButtonGradient& gradient);
QJsonObject DescribeFocusRect(const CFrameInsets& insets);
