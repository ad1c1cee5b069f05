/*
 * Turns the children of a tree view's `Control` node into a CTreeViewInfo record and writes such a
 * record out as JSON. ReadDefinition hands each known child to its reader, and these fill the
 * record in place. An icon that cannot be used is reported and skipped while its neighbours are
 * still read, and a missing height is reported without failing the read. Icons end up in maps, so
 * they are written in key order and not in the order of the file.
 */
#include "controls/TreeViewInfo.h"

#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"

#include <QJsonArray>

namespace {

using CTreeViewInfo = CTreeViewDefinition::CTreeViewInfo;
using CImageEntry = CTreeViewDefinition::CImageEntry;

// Each field goes in holding its default, which stands when the file does not give the option.
void ReadAttributes(const CXmlNode& attributes, CTreeViewInfo& info)
{
    ReadElementBool(attributes, "HasBorder", info.HasBorder);
    ReadElementBool(attributes, "AcceptFiles", info.AcceptFiles);
    ReadElementBool(attributes, "AlwaysShowSelection", info.AlwaysShowSelection);
    ReadElementBool(attributes, "AllowEditText", info.AllowEditText);
    ReadElementBool(attributes, "HotTrack", info.HotTrack);
    ReadElementBool(attributes, "HasCheckboxes", info.HasCheckboxes);
    ReadElementBool(attributes, "SingleExpand", info.SingleExpand);
    ReadElementBool(attributes, "HasButtons", info.HasButtons);
    ReadElementBool(attributes, "HasLines", info.HasLines);
    // Whether the lines reach the root items is an attribute of `HasLines`,
    // read even where the element's own value is missing or unreadable.
    if (const CXmlNode hasLines = attributes.FirstChildElement("HasLines"))
        ReadAttributeBool(CXmlAttributes(hasLines), "LineAtRoot", info.LineAtRoot);
}

// Loads the picture of an icon; the loader says why a picture failed, and
// this names the tree view that goes without it.
bool ReadIcon(const IDefinitionReader& reader, const CXmlNode& image, const CTreeViewInfo& info, const char* list,
              CImageEntry& entry)
{
    // On false the caller must discard the entry. The list name serves the message only.
    if (reader.ReadImageRef(image, entry.Image))
        return true;
    reader.DiagnoseDropped(image, QStringLiteral("The tree view \"%1\" leaves out one of its %2 icons: its picture could not "
                                          "be read")
                               .arg(info.Id, QLatin1String(list)));
    return false;
}

// A normal icon is stored under its `Id`; an overlay is shown on top of
// another icon.
void ReadNormalIcons(const IDefinitionReader& reader, const CXmlNode& list, CTreeViewInfo& info)
{
    for (CXmlNode image = list.FirstChild(); image; image = image.Next()) {
        // The element name is compared with NameIs here, while the names of the lists around it
        // are compared ignoring case.
        if (!image.IsElement() || !image.NameIs("Image"))
            continue;
        CImageEntry entry;
        // The picture is tried before the Id, so an icon that lacks both is reported once, for its
        // picture.
        if (!ReadIcon(reader, image, info, "normal", entry))
            continue;
        QString id;
        if (!ReadAttributeString(CXmlAttributes(image), "Id", id) || id.isEmpty()) {
            reader.DiagnoseDropped(image,
                            QStringLiteral("The tree view \"%1\" leaves out a normal icon without an Id").arg(info.Id));
            continue;
        }
        ReadAttributeBool(CXmlAttributes(image), "IsOverlay", entry.IsOverlay);
        entry.Key = id;
        // A second icon with the same Id replaces the first one whole, its overlay flag included.
        info.NormalIcons[id] = std::move(entry);
    }
}

// A state icon is stored under the name of its picture.
void ReadStateIcons(const IDefinitionReader& reader, const CXmlNode& list, CTreeViewInfo& info)
{
    for (CXmlNode image = list.FirstChild(); image; image = image.Next()) {
        if (!image.IsElement() || !image.NameIs("Image"))
            continue;
        CImageEntry entry;
        if (!ReadIcon(reader, image, info, "state", entry))
            continue;
        // The result is not checked: unlike a normal icon without an Id, a state icon without a
        // readable name is not left out.
        ReadElementString(image, "Name", entry.Key);
        // The key is copied out first, so the lookup does not depend on the entry that is moved
        // into the slot. Of two icons with the same name the later one stays.
        const QString key = entry.Key;
        info.StateIcons[key] = std::move(entry);
    }
}

void ReadImages(const IDefinitionReader& reader, const CXmlNode& images, CTreeViewInfo& info)
{
    // A list that occurs twice adds to the same map, so the second occurrence extends the first
    // and replaces only equal keys.
    for (CXmlNode child = images.FirstChild(); child; child = child.Next()) {
        if (!child.IsElement())
            continue;
        if (child.NameIsNoCase("NormalIcons"))
            ReadNormalIcons(reader, child, info);
        else if (child.NameIsNoCase("StateIcons"))
            ReadStateIcons(reader, child, info);
    }
}

// The result is an array, so each entry carries its own key. The index is written as it stands,
// which is -1 for a record that has only been read.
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

bool CTreeViewDefinition::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CTreeViewInfo& info)
{
    // Children are applied in file order: a repeated `Attributes` or `BorderColor` writes over
    // what the earlier one set.
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (!child.IsElement())
            continue;
        if (child.NameIsNoCase("Attributes"))
            ReadAttributes(child, info);
        else if (child.NameIsNoCase("BorderColor"))
            reader.ReadColorEx(info, child, &info.BorderColor, nullptr, nullptr);
        else if (child.NameIsNoCase("Images"))
            ReadImages(reader, child, info);
    }
    // The control will be refused when it is made; the author learns why
    // here, where the file is read.
    if (!CompleteDefinition(info))
        reader.DiagnoseLeftOut(node, info, QStringLiteral("The tree view \"%1\" has no Height and will not be shown").arg(info.Id));
    // True does not mean that the control can be made: a record without a height also gets here.
    // Whoever makes the control has to ask CompleteDefinition itself.
    return true;
}

bool CTreeViewDefinition::CompleteDefinition(const CTreeViewInfo& info)
{
    // A bottom of -1 means that the file gave no height. Nothing is filled in here, unlike for
    // check boxes and radios, whose bottom is derived from their top.
    return info.Placement.Bottom != -1;
}

void CTreeViewDefinition::CTreeViewInfo::DescribeKind(QJsonObject& out) const
{
    // Options are written even when they hold their defaults, so the output shows the values in
    // force and not which of them the file gave.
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
