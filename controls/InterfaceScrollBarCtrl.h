#pragma once

#include "controls/InterfaceControl.h"

class CInterfaceLoader;
class CXmlNode;

// A stand-alone scroll bar, vertical or horizontal.
// This header holds the definition and its reader; the live control comes
// with its window code.
class CInterfaceScrollBarCtrl : public CInterfaceControl
{
public:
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

    struct CScrollBarInfo : CControlInfo
    {
        void DescribeKind(QJsonObject& out) const override;

        // `VerticalBar` or `HorizontalBar`.
        int Orientation = kVertical;
        // Attribute `Align` of that child.
        int Align = kAlignRight;
    };

    // Reads the scroll bar's own children of a `Control` node. Fails when
    // an `Align` is not one of the two words of its bar's orientation.
    static bool ReadDefinition(const CInterfaceLoader& loader, const CXmlNode& node, CScrollBarInfo& info);
};
