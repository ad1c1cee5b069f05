#pragma once

#include "controls/ButtonInfo.h"
#include "controls/CheckBoxInfo.h"
#include "definitions/ControlInfo.h"
#include "definitions/FontSpec.h"

#include <array>
#include <optional>

class IDefinitionReader;
class CXmlNode;

// A radio button with the platform's themed glyph or a custom look of drawn
// elements chosen by interaction state and check state.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceRadioCtrl takes these names from it.
struct CRadioDefinition
{
    using CElementList = CButtonDefinition::CElementList;

    // The font object is made from `Font` by the radio's reader and is
    // added together with it.
    struct CRadioInfo : CControlInfoOf<EControlKind::Radio>
    {
        void DescribeKind(QJsonObject& out) const override;

        bool IsNewGroup = false;
        // Stored only; it changes nothing.
        bool RightAligned = false;
        QString Caption;
        // Empty: the radio has no font of its own.
        std::optional<CFontSpec> Font;
        // Colour reference; FFFFFFFF (-1) means none.
        CColorRef TextColor{0xFFFFFFFFu};
        bool CustomLook = false;
        CFrameInsets FocusRect{1, 1, 1, 1};
        CElementList BaseElements;
        // [interaction state][check list]: CCheckBoxDefinition::ECheckList
        // without the indeterminate list.
        std::array<std::array<CElementList, 3>, 4> StateElements;
    };

    // Reads the radio's own children of a `Control` node, whose common
    // fields (placement included) are already read. A state element of the
    // custom look holds the lists "Base", "Unchecked" and "Checked". Fails
    // for a custom look on a stretched control, an element id used twice in
    // one list and any other child node of a state element.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CRadioInfo& info);
};
