#include "controls/TreeViewInfo.h"

#include "elements/KindDescription.h"

#include <QJsonArray>

namespace {

QJsonArray DescribeImageMap(const CTreeViewDefinition::CImageMap& images)
{
    QJsonArray out;
    for (const auto& [key, entry] : images) {
        QJsonObject image;
        image[QStringLiteral("Key")] = entry.Key;
        image[QStringLiteral("IsOverlay")] = entry.IsOverlay;
        image[QStringLiteral("Image")] = DescribeImage(entry.Image);
        image[QStringLiteral("ImageListIndex")] = entry.ImageListIndex;
        out.append(image);
    }
    return out;
}

} // namespace

void CTreeViewDefinition::CTreeViewInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("HasBorder")] = HasBorder;
    out[QStringLiteral("AcceptFiles")] = AcceptFiles;
    out[QStringLiteral("AlwaysShowSelection")] = AlwaysShowSelection;
    out[QStringLiteral("AllowEditText")] = AllowEditText;
    out[QStringLiteral("HotTrack")] = HotTrack;
    out[QStringLiteral("HasCheckboxes")] = HasCheckboxes;
    out[QStringLiteral("SingleExpand")] = SingleExpand;
    out[QStringLiteral("HasButtons")] = HasButtons;
    out[QStringLiteral("HasLines")] = HasLines;
    out[QStringLiteral("LineAtRoot")] = LineAtRoot;
    out[QStringLiteral("BorderColor")] = DescribeColor(BorderColor);
    out[QStringLiteral("NormalIcons")] = DescribeImageMap(NormalIcons);
    out[QStringLiteral("StateIcons")] = DescribeImageMap(StateIcons);
}
