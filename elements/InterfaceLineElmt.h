#pragma once

#include "elements/InterfaceElement.h"

class IDefinitionReader;
class CXmlNode;

// One straight line from the top-left to the bottom-right corner of the
// element's rectangle, with a width, a colour and end caps.
class CInterfaceLineElmt : public CInterfaceElement
{
public:
    // The platform's line cap values of the same numbers.
    enum ELineCap : int
    {
        kCapFlat = 0,
        kCapSquare = 1,
        kCapRound = 2,
        kCapTriangle = 3,
    };

    // The pen itself is made by the drawing side from the width, caps and
    // colour below.
    struct CLineInfo : CElementInfoOf<EElementKind::Line>
    {
        void DescribeKind(QJsonObject& out) const override;

        bool AntiAlias = true;
        // The pen takes the width and caps known when `Color` is read, so
        // these hold the values of that moment, not later ones.
        quint32 PenWidth = 1;
        int StartCap = kCapSquare;
        int EndCap = kCapSquare;
        // ARGB.
        CArgb Color;
    };

    // Reads the line's own children of an `Element` node. Fails when the
    // element has no `Width` or no `Height` (its end point) or no readable
    // `Color`.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CLineInfo& info);

    CElementInfo& GetInfo() override { return m_info; }
    std::shared_ptr<CInterfaceElement> Clone() const override { return CloneAs(*this); }

    // The line from the rectangle's top-left to its bottom-right corner.
    bool Draw(CGraphics& graphics) override;
    // The pixels between the two ends, widened by half the pen.
    QRect Bounds() const override;

private:
    CLineInfo m_info;
};
