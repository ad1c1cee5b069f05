#pragma once

// Dialog units, the measure in which interface files place items unless
// they say pixels.

#include <QPoint>

// The platform's dialog-unit mapping for one dialog font: x pixels =
// x units * base width / 4 and y pixels = y units * base height / 8, each
// rounded to the nearest integer (halves away from zero).
class CDialogUnits
{
public:
    CDialogUnits(int baseWidth = 6, int baseHeight = 13) : m_baseWidth(baseWidth), m_baseHeight(baseHeight) {}

    int BaseWidth() const { return m_baseWidth; }
    int BaseHeight() const { return m_baseHeight; }
    QPoint Map(QPoint units) const;
    // Pixels per dialog unit, from a 1000 x 1000 unit rectangle, as 32-bit reals.
    float ScaleX() const;
    float ScaleY() const;

private:
    int m_baseWidth;
    int m_baseHeight;
};
