/*
 * Maps dialog units to pixels; both scales are derived through Map and its rounding.
 */
#include "platform/DialogUnits.h"

#include "platform/Rounding.h"

QPoint CDialogUnits::Map(QPoint units) const
{
    return QPoint(MulDiv(units.x(), m_baseWidth, 4), MulDiv(units.y(), m_baseHeight, 8));
}

float CDialogUnits::ScaleX() const
{
    return float(Map(QPoint(1000, 1000)).x()) / 1000.0f;
}

float CDialogUnits::ScaleY() const
{
    // Base height 13 gives 1625 / 1000 = 1.625.
    return float(Map(QPoint(1000, 1000)).y()) / 1000.0f;
}
