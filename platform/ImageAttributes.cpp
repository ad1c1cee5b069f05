/*
 * Keeps a 5 x 5 colour matrix in row-major order and runs pictures through it pixel by pixel.
 * Objects start as the identity, and the alpha-scale factory then changes a single diagonal cell.
 * The identity test tells a caller when an opacity can stand in for the per-pixel pass.
 */
#include "platform/ImageAttributes.h"

#include "platform/ColorMath.h"

CImageAttributes::CImageAttributes()
{
    m_matrix.fill(0.0f);
    for (int i = 0; i < 5; ++i)
        m_matrix[static_cast<size_t>(i * 5 + i)] = 1.0f;
}

CImageAttributes CImageAttributes::WithAlphaScale(float scale)
{
    CImageAttributes attributes;
    attributes.m_matrix[3 * 5 + 3] = scale;
    return attributes;
}

bool CImageAttributes::IsAlphaScaleOnly() const
{
    for (int row = 0; row < 5; ++row)
    {
        for (int column = 0; column < 5; ++column)
        {
            if (row == 3 && column == 3)
                continue;
            // The comparison is exact, so even a rounding error in a cell makes the answer false.
            if (Cell(row, column) != (row == column ? 1.0f : 0.0f))
                return false;
        }
    }
    return true;
}

QImage CImageAttributes::Apply(const QImage& image) const
{
    if (image.isNull())
        return {};
    // This format is not premultiplied, so colour enters the matrix independent of alpha. Writing
    // through scanLine detaches shared data, leaving the caller's picture unchanged.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y)
    {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
        {
            const QRgb pixel = line[x];
            const float in[5] = {qRed(pixel) / 255.0f, qGreen(pixel) / 255.0f, qBlue(pixel) / 255.0f,
                                 qAlpha(pixel) / 255.0f, 1.0f};
            int out[4];
            for (int column = 0; column < 4; ++column)
            {
                float sum = 0.0f;
                for (int row = 0; row < 5; ++row)
                    sum += in[row] * Cell(row, column);
                // Adding 0.5 rounds to nearest: opaque alpha scaled by 0.5 gives 127.5, stored as
                // 128.
                out[column] = static_cast<int>(ClampToUnit(sum) * 255.0 + 0.5);
            }
            line[x] = qRgba(out[0], out[1], out[2], out[3]);
        }
    }
    return result;
}
