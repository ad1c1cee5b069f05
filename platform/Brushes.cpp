#include "platform/Brushes.h"

#include <QLinearGradient>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// The raster of a path gradient never grows beyond this many pixels a side;
// larger paths are coloured at a coarser grid and stretched, which a ramp
// of colours does not show.
constexpr int kMaxRasterSide = 2048;
// The raster reaches this far beyond the path so that anti-aliased edge
// pixels find their colour.
constexpr int kRasterMargin = 2;

double Cross(const QPointF& a, const QPointF& b)
{
    return a.x() * b.y() - a.y() * b.x();
}

// An edge of the outline as seen from the gradient's centre. What depends
// on the edge and the centre alone is worked out once, since the raster
// casts a ray through every pixel against every edge.
struct CRayEdge
{
    QPointF Edge;     // from the edge's start to its end
    QPointF ToStart;  // from the centre to the edge's start
    double Numerator; // Cross(ToStart, Edge)
};

// The edges of the polygons, each polygon taken as closed.
std::vector<CRayEdge> RayEdges(const std::vector<QPolygonF>& polygons, const QPointF& origin)
{
    std::vector<CRayEdge> edges;
    for (const QPolygonF& polygon : polygons)
    {
        const qsizetype count = polygon.size();
        for (qsizetype i = 0; i < count; ++i)
        {
            const QPointF a = polygon[i];
            const QPointF edge = polygon[(i + 1) % count] - a;
            // An edge of no length (a closed polygon repeats its first
            // point) is parallel to every ray and never met.
            if (edge.x() == 0.0 && edge.y() == 0.0)
                continue;
            const QPointF toStart = a - origin;
            edges.push_back({edge, toStart, Cross(toStart, edge)});
        }
    }
    return edges;
}

// Calls `visit` with each distance along the ray origin + s * direction
// (s > 0) at which it meets the edges, the origin being the point the edges
// were made for. The raster visits every pixel, so the distances are handed
// over as they are found instead of being collected.
template <typename TVisit>
void ForEachRayHit(const std::vector<CRayEdge>& edges, const QPointF& direction, const TVisit& visit)
{
    for (const CRayEdge& edge : edges)
    {
        const double denominator = Cross(direction, edge.Edge);
        if (std::abs(denominator) < 1e-12)
            continue;
        const double s = edge.Numerator / denominator;
        if (!(s > 1e-9))
            continue;
        const double u = Cross(edge.ToStart, direction) / denominator;
        if (u >= -1e-9 && u <= 1.0 + 1e-9)
            visit(s);
    }
}

// Edges sorted by the directions from the centre in which a ray can meet
// them, so that a ray is tested only against the edges of its sector. A ray
// meets an edge only within the wedge its ends span from the centre; each
// edge is listed in every sector its wedge, widened by far more than any
// rounding, touches. Edges whose line passes near the centre span nearly
// half a turn and are listed everywhere. The sectors only leave out edges a
// ray cannot meet, so every colour stays exactly what testing all the edges
// gives.
class CRaySectors
{
public:
    explicit CRaySectors(std::vector<CRayEdge> edges) : m_all(std::move(edges))
    {
        if (m_all.size() <= kFewEdges)
            return;
        m_sectors.resize(kSectorCount);
        for (const CRayEdge& edge : m_all)
        {
            const double length = std::hypot(edge.Edge.x(), edge.Edge.y());
            if (std::abs(edge.Numerator) < kNearLine * length)
            {
                for (std::vector<CRayEdge>& sector : m_sectors)
                    sector.push_back(edge);
                continue;
            }
            // The ends as far as a ray is still taken to meet the edge.
            const QPointF start = edge.ToStart - kEndReach * edge.Edge;
            const QPointF end = edge.ToStart + (1.0 + kEndReach) * edge.Edge;
            double from = PseudoAngle(start);
            double to = PseudoAngle(end);
            if (Cross(start, end) < 0.0)
                std::swap(from, to);
            const int first = SectorOf(from - kAngleMargin);
            int last = SectorOf(to + kAngleMargin);
            if (last < first || (to < from))
                last += kSectorCount;
            for (int sector = first; sector <= last; ++sector)
                m_sectors[sector % kSectorCount].push_back(edge);
        }
    }

