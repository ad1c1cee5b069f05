#pragma once

#include "definitions/ControlInfo.h"

class IDefinitionReader;
class CXmlNode;

// A progress bar over a range, or a marquee that animates without one.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceProgressCtrl takes these names from it.
struct CProgressDefinition
{
    enum EOrientation : int
    {
        kHorizontal = 0,
        kVertical = 1,
    };

    struct CProgressInfo : CControlInfoOf<EControlKind::Progress>
    {
        void DescribeKind(QJsonObject& out) const override;

        int Orientation = kHorizontal;
        qint32 Minimum = 0;
        qint32 Maximum = 100;
        // Set by the presence of a `Marquee` child; its content is not read.
        bool Marquee = false;
    };

    // Reads the progress bar's own children of a `Control` node. Always succeeds.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CProgressInfo& info);
};
