/*
 * Turns the XML of a list view into its record and describes that record as JSON. ReadDefinition
 * hands each child node to a helper by its name, and the helpers write into the one record passed
 * along, so what a child sets stays until a later child sets it again. The image, column and group
 * helpers build one entry at a time and move it into the record's containers. A definition without
 * a view is rejected, while one without a height is only reported.
 */
#include "controls/ListViewInfo.h"

#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"
#include "elements/TextStyle.h"
#include "platform/XmlDocument.h"

#include <QJsonArray>

namespace {

using CListViewInfo = CListViewDefinition::CListViewInfo;

// These tables tie the words in the file to the numbers kept in the record. DescribeKind writes
// the same numbers out, so renumbering an enum changes the description too.
constexpr CEnumWord kSortWords[] = {
    {"NoAutoSort", CListViewDefinition::kSortNone},
    {"Ascending", CListViewDefinition::kSortAscending},
    {"Descending", CListViewDefinition::kSortDescending},
};
constexpr CEnumWord kUnderlineWords[] = {
    {"Hot", CListViewDefinition::kUnderlineHot},
    {"Cold", CListViewDefinition::kUnderlineCold},
};
// "Left" appears both here and in the header image table, each time for a different enum, so each
// field must be read with its own table.
constexpr CEnumWord kItemsAlignWords[] = {
    {"Left", CListViewDefinition::kItemsAlignLeft},
    {"Top", CListViewDefinition::kItemsAlignTop},
};
constexpr CEnumWord kHeaderImageWords[] = {
    {"Left", CListViewDefinition::kHeaderImageLeft},
    {"Right", CListViewDefinition::kHeaderImageRight},
};
// "Relative" (1) or "Absolute" (0).
constexpr CEnumWord kWidthFormatWords[] = {
    {"Relative", 1},
    {"Absolute", 0},
};

// Reads the options that do not depend on the view mode; those that belong to one view are read by
// ReadView from the view's own element.
void ReadAttributes(const CXmlNode& attributes, CListViewInfo& info)
{
    ReadElementBool(attributes, "HasBorder", info.HasBorder);
    ReadElementBool(attributes, "AcceptFiles", info.AcceptFiles);
    ReadElementBool(attributes, "AlwaysShowSelection", info.AlwaysShowSelection);
    ReadElementBool(attributes, "AllowEditText", info.AllowEditText);
    ReadElementBool(attributes, "MultipleSel", info.MultipleSel);
    ReadElementBool(attributes, "AutoTip", info.AutoTip);
    ReadElementBool(attributes, "HotTrack", info.HotTrack);
    // The HotTrack element carries two settings: its content switches hot tracking and its
    // attribute picks when labels are underlined. The attribute is read even when the content says
    // false.
    if (const CXmlNode hotTrack = attributes.FirstChildElement("HotTrack"))
        ReadAttributeWord(CXmlAttributes(hotTrack), "UnderlineMode", kUnderlineWords, info.UnderlineMode);
    ReadElementWord(attributes, "AutoSort", kSortWords, info.Sort);
}

// One view element: the view it names and the options it carries.
// False for an element that names no view.
bool ReadView(const CXmlNode& view, CListViewInfo& info)
{
    if (view.NameIsNoCase("LargeIconView") || view.NameIsNoCase("SmallIconView")) {
        // Only the two icon views get here, so a name that is not "LargeIconView" must be
        // "SmallIconView". Both take the same options.
        info.View = view.NameIsNoCase("LargeIconView") ? CListViewDefinition::kViewLargeIcon
                                                       : CListViewDefinition::kViewSmallIcon;
        ReadElementBool(view, "WrapText", info.WrapText);
        ReadElementBool(view, "HasCheckboxes", info.HasCheckboxes);
        ReadElementWord(view, "ItemsAlign", kItemsAlignWords, info.ItemsAlign);
    } else if (view.NameIsNoCase("ListView")) {
        info.View = CListViewDefinition::kViewList;
        ReadElementBool(view, "HasCheckboxes", info.HasCheckboxes);
    } else if (view.NameIsNoCase("ReportView")) {
        info.View = CListViewDefinition::kViewReport;
        ReadElementBool(view, "ColumnHeader", info.ColumnHeader);
        ReadElementBool(view, "SortColHeader", info.SortColHeader);
        ReadElementBool(view, "HasCheckboxes", info.HasCheckboxes);
        ReadElementBool(view, "HeaderDragDrop", info.HeaderDragDrop);
        ReadElementBool(view, "FullRowSelect", info.FullRowSelect);
        ReadElementBool(view, "ShowGridLines", info.ShowGridLines);
    } else if (view.NameIsNoCase("TileView")) {
        // No options are read for a tile view, so WrapText, HasCheckboxes and the like stay as the
        // record has them.
        info.View = CListViewDefinition::kViewTile;
    } else {
        // The record is untouched at this point, so the caller may offer any child it does not
        // know without harm.
        return false;
    }
    return true;
}

// The `Image` children of one image list. An image whose picture cannot be
// read, or that has no `Id`, is left out; the author hears which and why.
void ReadImageList(const IDefinitionReader& reader, const CXmlNode& list, const QString& controlId,
                   const char* listName, bool withOverlays, CListViewDefinition::CImageMap& images)
{
    for (CXmlNode child = list.FirstChild(); child; child = child.Next()) {
        if (!child.NameIsNoCase("Image"))
            continue;
        CListViewDefinition::CImageEntry entry;
        const CXmlAttributes attributes(child);
        // The Id is read before the picture so that the message about an unreadable picture can
        // name the image. An empty Id counts as none.
        const bool hasId = ReadAttributeString(attributes, "Id", entry.Id) && !entry.Id.isEmpty();
        // An image that lacks both a readable picture and an Id is reported once, for its picture,
        // because this test comes first.
        if (!reader.ReadImageRef(child, entry.Image)) {
            reader.DiagnoseDropped(child, QStringLiteral("The list view \"%1\" leaves out the image \"%2\" of its %3: its "
                                                  "picture could not be read")
                                       .arg(controlId, entry.Id, QLatin1String(listName)));
            continue;
        }
        if (!hasId) {
            reader.DiagnoseDropped(child, QStringLiteral("The list view \"%1\" leaves out an image of its %2: it has no "
                                                  "\"Id\"")
                                       .arg(controlId, QLatin1String(listName)));
            continue;
        }
        // For state icons ReadImages passes false, so their IsOverlay keeps the default false
        // whatever the file says.
        if (withOverlays)
            ReadAttributeBool(attributes, "IsOverlay", entry.IsOverlay);
        ReadElementBool(child, "AllowAutoMirror", entry.AllowAutoMirror);
        const QString id = entry.Id;
        // A repeated Id replaces the earlier entry: of two images with the Id "a" the later one
        // remains. The entry also keeps its own Id, which DescribeImageMap writes out.
        images[id] = std::move(entry);
    }
}

// Each list goes into its own map, so the same Id may be used in several of them. A second element
// for the same list adds to the map already filled.
void ReadImages(const IDefinitionReader& reader, const CXmlNode& images, CListViewInfo& info)
{
    for (CXmlNode child = images.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("LargeIcons"))
            ReadImageList(reader, child, info.Id, "large icons", true, info.LargeIcons);
        else if (child.NameIsNoCase("SmallIcons"))
            ReadImageList(reader, child, info.Id, "small icons", true, info.SmallIcons);
        else if (child.NameIsNoCase("StateIcons"))
            ReadImageList(reader, child, info.Id, "state icons", false, info.StateIcons);
    }
}