    // The edges a ray from the centre in this direction may meet.
    const std::vector<CRayEdge>& Candidates(const QPointF& direction) const
    {
        if (m_sectors.empty() || std::abs(direction.x()) + std::abs(direction.y()) < kShortDirection)
            return m_all;
        return m_sectors[SectorOf(PseudoAngle(direction))];
    }

private:
    // Below this many edges, testing them all costs less than sorting.
    static constexpr size_t kFewEdges = 8;
    static constexpr int kSectorCount = 256;
    // Pseudo-angles run from 0 to 4 around the turn.
    static constexpr double kTurn = 4.0;
    // The ray test takes an edge to reach this fraction of its length beyond
    // each end.
    static constexpr double kEndReach = 1e-9;
    // Widening of each wedge, in pseudo-angle (at most a radian per unit).
    static constexpr double kAngleMargin = 1e-4;
    // Distances from the centre to an edge's line, in pixels, below which
    // the wedge is not trusted.
    static constexpr double kNearLine = 1e-3;
    // Directions this short are too coarse to sort.
    static constexpr double kShortDirection = 1e-6;

    // A number that grows with the direction's angle like the angle itself,
    // without a trigonometric function: 0 to 1 in the first quadrant, 1 to 2
    // in the second and so on.
    static double PseudoAngle(const QPointF& v)
    {
        const double x = v.x();
        const double y = v.y();
        if (y >= 0.0)
            return x >= 0.0 ? (x + y > 0.0 ? y / (x + y) : 0.0) : 1.0 - x / (y - x);
        return x < 0.0 ? 2.0 - y / (-x - y) : 3.0 + x / (x - y);
    }

    static int SectorOf(double pseudoAngle)
    {
        // Angles just outside the turn wrap round to its other end.
        double wrapped = pseudoAngle;
        if (wrapped < 0.0)
            wrapped += kTurn;
        else if (wrapped >= kTurn)
            wrapped -= kTurn;
        return std::clamp(static_cast<int>(wrapped * (kSectorCount / kTurn)), 0, kSectorCount - 1);
    }

    std::vector<CRayEdge> m_all;
    std::vector<std::vector<CRayEdge>> m_sectors;
};

// Rounds a channel value as std::lround does for the values a blend gives
// (never below -0.5), at a fraction of its cost: the raster rounds four
// channels for every pixel. The difference of a value and its floor is
// exact, so halves round up as they do there.
double RoundChannel(double value)
{
    const double floor = std::floor(value);
    return value - floor >= 0.5 ? floor + 1.0 : floor;
}

CArgb Blend(CArgb from, CArgb to, double fraction)
{
    quint32 result = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const double a = (from.Value >> shift) & 0xFFu;
        const double b = (to.Value >> shift) & 0xFFu;
        const auto channel = static_cast<quint32>(std::max(0.0, RoundChannel(a + (b - a) * fraction)));
        result |= std::min<quint32>(channel, 255u) << shift;
    }
    return CArgb(result);
}

// The focus outline: the outline scaled about the centre by the focus
// scales; empty without them.
std::vector<QPolygonF> FocusOutline(const std::vector<QPolygonF>& outline, const QPointF& center, float focusX,
                                    float focusY)
{
    std::vector<QPolygonF> focus;
    if (focusX > 0.0f && focusY > 0.0f)
    {
        focus = outline;
        for (QPolygonF& polygon : focus)
        {
            for (QPointF& vertex : polygon)
            {
                vertex = center + QPointF((vertex.x() - center.x()) * focusX, (vertex.y() - center.y()) * focusY);
            }
        }
    }
    return focus;
}

