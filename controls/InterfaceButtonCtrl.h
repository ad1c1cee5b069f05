#pragma once

#include "controls/FontSpec.h"
#include "controls/InterfaceControl.h"
#include "elements/InterfaceElement.h"
#include "elements/InterfaceTextElmt.h"
#include "loader/Placement.h"

#include <QImage>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class CButtonPainter;
class CInterfaceLoader;
class CXmlNode;
struct CButtonPaintState;

// A push button with a caption, an optional image and a look: a standard
// look, a custom three-state gradient or a custom look of drawn elements.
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

    // Reads the button's own children of a `Control` node, whose common
    // fields (placement included) are already read. Fails for an unknown
    // standard look, a custom gradient without both colours in each state,
    // a custom look on a stretched control and an element id used twice in
    // one list of a custom look. A button without any look gets "Grey".
    static bool ReadDefinition(const CInterfaceLoader& loader, const CXmlNode& node, CButtonInfo& info);

    // Overwrites the values that the standard look `name` (ignoring case)
    // sets: "Grey", "Blue", "Transparent", "Transparent2" or "Clear". False,
    // with the record unchanged, for any other name.
    static bool ApplyStandardLook(const QString& name, CButtonInfo& info);

    // The live button. Its widget paints nothing by itself: every paint
    // goes through OnCustomDraw, which draws the look with the painter in
    // the state the widget is in.
    CInterfaceButtonCtrl();
    ~CInterfaceButtonCtrl() override;

    // Copies a button definition and completes it (default height, room
    // for the shadow); false for another kind's record or a gradient look
    // that lacks a colour.
    bool SetDefinition(const CControlInfo& info) override;
    CControlInfo& GetInfo() override;
    QString GetClassName() const override { return QStringLiteral("BUTTON"); }
    QWidget* CreateWidget(QWidget* parent) override;
    // Always a tab stop.
    quint32 GetStyle(IControlHost& window) override;
    // Gives the custom look's elements to the window, makes room for the
    // shadow or the pushed offset and sets the button's text.
    int Initialize() override;
    void OnBaseColorChanged() override;
    bool OnCustomDraw(QPainter& painter, const QRect& rect) override;

    // The state the next paint shows, read from the widget: disabled,
    // pushed, hot or normal, with the keyboard focus and the window's
    // keyboard cues.
    CButtonPaintState PaintState() const;
    const CButtonPainter& Painter() const { return *m_painter; }

private:
    friend class CButtonWidget;

    void OnResized();
    void SetHot(bool hot);
    void SetFocused(bool focused, Qt::FocusReason reason);

    std::unique_ptr<CButtonPainter> m_painter;
    bool m_hot = false;
    bool m_focused = false;
    // The focus came from the keyboard, which shows the focus rectangle.
    bool m_focusByKeyboard = false;
};

// Reads a `Font` element of a control: the host's default font overridden
// by `FaceName`, `Bold`, `Italic`, `Underlined`, `Strikeout` and `Size`.
// `font` is set only when the result differs from the default font (the
// face compared ignoring case), and emptied when the result is unusable (a
// size of 0 or less or an empty face).
void ReadControlFont(const CXmlNode& node, std::optional<CFontSpec>& font);
// The host's default font as a font description (the built-in defaults
// before the default font is made).
CFontSpec DefaultControlFont();

QJsonObject DescribeButtonGradient(const CInterfaceButtonCtrl::CButtonGradient& gradient);
QJsonObject DescribeFocusRect(const CFrameInsets& insets);
