/*
 * Reads a figure's shape, border and fill from XML into a record, builds a path and gradient
 * brushes from that record, and paints them. ReadDefinition fills the record, Clone gives a window
 * its own pen and plain colour, Attach converts to pixels and calls UpdateLayout, and Draw uses
 * what UpdateLayout built. OnBaseColorChanged resolves the colours that depend on the window again
 * and runs UpdateLayout once more, since gradients keep the colours they were made with. A custom
 * figure is handled apart nearly everywhere: its extent is its path, and its placement supplies
 * only the corner.
 */
#include "elements/InterfaceFigureElmt.h"

#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"
#include "platform/Graphics.h"
#include "platform/RoundRectPath.h"
#include "platform/Rounding.h"
#include "resources/HostHelpers.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

using CPathArc = CInterfaceFigureElmt::CPathArc;
using CPathLine = CInterfaceFigureElmt::CPathLine;
using CPathBezier = CInterfaceFigureElmt::CPathBezier;
using CPathElementPtr = CInterfaceFigureElmt::CPathElementPtr;

// Radii beyond this are taken as this: the corner arcs are twice the radius
// wide, and a radius near the integer range would overflow that sum. It is
// far larger than any window, so the shape does not change.
constexpr quint32 kMaxRadius = 1u << 20;

// A chunk coordinate moved by the element's corner. Values from the file may
// be anywhere in the integer range, so the sum saturates instead of wrapping.
int Moved(qint32 value, int by)
{
    // Widening one operand first makes the sum exact before it is limited: 2147483647 moved by 10
    // is 2147483657 in 64 bits and comes back as 2147483647.
    return ClampToInt(qint64(value) + by);
}

QPoint Moved(qint32 x, qint32 y, const QPoint& by)
{
    return QPoint(Moved(x, by.x()), Moved(y, by.y()));
}

// The values of a chunk, read as signed integers from the named children.
// False, with the chunk unusable, when any of them is missing.
bool ReadChunkValues(const CXmlNode& chunk, std::initializer_list<std::pair<const char*, qint32*>> values)
{
    // Targets are written as the loop goes, so when the fourth value is missing the first three
    // are already stored. Callers therefore discard the whole chunk on false.
    for (const auto& [name, value] : values) {
        if (!ReadElementInt(chunk, name, *value))
            return false;
    }
    return true;
}

// Separates a chunk that costs only itself from one that costs the whole figure: ReadFigure
// carries on after Skipped but gives up on UnknownType.
enum class EChunkResult
{
    Appended,
    Skipped,
    UnknownType,
};

// Picks the chunk class by the `xsi:type` name, ignoring case. A chunk joins the list only after
// its last value was read, so UpdateLayout never meets one that is half filled.
EChunkResult ReadPathChunk(const CXmlNode& chunk, std::vector<CPathElementPtr>& chunks)
{
    QString type;
    chunk.Attribute("xsi:type", type);
    if (type.compare(QLatin1String("ArcChunk"), Qt::CaseInsensitive) == 0) {
        auto arc = std::make_shared<CPathArc>();
        if (!ReadChunkValues(chunk, {{"Left", &arc->Left},
                                     {"Top", &arc->Top},
                                     {"Width", &arc->Width},
                                     {"Height", &arc->Height},
                                     {"StartAngle", &arc->StartAngle},
                                     {"SweepAngle", &arc->SweepAngle}}))
            return EChunkResult::Skipped;
        chunks.push_back(std::move(arc));
        return EChunkResult::Appended;
    }
    if (type.compare(QLatin1String("LineChunk"), Qt::CaseInsensitive) == 0) {
        auto line = std::make_shared<CPathLine>();
        if (!ReadChunkValues(chunk, {{"X1", &line->X1}, {"Y1", &line->Y1}, {"X2", &line->X2}, {"Y2", &line->Y2}}))
            return EChunkResult::Skipped;
        chunks.push_back(std::move(line));
        return EChunkResult::Appended;
    }
    if (type.compare(QLatin1String("BezierChunk"), Qt::CaseInsensitive) == 0) {
        auto bezier = std::make_shared<CPathBezier>();
        if (!ReadChunkValues(chunk, {{"X1", &bezier->X1},
                                     {"Y1", &bezier->Y1},
                                     {"X2", &bezier->X2},
                                     {"Y2", &bezier->Y2},
                                     {"X3", &bezier->X3},
                                     {"Y3", &bezier->Y3},
                                     {"X4", &bezier->X4},
                                     {"Y4", &bezier->Y4}}))
            return EChunkResult::Skipped;
        chunks.push_back(std::move(bezier));
        return EChunkResult::Appended;
    }
    return EChunkResult::UnknownType;
}