// The colour of a path gradient at a point, with the edges of the outline
// and of the focus outline (empty without focus scales) made once for all
// the points of a raster.
CArgb PathGradientColor(const QPointF& point, const QPointF& center, const std::vector<CRayEdge>& outline,
                        const std::vector<CRayEdge>& focus, CArgb centerColor, CArgb surroundColor)
{
    const QPointF direction = point - center;
    if (std::abs(direction.x()) < 1e-9 && std::abs(direction.y()) < 1e-9)
        return centerColor;

    // Along the ray from the centre through the point, the point sits at
    // distance 1 (in units of the direction); the outline that bounds it is
    // the nearest crossing at or beyond it. A point outside the path has no
    // such crossing and takes the surround colour.
    double outer = std::numeric_limits<double>::infinity();
    ForEachRayHit(outline, direction, [&outer](double s) {
        if (s >= 1.0 - 1e-9)
            outer = std::min(outer, s);
    });
    if (!std::isfinite(outer))
        return surroundColor;

    // The centre colour is plain inside the focus outline.
    double inner = 0.0;
    if (!focus.empty())
    {
        double nearest = std::numeric_limits<double>::infinity();
        ForEachRayHit(focus, direction, [&nearest, outer](double s) {
            if (s <= outer)
                nearest = std::min(nearest, s);
        });
        if (std::isfinite(nearest))
            inner = nearest;
    }
    if (1.0 <= inner)
        return centerColor;
    const double fraction = std::clamp((1.0 - inner) / (outer - inner), 0.0, 1.0);
    return Blend(centerColor, surroundColor, fraction);
}

} // namespace

QBrush CSolidBrush::ToQBrush() const
{
    return QBrush(ToQColor(m_color));
}

CTextureBrush::CTextureBrush(const QImage& picture, const std::optional<QRect>& subRect)
{
    if (picture.isNull())
        return;
    if (subRect)
    {
        if (subRect->isEmpty() || !picture.rect().contains(*subRect))
            return;
        m_texture = picture.copy(*subRect);
    }
    else
    {
        m_texture = picture;
    }
    // Qt fills from premultiplied pixels; converting once here saves a
    // conversion at every fill.
    m_texture.convertTo(QImage::Format_ARGB32_Premultiplied);
}

QBrush CTextureBrush::ToQBrush() const
{
    if (m_texture.isNull())
        return QBrush(Qt::NoBrush);
    QBrush brush(m_texture);
    brush.setTransform(m_transform);
    return brush;
}

CLinearGradientBrush::CLinearGradientBrush(const QPointF& start, const QPointF& end, CArgb startArgb,
                                           CArgb endArgb)
    : m_start(start), m_end(end), m_colors{startArgb, endArgb}, m_positions{0.0f, 1.0f}
{
}

bool CLinearGradientBrush::SetInterpolationColors(const std::vector<CArgb>& colors,
                                                  const std::vector<float>& positions)
{
    if (colors.size() != positions.size() || colors.size() < 2 || positions.front() != 0.0f ||
        positions.back() != 1.0f || !std::is_sorted(positions.begin(), positions.end()))
        return false;
    m_colors = colors;
    m_positions = positions;
    return true;
}

QBrush CLinearGradientBrush::ToQBrush() const
{
    // Two equal points give no direction; the start colour covers all.
    if (m_start == m_end)
        return QBrush(ToQColor(m_colors.front()));
    QLinearGradient gradient(m_start, m_end);
    qreal previous = -1.0;
    for (size_t i = 0; i < m_colors.size(); ++i) {
        // Two colours at one position make a hard step. QGradient keeps
        // only one stop per position, so the later one moves on to the next
        // representable position.
        const qreal position = m_positions[i] > previous ? qreal(m_positions[i]) : std::nextafter(previous, 2.0);
        gradient.setColorAt(std::min<qreal>(position, 1.0), ToQColor(m_colors[i]));
        previous = position;
    }
    gradient.setSpread(m_wrap == EGradientWrap::TileFlipXY ? QGradient::ReflectSpread : QGradient::RepeatSpread);
    return QBrush(gradient);
}

