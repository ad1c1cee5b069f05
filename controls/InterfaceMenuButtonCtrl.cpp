#include "controls/InterfaceMenuButtonCtrl.h"

#include "controls/ButtonInfo.h"
#include "controls/InterfaceMenu.h"
#include "controls/MenuButtonLayout.h"
#include "elements/InterfaceElementGroup.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

// The widget of a live menu button: a button that paints nothing by itself
// and tells its control when the mouse enters or leaves, when the focus
// comes or goes and when its size changes. Pressing, releasing, clicking and
// keyboard activation stay the button's own.
class CMenuButtonWidget : public QAbstractButton
{
public:
    CMenuButtonWidget(CInterfaceMenuButtonCtrl& control, QWidget* parent) : QAbstractButton(parent), m_control(control)
    {
        setAttribute(Qt::WA_Hover);
        // The face is drawn over a copy of the window under the button.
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
    CInterfaceMenuButtonCtrl& m_control;
};

CInterfaceMenuButtonCtrl::CInterfaceMenuButtonCtrl()
    : m_menu(std::make_unique<CInterfaceMenu>()), m_clock(SystemFadeClock())
{
    // The face is tinted with the window's colour, also after it changes.
    SetFrame(CArgb(0));
}

CInterfaceMenuButtonCtrl::~CInterfaceMenuButtonCtrl() = default;

bool CInterfaceMenuButtonCtrl::SetDefinition(const CControlInfo& info)
{
    if (info.Kind != CMenuButtonInfo::kKind)
        return false;
    m_info = static_cast<const CMenuButtonInfo&>(info);
    CPlacement& placement = m_info.Placement;
    if (placement.Bottom == -1)
        placement.Bottom = placement.Top + (placement.SizeInPixels ? kDefaultPixelHeight : kDefaultDialogHeight);
    m_menu->Build(m_info.Menu);
    return true;
}

CInterfaceControl::CControlInfo& CInterfaceMenuButtonCtrl::GetInfo()
{
    return m_info;
}

QWidget* CInterfaceMenuButtonCtrl::CreateWidget(QWidget* parent)
{
    return new CMenuButtonWidget(*this, parent);
}

quint32 CInterfaceMenuButtonCtrl::GetStyle(IControlHost& /*window*/)
{
    return kStyleGroup | kStyleTabStop;
}

int CInterfaceMenuButtonCtrl::Initialize()
{
    if (CInterfaceControl::Initialize() == -1)
        return -1;
    auto* button = static_cast<QAbstractButton*>(Widget());
    if (button == nullptr)
        return -1;
    BuildMenuButtonOutline(button->size(), m_outline);
    if (!m_info.Caption.isEmpty())
        button->setText(m_info.Caption);
    QObject::connect(button, &QAbstractButton::clicked, this, [this]() { NotifyCommand(0); });
    return 0;
}

void CInterfaceMenuButtonCtrl::OnResized()
{
    BuildMenuButtonOutline(Widget()->size(), m_outline);
    Widget()->update();
}

void CInterfaceMenuButtonCtrl::OnBaseColorChanged()
{
    CInterfaceControl::OnBaseColorChanged();
    if (QWidget* widget = Widget())
        widget->update();
}

void CInterfaceMenuButtonCtrl::SetHot(bool hot)
{
    if (m_hot == hot)
        return;
    m_hot = hot;
    Widget()->update();
}

void CInterfaceMenuButtonCtrl::SetFocused(bool focused, Qt::FocusReason reason)
{
    m_focused = focused;
    if (focused)
        m_focusByKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason;
    Widget()->update();
}

void CInterfaceMenuButtonCtrl::SetCheckState(int state)
{
    m_checkState = state;
    if (QWidget* widget = Widget())
        widget->repaint();
}

CMenuButtonPaintState CInterfaceMenuButtonCtrl::PaintState() const
{
    CMenuButtonPaintState state;
    state.CheckState = m_checkState;
    const auto* button = static_cast<const QAbstractButton*>(Widget());
    if (button == nullptr)
        return state;
    if (!button->isEnabled())
        state.State = CButtonDefinition::kStateDisabled;
    else if (button->isDown())
        state.State = CButtonDefinition::kStatePushed;
    else if (m_hot)
        state.State = CButtonDefinition::kStateHot;
    state.Focused = m_focused;
    // As for push buttons: the focus rectangle shows once the keyboard has
    // been used, and mnemonics follow the window's keyboard cues.
    const QWidget* top = button->window();
    state.HideFocus = !(m_focusByKeyboard || (top != nullptr && top->testAttribute(Qt::WA_KeyboardFocusChange)));
    state.HideAccel = Window() != nullptr && Window()->KeyboardCuesHidden();
    return state;
}

bool CInterfaceMenuButtonCtrl::OnCustomDraw(QPainter& painter, const QRect& /*rect*/)
{
    auto* button = static_cast<QAbstractButton*>(Widget());
    if (button == nullptr)
        return true;
    const QImage* surface = nullptr;
    QPoint origin;
    if (IControlHost* window = Window()) {
        const QImage& composed = window->ComposedSurface();
        if (!composed.isNull()) {
            surface = &composed;
            origin = button->mapTo(window->HostWidget(), QPoint(0, 0));
        }
    }
    const QImage face =
        RenderMenuButton(button->size(), surface, origin, m_info, m_outline, AccentColor(), button->text(), PaintState());
    painter.drawImage(QPoint(0, 0), face);
    return true;
}

void CInterfaceMenuButtonCtrl::OnClicked()
{
    QWidget* widget = Widget();
    if (widget == nullptr)
        return;
    // A click while the menu counts as open only takes the pressed look away.
    if (m_checkState != 0) {
        SetCheckState(0);
        return;
    }
    if (m_closeTime && m_clock() - *m_closeTime <= kReopenGuardMs)
        return;
    SetCheckState(1);
    const QRect onScreen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const CMenuPlacement placement = ComputeMenuPlacement(onScreen, m_info.HPos, m_info.VPos);
    const QPointer<QWidget> alive(widget);
    const CInterfaceMenu::CTrackResult result = m_menu->Track(widget, placement, Window());
    // A menu that could not be shown has closed itself; the button keeps
    // its pressed look until the next click.
    if (!result.Shown || !alive)
        return;
    SetCheckState(0);
    m_closeTime = m_clock();
    m_menu->Close();
    if (result.Command)
        ReportCommand(*result.Command);
}

void CInterfaceMenuButtonCtrl::ReportCommand(int commandId)
{
    if (commandId < CInterfaceMenu::kFirstCommandId || commandId > CInterfaceMenu::kLastReportedCommandId)
        return;
    const QString itemId = m_menu->ItemIdForCommand(commandId);
    if (!itemId.isEmpty() && Window() != nullptr)
        Window()->OnMenuCommand(*this, itemId, commandId);
}
