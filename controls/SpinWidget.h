#pragma once

// The widget of a spin control: an up-down pair of arrow buttons without a
// field, over a range of whole numbers. Pressing a button steps the
// position once and, while the button stays pressed, again and again.

#include <QTimer>
#include <QWidget>
#include <QtGlobal>

class CSpinWidget : public QWidget
{
public:
    // Which button a point is over.
    enum class EButton
    {
        None,
        Up,
        Down,
    };

    explicit CSpinWidget(QWidget* parent);

    // Side by side (left: down, right: up) or one above the other (top: up).
    void SetHorizontal(bool horizontal);
    bool IsHorizontal() const { return m_horizontal; }
    void SetWrap(bool wrap) { m_wrap = wrap; }
    bool Wraps() const { return m_wrap; }
    // The range may run either way: the up button always moves towards the
    // maximum. The position is kept inside it.
    void SetRange(qint32 minimum, qint32 maximum);
    qint32 Minimum() const { return m_minimum; }
    qint32 Maximum() const { return m_maximum; }
    qint32 Value() const { return m_value; }

    // One step towards the maximum (up) or the minimum (down); at the end of
    // the range the position stays, or wraps to the other end.
    void Step(EButton button);
    // The button under a point of the widget.
    EButton ButtonAt(QPoint point) const;
    // The rectangle of a button.
    QRect ButtonRect(EButton button) const;
    EButton PressedButton() const { return m_pressed; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Repeat();
    void Release();

    bool m_horizontal = true;
    bool m_wrap = false;
    qint32 m_minimum = 0;
    qint32 m_maximum = 0;
    qint32 m_value = 0;
    EButton m_pressed = EButton::None;
    QTimer m_repeat;
};