CPathGradientBrush::CPathGradientBrush(const CGraphicsPath& path)
    : m_path(path.Path()), m_center(path.Path().boundingRect().center())
{
    for (const QPolygonF& polygon : m_path.toSubpathPolygons())
        m_outline.push_back(polygon);
}

void CPathGradientBrush::SetCenterColor(CArgb argb)
{
    m_centerColor = argb;
    m_raster = QImage();
}

void CPathGradientBrush::SetSurroundColor(CArgb argb)
{
    m_surroundColor = argb;
    m_raster = QImage();
}

void CPathGradientBrush::SetCenterPoint(const QPointF& point)
{
    m_center = point;
    m_raster = QImage();
}

void CPathGradientBrush::SetFocusScales(float scaleX, float scaleY)
{
    m_focusX = std::isfinite(scaleX) ? std::clamp(scaleX, 0.0f, 1.0f) : 0.0f;
    m_focusY = std::isfinite(scaleY) ? std::clamp(scaleY, 0.0f, 1.0f) : 0.0f;
    m_raster = QImage();
}

CArgb CPathGradientBrush::ColorAt(const QPointF& point) const
{
    return PathGradientColor(point, m_center, RayEdges(m_outline, m_center),
                             RayEdges(FocusOutline(m_outline, m_center, m_focusX, m_focusY), m_center), m_centerColor,
                             m_surroundColor);
}

void CPathGradientBrush::Rasterise() const
{
    const QRectF bounds = m_path.boundingRect();
    const int left = static_cast<int>(std::floor(bounds.left())) - kRasterMargin;
    const int top = static_cast<int>(std::floor(bounds.top())) - kRasterMargin;
    const int right = static_cast<int>(std::ceil(bounds.right())) + kRasterMargin;
    const int bottom = static_cast<int>(std::ceil(bounds.bottom())) + kRasterMargin;
    const int step = std::max(1, (std::max(right - left, bottom - top) + kMaxRasterSide - 1) / kMaxRasterSide);
    const int width = (right - left + step - 1) / step;
    const int height = (bottom - top + step - 1) / step;

    QImage raster(width, height, QImage::Format_ARGB32);
    if (raster.isNull())
        return;
    const CRaySectors outline(RayEdges(m_outline, m_center));
    const CRaySectors focus(RayEdges(FocusOutline(m_outline, m_center, m_focusX, m_focusY), m_center));
    for (int j = 0; j < height; ++j)
    {
        auto* line = reinterpret_cast<QRgb*>(raster.scanLine(j));
        for (int i = 0; i < width; ++i)
        {
            // Pixel centres sit on integer coordinates in this service, so
            // pixel (x, y) takes the colour at the point (x, y).
            const QPointF at(left + (i + 0.5) * step - 0.5, top + (j + 0.5) * step - 0.5);
            const QPointF direction = at - m_center;
            line[i] = PathGradientColor(at, m_center, outline.Candidates(direction), focus.Candidates(direction),
                                        m_centerColor, m_surroundColor)
                          .Value;
        }
    }
    raster.convertTo(QImage::Format_ARGB32_Premultiplied);
    m_raster = raster;
    m_rasterOrigin = QPoint(left, top);
    m_rasterStep = step;
}

QBrush CPathGradientBrush::ToQBrush() const
{
    if (m_path.isEmpty())
        return QBrush(Qt::NoBrush);
    if (m_raster.isNull())
        Rasterise();
    if (m_raster.isNull())
        return QBrush(Qt::NoBrush);
    QBrush brush(m_raster);
    QTransform transform;
    transform.translate(m_rasterOrigin.x(), m_rasterOrigin.y());
    transform.scale(m_rasterStep, m_rasterStep);
    brush.setTransform(transform);
    return brush;
}
