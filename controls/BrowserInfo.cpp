/*
 * Reads a browser's own settings from its definition node, fills in defaults on a copy, and
 * describes the record as JSON. ReadDefinition keeps what the file gave and merely reports a
 * missing height; CompleteDefinition is the step that refuses such a record.
 */
#include "controls/BrowserInfo.h"

#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"

bool CBrowserDefinition::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CBrowserInfo& info)
{
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes")) {
            ReadElementBool(child, "HasBorder", info.HasBorder);
            ReadElementBool(child, "AllowFindText", info.AllowFindText);
            ReadElementBool(child, "AllowPrint", info.AllowPrint);
        } else if (child.NameIsNoCase("BorderColor")) {
            reader.ReadColorEx(info, child, &info.BorderColor, nullptr, nullptr);
        }
    }
    if (!HasHeight(info))
        reader.DiagnoseLeftOut(node, info, QStringLiteral("The browser \"%1\" has no Height and will be left out of its window")
                                  .arg(info.Id));
    return true;
}

bool CBrowserDefinition::CompleteDefinition(CBrowserInfo& info)
{
    // Tested first, so a refused record is left unchanged.
    if (!HasHeight(info))
        return false;
    // Zero stands for "not given", so a file that asks for 00000000 gets the default grey as well.
    if (info.BorderColor == CArgb(0))
        info.BorderColor = kDefaultBorderColor;
    if (info.StartAddress.isEmpty())
        info.StartAddress = kBlankAddress;
    return true;
}

void CBrowserDefinition::CBrowserInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("HasBorder")] = HasBorder;
    out[QStringLiteral("StartAddress")] = StartAddress;
    out[QStringLiteral("BorderColor")] = DescribeColor(BorderColor);
    out[QStringLiteral("AllowFindText")] = AllowFindText;
    out[QStringLiteral("AllowPrint")] = AllowPrint;
}
