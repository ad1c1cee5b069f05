#pragma once

#include "definitions/ControlInfo.h"

// A key-combination entry box with the custom one-pixel frame.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceHotKeyCtrl takes these names from it.
struct CHotKeyDefinition
{
    struct CHotKeyInfo : CControlInfoOf<EControlKind::HotKey>
    {
        void DescribeKind(QJsonObject& out) const override;

        bool HasBorder = true;
        // ARGB; 0 means the frame takes the accent colour.
        CArgb BorderColor;
    };
};