// The shape is chosen by the order of the tests, not by the order in the XML: a `Figure` holding
// both an `Ellipse` and a `Rectangle` becomes a rectangle. False makes ReadDefinition refuse the
// whole element.
bool ReadFigure(const IDefinitionReader& reader, const CXmlNode& figure, CInterfaceFigureElmt::CFigureInfo& info)
{
    if (figure.FirstChildElement("Rectangle")) {
        info.Figure = CInterfaceFigureElmt::kFigureRectangle;
        return true;
    }
    if (const CXmlNode roundRect = figure.FirstChildElement("RoundRect")) {
        info.Figure = CInterfaceFigureElmt::kFigureRoundRect;
        // The result is not checked, so a rounded rectangle without a `Radius` is still accepted.
        // A radius of 0 is valid too and later gives square corners.
        ReadElementUInt(roundRect, "Radius", info.Radius);
        return true;
    }
    if (figure.FirstChildElement("Ellipse")) {
        info.Figure = CInterfaceFigureElmt::kFigureEllipse;
        return true;
    }
    const CXmlNode custom = figure.FirstChildElement("Custom");
    if (!custom) {
        reader.DiagnoseDropped(figure,
                        QStringLiteral("A \"Figure\" needs \"Rectangle\", \"RoundRect\", \"Ellipse\" or \"Custom\""));
        return false;
    }
    // ReadFill looks at this value to decide whether a fill needs a size, so it has to be in the
    // record before the `Fill` node is read.
    info.Figure = CInterfaceFigureElmt::kFigureCustom;
    // A custom figure's extent is its path; a size would contradict it.
    if (info.Placement.Right != -1 || info.Placement.Bottom != -1) {
        reader.DiagnoseDropped(figure, QStringLiteral("A custom figure cannot have a \"Width\" or \"Height\""));
        return false;
    }
    // Chunks keep their document order, which is the order UpdateLayout adds them to the path.
    // Children with other names are passed over, and a figure whose chunks were all skipped is
    // accepted with an empty list.
    for (CXmlNode chunk = custom.FirstChild(); chunk; chunk = chunk.Next()) {
        if (!chunk.NameIsNoCase("PathChunk"))
            continue;
        switch (ReadPathChunk(chunk, info.PathChunks)) {
        case EChunkResult::Appended:
            break;
        case EChunkResult::Skipped:
            reader.DiagnoseDropped(chunk, QStringLiteral("A path chunk with a value missing was skipped"));
            break;
        case EChunkResult::UnknownType:
            reader.DiagnoseDropped(chunk,
                            QStringLiteral("A path chunk needs the type \"ArcChunk\", \"LineChunk\" or \"BezierChunk\""));
            return false;
        }
    }
    return true;
}

// A border counts only with a readable colour. The pen is made as the last step, and Draw goes by
// the pen alone, so a border that fails here is not drawn and leaves the element to its fill.
bool ReadBorder(const IDefinitionReader& reader, const CXmlNode& border, CInterfaceFigureElmt::CFigureInfo& info)
{
    // The width of a border that gives no `Size`.
    quint32 size = 1;
    ReadElementUInt(border, "Size", size);
    const CXmlNode color = border.FirstChildElement("Color");
    if (!color || !reader.ReadColorEx(info, color, &info.BorderColor, nullptr, nullptr))
        return false;
    info.BorderSize = size;
    // The pen copies the colour as it stands after reading. When that colour depends on the
    // window's base colour, Attach and OnBaseColorChanged hand the pen the resolved one.
    info.BorderPen = std::make_shared<CPen>(info.BorderColor, static_cast<float>(size));
    return true;
}

// NotRead leaves the element alive as long as it has a usable border, while Failed drops it even
// when a border was read.
enum class EFillResult
{
    Read,
    NotRead,
    Failed,
};

