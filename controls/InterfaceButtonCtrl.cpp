/*
 * Joins a push-button widget to a painter that renders its whole face. The definition lives in the
 * painter, so SetDefinition has to succeed before Initialize, which prepares the elements, fits
 * the widget and builds the paths from it. Later resizes rebuild the paths, and each paint reads
 * the widget's state anew. Clicks travel the other way, from the widget to the window as a
 * command.
 */
#include "controls/InterfaceButtonCtrl.h"

#include "controls/ButtonPainter.h"
#include "controls/ButtonWidget.h"
#include "resources/DefaultFont.h"

#include <QPainter>

CInterfaceButtonCtrl::CInterfaceButtonCtrl() : m_painter(std::make_unique<CButtonPainter>()) {}

// Defined here because deleting the painter through the unique_ptr needs its complete type, which
// the header only declares.
CInterfaceButtonCtrl::~CInterfaceButtonCtrl() = default;

bool CInterfaceButtonCtrl::SetDefinition(const CControlInfo& info)
{
    // The kind is tested first, as the cast is valid only for a button record.
    return info.Kind == CButtonInfo::kKind && m_painter->CompleteDefinition(static_cast<const CButtonInfo&>(info));
}

CInterfaceControl::CControlInfo& CInterfaceButtonCtrl::GetInfo()
{
    return m_painter->Definition();
}

QWidget* CInterfaceButtonCtrl::CreateWidget(QWidget* parent)
{
    auto* widget = new CButtonWidget(*this, parent);
    widget->SetResizedHandler([this] { OnResized(); });
    return widget;
}

quint32 CInterfaceButtonCtrl::GetStyle(IControlHost& /*window*/)
{
    return kStyleTabStop;
}

int CInterfaceButtonCtrl::Initialize()
{
    if (CInterfaceControl::Initialize() == -1)
        return -1;
    IControlHost* window = Window();
    QWidget* widget = Widget();
    if (window == nullptr || widget == nullptr)
        return -1;
    QString text;
    if (!m_painter->PrepareElements(*window, text))
        return -1;
    // The see-through looks take the window's colour, also after it changes.
    if (m_painter->Definition().FollowsWindowColor)
        SetFrame(CArgb(0));
    m_painter->SetFallbackFont(window->DefaultGdipFont());
    if (const QSize size = m_painter->FitToBody(widget->size()); size != widget->size())
        widget->resize(size);
    // Built after the fitting, so the paths match the final size. A widget that already fits is
    // not resized here, so OnResized can't be relied on for this.
    m_painter->BuildPaths(widget->size());
    if (!text.isEmpty())
        static_cast<QAbstractButton*>(widget)->setText(text);
    // With the control as context, Qt drops the connection when the control is destroyed.
    QObject::connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, this,
                     [this]() { NotifyCommand(0); });
    return 0;
}

void CInterfaceButtonCtrl::Click()
{
    if (auto* button = static_cast<QAbstractButton*>(Widget()))
        button->click();
}

void CInterfaceButtonCtrl::OnResized()
{
    m_painter->BuildPaths(Widget()->size());
    Widget()->update();
}

void CInterfaceButtonCtrl::OnBaseColorChanged()
{
    CInterfaceControl::OnBaseColorChanged();
    // The paths are built from the size alone, so a new colour needs just a repaint.
    if (QWidget* widget = Widget())
        widget->update();
}

CButtonPaintState CInterfaceButtonCtrl::PaintState() const
{
    CButtonPaintState state;
    const auto* button = static_cast<const CButtonWidget*>(Widget());
    if (button == nullptr)
        return state;
    // The first match wins: a disabled button never shows as hot, and a pressed one under the
    // mouse shows as pushed.
    if (!button->isEnabled())
        state.State = kStateDisabled;
    else if (button->isDown())
        state.State = kStatePushed;
    else if (button->IsHot())
        state.State = kStateHot;
    state.Focused = button->IsFocused();
    // Mnemonics follow the window's own keyboard cues.
    state.HideFocus = button->FocusRectangleHidden();
    state.HideAccel = Window() != nullptr && Window()->KeyboardCuesHidden();
    state.DefaultButton = m_painter->Definition().IsDefault;
    return state;
}

bool CInterfaceButtonCtrl::OnCustomDraw(QPainter& painter, const QRect& /*rect*/)
{
    auto* button = static_cast<QAbstractButton*>(Widget());
    if (button == nullptr)
        return true;
    // Passed on at every paint, so a changed accent colour shows with the next repaint.
    m_painter->SetAccentColor(AccentColor());
    QPoint origin;
    const QImage* surface = WindowSurface(origin);
    const QImage face = m_painter->Render(button->size(), surface, origin, button->text(), PaintState());
    painter.drawImage(QPoint(0, 0), face);
    return true;
}
