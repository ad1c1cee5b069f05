/*
 * Turns Qt's hover, focus, resize and enabled events into a few flags and repaint requests, and
 * hands the drawing itself to the control. Handlers that keep a flag store it before calling
 * update(), so the paint that follows reads the new state through the accessors.
 */
#include "controls/ButtonWidget.h"

#include "controls/InterfaceControl.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QResizeEvent>

CButtonWidget::CButtonWidget(CInterfaceControl& control, QWidget* parent) : QAbstractButton(parent), m_control(control)
{
    setAttribute(Qt::WA_Hover);
    // The face is drawn over a copy of the window under the button.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

bool CButtonWidget::FocusRectangleHidden() const
{
    const QWidget* top = window();
    // A mouse click leaves the first flag false, so the rectangle stays hidden until Qt marks the
    // top-level window as navigated by keyboard.
    return !(m_focusByKeyboard || (top != nullptr && top->testAttribute(Qt::WA_KeyboardFocusChange)));
}

void CButtonWidget::paintEvent(QPaintEvent* event)
{
    // The window normally routes painting to the control before this is
    // reached; a button outside such a window still paints.
    QPainter painter(this);
    m_control.OnCustomDraw(painter, event->rect());
}

void CButtonWidget::enterEvent(QEnterEvent* event)
{
    if (!m_hot) {
        m_hot = true;
        update();
    }
    QAbstractButton::enterEvent(event);
}

void CButtonWidget::leaveEvent(QEvent* event)
{
    if (m_hot) {
        m_hot = false;
        update();
    }
    QAbstractButton::leaveEvent(event);
}

void CButtonWidget::focusInEvent(QFocusEvent* event)
{
    m_focused = true;
    const Qt::FocusReason reason = event->reason();
    // Decided anew at each gain of focus: a click or a window activation after a Tab clears it
    // again.
    m_focusByKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason;
    update();
    QAbstractButton::focusInEvent(event);
}

void CButtonWidget::focusOutEvent(QFocusEvent* event)
{
    m_focused = false;
    update();
    QAbstractButton::focusOutEvent(event);
}

void CButtonWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    // Without a handler the call must be skipped, because an empty std::function throws when
    // called.
    if (m_resized)
        m_resized();
}

void CButtonWidget::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}
