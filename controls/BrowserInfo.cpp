#include "controls/BrowserInfo.h"

#include "elements/KindDescription.h"

void CBrowserDefinition::CBrowserInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("HasBorder")] = HasBorder;
    out[QStringLiteral("StartAddress")] = StartAddress;
    out[QStringLiteral("BorderColor")] = DescribeColor(BorderColor);
    out[QStringLiteral("AllowFindText")] = AllowFindText;
    out[QStringLiteral("AllowPrint")] = AllowPrint;
}