// The first fill kind found decides, in the order of the tests, and when it cannot be read the
// next kind is not tried. Each branch sets `Fill` only after its values were accepted, so an
// unusable fill never selects a brush that lacks its data.
EFillResult ReadFill(const IDefinitionReader& reader, const CXmlNode& fill, CInterfaceFigureElmt::CFigureInfo& info)
{
    // Only a custom figure takes its extent from elsewhere; every other
    // figure needs its whole rectangle to be filled. The figure is the one
    // read so far, so a custom figure must come before its fill.
    const bool sized = info.Placement.Right != -1 && info.Placement.Bottom != -1;
    // A rectangle with a `Width` but no `Height` has Bottom at -1, so it is not sized and its
    // colour or gradient fill is refused. A custom figure passes with both sides at -1.
    const bool needsSize = info.Figure != CInterfaceFigureElmt::kFigureCustom && !sized;
    const auto refuseUnsized = [&](const CXmlNode& kind) {
        reader.DiagnoseDropped(kind, QStringLiteral("A filled figure needs both \"Width\" and \"Height\""));
        return EFillResult::Failed;
    };

    if (const CXmlNode plain = fill.FirstChildElement("PlainColor")) {
        if (needsSize)
            return refuseUnsized(plain);
        // Unlike the gradient colours, this one sits behind a shared pointer that a pending base
        // colour can name as its target. Clone relies on that when it gives a copy a colour of its
        // own.
        if (!reader.ReadColorEx(info, plain, nullptr, nullptr, &info.PlainColor))
            return EFillResult::NotRead;
        info.Fill = CInterfaceFigureElmt::kFillPlainColor;
        return EFillResult::Read;
    }
    if (const CXmlNode linear = fill.FirstChildElement("LinearGradient")) {
        if (needsSize)
            return refuseUnsized(linear);
        // The angle is taken as it comes. One that LinearGradientPoints does not know is reported
        // later, when UpdateLayout runs for a window.
        ReadAttributeInt(CXmlAttributes(linear), "Angle", info.Angle);
        const CXmlNode color1 = linear.FirstChildElement("Color1");
        const CXmlNode color2 = linear.FirstChildElement("Color2");
        // Both colours are required. The first may already be stored when the second turns out
        // unreadable, but `Fill` is still unchanged then, so the gradient is not used on its
        // account.
        if (!color1 || !color2 || !reader.ReadColorEx(info, color1, &info.Color1, nullptr, nullptr)
            || !reader.ReadColorEx(info, color2, &info.Color2, nullptr, nullptr))
            return EFillResult::NotRead;
        info.Fill = CInterfaceFigureElmt::kFillLinearGradient;
        return EFillResult::Read;
    }
    if (const CXmlNode path = fill.FirstChildElement("PathGradient")) {
        if (needsSize)
            return refuseUnsized(path);
        const CXmlNode center = path.FirstChildElement("CenterColor");
        const CXmlNode surround = path.FirstChildElement("SurroundColor");
        if (!center || !surround || !reader.ReadColorEx(info, center, &info.CenterColor, nullptr, nullptr)
            || !reader.ReadColorEx(info, surround, &info.SurroundColor, nullptr, nullptr))
            return EFillResult::NotRead;
        // The centre point and the focus scale are both optional. UpdateLayout passes each to the
        // brush only when its IsSet holds, and otherwise leaves the brush as it was constructed.
        if (const CXmlNode point = path.FirstChildElement("CenterPoint")) {
            const CXmlAttributes attributes(point);
            ReadAttributeInt(attributes, "x", info.CenterPoint.X);
            ReadAttributeInt(attributes, "y", info.CenterPoint.Y);
        }
        if (const CXmlNode focus = path.FirstChildElement("FocusScale")) {
            const CXmlAttributes attributes(focus);
            ReadAttributeFloat(attributes, "x", info.FocusScale.X);
            ReadAttributeFloat(attributes, "y", info.FocusScale.Y);
        }
        info.Fill = CInterfaceFigureElmt::kFillPathGradient;
        return EFillResult::Read;
    }
    if (const CXmlNode image = fill.FirstChildElement("Image")) {
        std::shared_ptr<QImage> picture;
        // The picture is dereferenced below without a test, so this relies on ReadImageRef having
        // filled it whenever it returns true.
        if (!reader.ReadImageRef(image, picture))
            return EFillResult::NotRead;
        const CXmlAttributes attributes(image);
        qint32 marginX = 0;
        qint32 marginY = 0;
        ReadAttributeInt(attributes, "MarginX", marginX);
        ReadAttributeInt(attributes, "MarginY", marginY);
        // The margins are cut from the top-left corner; the rest is the
        // tile. 64-bit arithmetic keeps a huge margin from wrapping round.
        const qint64 tileWidth = qint64(picture->width()) - marginX;
        const qint64 tileHeight = qint64(picture->height()) - marginY;
        // A 32 x 16 picture with margins 8 and 4 leaves a 24 x 12 tile starting at (8, 4). With a
        // `MarginX` of 32 the width left is 0 and the fill is not used.
        if (tileWidth <= 0 || tileHeight <= 0) {
            reader.Diagnose(image, QStringLiteral("The margins of a picture fill leave nothing of the picture"));
            return EFillResult::NotRead;
        }
        // A negative margin reaches outside the picture; the brush is then
        // not made, as the platform refuses such a tile.
        auto brush = std::make_shared<CTextureBrush>(
            *picture, QRect(marginX, marginY, static_cast<int>(tileWidth), static_cast<int>(tileHeight)));
        if (!brush->IsValid()) {
            reader.Diagnose(image, QStringLiteral("The margins of a picture fill lie outside the picture"));
            return EFillResult::NotRead;
        }
        // The record is written only once the brush is valid, so a refused picture leaves neither
        // image nor margins behind. The brush was made from `*picture` earlier because this move
        // empties the pointer.
        info.FillImage = std::move(picture);
        info.FillImageMarginX = marginX;
        info.FillImageMarginY = marginY;
        info.TextureBrush = std::move(brush);
        info.Fill = CInterfaceFigureElmt::kFillImage;
        return EFillResult::Read;
    }
    return EFillResult::NotRead;
}

