#pragma once

#include "definitions/ControlInfo.h"

class IDefinitionReader;
class CXmlNode;

// An up-down control over a range of whole numbers.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceSpinCtrl takes these names from it.
struct CSpinDefinition
{
    struct CSpinInfo : CControlInfoOf<EControlKind::Spin>
    {
        void DescribeKind(QJsonObject& out) const override;

        // `Attributes`/`Orientation`: "Horizontal" true, "Vertical" false.
        bool Horizontal = true;
        bool AllowWrap = false;
        qint32 Minimum = 0;
        qint32 Maximum = 0;
    };

    // Reads the spin's own children of a `Control` node. Always succeeds.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CSpinInfo& info);
};
