#pragma once

#include "controls/ButtonInfo.h"
#include "definitions/ControlInfo.h"

#include <array>

class IDefinitionReader;
class CXmlNode;

// A check box with the platform's themed glyph or a custom look of drawn
// elements chosen by interaction state and check state.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceCheckBoxCtrl takes these names from it.
struct CCheckBoxDefinition
{
    using CElementList = CButtonDefinition::CElementList;

    // The second index of `StateElements` (the first is
    // CButtonDefinition::EButtonState). The radio control uses the first three.
    enum ECheckList : int
    {
        kCheckListBase = 0, // drawn in every check state
        kCheckListUnchecked = 1,
        kCheckListChecked = 2,
        kCheckListIndeterminate = 3,
    };

    struct CCheckBoxInfo : CControlInfoOf<EControlKind::CheckBox>
    {
        void DescribeKind(QJsonObject& out) const override;

        // Stored only; it changes nothing.
        bool RightAligned = false;
        bool Has3States = false;
        QString Caption;
        // Colour reference; FFFFFFFF (-1) means none.
        CColorRef TextColor{0xFFFFFFFFu};
        bool CustomLook = false;
        // Set by `CustomLook`/`FocusRect`; one-pixel insets otherwise, as for
        // the radio, so that the focus rectangle is always defined.
        CFrameInsets FocusRect{1, 1, 1, 1};
        CElementList BaseElements;
        // [interaction state][check list].
        std::array<std::array<CElementList, 4>, 4> StateElements;
    };

    // Reads the check box's own children of a `Control` node, whose common
    // fields (placement included) are already read. A state element of the
    // custom look holds the lists "Base", "Unchecked", "Checked" and
    // "Indeterminate". Fails for a custom look on a stretched control, an
    // element id used twice in one list and any other child node of a state
    // element.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CCheckBoxInfo& info);
};
