#pragma once

// The widget of the controls that look like push buttons and draw
// themselves: push buttons and menu buttons. It paints nothing by itself:
// every paint goes to its control's OnCustomDraw, which reads the state
// kept here. Pressing, releasing, clicking and keyboard activation stay the
// button's own.

#include <QAbstractButton>
#include <functional>

class CInterfaceControl;

class CButtonWidget : public QAbstractButton
{
public:
    CButtonWidget(CInterfaceControl& control, QWidget* parent);

    // The mouse is over the button.
    bool IsHot() const { return m_hot; }
    bool IsFocused() const { return m_focused; }
    // As in the platform's dialogs, the focus rectangle shows only once the
    // keyboard gave the button its focus or has been used in the window.
    bool FocusRectangleHidden() const;
    // Called after every change of size, so that the control can lay its
    // face out again.
    void SetResizedHandler(std::function<void()> handler) { m_resized = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    CInterfaceControl& m_control;
    std::function<void()> m_resized;
    bool m_hot = false;
    bool m_focused = false;
    bool m_focusByKeyboard = false;
};
