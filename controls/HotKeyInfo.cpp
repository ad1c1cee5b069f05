/*
 * Overwrites a hot key record's defaults with what the node's children give, supplies a missing
 * height and describes the result as JSON.
 */
#include "controls/HotKeyInfo.h"

#include "controls/HotKeyDateTimeReading.h"
#include "definitions/DefinitionReader.h"
#include "elements/KindDescription.h"
#include "platform/XmlDocument.h"

bool CHotKeyDefinition::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CHotKeyInfo& info)
{
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        // Other children are passed over without a message, since the node also holds the common
        // fields read earlier.
        if (child.NameIsNoCase("Attributes")) {
            ReadBoolAttributes(reader, child, info, "hot key", {{"HasBorder", &info.HasBorder}});
        } else if (child.NameIsNoCase("BorderColor")) {
            reader.ReadColorEx(info, child, &info.BorderColor, nullptr, nullptr);
        }
    }
    return true;
}

void CHotKeyDefinition::CompleteDefinition(CHotKeyInfo& info)
{
    // A top of 20 gives a bottom of 33, or 41 in pixels.
    CompleteDefaultHeight(info, kDefaultHeightUnits, kDefaultHeightPixels);
}

void CHotKeyDefinition::CHotKeyInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("HasBorder")] = HasBorder;
    out[QStringLiteral("BorderColor")] = DescribeColor(BorderColor);
}
