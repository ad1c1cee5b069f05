#pragma once

#include "controls/ButtonInfo.h"
#include "controls/InterfaceControl.h"

#include <QString>
#include <memory>

class CButtonPainter;
struct CButtonPaintState;

// A push button with a caption, an optional image and a look: a standard
// look, a custom three-state gradient or a custom look of drawn elements.
class CInterfaceButtonCtrl : public CInterfaceControl, public CButtonDefinition
{
public:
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
    // Presses and releases the button as a click would, so that its command
    // reaches the window; a disabled button ignores it.
    void Click();

    // The state the next paint shows, read from the widget: disabled,
    // pushed, hot or normal, with the keyboard focus and the window's
    // keyboard cues.
    CButtonPaintState PaintState() const;
    const CButtonPainter& Painter() const { return *m_painter; }

private:
    void OnResized();

    std::unique_ptr<CButtonPainter> m_painter;
};

