#include "controls/ComboBoxInfo.h"

#include "elements/KindDescription.h"

#include <QJsonArray>

QJsonArray DescribeStringItems(const std::map<QString, QString>& items)
{
    QJsonArray out;
    for (const auto& [id, text] : items) {
        QJsonObject item;
        item[QStringLiteral("Id")] = id;
        item[QStringLiteral("Text")] = text;
        out.append(item);
    }
    return out;
}

void CComboBoxDefinition::CComboBoxInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("AcceptFiles")] = AcceptFiles;
    out[QStringLiteral("AllowEdit")] = AllowEdit;
    out[QStringLiteral("BorderColor")] = DescribeColor(BorderColor);
    out[QStringLiteral("AutoSort")] = AutoSort;
    out[QStringLiteral("OwnerDraw")] = OwnerDraw;
    QJsonArray images;
    for (const auto& [id, entry] : Images) {
        QJsonObject image;
        image[QStringLiteral("Id")] = entry.Id;
        image[QStringLiteral("Image")] = DescribeImage(entry.Image);
        image[QStringLiteral("ImageNumber")] = entry.ImageNumber;
        images.append(image);
    }
    out[QStringLiteral("Images")] = images;
    out[QStringLiteral("Items")] = DescribeStringItems(Items);
}
