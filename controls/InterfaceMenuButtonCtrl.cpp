#include "controls/InterfaceMenuButtonCtrl.h"

#include "controls/ButtonInfo.h"
#include "controls/ButtonWidget.h"
#include "controls/InterfaceMenu.h"
#include "controls/MenuButtonLayout.h"
#include "elements/InterfaceElementGroup.h"
#include "platform/Rounding.h"

#include <QPainter>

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
        placement.Bottom = ClampToInt(qint64(placement.Top) + (placement.SizeInPixels ? kDefaultPixelHeight : kDefaultDialogHeight));
    m_menu->Build(m_info.Menu);
    return true;
}

CInterfaceControl::CControlInfo& CInterfaceMenuButtonCtrl::GetInfo()
{
    return m_info;
}

QWidget* CInterfaceMenuButtonCtrl::CreateWidget(QWidget* parent)
{
    auto* widget = new CButtonWidget(*this, parent);
    widget->SetResizedHandler([this] { OnResized(); });
    return widget;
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

void CInterfaceMenuButtonCtrl::SetCheckState(int state)
{
    m_checkState = state;
    // repaint draws before it returns, while update only queues a paint, so OnClicked has the
    // pressed look drawn before it starts the menu.
    if (QWidget* widget = Widget())
        widget->repaint();
}

CMenuButtonPaintState CInterfaceMenuButtonCtrl::PaintState() const
{
    CMenuButtonPaintState state;
    state.CheckState = m_checkState;
    const auto* button = static_cast<const CButtonWidget*>(Widget());
    if (button == nullptr)
        return state;
    // The first match wins: a disabled button shows neither pushed nor hot, and one held down
    // under the mouse shows pushed, not hot.
    if (!button->isEnabled())
        state.State = CButtonDefinition::kStateDisabled;
    else if (button->isDown())
        state.State = CButtonDefinition::kStatePushed;
    else if (button->IsHot())
        state.State = CButtonDefinition::kStateHot;
    state.Focused = button->IsFocused();
    state.HideFocus = button->FocusRectangleHidden();
    state.HideAccel = Window() != nullptr && Window()->KeyboardCuesHidden();
    return state;
}

bool CInterfaceMenuButtonCtrl::OnCustomDraw(QPainter& painter, const QRect& /*rect*/)
{
    auto* button = static_cast<QAbstractButton*>(Widget());
    if (button == nullptr)
        return true;
    QPoint origin;
    const QImage* surface = WindowSurface(origin);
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
    // A menu without entries would be an empty frame that takes the next
    // click wherever it is aimed: nothing is shown, and the button does not
    // stay pressed.
    if (m_menu->isEmpty())
        return;
    SetCheckState(1);
    const QRect onScreen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const CMenuPlacement placement = ComputeMenuPlacement(onScreen, m_info.HPos, m_info.VPos);
    // The window may set each entry's state before the menu shows.
    m_menu->AskItemStates([this](const QString& itemId, CInterfaceMenu::CMenuItemState& state) {
        return SendToWindow(CInterfaceMenu::kItemStateMessage, itemId, QVariant::fromValue(&state)) != 0;
    });
    // The window keeps its controls while the menu runs: it puts off any
    // close until the menu has returned (SetMenuOpen).
    const CInterfaceMenu::CTrackResult result = m_menu->Track(widget, placement, Window());
    // A menu that could not be shown has closed itself; the button keeps
    // its pressed look until the next click.
    if (!result.Shown)
        return;
    SetCheckState(0);
    m_closeTime = m_clock();
    m_menu->Close();
    // The chosen entry comes to the button as a command of its own once the
    // click that opened the menu is over, so the window hears of the click
    // first and of the entry after it.
    if (result.Command) {
        const int command = *result.Command;
        QMetaObject::invokeMethod(this, [this, command] { ReportCommand(command); }, Qt::QueuedConnection);
    }
}

void CInterfaceMenuButtonCtrl::ReportCommand(int commandId)
{
    // Ids outside the reported range are dropped even when the menu has an entry for them; an id
    // without an item name is dropped below.
    if (commandId < CInterfaceMenu::kFirstCommandId || commandId > CInterfaceMenu::kLastReportedCommandId)
        return;
    const QString itemId = m_menu->ItemIdForCommand(commandId);
    if (!itemId.isEmpty() && Window() != nullptr)
        Window()->OnMenuCommand(*this, itemId, commandId);
}