// The edges a linear gradient spans: a rectangle's own, or the whole
// pixels that cover a path's bounds. A path from a file may reach past the
// integer range, so each edge is rounded outward and limited to it (a
// rectangle aligned by Qt would convert an edge out of range).
struct CGradientSpan
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

CGradientSpan SpanOf(const QRect& rect)
{
    // The far edge is x plus width, one past the last pixel, where QRect::right() would give one
    // less: x 10 and width 20 make 30, not 29. The gradient thus spans the full width.
    return {rect.x(), rect.y(), ClampToInt(qint64(rect.x()) + rect.width()),
            ClampToInt(qint64(rect.y()) + rect.height())};
}

CGradientSpan SpanOf(const QRectF& bounds)
{
    // Near edges are floored and far edges raised, so the span never cuts into the path: bounds
    // from 2.3 to 7.1 become 2 to 8, and -2.3 becomes -3 on the near side.
    return {TruncateToInt(std::floor(bounds.left())), TruncateToInt(std::floor(bounds.top())),
            TruncateToInt(std::ceil(bounds.right())), TruncateToInt(std::ceil(bounds.bottom()))};
}

// The start and end points of a linear gradient over the span for the
// angles a figure allows; nothing for any other angle.
std::optional<std::pair<QPoint, QPoint>> LinearGradientPoints(const CGradientSpan& span, qint32 angle)
{
    const int left = span.Left;
    const int top = span.Top;
    const int right = span.Right;
    const int bottom = span.Bottom;
    // Positive angles run upwards and negative ones downwards. A span from (0, 0) to (100, 50) at
    // 45 goes from (0, 50) to (100, 0). The diagonal cases join opposite corners, so the true
    // slope follows the span's proportions and is 45 degrees only for a square.
    switch (angle) {
    case 0:
        return std::pair {QPoint(left, top), QPoint(right, top)};
    case -90:
        return std::pair {QPoint(left, top), QPoint(left, bottom)};
    case -45:
        return std::pair {QPoint(left, top), QPoint(right, bottom)};
    case 45:
        return std::pair {QPoint(left, bottom), QPoint(right, top)};
    case 90:
        return std::pair {QPoint(left, bottom), QPoint(left, top)};
    default:
        // UpdateLayout turns the missing result into a failure with a message, so no gradient is
        // made from guessed points.
        return std::nullopt;
    }
}

