/*
 * Draws two arrow buttons and moves a position through a range when they are pressed. A left press
 * finds its button with ButtonAt, steps once and starts m_repeat, whose timeouts lead to Repeat
 * and further steps. m_pressed holds the button throughout, until Release clears it and stops the
 * timer. Painting and hit testing both take their rectangles from ButtonRect, so a button responds
 * exactly where it is drawn.
 */
#include "controls/SpinWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace {

// The first repeat waits a little longer than the next ones, as a held key does.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 100;

} // namespace

CSpinWidget::CSpinWidget(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    QObject::connect(&m_repeat, &QTimer::timeout, this, [this]() { Repeat(); });
}

void CSpinWidget::SetHorizontal(bool horizontal)
{
    m_horizontal = horizontal;
    update();
}

void CSpinWidget::SetRange(qint32 minimum, qint32 maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    // The position starts at 0, brought inside the range.
    const qint32 low = std::min(minimum, maximum);
    const qint32 high = std::max(minimum, maximum);
    // std::clamp needs its bounds in order, hence the sorted pair. A later call keeps the current
    // position where it can: 8 becomes 5 when the range changes to 0 to 5.
    m_value = std::clamp(m_value, low, high);
}

void CSpinWidget::Step(EButton button)
{
    if (button == EButton::None)
        return;
    // In a range from 10 down to 0 this is -1, so the up button counts down towards the maximum.
    const qint64 towardsMaximum = m_maximum >= m_minimum ? 1 : -1;
    const qint64 delta = button == EButton::Up ? towardsMaximum : -towardsMaximum;
    // 64 bits let a step past the largest or smallest qint32 be seen as out of range instead of
    // overflowing.
    const qint64 next = qint64(m_value) + delta;
    const qint64 low = std::min(m_minimum, m_maximum);
    const qint64 high = std::max(m_minimum, m_maximum);
    if (next < low || next > high) {
        if (!m_wrap)
            return;
        // Past one end the position continues at the other.
        m_value = next < low ? qint32(high) : qint32(low);
    } else {
        m_value = qint32(next);
    }
    update();
}

CSpinWidget::EButton CSpinWidget::ButtonAt(QPoint point) const
{
    if (ButtonRect(EButton::Up).contains(point))
        return EButton::Up;
    if (ButtonRect(EButton::Down).contains(point))
        return EButton::Down;
    return EButton::None;
}

QRect CSpinWidget::ButtonRect(EButton button) const
{
    const QRect area = contentsRect();
    if (button == EButton::None)
        return {};
    if (m_horizontal) {
        // The second button takes the odd pixel: a width of 35 splits into 17 and 18, leaving no
        // gap.
        const int half = area.width() / 2;
        const QRect left(area.left(), area.top(), half, area.height());
        const QRect right(area.left() + half, area.top(), area.width() - half, area.height());
        return button == EButton::Down ? left : right;
    }
    const int half = area.height() / 2;
    const QRect top(area.left(), area.top(), area.width(), half);
    const QRect bottom(area.left(), area.top() + half, area.width(), area.height() - half);
    return button == EButton::Up ? top : bottom;
}

QSize CSpinWidget::sizeHint() const
{
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return m_horizontal ? QSize(2 * extent, extent) : QSize(extent, 2 * extent);
}

void CSpinWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    for (const EButton button : {EButton::Down, EButton::Up}) {
        QStyleOption option;
        option.initFrom(this);
        option.rect = ButtonRect(button);
        // initFrom copies the state of the whole widget, which would otherwise show focus and
        // hover on both buttons at once.
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        // The button stays sunken while the mouse is held, even after the pointer leaves it,
        // because m_pressed does not change until Release.
        option.state |= m_pressed == button ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
        QStyle::PrimitiveElement arrow;
        if (m_horizontal)
            arrow = button == EButton::Up ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft;
        else
            arrow = button == EButton::Up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown;
        option.rect = option.rect.adjusted(2, 2, -2, -2);
        style()->drawPrimitive(arrow, &option, &painter, this);
    }
}

void CSpinWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = ButtonAt(event->position().toPoint());
    // A press in the contents margins hits neither button and starts no timer.
    if (m_pressed == EButton::None)
        return;
    Step(m_pressed);
    // Together with the interval set in Repeat, a held button steps at about 0, 400, 500 and 600
    // ms.
    m_repeat.start(kFirstRepeatMs);
    update();
}

void CSpinWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Release();
    QWidget::mouseReleaseEvent(event);
}

void CSpinWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A disabled widget gets no mouse events, so the release that ends the press might not arrive
    // and the timer would keep running.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        Release();
}

void CSpinWidget::Repeat()
{
    if (m_pressed == EButton::None) {
        m_repeat.stop();
        return;
    }
    // Shortens the wait after the first timeout; later calls set the same value again.
    m_repeat.setInterval(kRepeatMs);
    // The position follows only while the mouse stays on the pressed button.
    if (ButtonAt(mapFromGlobal(QCursor::pos())) == m_pressed)
        Step(m_pressed);
}

// Ends a press for both the mouse release and the disabling of the widget; calling it with nothing
// pressed only repaints.
void CSpinWidget::Release()
{
    m_repeat.stop();
    m_pressed = EButton::None;
    update();
}
