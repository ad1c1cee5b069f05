/*
 * Keeps the check state of check boxes and radios, answers their clicks and draws them. Two state
 * fields live side by side, and GetCheck picks the one that counts by the look. A widget click
 * enters OnWidgetClicked, which changes the state of a standard look and then notifies the window;
 * a custom look changes only once the window calls OnClicked. A clicked radio goes through
 * UpdateGroup, which finds its group in the window's control order and sets the members with
 * SetCheck. Painting composes background and look in an image first, then draws that image.
 */
#include "controls/InterfaceToggleCtrl.h"

#include "controls/TogglePainter.h"
#include "platform/Graphics.h"

#include "controls/ButtonWidget.h"

#include <QPainter>
#include <algorithm>

namespace {

// The window's controls in creation order as the group walk sees them.
std::vector<CGroupSibling> GroupSiblings(IControlHost& window, const std::vector<CInterfaceControl*>& controls)
{
    // Entry i describes controls[i], so the indexes of a group range computed from this list can
    // be used on the control list directly.
    std::vector<CGroupSibling> siblings;
    siblings.reserve(controls.size());
    for (CInterfaceControl* control : controls) {
        // The class name decides, so a push button of class BUTTON counts as a button here
        // although it is no toggle.
        siblings.push_back({control->GetClassName().compare(QLatin1String("BUTTON"), Qt::CaseInsensitive) == 0,
                            (control->GetStyle(window) & CInterfaceControl::kStyleGroup) != 0});
    }
    return siblings;
}

} // namespace

CInterfaceToggleCtrl::~CInterfaceToggleCtrl() = default;

QWidget* CInterfaceToggleCtrl::CreateWidget(QWidget* parent)
{
    // The same self-painting widget as push buttons: it keeps the hot and
    // focus state that the look reads, and leaves clicks and Space its own.
    return new CButtonWidget(*this, parent);
}

quint32 CInterfaceToggleCtrl::GetStyle(IControlHost& /*window*/)
{
    return ToggleStyle(Fields());
}

int CInterfaceToggleCtrl::Initialize()
{
    if (CInterfaceControl::Initialize() == -1)
        return -1;
    IControlHost* window = Window();
    auto* button = static_cast<QAbstractButton*>(Widget());
    if (window == nullptr || button == nullptr)
        return -1;
    const CToggleFields fields = Fields();
    // The lists are cloned before they are attached, so that what gets attached are this control's
    // copies.
    const std::vector<CLookElementList*> lists = fields.AllLists();
    // Each control draws and moves its own copies, which carry the colours
    // computed from this window's base colour.
    CloneLookElements(*window, lists);
    QString text;
    if (!fields.CustomLook)
        text = fields.Caption;
    else if (!AttachLookElements(*window, lists, text))
        return -1;
    if (!text.isEmpty())
        button->setText(text);
    // With `this` as the context object, Qt drops the connection when the control is destroyed, so
    // the lambda can't run on a dead control.
    QObject::connect(button, &QAbstractButton::clicked, this, [this]() { OnWidgetClicked(); });
    if (!fields.IsRadio())
        DiagnoseRadiosInGroup(*window);
    return 0;
}

// Reports the first custom-look radio that this check box's group takes in and then stops, so a
// group with several of them gives one message.
void CInterfaceToggleCtrl::DiagnoseRadiosInGroup(IControlHost& window)
{
    const std::vector<CInterfaceControl*> controls = window.ControlsInOrder();
    const auto self = std::find(controls.begin(), controls.end(), this);
    if (self == controls.end())
        return;
    const std::size_t index = std::size_t(self - controls.begin());
    // The check box is passed as the start of a group whatever its own fields say; OnWidgetClicked
    // and OnClicked reach the group walk for radios only.
    const CGroupRange range = RadioGroupRange(GroupSiblings(window, controls), index, true);
    // Last is inclusive. For a check box at index 2 and a Last of 4, members 3 and 4 are looked
    // at; with a Last of 2 the loop doesn't run.
    for (std::size_t i = index + 1; i <= range.Last; ++i) {
        // A radio of the standard look unchecks only the radios of its
        // look; one of a custom look unchecks every member of its group.
        auto* member = dynamic_cast<CInterfaceToggleCtrl*>(controls[i]);
        if (member == nullptr)
            continue;
        const CToggleFields other = member->Fields();
        if (!other.IsRadio() || !other.CustomLook)
            continue;
        window.DiagnoseLayout(*this, QStringLiteral("The check box \"%1\" starts the group of the radio \"%2\" after "
                                                    "it, so clicking that radio unticks the check box; give the "
                                                    "radio \"IsNewGroup\" to start a group of its own")
                                         .arg(GetInfo().Id, other.Info.Id));
        return;
    }
}

void CInterfaceToggleCtrl::OnBaseColorChanged()
{
    CInterfaceControl::OnBaseColorChanged();
    if (QWidget* widget = Widget())
        widget->update();
}

int CInterfaceToggleCtrl::GetCheck() const
{
    // Fields() is not const, hence the cast; this method only reads the result.
    const CToggleFields fields = const_cast<CInterfaceToggleCtrl*>(this)->Fields();
    return fields.CustomLook ? ReportedCheck(fields.Kind, m_storedCheck) : m_nativeCheck;
}