// The ColumnId has to be read first, because the label is looked up and processed under the prefix
// "Col" and that id.
CListViewDefinition::CColumn ReadColumn(const IDefinitionReader& reader, const CXmlNode& node)
{
    CListViewDefinition::CColumn column;
    ReadElementString(node, "ColumnId", column.ColumnId);
    // The number is stored as given; whether it means a percentage or pixels depends on
    // RelativeWidths, which belongs to the whole list.
    ReadElementInt(node, "Width", column.Width);
    const QString prefix = QStringLiteral("Col");
    // A translated label wins over the one in the file. When there is no translation, the label is
    // cleared first so that nothing from the attempt remains, and then the Label element is read.
    if (!reader.TranslateText(column.Label, prefix, column.ColumnId)) {
        column.Label.clear();
        ReadElementString(node, "Label", column.Label);
    }
    // Runs on the label from either source, so it must stay after both.
    reader.ProcessText(column.Label, prefix, column.ColumnId);
    ReadElementWord(node, "Align", kTextHorizontalWords, column.Align);
    if (const CXmlNode image = node.FirstChildElement("HeaderImage")) {
        // The element's content is the id of the image, not a picture; the side it stands on comes
        // from the element's attribute.
        image.Text(column.HeaderImageId);
        ReadAttributeWord(CXmlAttributes(image), "Align", kHeaderImageWords, column.HeaderImageAlign);
    }
    return column;
}

