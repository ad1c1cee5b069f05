/*
 * Fills a check box record from its XML node and writes the record out as JSON. What check boxes
 * share with other toggles goes through CToggleReader; only the three-state flag is read here.
 */
#include "controls/CheckBoxInfo.h"

#include "controls/ToggleDefinition.h"
#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"
#include "platform/XmlDocument.h"

bool CCheckBoxDefinition::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CCheckBoxInfo& info)
{
    CToggleReader toggle(reader, ToggleFields(info));
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes")) {
            ReadElementBool(child, "Has3States", info.Has3States);
            // The same node goes to the toggle reader as well, since it also holds attributes
            // common to toggles.
            toggle.ReadAttributes(child);
        } else if (!toggle.ReadChild(child)) {
            // The first refused child ends the reading; values stored from earlier children stay
            // in info.
            return false;
        }
    }
    return true;
}

void CCheckBoxDefinition::CCheckBoxInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("RightAligned")] = RightAligned;
    out[QStringLiteral("Has3States")] = Has3States;
    out[QStringLiteral("Caption")] = Caption;
    out[QStringLiteral("TextColor")] = DescribeColor(TextColor);
    out[QStringLiteral("CustomLook")] = CustomLook;
    out[QStringLiteral("FocusRect")] = DescribeFocusRect(FocusRect);
    out[QStringLiteral("BaseElements")] = DescribeElementList(BaseElements);
    out[QStringLiteral("StateElements")] = DescribeElementGrid(StateElements);
}
