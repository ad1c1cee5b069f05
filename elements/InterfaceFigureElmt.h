#pragma once

#include "elements/InterfaceElement.h"

#include <QImage>
#include <limits>
#include <memory>
#include <vector>

// A filled and/or outlined rectangle, rounded rectangle, ellipse or custom
// path. The fill is a plain colour, a linear or path gradient or a tiled picture.
class CInterfaceFigureElmt : public CInterfaceElement
{
public:
    enum EFigure : int
    {
        kFigureCustom = 0,
        kFigureRectangle = 1,
        kFigureRoundRect = 2,
        kFigureEllipse = 3,
    };
    enum EFill : int
    {
        kFillNone = 0,
        kFillPlainColor = 1,
        kFillLinearGradient = 2,
        kFillPathGradient = 3,
        kFillImage = 4,
    };

    // One piece of a custom path. The base is polymorphic so that a chunk
    // can be told apart by its kind; all values are pixels or degrees.
    struct CPathElement
    {
        virtual ~CPathElement() = default;
    };
    struct CPathArc : CPathElement
    {
        qint32 Left = 0;
        qint32 Top = 0;
        qint32 Width = 0;
        qint32 Height = 0;
        qint32 StartAngle = 0;
        qint32 SweepAngle = 0;
    };
    struct CPathLine : CPathElement
    {
        qint32 X1 = 0;
        qint32 Y1 = 0;
        qint32 X2 = 0;
        qint32 Y2 = 0;
    };
    struct CPathBezier : CPathElement
    {
        qint32 X1 = 0;
        qint32 Y1 = 0;
        qint32 X2 = 0;
        qint32 Y2 = 0;
        qint32 X3 = 0;
        qint32 Y3 = 0;
        qint32 X4 = 0;
        qint32 Y4 = 0;
    };
    using CPathElementPtr = std::shared_ptr<CPathElement>;

    // The smallest value of each type marks a centre point or focus scale
    // that the file did not give.
    static constexpr qint32 kPointNotSet = std::numeric_limits<qint32>::min();
    static constexpr float kScaleNotSet = -2147483648.0f;

    struct CCenterPoint
    {
        qint32 X = kPointNotSet;
        qint32 Y = kPointNotSet;
    };
    struct CFocusScale
    {
        float X = kScaleNotSet;
        float Y = kScaleNotSet;
    };

    // The border pen, the gradient and texture brushes and the figure path
    // are built from these fields by the figure's reader and layout; they
    // are added together with them.
    struct CFigureInfo : CElementInfo
    {
        void DescribeKind(QJsonObject& out) const override;

        int Figure = kFigureRectangle;
        int Fill = kFillNone;
        // Corner radius of a RoundRect, pixels.
        quint32 Radius = 8;
        // `Border`/`Size`: the width of the border pen.
        quint32 BorderSize = 1;
        // The PlainColor fill.
        CSharedColorPtr PlainColor;
        // Direction of the linear gradient, degrees.
        qint32 Angle = 0;
        // ARGB gradient colours.
        quint32 Color1 = 0;
        quint32 Color2 = 0;
        quint32 CenterColor = 0;
        quint32 SurroundColor = 0;
        // In window client coordinates once attached.
        CCenterPoint CenterPoint;
        CFocusScale FocusScale;
        std::vector<CPathElementPtr> PathChunks;
        // The Image fill: the picture and the margins cut from its top-left
        // corner before it is tiled.
        std::shared_ptr<QImage> FillImage;
        qint32 FillImageMarginX = 0;
        qint32 FillImageMarginY = 0;
        // ARGB colour of the border pen.
        quint32 BorderColor = 0;
    };

    CElementInfo& GetInfo() override { return m_info; }
    std::shared_ptr<CInterfaceElement> Clone() const override { return CloneAs(*this); }

private:
    CFigureInfo m_info;
};
