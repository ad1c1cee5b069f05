#pragma once

#include "controls/InterfaceControl.h"

// A key-combination entry box with the custom one-pixel frame.
// This header holds the definition; the live control comes with its window code.
class CInterfaceHotKeyCtrl : public CInterfaceControl
{
public:
    struct CHotKeyInfo : CControlInfo
    {
        void DescribeKind(QJsonObject& out) const override;

        bool HasBorder = true;
        // ARGB; 0 means the frame takes the accent colour.
        quint32 BorderColor = 0;
    };
};
