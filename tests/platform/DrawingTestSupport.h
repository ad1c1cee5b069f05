#pragma once

// Small helpers of the drawing tests: canvases at 96 dpi and pixel
// questions that read well in expectations.

#include <QImage>
#include <QtGlobal>
#include <cstdlib>

namespace DrawingTest {

// A canvas of that size filled with the colour, at 96 dots per inch.
inline QImage MakeCanvas(int width, int height, quint32 argb = 0x00000000u)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(argb));
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

inline bool IsPainted(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) > 127;
}

// True when every channel differs by at most the tolerance.
inline bool ColorNear(quint32 actual, quint32 expected, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        const int a = static_cast<int>((actual >> shift) & 0xFFu);
        const int b = static_cast<int>((expected >> shift) & 0xFFu);
        if (std::abs(a - b) > tolerance)
            return false;
    }
    return true;
}

} // namespace DrawingTest
