#pragma once

#include "elements/InterfaceElement.h"
#include "platform/Brushes.h"
#include "platform/Graphics.h"
#include "platform/GraphicsPath.h"
#include "platform/Pen.h"

#include <QImage>
#include <QRect>
#include <limits>
#include <memory>
#include <vector>

class IDefinitionReader;
class CXmlNode;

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

        bool IsSet() const { return X != kPointNotSet && Y != kPointNotSet; }
    };
    struct CFocusScale
    {
        float X = kScaleNotSet;
        float Y = kScaleNotSet;

        bool IsSet() const { return X != kScaleNotSet && Y != kScaleNotSet; }
    };

    // The border pen and the texture brush are made by the reader; the
    // gradient brushes and the figure path depend on the rectangle and are
    // made by the layout.
    struct CFigureInfo : CElementInfoOf<EElementKind::Figure>
    {
        void DescribeKind(QJsonObject& out) const override;

        int Figure = kFigureRectangle;
        int Fill = kFillNone;
        // Corner radius of a RoundRect, pixels.
        quint32 Radius = 8;
        // `Border`/`Size`: the width of the border pen.
        quint32 BorderSize = 1;
        // Made when the border colour is read; empty means no outline.
        CSharedPen BorderPen;
        // The PlainColor fill.
        CSharedColorPtr PlainColor;
        // Direction of the linear gradient, degrees.
        qint32 Angle = 0;
        // ARGB gradient colours.
        CArgb Color1;
        CArgb Color2;
        CArgb CenterColor;
        CArgb SurroundColor;
        // In window client coordinates once attached.
        CCenterPoint CenterPoint;
        CFocusScale FocusScale;
        std::vector<CPathElementPtr> PathChunks;
        // The Image fill: the picture and the margins cut from its top-left
        // corner before it is tiled.
        // Both are kept only when the margins leave some of the picture.
        std::shared_ptr<QImage> FillImage;
        qint32 FillImageMarginX = 0;
        qint32 FillImageMarginY = 0;
        // The tile: the picture less its margins.
        std::shared_ptr<CTextureBrush> TextureBrush;
        // ARGB colour of the border pen.
        CArgb BorderColor;
    };

    // Reads the figure's own children of an `Element` node in document
    // order. Fails without a known `Figure`, for an unknown path chunk type,
    // for a custom figure with a `Width` or `Height`, for a fill of a
    // non-custom figure (as read so far) without both, and when neither a
    // fill nor a border was read.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CFigureInfo& info);

    CElementInfo& GetInfo() override { return m_info; }
    const CFigureInfo& FigureInfo() const { return m_info; }
    // The copy shares the brushes and the path but has a pen and a plain
    // colour of its own, so that colouring it for its window leaves the
    // definition and other windows alone. It remembers which colours follow
    // the base colour.
    std::shared_ptr<CInterfaceElement> Clone() const override;

    bool Draw(CGraphics& graphics) override;
    // Scales a centre point given in dialog units, colours the border pen
    // and builds the layout. Fails when the layout cannot be built, which
    // includes a linear gradient at an angle other than 0, 45, 90, -45, -90.
    bool Attach(IElementHost& window) override;
    // Rebuilds the figure path and the gradient brushes for the current rectangle.
    bool UpdateLayout() override;
    // Recomputes the colours given as the base colour from the window's
    // current one and rebuilds what uses them.
    void OnBaseColorChanged() override;

    // Built by UpdateLayout; empty before it or when the kind needs none.
    const CSharedGraphicsPath& FigurePath() const { return m_figurePath; }

private:
    // The element's rectangle, or an empty one when `Width` or `Height` was
    // not given (only a custom figure, whose path sets its extent, draws then).
    QRect FigureRect() const;

    CFigureInfo m_info;
    std::shared_ptr<CLinearGradientBrush> m_linearBrush;
    std::shared_ptr<CPathGradientBrush> m_pathBrush;
    // The fill and the border as last drawn: a rebuild of the window draws
    // an unchanged figure again by copying them.
    CShapePicture m_fillPicture;
    CShapePicture m_borderPicture;
    CSharedGraphicsPath m_figurePath;
    // A window's copy has no pending colours left; these are the
    // definition's, kept so that a change of base colour can recompute them.
    std::vector<CPendingBaseColor> m_baseDerived;
};
