#pragma once

#include "controls/InterfaceControl.h"

class CInterfaceLoader;
class CXmlNode;

// A progress bar over a range, or a marquee that animates without one.
// This header holds the definition and its reader; the live control comes
// with its window code.
class CInterfaceProgressCtrl : public CInterfaceControl
{
public:
    enum EOrientation : int
    {
        kHorizontal = 0,
        kVertical = 1,
    };

    struct CProgressInfo : CControlInfo
    {
        void DescribeKind(QJsonObject& out) const override;

        int Orientation = kHorizontal;
        qint32 Minimum = 0;
        qint32 Maximum = 100;
        // Set by the presence of a `Marquee` child; its content is not read.
        bool Marquee = false;
    };

    // Reads the progress bar's own children of a `Control` node. Always succeeds.
    static bool ReadDefinition(const CInterfaceLoader& loader, const CXmlNode& node, CProgressInfo& info);
};
