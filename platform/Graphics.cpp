#include "platform/Graphics.h"

#include "platform/Bitmap.h"
#include "platform/SafeImage.h"

#include <algorithm>
#include <cmath>

namespace
{

bool CanPaintOn(const QImage& image)
{
    switch (image.format())
    {
    case QImage::Format_Invalid:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
        return false;
    default:
        return !image.isNull();
    }
}

Qt::PenCapStyle ToQtCap(ELineCap cap)
{
    switch (cap)
    {
    case ELineCap::Square:
        return Qt::SquareCap;
    case ELineCap::Round:
        return Qt::RoundCap;
    case ELineCap::Flat:
    case ELineCap::Triangle:
        break;
    }
    // Closed outlines have no ends, so the triangular cap never shows there.
    return Qt::FlatCap;
}

// The outline of a cap at the end point `at` of a line heading in `direction`
// (a unit vector pointing away from the line), for a pen `halfWidth` thick on
// each side. Empty for the flat cap, which ends at the point.
QPainterPath CapOutline(ELineCap cap, const QPointF& at, const QPointF& direction, double halfWidth)
{
    const QPointF normal(-direction.y() * halfWidth, direction.x() * halfWidth);
    const QPointF ahead = direction * halfWidth;
    QPainterPath outline;
    switch (cap)
    {
    case ELineCap::Flat:
        break;
    case ELineCap::Square:
        outline.addPolygon(QPolygonF({at + normal, at + normal + ahead, at - normal + ahead, at - normal}));
        outline.closeSubpath();
        break;
    case ELineCap::Round:
        outline.addEllipse(at, halfWidth, halfWidth);
        break;
    case ELineCap::Triangle:
        outline.addPolygon(QPolygonF({at + normal, at + ahead, at - normal}));
        outline.closeSubpath();
        break;
    }
    return outline;
}

} // namespace

CGraphics::CGraphics(QImage& target) : m_target(&target)
{
    if (CanPaintOn(target))
        m_painter.begin(&target);
}

CGraphics::CGraphics(CBitmap& target) : CGraphics(target.Image())
{
}

CGraphics::~CGraphics()
{
    if (m_painter.isActive())
        m_painter.end();
}

double CGraphics::DpiX() const
{
    return ImageDpiX(*m_target);
}

double CGraphics::DpiY() const
{
    return ImageDpiY(*m_target);
}

void CGraphics::SetSmoothingMode(ESmoothingMode mode)
{
    m_smoothing = mode;
    if (IsValid())
        m_painter.setRenderHint(QPainter::Antialiasing, mode == ESmoothingMode::AntiAlias);
}

void CGraphics::SetInterpolationMode(EInterpolationMode mode)
{
    m_interpolation = mode;
    if (IsValid())
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, mode == EInterpolationMode::HighQuality);
}

bool CGraphics::SetClip(const QRect& rect, EClipMode mode)
{
    if (!IsValid())
        return false;
    switch (mode)
    {
    case EClipMode::Replace:
        m_painter.setClipRect(rect, Qt::ReplaceClip);
        return true;
    case EClipMode::Intersect:
        m_painter.setClipRect(rect, Qt::IntersectClip);
        return true;
    case EClipMode::Exclude:
        m_painter.setClipRegion(Clip().subtracted(QRegion(rect)), Qt::ReplaceClip);
        return true;
    }
    return false;
}

bool CGraphics::SetClip(const CGraphicsPath& path, EClipMode mode)
{
    if (!IsValid())
        return false;
    switch (mode)
    {
    case EClipMode::Replace:
        m_painter.setClipPath(path.Path(), Qt::ReplaceClip);
        return true;
    case EClipMode::Intersect:
        m_painter.setClipPath(path.Path(), Qt::IntersectClip);
        return true;
    case EClipMode::Exclude:
    {
        QPainterPath current;
        if (m_painter.hasClipping())
            current = m_painter.clipPath();
        else
            current.addRect(QRectF(m_target->rect()));
        m_painter.setClipPath(current.subtracted(path.Path()), Qt::ReplaceClip);
        return true;
    }
    }
    return false;
}

