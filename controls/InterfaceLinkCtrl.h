#pragma once

#include "controls/InterfaceControl.h"
#include "elements/InterfaceTextElmt.h"

// A clickable text drawn like a hyperlink that sizes itself to its text.
// This header holds the definition; the live control comes with its window code.
class CInterfaceLinkCtrl : public CInterfaceControl
{
public:
    enum EUnderline : int
    {
        kUnderlineNever = 0,
        kUnderlineWhenHot = 1,
        kUnderlineAlways = 2,
    };

    struct CLinkInfo : CControlInfo
    {
        void DescribeKind(QJsonObject& out) const override;

        // CInterfaceTextElmt::EHorizontalAlign.
        int Align = CInterfaceTextElmt::kAlignLeft;
        int Underline = kUnderlineAlways;
        QString Caption;
        // ARGB; 0 means derived from the accent colour.
        quint32 TextColor = 0;
        // ARGB; 0 means derived from the accent colour.
        quint32 HotTextColor = 0;
    };
};
