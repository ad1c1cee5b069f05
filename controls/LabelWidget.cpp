/*
 * Hands painting to the function given at construction, keeps mouse events from reaching the
 * parent, and repaints when the enabled state changes.
 */
#include "controls/LabelWidget.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

CLabelWidget::CLabelWidget(PaintFunction paint, QWidget* parent) : QWidget(parent), m_paint(std::move(paint))
{
    // Qt erases nothing beforehand with these attributes, so the paint function must cover all of
    // the rectangle it gets; a pixel it skips may show stale content.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void CLabelWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    m_paint(painter, event->rect());
}

void CLabelWidget::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void CLabelWidget::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void CLabelWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void CLabelWidget::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void CLabelWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}
