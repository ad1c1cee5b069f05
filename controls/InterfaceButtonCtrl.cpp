#include "controls/InterfaceButtonCtrl.h"

#include "controls/ButtonPainter.h"
#include "resources/DefaultFont.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

// The widget of a live button: a button that paints nothing by itself and
// tells its control when the mouse enters or leaves, when the focus comes
// or goes and when its size changes. Pressing, releasing, clicking and
// keyboard activation stay the button's own.
class CButtonWidget : public QAbstractButton
{
public:
    CButtonWidget(CInterfaceButtonCtrl& control, QWidget* parent) : QAbstractButton(parent), m_control(control)
    {
        setAttribute(Qt::WA_Hover);
        // The look is drawn over a copy of the window under the button.
        setAttribute(Qt::WA_NoSystemBackground);
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The window normally routes painting to the control before this
        // is reached; a button outside such a window still paints.
        QPainter painter(this);
        m_control.OnCustomDraw(painter, event->rect());
    }
    void enterEvent(QEnterEvent* event) override
    {
        m_control.SetHot(true);
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        m_control.SetHot(false);
        QAbstractButton::leaveEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        m_control.SetFocused(true, event->reason());
        QAbstractButton::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        m_control.SetFocused(false, event->reason());
        QAbstractButton::focusOutEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractButton::resizeEvent(event);
        m_control.OnResized();
    }
    void changeEvent(QEvent* event) override
    {
        QAbstractButton::changeEvent(event);
        if (event->type() == QEvent::EnabledChange)
            update();
    }

private:
    CInterfaceButtonCtrl& m_control;
};

CInterfaceButtonCtrl::CInterfaceButtonCtrl() : m_painter(std::make_unique<CButtonPainter>()) {}

CInterfaceButtonCtrl::~CInterfaceButtonCtrl() = default;

bool CInterfaceButtonCtrl::SetDefinition(const CControlInfo& info)
{
    return info.Kind == CButtonInfo::kKind && m_painter->CompleteDefinition(static_cast<const CButtonInfo&>(info));
}

CInterfaceControl::CControlInfo& CInterfaceButtonCtrl::GetInfo()
{
    return m_painter->Definition();
}

QWidget* CInterfaceButtonCtrl::CreateWidget(QWidget* parent)
{
    return new CButtonWidget(*this, parent);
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
    m_painter->BuildPaths(widget->size());
    if (!text.isEmpty())
        static_cast<QAbstractButton*>(widget)->setText(text);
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
    if (QWidget* widget = Widget())
        widget->update();
}

void CInterfaceButtonCtrl::SetHot(bool hot)
{
    if (m_hot == hot)
        return;
    m_hot = hot;
    Widget()->update();
}

void CInterfaceButtonCtrl::SetFocused(bool focused, Qt::FocusReason reason)
{
    m_focused = focused;
    if (focused)
        m_focusByKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason;
    Widget()->update();
}

CButtonPaintState CInterfaceButtonCtrl::PaintState() const
{
    CButtonPaintState state;
    const auto* button = static_cast<const QAbstractButton*>(Widget());
    if (button == nullptr)
        return state;
    if (!button->isEnabled())
        state.State = kStateDisabled;
    else if (button->isDown())
        state.State = kStatePushed;
    else if (m_hot)
        state.State = kStateHot;
    state.Focused = m_focused;
    // As in the platform's dialogs, the focus rectangle shows once the
    // keyboard has been used in the window, and mnemonics follow the
    // window's own keyboard cues.
    const QWidget* top = button->window();
    state.HideFocus = !(m_focusByKeyboard || (top != nullptr && top->testAttribute(Qt::WA_KeyboardFocusChange)));
    state.HideAccel = Window() != nullptr && Window()->KeyboardCuesHidden();
    state.DefaultButton = m_painter->Definition().IsDefault;
    return state;
}

bool CInterfaceButtonCtrl::OnCustomDraw(QPainter& painter, const QRect& /*rect*/)
{
    auto* button = static_cast<QAbstractButton*>(Widget());
    if (button == nullptr)
        return true;
    m_painter->SetAccentColor(AccentColor());
    const QImage* surface = nullptr;
    QPoint origin;
    if (IControlHost* window = Window()) {
        const QImage& composed = window->ComposedSurface();
        if (!composed.isNull()) {
            surface = &composed;
            origin = button->mapTo(window->HostWidget(), QPoint(0, 0));
        }
    }
    const QImage face = m_painter->Render(button->size(), surface, origin, button->text(), PaintState());
    painter.drawImage(QPoint(0, 0), face);
    return true;
}
