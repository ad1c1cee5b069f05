/*
 * Reads an edit's own children of a `Control` node into a CEditInfo record, gives the record a
 * bottom edge if it has none, and writes it out as JSON. ReadDefinition goes through the children
 * once and hands each known one to its reader; children with other names are passed over. What the
 * node does not give keeps the record's defaults.
 */
#include "controls/EditInfo.h"

#include "controls/EditCommon.h"
#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"
#include "elements/TextStyle.h"

namespace {

using CEditInfo = CEditDefinition::CEditInfo;

void ReadAttributes(const CXmlNode& attributes, CEditInfo& info)
{
    ReadElementBool(attributes, "HasBorder", info.HasBorder);
    ReadElementBool(attributes, "Multiline", info.Multiline);
    ReadElementBool(attributes, "VScroll", info.VScroll);
    ReadElementBool(attributes, "NumbersOnly", info.NumbersOnly);
    ReadElementBool(attributes, "AcceptFiles", info.AcceptFiles);
    ReadElementBool(attributes, "IsPassword", info.IsPassword);
    ReadElementBool(attributes, "WantReturn", info.WantReturn);
    ReadElementBool(attributes, "HideSelection", info.HideSelection);
    // Only a true `ReadOnly` changes the access mode; false leaves it.
    bool readOnly = false;
    // AccessMode is a number, not a flag, so the boolean goes through a local: true stores 2
    // (kAccessReadOnly), while false or a failed read leaves the mode as it was.
    if (ReadElementBool(attributes, "ReadOnly", readOnly) && readOnly)
        info.AccessMode = CEditDefinition::kAccessReadOnly;
    // `AllowRTL` is accepted; right-to-left reading is not shown
    // differently, so it is not read.
    ReadElementWord(attributes, "Align", kTextHorizontalWords, info.Align);
}

} // namespace

bool CEditDefinition::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CEditInfo& info)
{
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes"))
            ReadAttributes(child, info);
        else if (child.NameIsNoCase("BorderColor"))
            reader.ReadColorEx(info, child, &info.BorderColor, nullptr, nullptr);
        else if (child.NameIsNoCase("DefaultText")) {
            // `Id` must be in the record by now, because the translation is looked up by it. An
            // edit shows plain text only, so a text starting with "{\rtf" gets no special
            // treatment.
            ReadEditDefaultText(reader, child, info.Id, false, info.DefaultText);
            // Comes after the read so that the limit applies to the text as shown, translated and
            // with its escapes turned. A text of 32768 characters loses at least its last one.
            LimitEditDefaultText(reader, child, info.Id, "edit", false, info.DefaultText);
        }
    }
    return true;
}

void CEditDefinition::CompleteDefinition(CEditInfo& info)
{
    CompleteEditPlacement(info.Placement);
}

void CEditDefinition::CEditInfo::DescribeKind(QJsonObject& out) const
{
    // Align and AccessMode go out as their numbers, so a read-only edit shows 2. QJsonObject sorts
    // its keys, so the order of these lines does not affect the output.
    out[QStringLiteral("Align")] = Align;
    out[QStringLiteral("HasBorder")] = HasBorder;
    out[QStringLiteral("Multiline")] = Multiline;
    out[QStringLiteral("VScroll")] = VScroll;
    out[QStringLiteral("NumbersOnly")] = NumbersOnly;
    out[QStringLiteral("AcceptFiles")] = AcceptFiles;
    out[QStringLiteral("IsPassword")] = IsPassword;
    out[QStringLiteral("AccessMode")] = AccessMode;
    out[QStringLiteral("WantReturn")] = WantReturn;
    out[QStringLiteral("DefaultText")] = DefaultText;
    out[QStringLiteral("HideSelection")] = HideSelection;
    out[QStringLiteral("BorderColor")] = DescribeColor(BorderColor);
    out[QStringLiteral("BackgroundColor")] = DescribeColor(BackgroundColor);
}
