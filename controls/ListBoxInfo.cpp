/*
 * Fills a list box record from the children of its XML node and writes the record's fields out as
 * JSON. Reading goes through the children in document order and stores into the record passed in,
 * which starts with the defaults of its type. One height test then decides whether the author is
 * told that the box will be left out.
 */
#include "controls/ListBoxInfo.h"

#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"

bool CListBoxDefinition::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CListBoxInfo& info)
{
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes")) {
            ReadElementBool(child, "HasBorder", info.HasBorder);
            ReadElementBool(child, "AcceptFiles", info.AcceptFiles);
            ReadElementBool(child, "MultipleSel", info.MultipleSel);
            ReadElementBool(child, "ReadOnly", info.ReadOnly);
            ReadElementBool(child, "AutoSort", info.AutoSort);
            ReadOwnerDraw(child, info.OwnerDraw);
        } else if (child.NameIsNoCase("BorderColor")) {
            reader.ReadColorEx(info, child, &info.BorderColor, nullptr, nullptr);
        } else if (child.NameIsNoCase("Items")) {
            ReadStringItems(child, info.Items);
        }
    }
    // A missing height is only reported; the read still succeeds, so the caller keeps the record.
    if (!CompleteDefinition(info))
        reader.DiagnoseLeftOut(node, info, QStringLiteral("The list box \"%1\" has no Height and will be left out of its window")
                                  .arg(info.Id));
    return true;
}

bool CListBoxDefinition::CompleteDefinition(const CListBoxInfo& info)
{
    // -1 marks a bottom edge that was not given, so a Bottom of 0 or 120 passes.
    return info.Placement.Bottom != -1;
}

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