// Finds the concrete chunk class by dynamic_cast and writes the same type names that ReadPathChunk
// accepts. A chunk of none of the three classes gives an empty object.
QJsonObject DescribePathElement(const CInterfaceFigureElmt::CPathElement& chunk)
{
    QJsonObject out;
    if (const auto* arc = dynamic_cast<const CInterfaceFigureElmt::CPathArc*>(&chunk)) {
        out[QStringLiteral("Type")] = QStringLiteral("ArcChunk");
        out[QStringLiteral("Left")] = arc->Left;
        out[QStringLiteral("Top")] = arc->Top;
        out[QStringLiteral("Width")] = arc->Width;
        out[QStringLiteral("Height")] = arc->Height;
        out[QStringLiteral("StartAngle")] = arc->StartAngle;
        out[QStringLiteral("SweepAngle")] = arc->SweepAngle;
    } else if (const auto* line = dynamic_cast<const CInterfaceFigureElmt::CPathLine*>(&chunk)) {
        out[QStringLiteral("Type")] = QStringLiteral("LineChunk");
        out[QStringLiteral("X1")] = line->X1;
        out[QStringLiteral("Y1")] = line->Y1;
        out[QStringLiteral("X2")] = line->X2;
        out[QStringLiteral("Y2")] = line->Y2;
    } else if (const auto* bezier = dynamic_cast<const CInterfaceFigureElmt::CPathBezier*>(&chunk)) {
        out[QStringLiteral("Type")] = QStringLiteral("BezierChunk");
        out[QStringLiteral("X1")] = bezier->X1;
        out[QStringLiteral("Y1")] = bezier->Y1;
        out[QStringLiteral("X2")] = bezier->X2;
        out[QStringLiteral("Y2")] = bezier->Y2;
        out[QStringLiteral("X3")] = bezier->X3;
        out[QStringLiteral("Y3")] = bezier->Y3;
        out[QStringLiteral("X4")] = bezier->X4;
        out[QStringLiteral("Y4")] = bezier->Y4;
    }
    return out;
}

} // namespace

// Writes the fields whichever figure and fill were chosen, so the set of keys stays the same from
// one figure to the next. A figure without a border has an explicit null for its pen. The path and
// gradient brushes that UpdateLayout builds are not part of the record and do not appear.
void CInterfaceFigureElmt::CFigureInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Figure")] = Figure;
    out[QStringLiteral("Fill")] = Fill;
    out[QStringLiteral("Radius")] = DescribeUInt(Radius);
    out[QStringLiteral("BorderSize")] = DescribeUInt(BorderSize);
    if (BorderPen) {
        QJsonObject pen;
        pen[QStringLiteral("Color")] = DescribeColor(BorderPen->Color());
        pen[QStringLiteral("Width")] = double(BorderPen->Width());
        out[QStringLiteral("BorderPen")] = pen;
    } else {
        out[QStringLiteral("BorderPen")] = QJsonValue(QJsonValue::Null);
    }
    out[QStringLiteral("PlainColor")] = DescribeSharedColor(PlainColor);
    out[QStringLiteral("Angle")] = Angle;
    out[QStringLiteral("Color1")] = DescribeColor(Color1);
    out[QStringLiteral("Color2")] = DescribeColor(Color2);
    out[QStringLiteral("CenterColor")] = DescribeColor(CenterColor);
    out[QStringLiteral("SurroundColor")] = DescribeColor(SurroundColor);
    QJsonObject center;
    center[QStringLiteral("X")] = CenterPoint.X;
    center[QStringLiteral("Y")] = CenterPoint.Y;
    out[QStringLiteral("CenterPoint")] = center;
    QJsonObject focus;
    focus[QStringLiteral("X")] = double(FocusScale.X);
    focus[QStringLiteral("Y")] = double(FocusScale.Y);
    out[QStringLiteral("FocusScale")] = focus;
    QJsonArray chunks;
    for (const CPathElementPtr& chunk : PathChunks) {
        if (chunk)
            chunks.append(DescribePathElement(*chunk));
    }
    out[QStringLiteral("PathChunks")] = chunks;
    out[QStringLiteral("FillImage")] = DescribeImage(FillImage);
    out[QStringLiteral("FillImageMarginX")] = FillImageMarginX;
    out[QStringLiteral("FillImageMarginY")] = FillImageMarginY;
    out[QStringLiteral("BorderColor")] = DescribeColor(BorderColor);
}

// Reads the children in document order, so a `Fill` is judged against the `Figure` read before it.
// The common fields must already be in the record, because the size checks in ReadFigure and
// ReadFill look at the placement.
bool CInterfaceFigureElmt::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CFigureInfo& info)
{
    bool figureRead = false;
    bool borderRead = false;
    bool fillRead = false;
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Figure")) {
            if (!ReadFigure(reader, child, info))
                return false;
            figureRead = true;
        } else if (child.NameIsNoCase("Border")) {
            // An unusable border is not fatal by itself; the test after the loop decides whether a
            // fill makes up for it.
            if (ReadBorder(reader, child, info))
                borderRead = true;
        } else if (child.NameIsNoCase("Fill")) {
            switch (ReadFill(reader, child, info)) {
            case EFillResult::Read:
                fillRead = true;
                break;
            case EFillResult::NotRead:
                break;
            case EFillResult::Failed:
                return false;
            }
        }
    }
    if (!figureRead) {
        reader.DiagnoseDropped(node, QStringLiteral("A figure element needs a \"Figure\""));
        return false;
    }
    // One of the two is enough: a figure without a fill is just an outline, and one without a
    // border just a filled area.
    if (!fillRead && !borderRead) {
        reader.DiagnoseDropped(node, QStringLiteral("A figure element needs a usable \"Fill\" or \"Border\""));
        return false;
    }
    return true;
}

