#include "controls/InterfaceBrowserCtrl.h"

#include "elements/KindDescription.h"

void CInterfaceBrowserCtrl::CBrowserInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("HasBorder")] = HasBorder;
    out[QStringLiteral("StartAddress")] = StartAddress;
    out[QStringLiteral("BorderColor")] = DescribeColor(BorderColor);
    out[QStringLiteral("AllowFindText")] = AllowFindText;
    out[QStringLiteral("AllowPrint")] = AllowPrint;
}
