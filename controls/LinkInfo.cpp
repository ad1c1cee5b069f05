/*
 * Reads a link's own fields from its definition node, completes the record for the live control
 * and describes it as JSON. ReadDefinition expects the common fields, `Id` above all, to be filled
 * in already, since the caption's translation is looked up by it.
 */
#include "controls/LinkInfo.h"

#include "definitions/DefinitionReader.h"
#include "elements/KindDescription.h"
#include "elements/TextStyle.h"
#include "platform/Rounding.h"

bool CLinkDefinition::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CLinkInfo& info)
{
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes")) {
            ReadElementWord(child, "Align", kTextHorizontalWords, info.Align);
            ReadElementWord(child, "Underline", kUnderlineWords, info.Underline);
        } else if (child.NameIsNoCase("TextColor")) {
            reader.ReadColorEx(info, child, &info.TextColor, nullptr, nullptr);
        } else if (child.NameIsNoCase("HotTextColor")) {
            reader.ReadColorEx(info, child, &info.HotTextColor, nullptr, nullptr);
        } else if (child.NameIsNoCase("Caption")) {
            // The node's own text is used only when there is no translation. ProcessText then runs
            // on whichever of the two was taken.
            if (!reader.TranslateText(info.Caption, QStringLiteral("Lnk"), info.Id)) {
                info.Caption.clear();
                child.Text(info.Caption);
            }
            reader.ProcessText(info.Caption, QStringLiteral("Lnk"), info.Id);
        }
    }
    return true;
}

CLinkDefinition::CLinkInfo CLinkDefinition::CompleteDefinition(const CLinkInfo& info)
{
    CLinkInfo complete = info;
    CPlacement& placement = complete.Placement;
    // A Bottom of -1 means no height was given. A Top of 10 then gives 22 in dialog units or 35 in
    // pixels; the sum is made in 64 bits so that a huge Top is clamped instead of overflowing.
    if (placement.Bottom == -1)
        placement.Bottom = ClampToInt(qint64(placement.Top) + (placement.SizeInPixels ? kDefaultHeightPixels : kDefaultHeightUnits));
    return complete;
}

void CLinkDefinition::CLinkInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Align")] = Align;
    out[QStringLiteral("Underline")] = Underline;
    out[QStringLiteral("Caption")] = Caption;
    out[QStringLiteral("TextColor")] = DescribeColor(TextColor);
    out[QStringLiteral("HotTextColor")] = DescribeColor(HotTextColor);
}
