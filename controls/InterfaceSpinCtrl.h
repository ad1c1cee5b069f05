#pragma once

#include "controls/InterfaceControl.h"

class CInterfaceLoader;
class CXmlNode;

// An up-down control over a range of whole numbers.
// This header holds the definition and its reader; the live control comes
// with its window code.
class CInterfaceSpinCtrl : public CInterfaceControl
{
public:
    struct CSpinInfo : CControlInfo
    {
        void DescribeKind(QJsonObject& out) const override;

        // `Attributes`/`Orientation`: "Horizontal" true, "Vertical" false.
        bool Horizontal = true;
        bool AllowWrap = false;
        qint32 Minimum = 0;
        qint32 Maximum = 0;
    };

    // Reads the spin's own children of a `Control` node. Always succeeds.
    static bool ReadDefinition(const CInterfaceLoader& loader, const CXmlNode& node, CSpinInfo& info);
};
