#pragma once

#include "controls/InterfaceControl.h"
#include "controls/LinkInfo.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

// A clickable text drawn like a hyperlink that sizes itself to its text.
//
// Its widget is the self-painting button of the push buttons
// (CButtonWidget): pressing, clicking, Space and the focus are the
// button's own, and every paint comes to OnCustomDraw, which draws the text
// over a copy of the window under the link. A click reports the command to
// the window as a button does and then opens the caption as an address
// through OpenLink; what OpenLink refuses or cannot open is reported to the
// window as a notice that names the link, the address and why.
class CInterfaceLinkCtrl : public CInterfaceControl, public CLinkDefinition
{
public:
    // The private message through which a paint that fitted the link to
    // its text moves and sizes it, once that paint is over.
    static constexpr int kApplyPendingRectEvent = 0x81D6;
    // The room kept around the text on each side, for the focus rectangle.
    static constexpr QSize kFocusBorder{1, 1};

    // Copies a link definition and completes it (default height); false for
    // another kind's record.
    bool SetDefinition(const CControlInfo& info) override;
    CControlInfo& GetInfo() override;
    QString GetClassName() const override { return QStringLiteral("BUTTON"); }
    QWidget* CreateWidget(QWidget* parent) override;
    // Starts a group and is a tab stop.
    quint32 GetStyle(IControlHost& window) override;
    // Sets the caption as the button's text, shows the hand cursor over the
    // whole link, lets the accent colour follow the window colour and
    // remembers the rectangle the link fits itself into.
    int Initialize() override;
    // Keeps the remembered rectangle where the window's re-layout moved the
    // link, so that a later fit starts from there.
    void OnLayout(bool starting) override;
    // The colours derived from the window colour follow it.
    void OnBaseColorChanged() override;
    bool OnCustomDraw(QPainter& painter, const QRect& rect) override;

    // The text shown and opened, as setting a window text changes it; the
    // next paint fits the link to it again.
    void SetText(const QString& text);
    QString Text() const;

    // The rectangle the link fits itself into, in window client coordinates:
    // where it was placed, moved along by the window's re-layouts.
    QRect RememberedRect() const { return m_rememberedRect; }
    // Whether the next paint fits the link to its text.
    bool FitsOnNextPaint() const { return m_fitToText; }
    // The mouse is over the enabled link or it is pressed.
    bool IsHotOrPushed() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The command goes to the window, then the caption to OpenLink.
    void Activate();
    void ApplyPendingRect();

    CLinkInfo m_info;
    bool m_fitToText = true;
    std::optional<QRect> m_pendingRect;
    QRect m_rememberedRect;
    QRect m_layoutStart;
};