// CloneAs copies the shared pointers, not what they point to. The pen and the plain colour are
// then duplicated, because a change of base colour writes into them and would otherwise recolour
// the source and its other copies too.
std::shared_ptr<CInterfaceElement> CInterfaceFigureElmt::Clone() const
{
    auto copy = std::static_pointer_cast<CInterfaceFigureElmt>(CloneAs(*this));
    CFigureInfo& info = copy->m_info;
    // CloneAs has emptied the copy's pending list, yet OnBaseColorChanged still needs to know
    // which colours follow the base colour. They come from the source's pending list when it is a
    // definition, or from its own m_baseDerived when it is itself a copy.
    copy->m_baseDerived = m_info.PendingColors.empty() ? m_baseDerived : m_info.PendingColors;
    if (info.BorderPen)
        info.BorderPen = std::make_shared<CPen>(*info.BorderPen);
    if (info.PlainColor) {
        const CSharedColorPtr own = std::make_shared<CSharedColor>(*info.PlainColor);
        // References to the source's plain colour are pointed at the copy's. Left alone, a later
        // base colour would be written into the source's object while this copy kept painting the
        // old one.
        for (CPendingBaseColor& pending : copy->m_baseDerived) {
            if (pending.ColorTarget == info.PlainColor)
                pending.ColorTarget = own;
        }
        // This has to follow the loop, which still compares against the source's pointer.
        info.PlainColor = own;
    }
    return copy;
}

// One missing side makes the whole rectangle empty, whereas CInterfaceElement::Bounds zeroes only
// that side. With Left 10, Right 60 and no Bottom the size is 0 x 0 here but 50 x 0 there. Sides
// in reverse order give a negative size, which QRect::isEmpty also reports as empty.
QRect CInterfaceFigureElmt::FigureRect() const
{
    const CPlacement& p = m_info.Placement;
    if (p.Right == -1 || p.Bottom == -1)
        return QRect(p.Left, p.Top, 0, 0);
    return QRect(p.Left, p.Top, p.Width(), p.Height());
}

// UpdateLayout comes last because it reads the pixel placement, the scaled centre point and the
// resolved colours. Its result is returned, so a figure that cannot be built fails to attach.
bool CInterfaceFigureElmt::Attach(IElementHost& window)
{
    // Read before the base class converts the placement, so that it tells how the definition gave
    // the position, whatever the conversion leaves in the flag.
    const bool positionInDialogUnits = !m_info.Placement.PositionInPixels;
    if (!CInterfaceElement::Attach(window))
        return false;
    // The centre point is in window client coordinates: it is scaled with
    // the position but not moved by it or by the content origin.
    if (positionInDialogUnits && m_info.CenterPoint.IsSet()) {
        const CDialogUnits& units = window.DialogUnits();
        m_info.CenterPoint.X = ScaleInt(m_info.CenterPoint.X, units.ScaleX());
        m_info.CenterPoint.Y = ScaleInt(m_info.CenterPoint.Y, units.ScaleY());
    }
    // A border colour given as the base colour was only resolved now.
    if (m_info.BorderColor != CArgb(0) && m_info.BorderPen)
        m_info.BorderPen->SetColor(m_info.BorderColor);
    return UpdateLayout();
}

