#pragma once

#include "controls/HotKeyInfo.h"
#include "controls/HotKeyRules.h"
#include "controls/InterfaceControl.h"

// A key-combination entry box with the custom one-pixel frame: a read-only
// line that shows the combination the user presses ("Ctrl + Shift + K"),
// "None" while there is none.
class CInterfaceHotKeyCtrl : public CInterfaceControl, public CHotKeyDefinition
{
public:
    // Copies a hot key definition and gives it its default height; false
    // for another kind's record.
    bool SetDefinition(const CControlInfo& info) override;
    CControlInfo& GetInfo() override { return m_info; }
    QString GetClassName() const override { return QStringLiteral("msctls_hotkey32"); }
    QWidget* CreateWidget(QWidget* parent) override;
    // A tab stop that starts a group.
    quint32 GetStyle(IControlHost& window) override;
    // The sunken frame when `HasBorder`, which Initialize turns into the
    // custom frame.
    quint32 GetExStyle(IControlHost& window) override;
    // Allows animations and sets up the custom frame (insets 5, 2, -2, -1)
    // in the border colour or the accent colour.
    int Initialize() override;

    // The hot key shown; setting it shows its text.
    const CHotKey& GetHotKey() const { return m_hotKey; }
    void SetHotKey(const CHotKey& hotKey);

    // The key presses of the widget, which hands them over.
    bool OnKeyPress(int key, Qt::KeyboardModifiers modifiers);
    void OnKeyRelease(int key, Qt::KeyboardModifiers modifiers);

private:
    void ShowText(const QString& text);

    CHotKeyInfo m_info;
    CHotKey m_hotKey;
    // Modifiers are held and no key was pressed since they went down: the
    // box shows them and waits for a key.
    bool m_waitingForKey = false;
    quint8 m_heldModifiers = 0;
};
