/*
 * Reads a list of named booleans from an `Attributes` element, reports what it cannot use, and
 * fills in a missing bottom edge. Reading takes two passes: one over the expected names, one over
 * the children actually there. Problems end in diagnostics, never in a failure for the caller.
 */
#include "controls/HotKeyDateTimeReading.h"

#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "platform/Rounding.h"
#include "platform/XmlDocument.h"


void ReadBoolAttributes(const IDefinitionReader& reader, const CXmlNode& attributes, const CControlInfo& info,
                        const char* kindWord, std::initializer_list<CBoolAttribute> fields)
{
    for (const CBoolAttribute& field : fields) {
        const CXmlNode node = attributes.FirstChildElement(field.Name);
        // A missing element is no error and is passed over silently; only one that is there but
        // unreadable is reported.
        if (!node || ReadElementBool(attributes, field.Name, *field.Field))
            continue;
        QString value;
        node.Text(value);
        reader.Diagnose(node, QStringLiteral("The %1 \"%2\" ignores \"%3\": \"%4\" is not true or false; it stays %5")
                                  .arg(QLatin1String(kindWord), info.Id, QLatin1String(field.Name), value,
                                       *field.Field ? QStringLiteral("true") : QStringLiteral("false")));
    }
    // Finds the names the first pass never asked for. A second element with a known name is not
    // reported, though only the first is read.
    for (CXmlNode child = attributes.FirstChild(); child; child = child.Next()) {
        if (!child.IsElement())
            continue;
        bool known = false;
        for (const CBoolAttribute& field : fields)
            known = known || child.NameIs(field.Name);
        if (!known)
            reader.Diagnose(child, QStringLiteral("The %1 \"%2\" ignores \"%3\" in \"Attributes\": it has no such "
                                                  "attribute")
                                       .arg(QLatin1String(kindWord), info.Id, child.Name()));
    }
}

void CompleteDefaultHeight(CControlInfo& info, int heightUnits, int heightPixels)
{
    // A bottom of -1 means none was given. With Top 100 and heights 13 and 21, it becomes 113 in
    // dialog units or 121 in pixels. The sum is made in 64 bits so that it cannot overflow before
    // it is clamped.
    CPlacement& placement = info.Placement;
    // A top at the integer limit leaves no room for the height; the bottom
    // is limited as every other edge from the file is.
    if (placement.Bottom == -1)
        placement.Bottom = ClampToInt(qint64(placement.Top) + (placement.SizeInPixels ? heightPixels : heightUnits));
}