void ReadColumns(const IDefinitionReader& reader, const CXmlNode& columns, CListViewInfo& info)
{
    // The word reader works on an int, so the flag makes a detour through one. It starts from the
    // current setting, which therefore stays if the read stores nothing.
    int relative = info.RelativeWidths ? 1 : 0;
    ReadAttributeWord(CXmlAttributes(columns), "WidthFormat", kWidthFormatWords, relative);
    info.RelativeWidths = relative == 1;
    // Columns are appended in document order. A second Columns element adds to the same list, and
    // its WidthFormat then governs the columns read earlier too, since the record has one flag for
    // them.
    for (CXmlNode child = columns.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Column"))
            info.Columns.push_back(ReadColumn(reader, child));
    }
}

// Unlike a column's label, a group's label is taken as the file has it, without translation or
// processing. Groups are appended as they come, so a repeated or empty GroupId is kept.
void ReadGroups(const CXmlNode& groups, CListViewInfo& info)
{
    for (CXmlNode child = groups.FirstChild(); child; child = child.Next()) {
        if (!child.NameIsNoCase("Group"))
            continue;
        CListViewDefinition::CGroup group;
        ReadElementString(child, "GroupId", group.GroupId);
        ReadElementString(child, "Label", group.Label);
        ReadElementWord(child, "Align", kTextHorizontalWords, group.Align);
        info.Groups.push_back(std::move(group));
    }
}

// The map is walked in the order of its keys, so the output follows the Ids and not the order of
// the file.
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

bool CListViewDefinition::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CListViewInfo& info)
{
    bool viewGiven = false;
    // If two views are named, the later one sets View, but options read from the earlier one
    // remain. ReportView followed by TileView gives View 4 with the report's ColumnHeader still in
    // the record.
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes"))
            ReadAttributes(child, info);
        else if (child.NameIsNoCase("BorderColor"))
            reader.ReadColorEx(info, child, &info.BorderColor, nullptr, nullptr);
        else if (child.NameIsNoCase("Images"))
            ReadImages(reader, child, info);
        else if (child.NameIsNoCase("Columns"))
            ReadColumns(reader, child, info);
        else if (child.NameIsNoCase("Groups"))
            ReadGroups(child, info);
        else if (ReadView(child, info))
            viewGiven = true;
    }
    // The record's default view is a report, so View alone cannot tell that none was named;
    // viewGiven can. Returning here also means that a list with neither view nor height is told
    // only about the view.
    if (!viewGiven) {
        reader.DiagnoseDropped(node, QStringLiteral("The list view \"%1\" names no view: it needs one of \"LargeIconView\", "
                                             "\"SmallIconView\", \"ListView\", \"ReportView\" or \"TileView\"")
                                  .arg(info.Id));
        return false;
    }
    // The common fields are read by now, so a missing height can be told
    // here, where the author hears the line; the window refuses the control.
    if (!CompleteDefinition(info))
        reader.DiagnoseLeftOut(node, info, QStringLiteral("The list view \"%1\" has no \"Height\" in its \"Position\"; a window "
                                             "leaves it out")
                                  .arg(info.Id));
    return true;
}

bool CListViewDefinition::CompleteDefinition(const CListViewInfo& info)
{
    // The placement holds -1 for a bottom edge that was not given; any other value passes, 0
    // included.
    return info.Placement.Bottom != -1;
}

// Enum fields go out as their numbers, so a report view appears as 3 and an ascending sort as 1.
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
    // Columns and groups are arrays in the order they were read, unlike the image lists above,
    // which are sorted by Id. A column without a width shows -1.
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
