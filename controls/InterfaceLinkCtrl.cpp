#include "controls/InterfaceLinkCtrl.h"

#include "elements/KindDescription.h"

void CInterfaceLinkCtrl::CLinkInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Align")] = Align;
    out[QStringLiteral("Underline")] = Underline;
    out[QStringLiteral("Caption")] = Caption;
    out[QStringLiteral("TextColor")] = DescribeColor(TextColor);
    out[QStringLiteral("HotTextColor")] = DescribeColor(HotTextColor);
}
