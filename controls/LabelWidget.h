#pragma once

// The widget of a live label, plain or rich: it paints nothing by itself
// and hands every paint to its control, whose picture covers the whole
// client area (the window beneath the label or its background colour), so
// Qt need not clear it.

#include <QWidget>
#include <functional>

class QPainter;

class CLabelWidget : public QWidget
{
public:
    // Paints the part `rect` (widget coordinates) of the label.
    using PaintFunction = std::function<void(QPainter& painter, const QRect& rect)>;

    CLabelWidget(PaintFunction paint, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    // A label that takes the mouse keeps it: passed on to the window, a
    // move would tell the tooltip that the mouse left the label's tool.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Enabling or disabling changes the colour a label is drawn in.
    void changeEvent(QEvent* event) override;

private:
    PaintFunction m_paint;
};
