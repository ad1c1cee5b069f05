#include "controls/MenuButtonInfo.h"

#include "elements/KindDescription.h"

#include <QJsonArray>

namespace {

QJsonArray DescribeMenuItems(const std::vector<CInterfaceMenu::CMenuItemInfo>& items)
{
    QJsonArray out;
    for (const CInterfaceMenu::CMenuItemInfo& item : items)
        out.append(DescribeMenuItem(item));
    return out;
}

} // namespace

QJsonObject DescribeMenuItem(const CInterfaceMenu::CMenuItemInfo& item)
{
    QJsonObject out;
    out[QStringLiteral("Kind")] = item.Kind;
    out[QStringLiteral("Id")] = item.Id;
    out[QStringLiteral("Label")] = item.Label;
    out[QStringLiteral("Items")] = DescribeMenuItems(item.Items);
    return out;
}

void CMenuButtonDefinition::CMenuButtonInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("HPos")] = HPos;
    out[QStringLiteral("VPos")] = VPos;
    QJsonObject menu;
    menu[QStringLiteral("Id")] = Menu.Id;
    menu[QStringLiteral("Items")] = DescribeMenuItems(Menu.Items);
    out[QStringLiteral("Menu")] = menu;
    out[QStringLiteral("AlwaysDisplayBorder")] = AlwaysDisplayBorder;
    out[QStringLiteral("AdjustArrowPos")] = AdjustArrowPos;
    out[QStringLiteral("Caption")] = Caption;
    out[QStringLiteral("TextColor")] = DescribeSharedColor(TextColor);
    out[QStringLiteral("Image")] = DescribeImage(Image);
    out[QStringLiteral("ImageMargin")] = ImageMargin;
}