// Builds the path first and the brushes after it, because a gradient may take its span or its
// outline from the path. Each path or brush it needs is made anew, so it can run again after a
// move or a change of colours. Rectangles and ellipses get no path here, and plain and picture
// fills need no brush from here.
bool CInterfaceFigureElmt::UpdateLayout()
{
    const QRect rect = FigureRect();
    const CPlacement& placement = m_info.Placement;

    if (m_info.Figure == kFigureRoundRect) {
        // A new path is set even when the rectangle is empty, so that no outline from an earlier
        // layout stays behind.
        m_figurePath = std::make_shared<CGraphicsPath>();
        if (!rect.isEmpty()) {
            // Limiting before the cast keeps the unsigned value inside an int: 4000000000 becomes
            // 1048576, and twice that, 2097152, still fits.
            const int radius = static_cast<int>(std::min(m_info.Radius, kMaxRadius));
            // Corner arcs of no size cannot be built; no radius means
            // square corners.
            if (radius == 0)
                m_figurePath->AddRectangle(rect);
            else if (!BuildRoundRectPath(placement.Left, placement.Top, placement.Right, placement.Bottom, radius,
                                         *m_figurePath))
                return Fail(QStringLiteral("its rounded rectangle could not be built"));
        }
    } else if (m_info.Figure == kFigureCustom) {
        // Chunk coordinates count from the element's corner. With the corner at (100, 50), a line
        // from (0, 0) to (30, 0) runs from (100, 50) to (130, 50). The size and angles of an arc
        // are passed on unmoved.
        m_figurePath = std::make_shared<CGraphicsPath>();
        const QPoint corner(placement.Left, placement.Top);
        for (const CPathElementPtr& chunk : m_info.PathChunks) {
            if (const auto* arc = dynamic_cast<const CPathArc*>(chunk.get())) {
                // An arc on an empty rectangle adds nothing; the others still draw.
                const QPoint at = Moved(arc->Left, arc->Top, corner);
                m_figurePath->AddArc(at.x(), at.y(), arc->Width, arc->Height, static_cast<float>(arc->StartAngle),
                                     static_cast<float>(arc->SweepAngle));
            } else if (const auto* line = dynamic_cast<const CPathLine*>(chunk.get())) {
                m_figurePath->AddLine(Moved(line->X1, line->Y1, corner), Moved(line->X2, line->Y2, corner));
            } else if (const auto* bezier = dynamic_cast<const CPathBezier*>(chunk.get())) {
                m_figurePath->AddBezier(Moved(bezier->X1, bezier->Y1, corner), Moved(bezier->X2, bezier->Y2, corner),
                                        Moved(bezier->X3, bezier->Y3, corner), Moved(bezier->X4, bezier->Y4, corner));
            }
        }
        // Closed once after the last chunk, not after each, so that the chunks stay parts of one
        // outline.
        m_figurePath->CloseFigure();
    }

    if (m_info.Fill == kFillLinearGradient) {
        // A custom figure has no rectangle of its own; its gradient spans
        // the path's bounds instead of running to the point (-1, -1).
        const CGradientSpan span = m_info.Figure == kFigureCustom && m_figurePath
            ? SpanOf(m_figurePath->Path().boundingRect())
            : SpanOf(rect);
        const auto points = LinearGradientPoints(span, m_info.Angle);
        if (!points)
            return Fail(QStringLiteral("its linear gradient runs at %1 degrees, and only 0, 45, 90, -45 and -90 "
                                       "can be drawn")
                            .arg(m_info.Angle));
        m_linearBrush = std::make_shared<CLinearGradientBrush>(points->first, points->second, m_info.Color1,
                                                               m_info.Color2);
        m_linearBrush->SetWrapMode(EGradientWrap::TileFlipXY);
    }

    if (m_info.Fill == kFillPathGradient) {
        // The brush takes its shape from an outline even where the figure is drawn without a path,
        // so rectangles and ellipses get a temporary one. The other figures use the path built
        // above, which is why it must already match the current placement.
        CGraphicsPath outline;
        if (m_info.Figure == kFigureRectangle)
            outline.AddRectangle(rect);
        else if (m_info.Figure == kFigureEllipse)
            outline.AddEllipse(rect);
        else if (m_figurePath)
            outline = *m_figurePath;
        m_pathBrush = std::make_shared<CPathGradientBrush>(outline);
        m_pathBrush->SetCenterColor(m_info.CenterColor);
        m_pathBrush->SetSurroundColor(m_info.SurroundColor);
        if (m_info.CenterPoint.IsSet())
            m_pathBrush->SetCenterPoint(QPointF(m_info.CenterPoint.X, m_info.CenterPoint.Y));
        if (m_info.FocusScale.IsSet())
            m_pathBrush->SetFocusScales(m_info.FocusScale.X, m_info.FocusScale.Y);
    }
    return true;
}