bool CGraphics::SetClip(const QRegion& region, EClipMode mode)
{
    if (!IsValid())
        return false;
    switch (mode)
    {
    case EClipMode::Replace:
        m_painter.setClipRegion(region, Qt::ReplaceClip);
        return true;
    case EClipMode::Intersect:
        m_painter.setClipRegion(region, Qt::IntersectClip);
        return true;
    case EClipMode::Exclude:
        m_painter.setClipRegion(Clip().subtracted(region), Qt::ReplaceClip);
        return true;
    }
    return false;
}

void CGraphics::ResetClip()
{
    if (IsValid())
        m_painter.setClipping(false);
}

bool CGraphics::IsClipped() const
{
    return IsValid() && m_painter.hasClipping();
}

QRegion CGraphics::Clip() const
{
    if (!IsClipped())
        return QRegion(m_target->rect());
    return m_painter.clipRegion();
}

double CGraphics::Offset() const
{
    return m_smoothing == ESmoothingMode::AntiAlias ? 0.5 : 0.0;
}

QPainterPath CGraphics::ToDevice(const QPainterPath& path) const
{
    const double offset = Offset();
    return offset == 0.0 ? path : path.translated(offset, offset);
}

bool CGraphics::Fill(const CBrush& brush, const QPainterPath& shape, CShapePicture* picture)
{
    if (!IsValid())
        return false;
    QPainterPath area = ToDevice(shape);
    // A brush that covers only its own path (the path gradient) paints
    // nothing outside it, whatever shape is filled.
    if (const std::optional<QPainterPath> painted = brush.PaintedArea())
        area = area.intersected(ToDevice(*painted));
    const QBrush qtBrush = brush.ToQBrush();
    // Only a plain colour fills every pixel alike wherever the shape is
    // drawn; gradients and pictures are placed by the painter's transform.
    if (picture != nullptr && qtBrush.style() == Qt::SolidPattern)
    {
        // Anti-aliasing touches one pixel beyond the outline.
        const QRect pixels = DevicePixels(area, 2.0);
        if (CanDrawThroughPicture(pixels))
        {
            DrawThroughPicture(*picture, area, QPen(Qt::NoPen), qtBrush, pixels);
            return true;
        }
    }
    m_painter.fillPath(area, qtBrush);
    return true;
}

namespace
{

double EffectiveWidth(const CPen& pen, bool antiAliased)
{
    // A pen thinner than a pixel still draws one pixel without
    // anti-aliasing; with it, it draws a fainter line.
    const double width = pen.Width();
    if (!(width > 0.0))
        return 1.0;
    return antiAliased ? width : std::max(width, 1.0);
}

// A shape picture pays off for small shapes only: copying a picture costs
// a blend of every pixel of its box, while drawing a large shape touches
// only the pixels it covers, and every element keeps its pictures.
constexpr qreal kMaxShapePictureArea = 128.0 * 128.0;

// Exactly the same elements: QPainterPath's own comparison allows for
// rounding, and a shape that moved by a rounding error could draw other
// pixels.
bool SamePath(const QPainterPath& a, const QPainterPath& b)
{
    if (a.fillRule() != b.fillRule() || a.elementCount() != b.elementCount())
        return false;
    for (int i = 0; i < a.elementCount(); ++i)
    {
        const QPainterPath::Element e = a.elementAt(i);
        const QPainterPath::Element f = b.elementAt(i);
        if (e.type != f.type || e.x != f.x || e.y != f.y)
            return false;
    }
    return true;
}

// Strokes the path with the pen, or fills it with the brush when there is
// no pen.
void PaintShape(QPainter& painter, const QPainterPath& path, const QPen& pen, const QBrush& brush)
{
    if (pen.style() != Qt::NoPen)
        painter.strokePath(path, pen);
    else
        painter.fillPath(path, brush);
}

} // namespace

QRect CGraphics::DevicePixels(const QPainterPath& path, double margin) const
{
    return m_painter.transform()
        .mapRect(path.controlPointRect())
        .adjusted(-margin, -margin, margin, margin)
        .toAlignedRect();
}

