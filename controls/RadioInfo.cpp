/*
 * Reads a radio button's own children of a `Control` node into its record and writes that record
 * out as JSON fields. `IsNewGroup` and the font are read here; the other children go to one
 * CToggleReader that serves the whole loop, and a child it refuses fails the definition.
 */
#include "controls/RadioInfo.h"

#include "controls/ToggleDefinition.h"
#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"
#include "platform/XmlDocument.h"

bool CRadioDefinition::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CRadioInfo& info)
{
    CToggleReader toggle(reader, ToggleFields(info));
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes")) {
            ReadElementBool(child, "IsNewGroup", info.IsNewGroup);
            toggle.ReadAttributes(child);
            // Presence alone brings the message: a `Has3States` that says false is reported too.
            if (const CXmlNode threeStates = child.FirstChildElement("Has3States"))
                reader.Diagnose(threeStates, QStringLiteral("A radio has no third state; \"Has3States\" is ignored"));
        } else if (child.NameIsNoCase("Font")) {
            ReadControlFont(reader, child, info.Font);
        } else if (!toggle.ReadChild(child)) {
            // Reading stops here, so the fields read before the refused child stay set in `info`,
            // and the children after it are not looked at.
            return false;
        }
    }
    return true;
}

void CRadioDefinition::CRadioInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("IsNewGroup")] = IsNewGroup;
    out[QStringLiteral("RightAligned")] = RightAligned;
    out[QStringLiteral("Caption")] = Caption;
    out[QStringLiteral("Font")] = DescribeOptionalFont(Font);
    out[QStringLiteral("TextColor")] = DescribeColor(TextColor);
    out[QStringLiteral("CustomLook")] = CustomLook;
    out[QStringLiteral("FocusRect")] = DescribeFocusRect(FocusRect);
    out[QStringLiteral("BaseElements")] = DescribeElementList(BaseElements);
    out[QStringLiteral("StateElements")] = DescribeElementGrid(StateElements);
}
