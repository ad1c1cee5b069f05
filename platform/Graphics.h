#pragma once

// Graphics over a picture: the drawing surface of the 2-D service. Shapes
// are given in integer pixels as on the add-on's drawing platform, where an
// integer coordinate is the centre of a pixel. Without anti-aliasing Qt's
// aliased drawing already covers the same pixels; with anti-aliasing the
// shapes are moved by half a pixel so that a one-pixel line on integer
// coordinates stays one crisp pixel wide, as it does there.

#include "platform/Brushes.h"
#include "platform/GraphicsPath.h"
#include "platform/ImageAttributes.h"
#include "platform/Pen.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QTransform>

class CBitmap;

enum class ESmoothingMode
{
    Default,
    AntiAlias,
};

enum class EInterpolationMode
{
    // Nearest pixel: exact for unscaled copies, blocky when stretching.
    Default,
    // Smooth filtering for stretched pictures.
    HighQuality,
};

enum class EClipMode
{
    Replace,
    Intersect,
    Exclude,
};

// A shape drawn into a picture of its own, so that drawing the same shape
// again (same path, pen or colour, smoothing and place) only copies the
// picture. An element that is drawn at every rebuild keeps one per shape it
// draws; the picture is made when the same shape is drawn a second time. The copy leaves exactly the pixels that drawing the shape would:
// a single solid fill (a stroke wider than a pixel is filled as one outline)
// blends each pixel once by its coverage, and copying the premultiplied
// result blends it the same way. CGraphics therefore only uses the picture
// where that holds (see CGraphics::CanDrawThroughPicture) and draws the
// shape itself otherwise.
class CShapePicture
{
public:
    void Clear() { *this = CShapePicture(); }
    // Whether the shape last drawn through the picture is kept in it.
    bool HoldsShape() const { return !m_picture.isNull(); }

private:
    friend class CGraphics;
    QPainterPath m_path;
    QPen m_pen{Qt::NoPen};
    QBrush m_brush;
    bool m_antiAliased = false;
    QTransform m_transform;
    QImage m_picture;
    QPoint m_origin;
};

class CGraphics
{
public:
    // Draws on the picture, which must outlive the graphics. A picture that
    // Qt cannot paint on (null, indexed) gives an invalid graphics whose
    // operations all return false.
    explicit CGraphics(QImage& target);
    explicit CGraphics(CBitmap& target);
    ~CGraphics();
    CGraphics(const CGraphics&) = delete;
    CGraphics& operator=(const CGraphics&) = delete;

    bool IsValid() const { return m_painter.isActive(); }
    // The painter, for drawing that the service does not cover (the way the
    // platform hands out a device context between calls). Changes to its
    // state must be undone before the next call of the service.
    QPainter& Painter() { return m_painter; }
    const QImage& Target() const { return *m_target; }

    // Qt's raster painter writes into the picture at once, so pixels can be
    // read right after drawing; this marks the point where the platform had
    // to flush pending drawing, and does nothing else.
    void Flush() {}

    // The target's resolution in dots per inch (96 x 96 is unscaled).
    double DpiX() const;
    double DpiY() const;

    void SetSmoothingMode(ESmoothingMode mode);
    ESmoothingMode SmoothingMode() const { return m_smoothing; }
    void SetInterpolationMode(EInterpolationMode mode);
    EInterpolationMode InterpolationMode() const { return m_interpolation; }

    // Clipping by pixels: a pixel is inside a path when its centre is.
    bool SetClip(const QRect& rect, EClipMode mode = EClipMode::Replace);
    bool SetClip(const CGraphicsPath& path, EClipMode mode = EClipMode::Replace);
    bool SetClip(const QRegion& region, EClipMode mode = EClipMode::Replace);
    void ResetClip();
    bool IsClipped() const;
    // The clip, or the whole target when there is none; giving it back to
    // SetClip restores it.
    QRegion Clip() const;

    // Filling covers the pixels inside (x, y, width, height); outlining
    // draws the pen centred on that outline, so a one-pixel outline of a
    // 10 x 10 rectangle covers 11 x 11 pixels.
    // With a shape picture, a shape drawn the same way as the last time
    // through that picture is copied from it instead of drawn again.
    bool FillRectangle(const CBrush& brush, const QRect& rect);
    bool DrawRectangle(const CPen& pen, const QRect& rect, CShapePicture* picture = nullptr);
    bool FillEllipse(const CBrush& brush, const QRect& rect, CShapePicture* picture = nullptr);
    bool DrawEllipse(const CPen& pen, const QRect& rect, CShapePicture* picture = nullptr);
    bool FillPath(const CBrush& brush, const CGraphicsPath& path, CShapePicture* picture = nullptr);
    bool DrawPath(const CPen& pen, const CGraphicsPath& path, CShapePicture* picture = nullptr);
    // A line with the pen's start and end caps; different caps at the two
    // ends and the triangular cap are drawn as one outline.
    bool DrawLine(const CPen& pen, const QPoint& from, const QPoint& to);

    // The picture at its physical size: its pixels times the ratio of the
    // target's resolution to the picture's, so a picture at the target's
    // resolution lands pixel for pixel.
    bool DrawImage(const QImage& image, const QPoint& at);
    // The whole picture stretched into the rectangle.
    bool DrawImage(const QImage& image, const QRect& destination);
    // The source rectangle of the picture (pixels) stretched into the
    // destination, through the attributes when given.
    bool DrawImage(const QImage& image, const QRect& destination, const QRect& source,
                   const CImageAttributes* attributes = nullptr);

private:
    // The shape moved from the platform's pixel-centre coordinates into Qt's.
    QPainterPath ToDevice(const QPainterPath& path) const;
    double Offset() const;
    bool Fill(const CBrush& brush, const QPainterPath& shape, CShapePicture* picture = nullptr);
    bool Stroke(const CPen& pen, const QPainterPath& shape, CShapePicture* picture = nullptr);
    // The device pixels a path's control points cover, widened by the
    // margin on every side.
    QRect DevicePixels(const QPainterPath& path, double margin) const;
    // Whether a shape reaching over these device pixels, drawn as a single
    // solid fill, comes out the same through a shape picture.
    bool CanDrawThroughPicture(const QRectF& reach) const;
    // Draws the device path with the pen (a stroke) or else the brush,
    // directly when the picture was kept for another shape, else through
    // the picture.
    void DrawThroughPicture(CShapePicture& picture, const QPainterPath& path, const QPen& pen, const QBrush& brush,
                            const QRect& area);

    QImage* m_target;
    QPainter m_painter;
    ESmoothingMode m_smoothing = ESmoothingMode::Default;
    EInterpolationMode m_interpolation = EInterpolationMode::Default;
};