bool CGraphics::CanDrawThroughPicture(const QRectF& reach) const
{
    // Only a whole-pixel move keeps the rasterised coverage of each pixel;
    // clipping, opacity and other blends would combine differently with a
    // copied picture; a target of another format would convert the pixels.
    const QTransform& transform = m_painter.transform();
    return m_target->format() == QImage::Format_ARGB32_Premultiplied
        && m_painter.compositionMode() == QPainter::CompositionMode_SourceOver && m_painter.opacity() == 1.0
        && !m_painter.hasClipping() && transform.type() <= QTransform::TxTranslate
        && transform.dx() == std::floor(transform.dx()) && transform.dy() == std::floor(transform.dy())
        && reach.width() * reach.height() <= kMaxShapePictureArea && QRectF(m_target->rect()).contains(reach);
}

void CGraphics::DrawThroughPicture(CShapePicture& picture, const QPainterPath& path, const QPen& pen,
                                   const QBrush& brush, const QRect& area)
{
    const bool antiAliased = m_painter.testRenderHint(QPainter::Antialiasing);
    const QTransform& transform = m_painter.transform();
    const bool same = picture.m_antiAliased == antiAliased && picture.m_transform == transform
        && picture.m_pen == pen && picture.m_brush == brush && SamePath(picture.m_path, path);
    if (!same)
    {
        // A shape drawn for the first time (or changed) is drawn directly:
        // a picture only pays off once the same shape comes again, and a
        // window shown once draws each shape once.
        picture.m_path = path;
        picture.m_pen = pen;
        picture.m_brush = brush;
        picture.m_antiAliased = antiAliased;
        picture.m_transform = transform;
        picture.m_picture = QImage();
        PaintShape(m_painter, path, pen, brush);
        return;
    }
    if (picture.m_picture.isNull())
    {
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHints(m_painter.renderHints());
        painter.setTransform(transform * QTransform::fromTranslate(-area.left(), -area.top()));
        PaintShape(painter, path, pen, brush);
        painter.end();
        picture.m_picture = image;
        picture.m_origin = area.topLeft();
    }
    // The painter's translation is whole pixels, so the picture lands on
    // the pixels it was drawn for.
    m_painter.drawImage(QPointF(picture.m_origin) - QPointF(transform.dx(), transform.dy()), picture.m_picture);
}

bool CGraphics::Stroke(const CPen& pen, const QPainterPath& shape, CShapePicture* picture)
{
    if (!IsValid())
        return false;
    const QPen qtPen(ToQColor(pen.Color()), EffectiveWidth(pen, m_smoothing == ESmoothingMode::AntiAlias),
                     Qt::SolidLine, ToQtCap(pen.StartCap()), Qt::MiterJoin);
    const QPainterPath device = ToDevice(shape);
    // Qt draws a pen of a pixel or less line by line, which can blend a
    // pixel twice where lines meet; wider pens are filled as one outline.
    if (picture != nullptr && qtPen.widthF() > 1.0)
    {
        // A miter reaches out at most the miter limit (2) times the half
        // width from the outline; anti-aliasing touches one more pixel.
        const QRect area = DevicePixels(device, qtPen.widthF() * 2.0 + 2.0);
        if (CanDrawThroughPicture(area))
        {
            DrawThroughPicture(*picture, device, qtPen, QBrush(), area);
            return true;
        }
    }
    m_painter.strokePath(device, qtPen);
    return true;
}

bool CGraphics::FillRectangle(const CBrush& brush, const QRect& rect)
{
    QPainterPath shape;
    shape.addRect(QRectF(rect.x(), rect.y(), rect.width(), rect.height()));
    return Fill(brush, shape);
}

bool CGraphics::DrawRectangle(const CPen& pen, const QRect& rect, CShapePicture* picture)
{
    QPainterPath shape;
    shape.addRect(QRectF(rect.x(), rect.y(), rect.width(), rect.height()));
    return Stroke(pen, shape, picture);
}

bool CGraphics::FillEllipse(const CBrush& brush, const QRect& rect, CShapePicture* picture)
{
    QPainterPath shape;
    shape.addEllipse(QRectF(rect.x(), rect.y(), rect.width(), rect.height()));
    return Fill(brush, shape, picture);
}

bool CGraphics::DrawEllipse(const CPen& pen, const QRect& rect, CShapePicture* picture)
{
    QPainterPath shape;
    shape.addEllipse(QRectF(rect.x(), rect.y(), rect.width(), rect.height()));
    return Stroke(pen, shape, picture);
}

