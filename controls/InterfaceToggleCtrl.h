#pragma once

#include "controls/InterfaceControl.h"
#include "controls/ToggleDefinition.h"

#include <QImage>
#include <QString>

struct CTogglePaintState;

// The live half that check boxes and radios share: one widget that paints
// nothing by itself, the check state, clicks, and the group of a radio. The
// kinds (CInterfaceCheckBoxCtrl, CInterfaceRadioCtrl) keep their own
// definition record and show it to this class through CToggleFields.
//
// A standard look behaves like the platform's automatic check box or radio:
// its own control holds the real check state and toggles it on a click,
// and the stored state only shadows the last SetCheck. A custom look is a
// plain push button; the control keeps the check state itself and changes
// it when the window hands the click back (OnClicked).
class CInterfaceToggleCtrl : public CInterfaceControl
{
public:
    ~CInterfaceToggleCtrl() override;

    QString GetClassName() const override { return QStringLiteral("BUTTON"); }
    QWidget* CreateWidget(QWidget* parent) override;
    quint32 GetStyle(IControlHost& window) override;
    // Gives the custom look's elements to the window as its own copies and
    // attaches them, and sets the control's text: the caption of a standard
    // look, or the first text element's text of a custom look.
    int Initialize() override;
    void OnBaseColorChanged() override;
    // Paints the look over a copy of the window under the control.
    bool OnCustomDraw(QPainter& painter, const QRect& rect) override;
    // The window hands a click back: a custom-look check box moves on to
    // its next check state; a custom-look radio becomes checked and
    // unchecks the other members of its group.
    void OnClicked() override;

    // The check state (0 unchecked, 1 checked, 2 indeterminate): the stored
    // one of a custom look, else that of the standard look's own control.
    int GetCheck() const;
    // Sets the check state as the kind allows it; a custom look is redrawn
    // at once.
    void SetCheck(int value);
    // The stored check state.
    int StoredCheck() const { return m_storedCheck; }

    // The state the next paint shows, read from the widget.
    CTogglePaintState PaintState() const;
    // The picture the control shows now.
    QImage Render();

protected:
    CInterfaceToggleCtrl() = default;

    // The fields of the kind's own record.
    virtual CToggleFields Fields() = 0;

private:
    // The widget was clicked: the standard look's own control toggles, then
    // the window hears of the click.
    void OnWidgetClicked();
    // Sends the check states to the radio's group: 1 to this radio (unless
    // `nativeOnly`) and 0 to the others; with `nativeOnly` only the other
    // standard-look radios, as the platform's automatic radios do.
    void UpdateGroup(bool nativeOnly);
    // A check box starts a group: a custom-look radio after it that starts
    // none of its own joins that group and unticks the check box when it is
    // clicked, as the add-on does. The window's diagnostics say so.
    void DiagnoseRadiosInGroup(IControlHost& window);

    int m_storedCheck = 0;
    // The check state of the standard look's own control.
    int m_nativeCheck = 0;
};
