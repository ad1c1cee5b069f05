#pragma once

#include "controls/ComboBoxInfo.h"
#include "definitions/ControlInfo.h"

#include <map>

class IDefinitionReader;
class CXmlNode;

// A string list shown in a box.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceListBoxCtrl takes these names from it.
struct CListBoxDefinition
{
    struct CListBoxInfo : CControlInfoOf<EControlKind::ListBox>
    {
        void DescribeKind(QJsonObject& out) const override;

        bool HasBorder = true;
        bool AcceptFiles = false;
        bool MultipleSel = false;
        // A read-only list box selects nothing.
        bool ReadOnly = false;
        bool AutoSort = false;
        // EOwnerDraw.
        int OwnerDraw = kOwnerDrawNone;
        // ARGB; 0 means none: the border follows the window colour.
        CArgb BorderColor;
        // `Id` to text, ordered by `Id` in ordinal string order; a repeated
        // `Id` keeps the first item.
        std::map<QString, QString> Items;
    };

    // Reads the list box's own children of a `Control` node, whose common
    // fields are already read. Always true; a list box without a height is
    // reported here, since the window will leave it out.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CListBoxInfo& info);
    // False when the list box has no bottom (no `Height`): it has no default
    // height and is refused.
    static bool CompleteDefinition(const CListBoxInfo& info);
};
