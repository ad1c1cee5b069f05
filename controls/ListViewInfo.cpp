#include "controls/ListViewInfo.h"

#include "elements/KindDescription.h"

#include <QJsonArray>

namespace {

QJsonArray DescribeImageMap(const CListViewDefinition::CImageMap& images)
{
    QJsonArray out;
    for (const auto& [id, entry] : images) {
        QJsonObject image;
        image[QStringLiteral("Id")] = entry.Id;
        image[QStringLiteral("IsOverlay")] = entry.IsOverlay;
        image[QStringLiteral("Image")] = DescribeImage(entry.Image);
        image[QStringLiteral("ImageListIndex")] = entry.ImageListIndex;
        image[QStringLiteral("AllowAutoMirror")] = entry.AllowAutoMirror;
        out.append(image);
    }
    return out;
}

} // namespace

void CListViewDefinition::CListViewInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("View")] = View;
    out[QStringLiteral("HasBorder")] = HasBorder;
    out[QStringLiteral("AcceptFiles")] = AcceptFiles;
    out[QStringLiteral("AlwaysShowSelection")] = AlwaysShowSelection;
    out[QStringLiteral("Sort")] = Sort;
    out[QStringLiteral("AllowEditText")] = AllowEditText;
    out[QStringLiteral("WrapText")] = WrapText;
    out[QStringLiteral("ColumnHeader")] = ColumnHeader;
    out[QStringLiteral("SortColHeader")] = SortColHeader;
    out[QStringLiteral("ItemsAlign")] = ItemsAlign;
    out[QStringLiteral("MultipleSel")] = MultipleSel;
    out[QStringLiteral("AutoTip")] = AutoTip;
    out[QStringLiteral("HotTrack")] = HotTrack;
    out[QStringLiteral("UnderlineMode")] = UnderlineMode;
    out[QStringLiteral("HasCheckboxes")] = HasCheckboxes;
    out[QStringLiteral("HeaderDragDrop")] = HeaderDragDrop;
    out[QStringLiteral("FullRowSelect")] = FullRowSelect;
    out[QStringLiteral("ShowGridLines")] = ShowGridLines;
    out[QStringLiteral("BorderColor")] = DescribeColor(BorderColor);
    out[QStringLiteral("LargeIcons")] = DescribeImageMap(LargeIcons);
    out[QStringLiteral("SmallIcons")] = DescribeImageMap(SmallIcons);
    out[QStringLiteral("StateIcons")] = DescribeImageMap(StateIcons);
    out[QStringLiteral("RelativeWidths")] = RelativeWidths;
    QJsonArray columns;
    for (const CColumn& column : Columns) {
        QJsonObject entry;
        entry[QStringLiteral("ColumnId")] = column.ColumnId;
        entry[QStringLiteral("Align")] = column.Align;
        entry[QStringLiteral("Label")] = column.Label;
        entry[QStringLiteral("Width")] = column.Width;
        entry[QStringLiteral("HeaderImageId")] = column.HeaderImageId;
        entry[QStringLiteral("HeaderImageAlign")] = column.HeaderImageAlign;
        columns.append(entry);
    }
    out[QStringLiteral("Columns")] = columns;
    QJsonArray groups;
    for (const CGroup& group : Groups) {
        QJsonObject entry;
        entry[QStringLiteral("GroupId")] = group.GroupId;
        entry[QStringLiteral("Align")] = group.Align;
        entry[QStringLiteral("Label")] = group.Label;
        groups.append(entry);
    }
    out[QStringLiteral("Groups")] = groups;
}
