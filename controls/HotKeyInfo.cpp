#include "controls/HotKeyInfo.h"

#include "elements/KindDescription.h"

void CHotKeyDefinition::CHotKeyInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("HasBorder")] = HasBorder;
    out[QStringLiteral("BorderColor")] = DescribeColor(BorderColor);
}
