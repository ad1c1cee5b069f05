#pragma once

#include "definitions/ControlInfo.h"
#include "elements/InterfaceTextElmt.h"

// A clickable text drawn like a hyperlink that sizes itself to its text.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceLinkCtrl takes these names from it.
struct CLinkDefinition
{
    enum EUnderline : int
    {
        kUnderlineNever = 0,
        kUnderlineWhenHot = 1,
        kUnderlineAlways = 2,
    };

    struct CLinkInfo : CControlInfoOf<EControlKind::Link>
    {
        void DescribeKind(QJsonObject& out) const override;

        // CInterfaceTextElmt::EHorizontalAlign.
        int Align = CInterfaceTextElmt::kAlignLeft;
        int Underline = kUnderlineAlways;
        QString Caption;
        // ARGB; 0 means derived from the accent colour.
        CArgb TextColor;
        // ARGB; 0 means derived from the accent colour.
        CArgb HotTextColor;
    };
};
