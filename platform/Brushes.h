#pragma once

// Brushes of the 2-D drawing service: a solid colour, a tiled picture, a
// linear gradient with preset blends, and the path gradient that Qt lacks,
// which this layer rasterises itself. Brushes are shared by the drawing
// objects that hold them (CSharedBrush); CGraphics turns them into Qt brushes
// when it fills.

#include "platform/ColorMath.h"
#include "platform/GraphicsPath.h"

#include <QBrush>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QTransform>
#include <memory>
#include <optional>
#include <vector>

class CBrush
{
public:
    virtual ~CBrush() = default;

    // The Qt brush that paints this brush's colours in target pixels.
    virtual QBrush ToQBrush() const = 0;
    // The area outside which the brush paints nothing, in the path's own
    // coordinates; nothing when the brush covers the whole plane.
    virtual std::optional<QPainterPath> PaintedArea() const { return std::nullopt; }

protected:
    CBrush() = default;
    CBrush(const CBrush&) = default;
    CBrush& operator=(const CBrush&) = default;
};

using CSharedBrush = std::shared_ptr<CBrush>;

class CSolidBrush : public CBrush
{
public:
    explicit CSolidBrush(CArgb argb) : m_color(argb) {}

    CArgb Color() const { return m_color; }
    void SetColor(CArgb argb) { m_color = argb; }
    QBrush ToQBrush() const override;

private:
    CArgb m_color;
};

// A picture repeated side by side from the brush origin (tile wrap), moved
// by the brush's transform.
class CTextureBrush : public CBrush
{
public:
    // The whole picture, or its sub-rectangle when one is given. A
    // sub-rectangle that is empty or leaves the picture makes an empty brush.
    explicit CTextureBrush(const QImage& picture, const std::optional<QRect>& subRect = std::nullopt);

    // True when there is a picture to tile.
    bool IsValid() const { return !m_texture.isNull(); }
    QSize TileSize() const { return m_texture.size(); }

    void ResetTransform() { m_transform.reset(); }
    // Moves the tile origin by (dx, dy) pixels after the current transform.
    void TranslateTransform(double dx, double dy) { m_transform.translate(dx, dy); }
    const QTransform& Transform() const { return m_transform; }

    QBrush ToQBrush() const override;

private:
    QImage m_texture;
    QTransform m_transform;
};

enum class EGradientWrap
{
    // The colours start over after the end point.
    Tile,
    // Every other repetition is mirrored, so the colours run back and forth.
    TileFlipXY,
};

// Colours change along the line from the start point to the end point and
// stay constant across it.
class CLinearGradientBrush : public CBrush
{
public:
    CLinearGradientBrush(const QPointF& start, const QPointF& end, CArgb startArgb, CArgb endArgb);

    void SetWrapMode(EGradientWrap wrap) { m_wrap = wrap; }
    EGradientWrap WrapMode() const { return m_wrap; }
    // Replaces the two colours by a preset blend: colours at positions from
    // 0 (start point) to 1 (end point), ascending. False, with the brush
    // unchanged, when the lists differ in length, hold fewer than two
    // entries, do not start at 0 and end at 1, or are not ascending.
    bool SetInterpolationColors(const std::vector<CArgb>& colors, const std::vector<float>& positions);

    QBrush ToQBrush() const override;

private:
    QPointF m_start;
    QPointF m_end;
    std::vector<CArgb> m_colors;
    std::vector<float> m_positions;
    EGradientWrap m_wrap = EGradientWrap::Tile;
};

// A colour ramp from the centre point to the outline of a path: the centre
// colour at the centre, the surround colour on the outline, and a linear
// blend along each ray in between. Focus scales shrink a copy of the outline
// about the centre; inside that copy the centre colour is plain, and the
// ramp runs from it to the outline. Nothing is painted outside the path.
class CPathGradientBrush : public CBrush
{
public:
    explicit CPathGradientBrush(const CGraphicsPath& path);

    void SetCenterColor(CArgb argb);
    CArgb CenterColor() const { return m_centerColor; }
    void SetSurroundColor(CArgb argb);
    CArgb SurroundColor() const { return m_surroundColor; }
    // The centre defaults to the middle of the path's bounding box.
    void SetCenterPoint(const QPointF& point);
    QPointF CenterPoint() const { return m_center; }
    // Scales from 0 to 1; values outside are clamped.
    void SetFocusScales(float scaleX, float scaleY);

    // The colour at a point, as the rasterised brush paints it.
    CArgb ColorAt(const QPointF& point) const;

    QBrush ToQBrush() const override;
    std::optional<QPainterPath> PaintedArea() const override { return m_path; }

private:
    // Colours every pixel of the path's bounding box (with a margin for the
    // anti-aliased edge) once; the result is kept until a setting changes.
    void Rasterise() const;

    QPainterPath m_path;
    std::vector<QPolygonF> m_outline;
    CArgb m_centerColor{0xFF000000u};
    CArgb m_surroundColor{0xFFFFFFFFu};
    QPointF m_center;
    float m_focusX = 0.0f;
    float m_focusY = 0.0f;
    mutable QImage m_raster;
    mutable QPoint m_rasterOrigin;
    mutable int m_rasterStep = 1;
};
