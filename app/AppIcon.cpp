#include "app/AppIcon.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Draws the icon at one size. Every measure is a fraction of the side, so
// the sizes share one design.
QPixmap DrawIcon(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit = side / 16.0;

    // The window: a blue frame with rounded corners.
    const QRectF frame(0.5 * unit, 1.5 * unit, 15.0 * unit, 13.0 * unit);
    painter.setPen(QPen(QColor(0x1E, 0x3C, 0x78), std::max(1.0, 0.6 * unit)));
    painter.setBrush(QColor(0x3A, 0x6E, 0xC8));
    painter.drawRoundedRect(frame, 2.0 * unit, 2.0 * unit);

    // Its content area, and two lines of "text" in it.
    const QRectF content(2.0 * unit, 5.0 * unit, 12.0 * unit, 8.0 * unit);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF4, 0xF7, 0xFC));
    painter.drawRect(content);
    painter.setBrush(QColor(0x8C, 0x9A, 0xB4));
    painter.drawRect(QRectF(3.5 * unit, 7.0 * unit, 9.0 * unit, 1.2 * unit));
    painter.drawRect(QRectF(3.5 * unit, 10.0 * unit, 6.0 * unit, 1.2 * unit));

    // A close button on the title bar.
    painter.setBrush(QColor(0xE8, 0x5C, 0x4A));
    painter.drawEllipse(QRectF(11.8 * unit, 2.6 * unit, 1.8 * unit, 1.8 * unit));
    return pixmap;
}

} // namespace

QIcon TessaryAppIcon()
{
    QIcon icon;
    for (const int side : {16, 32, 48})
        icon.addPixmap(DrawIcon(side));
    return icon;
}
