#pragma once

#include "definitions/ControlInfo.h"

class IDefinitionReader;
class CXmlNode;

// A stand-alone scroll bar, vertical or horizontal.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceScrollBarCtrl takes these names from it.
struct CScrollBarDefinition
{
    enum EOrientation : int
    {
        kVertical = 0,
        kHorizontal = 1,
    };
    enum EAlign : int
    {
        kAlignLeft = 0,
        kAlignTop = 1,
        kAlignRight = 2,
        kAlignBottom = 3,
    };

    struct CScrollBarInfo : CControlInfoOf<EControlKind::ScrollBar>
    {
        void DescribeKind(QJsonObject& out) const override;

        // `VerticalBar` or `HorizontalBar`.
        int Orientation = kVertical;
        // Attribute `Align` of that child.
        int Align = kAlignRight;
    };

    // Reads the scroll bar's own children of a `Control` node. Fails when
    // an `Align` is not one of the two words of its bar's orientation.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CScrollBarInfo& info);
};
