#include "controls/InterfaceHotKeyCtrl.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

// The widget of a live hot key box: a read-only line whose key presses go
// to its control. It takes every key before shortcuts do, so that a
// combination such as Ctrl + W reaches the box instead of an action.
class CHotKeyEdit : public QLineEdit
{
public:
    CHotKeyEdit(CInterfaceHotKeyCtrl& control, QWidget* parent) : QLineEdit(parent), m_control(control)
    {
        setReadOnly(true);
        setContextMenuPolicy(Qt::NoContextMenu);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (ClassifyHotKeyPress(key->key()) != EHotKeyPress::PassOn) {
                key->accept();
                return true;
            }
        }
        return QLineEdit::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (m_control.OnKeyPress(event->key(), event->modifiers()))
            event->accept();
        else
            event->ignore();
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        m_control.OnKeyRelease(event->key(), event->modifiers());
        event->accept();
    }
    void changeEvent(QEvent* event) override
    {
        QLineEdit::changeEvent(event);
        // The frame shows the new state at once rather than at the next paint.
        if (event->type() == QEvent::EnabledChange)
            repaint();
    }

private:
    CInterfaceHotKeyCtrl& m_control;
};

bool CInterfaceHotKeyCtrl::SetDefinition(const CControlInfo& info)
{
    if (info.Kind != CHotKeyInfo::kKind)
        return false;
    m_info = static_cast<const CHotKeyInfo&>(info);
    CompleteDefinition(m_info);
    return true;
}

QWidget* CInterfaceHotKeyCtrl::CreateWidget(QWidget* parent)
{
    return new CHotKeyEdit(*this, parent);
}

quint32 CInterfaceHotKeyCtrl::GetStyle(IControlHost& /*window*/)
{
    return kStyleGroup | kStyleTabStop;
}

quint32 CInterfaceHotKeyCtrl::GetExStyle(IControlHost& /*window*/)
{
    return m_info.HasBorder ? kExStyleClientEdge : 0;
}

int CInterfaceHotKeyCtrl::Initialize()
{
    if (CInterfaceControl::Initialize() == -1 || Widget() == nullptr)
        return -1;
    m_info.DwmAnimations = true;
    SetFrame(m_info.BorderColor, CFrameInsets{5, 2, -2, -1});
    AdoptFrame();
    ShowText(HotKeyText(m_hotKey));
    return 0;
}

void CInterfaceHotKeyCtrl::SetHotKey(const CHotKey& hotKey)
{
    m_hotKey = hotKey;
    m_waitingForKey = false;
    ShowText(HotKeyText(m_hotKey));
}

bool CInterfaceHotKeyCtrl::OnKeyPress(int key, Qt::KeyboardModifiers modifiers)
{
    const quint8 held = HotKeyModifiers(modifiers);
    switch (ClassifyHotKeyPress(key)) {
    case EHotKeyPress::PassOn:
        return false;
    case EHotKeyPress::Swallow:
        return true;
    case EHotKeyPress::Modifier:
        // A new combination starts: the modifiers show until a key follows.
        m_waitingForKey = true;
        m_heldModifiers = held | ModifierFlagOfKey(key);
        ShowText(HotKeyText({0, m_heldModifiers}));
        return true;
    case EHotKeyPress::SetKey:
        SetHotKey(HotKeyForPress(key, held));
        return true;
    }
    return true;
}

void CInterfaceHotKeyCtrl::OnKeyRelease(int key, Qt::KeyboardModifiers modifiers)
{
    const quint8 flag = ModifierFlagOfKey(key);
    if (flag == 0 || !m_waitingForKey)
        return;
    // The released key may still count as held in the event's modifiers.
    m_heldModifiers = HotKeyModifiers(modifiers) & m_heldModifiers & quint8(~flag);
    if (m_heldModifiers != 0) {
        ShowText(HotKeyText({0, m_heldModifiers}));
        return;
    }
    // The modifiers went up without a key: there is no hot key any more.
    SetHotKey({});
}

void CInterfaceHotKeyCtrl::ShowText(const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(Widget()))
        edit->setText(text);
}
