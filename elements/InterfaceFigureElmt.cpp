#include "elements/InterfaceFigureElmt.h"

#include "elements/KindDescription.h"

#include <QJsonArray>

namespace {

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

void CInterfaceFigureElmt::CFigureInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Figure")] = Figure;
    out[QStringLiteral("Fill")] = Fill;
    out[QStringLiteral("Radius")] = DescribeUInt(Radius);
    out[QStringLiteral("BorderSize")] = DescribeUInt(BorderSize);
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