bool CGraphics::FillPath(const CBrush& brush, const CGraphicsPath& path, CShapePicture* picture)
{
    return Fill(brush, path.Path(), picture);
}

bool CGraphics::DrawPath(const CPen& pen, const CGraphicsPath& path, CShapePicture* picture)
{
    return Stroke(pen, path.Path(), picture);
}

bool CGraphics::DrawLine(const CPen& pen, const QPoint& from, const QPoint& to)
{
    if (!IsValid())
        return false;
    const bool antiAliased = m_smoothing == ESmoothingMode::AntiAlias;
    const double offset = Offset();
    const QPointF a = QPointF(from) + QPointF(offset, offset);
    const QPointF b = QPointF(to) + QPointF(offset, offset);
    const double width = EffectiveWidth(pen, antiAliased);

    if (pen.StartCap() == pen.EndCap() && pen.StartCap() != ELineCap::Triangle)
    {
        m_painter.save();
        m_painter.setPen(QPen(ToQColor(pen.Color()), width, Qt::SolidLine, ToQtCap(pen.StartCap())));
        m_painter.drawLine(a, b);
        m_painter.restore();
        return true;
    }

    // Qt's pens have one cap for both ends and no triangular cap, so the
    // line is built as a flat-ended band with a cap outline at each end and
    // filled once, which keeps a translucent colour even where they meet.
    const QPointF delta = b - a;
    const double length = std::hypot(delta.x(), delta.y());
    const QPointF direction = length > 0.0 ? delta / length : QPointF(1.0, 0.0);
    const double half = width / 2.0;
    const QPointF normal(-direction.y() * half, direction.x() * half);
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    if (length > 0.0)
    {
        outline.addPolygon(QPolygonF({a + normal, b + normal, b - normal, a - normal}));
        outline.closeSubpath();
    }
    outline = outline.united(CapOutline(pen.EndCap(), b, direction, half));
    outline = outline.united(CapOutline(pen.StartCap(), a, -direction, half));
    m_painter.fillPath(outline, ToQColor(pen.Color()));
    return true;
}

bool CGraphics::DrawImage(const QImage& image, const QPoint& at)
{
    if (!IsValid() || image.isNull())
        return false;
    const double imageDpiX = ImageDpiX(image);
    const double imageDpiY = ImageDpiY(image);
    const double scaleX = imageDpiX > 0.0 ? DpiX() / imageDpiX : 1.0;
    const double scaleY = imageDpiY > 0.0 ? DpiY() / imageDpiY : 1.0;
    // Resolutions are stored as whole dots per meter; a ratio this close to
    // 1 is the same resolution and is copied pixel for pixel.
    constexpr double kSameResolution = 1e-3;
    if (std::abs(scaleX - 1.0) < kSameResolution && std::abs(scaleY - 1.0) < kSameResolution)
    {
        m_painter.drawImage(at, image);
        return true;
    }
    m_painter.drawImage(QRectF(at.x(), at.y(), image.width() * scaleX, image.height() * scaleY), image,
                        QRectF(image.rect()));
    return true;
}

bool CGraphics::DrawImage(const QImage& image, const QRect& destination)
{
    return DrawImage(image, destination, image.rect());
}

bool CGraphics::DrawImage(const QImage& image, const QRect& destination, const QRect& source,
                          const CImageAttributes* attributes)
{
    if (!IsValid() || image.isNull() || source.isEmpty())
        return false;
    const QRectF target(destination.x(), destination.y(), destination.width(), destination.height());
    if (attributes == nullptr)
    {
        m_painter.drawImage(target, image, QRectF(source));
        return true;
    }
    if (attributes->IsAlphaScaleOnly())
    {
        const double opacity = std::clamp(static_cast<double>(attributes->AlphaScale()), 0.0, 1.0);
        m_painter.save();
        m_painter.setOpacity(m_painter.opacity() * opacity);
        m_painter.drawImage(target, image, QRectF(source));
        m_painter.restore();
        return true;
    }
    const QImage part = attributes->Apply(image.copy(source));
    if (part.isNull())
        return false;
    m_painter.drawImage(target, part, QRectF(part.rect()));
    return true;
}