// Changes this control alone: it neither unchecks the rest of a radio's group, which is
// UpdateGroup's work, nor notifies the window.
void CInterfaceToggleCtrl::SetCheck(int value)
{
    const CToggleFields fields = Fields();
    // The leading `::` is needed because the member StoredCheck() hides the free function of the
    // same name.
    m_storedCheck = ::StoredCheck(fields.Kind, value);
    if (!fields.CustomLook)
        m_nativeCheck = NativeCheck(fields, value);
    if (QWidget* widget = Widget()) {
        // A custom look shows its new state at once, as a redraw that is
        // not left to the next paint.
        if (fields.CustomLook)
            widget->repaint();
        else
            widget->update();
    }
}

void CInterfaceToggleCtrl::OnWidgetClicked()
{
    const CToggleFields fields = Fields();
    if (!fields.CustomLook) {
        // Only the native state changes here; m_storedCheck keeps what the last SetCheck left in
        // it.
        if (fields.IsRadio()) {
            m_nativeCheck = 1;
            UpdateGroup(true);
        } else {
            m_nativeCheck = NextCheck(fields.ThreeStates, m_nativeCheck);
        }
        Widget()->update();
    }
    // Sent last, so that a listener calling GetCheck on a standard look already gets the new
    // state. A custom look still reports its old one at this point.
    NotifyCommand(0);
}

void CInterfaceToggleCtrl::OnClicked()
{
    // A standard look has already changed in OnWidgetClicked; going on would count the same click
    // twice.
    const CToggleFields fields = Fields();
    if (!fields.CustomLook)
        return;
    if (fields.IsRadio()) {
        // Set here as well as through UpdateGroup, which returns early without a window or when
        // the control is not in the window's list.
        m_storedCheck = 1;
        UpdateGroup(false);
        return;
    }
    m_storedCheck = NextCheck(fields.ThreeStates, m_storedCheck);
    if (QWidget* widget = Widget())
        widget->repaint();
}

// For a radio at index 3 in a group from 2 to 4, a custom look sends 1 to itself and 0 to members
// 2 and 4, check boxes included. With `nativeOnly` the radio skips itself, since OnWidgetClicked
// has already set its state, and only standard-look radios get the 0.
void CInterfaceToggleCtrl::UpdateGroup(bool nativeOnly)
{
    IControlHost* window = Window();
    if (window == nullptr)
        return;
    const std::vector<CInterfaceControl*> controls = window->ControlsInOrder();
    const auto self = std::find(controls.begin(), controls.end(), this);
    if (self == controls.end())
        return;
    const std::size_t index = std::size_t(self - controls.begin());
    const CGroupRange range = RadioGroupRange(GroupSiblings(*window, controls), index, Fields().NewGroup);
    for (std::size_t i = range.First; i <= range.Last; ++i) {
        // Push buttons have no check state to set.
        auto* member = dynamic_cast<CInterfaceToggleCtrl*>(controls[i]);
        if (member == nullptr)
            continue;
        if (i == index) {
            if (!nativeOnly)
                member->SetCheck(1);
            continue;
        }
        if (nativeOnly) {
            const CToggleFields other = member->Fields();
            if (!other.IsRadio() || other.CustomLook)
                continue;
        }
        member->SetCheck(0);
    }
}

CTogglePaintState CInterfaceToggleCtrl::PaintState() const
{
    CTogglePaintState state;
    // The cast relies on CreateWidget making a CButtonWidget. Without a widget the default state
    // is returned.
    const auto* button = static_cast<const CButtonWidget*>(Widget());
    if (button == nullptr)
        return state;
    state.State = ToggleInteractionState(button->isEnabled(), button->isDown(), button->IsHot());
    state.Check = GetCheck();
    state.Focused = button->IsFocused();
    // Mnemonics follow the window's own keyboard cues.
    state.HideFocus = button->FocusRectangleHidden();
    state.HideAccel = Window() != nullptr && Window()->KeyboardCuesHidden();
    return state;
}

QImage CInterfaceToggleCtrl::Render()
{
    const auto* button = static_cast<const QAbstractButton*>(Widget());
    if (button == nullptr)
        return {};
    // A widget without width or height gives a null image, which is returned as it is and which
    // OnCustomDraw skips.
    QImage face(button->size(), QImage::Format_ARGB32_Premultiplied);
    if (face.isNull())
        return face;
    // A new QImage holds undefined pixels, so it is cleared before anything is blended onto it.
    face.fill(Qt::transparent);
    {
        // The block ends this painter before the look is drawn on the same image, as Qt allows one
        // active painter per paint device.
        QPainter background(&face);
        PaintWindowBackground(background, face.rect());
    }
    {
        CGraphics graphics(face);
        const CToggleStyle style{button->style(), button->palette(), button->font()};
        PaintToggle(graphics, face.size(), Fields(), button->text(), style, PaintState());
    }
    return face;
}

// Draws the whole face at the origin whatever part is asked for, and returns true even when there
// was no face to draw.
bool CInterfaceToggleCtrl::OnCustomDraw(QPainter& painter, const QRect& /*rect*/)
{
    const QImage face = Render();
    if (!face.isNull())
        painter.drawImage(QPoint(0, 0), face);
    return true;
}