// Recomputes the colours that follow the window's base colour and rebuilds what carries them.
// Without a window or without such colours it returns early and leaves the layout alone. It does
// not ask for a repaint itself.
void CInterfaceFigureElmt::OnBaseColorChanged()
{
    IElementHost* window = Window();
    if (window == nullptr)
        return;
    if (!m_info.PendingColors.empty()) {
        // An element of a group is the definition's own and still holds them.
        ::ResolvePendingColors(m_info, window->BaseColor());
    } else if (!m_baseDerived.empty()) {
        // The shared resolver works on the record's list, so the kept
        // references stand in it while they are resolved.
        std::swap(m_info.PendingColors, m_baseDerived);
        ::ResolvePendingColors(m_info, window->BaseColor());
        // Swapping back leaves PendingColors empty, so the next change takes this branch again.
        // This relies on the resolver keeping the entries in the list; an emptied list would make
        // the figure ignore later changes.
        std::swap(m_info.PendingColors, m_baseDerived);
    } else {
        return;
    }
    // The pen has a colour of its own, so the new one must be handed over. A border colour of
    // exactly 0 is taken as not given, and the pen then keeps its present colour.
    if (m_info.BorderColor != CArgb(0) && m_info.BorderPen)
        m_info.BorderPen->SetColor(m_info.BorderColor);
    // The gradients carry their colours; the layout was built once already,
    // so it builds again.
    UpdateLayout();
}

// Paints the fill first and the border over it. A hidden or empty figure counts as success, and
// false means that a drawing call failed. A gradient that was never built leaves the brush null,
// so the fill is left out and the border still appears.
bool CInterfaceFigureElmt::Draw(CGraphics& graphics)
{
    const CPlacement& placement = m_info.Placement;
    if (!placement.Visible)
        return true;
    const QRect rect = FigureRect();
    // A custom figure's extent is its path; every other figure needs area.
    if (m_info.Figure != kFigureCustom && rect.isEmpty())
        return true;

    // Declared outside the switch because `brush` points into it until the drawing below is done.
    std::optional<CSolidBrush> solid;
    const CBrush* brush = nullptr;
    switch (m_info.Fill) {
    case kFillPlainColor:
        if (m_info.PlainColor) {
            // Made from the shared colour at each paint, so a changed base colour shows without
            // rebuilding a brush.
            solid.emplace(m_info.PlainColor->Argb);
            brush = &*solid;
        }
        break;
    case kFillLinearGradient:
        brush = m_linearBrush.get();
        break;
    case kFillPathGradient:
        brush = m_pathBrush.get();
        break;
    case kFillImage:
        if (m_info.TextureBrush) {
            // The tiles start at the figure's corner wherever it is placed.
            m_info.TextureBrush->ResetTransform();
            // Without the reset the shifts of earlier paints would add up: at Left 10 the tiles
            // would start at 10, then at 20, then at 30.
            m_info.TextureBrush->TranslateTransform(placement.Left, placement.Top);
            brush = m_info.TextureBrush.get();
        }
        break;
    default:
        break;
    }
    const CPen* pen = m_info.BorderPen.get();

    // In the lines below the drawing call stands before `&& ok`, so the border is still drawn
    // after a failed fill, and the failure is not lost.
    bool ok = true;
    switch (m_info.Figure) {
    case kFigureRectangle:
        if (brush)
            ok = graphics.FillRectangle(*brush, rect) && ok;
        if (pen)
            ok = graphics.DrawRectangle(*pen, rect, &m_borderPicture) && ok;
        break;
    case kFigureEllipse:
        // Smoothing is switched on for the shapes that may have curves and set back to Default
        // afterwards, because elements drawn later can use the same graphics.
        graphics.SetSmoothingMode(ESmoothingMode::AntiAlias);
        if (brush)
            ok = graphics.FillEllipse(*brush, rect, &m_fillPicture) && ok;
        if (pen)
            ok = graphics.DrawEllipse(*pen, rect, &m_borderPicture) && ok;
        graphics.SetSmoothingMode(ESmoothingMode::Default);
        break;
    // Rounded rectangles and custom figures both end here and are drawn from the path. Before
    // UpdateLayout has made one, nothing is drawn and the result stays true.
    default:
        if (!m_figurePath)
            break;
        graphics.SetSmoothingMode(ESmoothingMode::AntiAlias);
        if (brush)
            ok = graphics.FillPath(*brush, *m_figurePath, &m_fillPicture) && ok;
        if (pen)
            ok = graphics.DrawPath(*pen, *m_figurePath, &m_borderPicture) && ok;
        graphics.SetSmoothingMode(ESmoothingMode::Default);
        break;
    }
    return ok;
}
