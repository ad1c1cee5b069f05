#pragma once

#include "elements/InterfaceElement.h"

class IDefinitionReader;
class CXmlNode;

// A fixed-size chevron (6 x 9 pixels) pointing left or right, such as the
// expander mark of a collapsible section.
class CInterfaceArrowElmt : public CInterfaceElement
{
public:
    enum EOrientation : int
    {
        kArrowLeft = 0,
        kArrowRight = 2,
    };

    // The arrow is drawn with a one-pixel pen of its colour, which the
    // drawing side makes.
    struct CArrowInfo : CElementInfoOf<EElementKind::Arrow>
    {
        void DescribeKind(QJsonObject& out) const override;

        int Orientation = kArrowLeft;
        // ARGB.
        CArgb Color;
    };

    // Reads the arrow's own children of an `Element` node. Fails when the
    // element has a `Width` or a `Height` (an arrow has a fixed size), or
    // lacks an `Orientation` or a readable `Color`.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CArrowInfo& info);

    CElementInfo& GetInfo() override { return m_info; }
    std::shared_ptr<CInterfaceElement> Clone() const override { return CloneAs(*this); }

    // Two nested one-pixel chevrons from the element's top-left corner.
    bool Draw(CGraphics& graphics) override;
    // The 6 x 9 pixels of the mark, whatever the placement says.
    QRect Bounds() const override;

private:
    CArrowInfo m_info;
};
