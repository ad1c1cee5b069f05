#pragma once

// Image attributes: a 5 x 5 colour matrix that pictures are drawn through.
// A colour is the row (red, green, blue, alpha, 1) with channels from 0 to 1;
// the drawn colour is that row times the matrix, so cell [3][3] scales alpha
// and row 4 adds offsets. The window engine and the elements use the alpha
// scale; the other cells are honoured too.

#include <QImage>
#include <array>

class CImageAttributes
{
public:
    using Matrix = std::array<float, 25>;

    CImageAttributes();

    // The identity with the alpha scale on the diagonal: draws a picture
    // with its alpha multiplied by `scale`.
    static CImageAttributes WithAlphaScale(float scale);

    void SetColorMatrix(const Matrix& matrix) { m_matrix = matrix; }
    const Matrix& ColorMatrix() const { return m_matrix; }
    float Cell(int row, int column) const { return m_matrix[static_cast<size_t>(row * 5 + column)]; }
    float AlphaScale() const { return Cell(3, 3); }
    // True when every cell but the alpha scale is the identity's, so that
    // drawing can use an opacity instead of changing pixels.
    bool IsAlphaScaleOnly() const;

    // The picture with every pixel passed through the matrix, as
    // Format_ARGB32 with the picture's resolution; a null picture stays null.
    QImage Apply(const QImage& image) const;

private:
    Matrix m_matrix;
};
