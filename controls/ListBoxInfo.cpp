#include "controls/ListBoxInfo.h"

#include "elements/KindDescription.h"

void CListBoxDefinition::CListBoxInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("HasBorder")] = HasBorder;
    out[QStringLiteral("AcceptFiles")] = AcceptFiles;
    out[QStringLiteral("MultipleSel")] = MultipleSel;
    out[QStringLiteral("ReadOnly")] = ReadOnly;
    out[QStringLiteral("AutoSort")] = AutoSort;
    out[QStringLiteral("OwnerDraw")] = OwnerDraw;
    out[QStringLiteral("BorderColor")] = DescribeColor(BorderColor);
    out[QStringLiteral("Items")] = DescribeStringItems(Items);
}
