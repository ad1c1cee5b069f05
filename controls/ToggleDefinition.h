#pragma once

// What check boxes and radios share in their definitions, told once for
// both kinds: one view of the fields both records have, the reading of the
// children both kinds know, and the rules of their check state, their
// creation style and their groups. Nothing here has a widget.

#include "controls/CheckBoxInfo.h"
#include "controls/CustomLook.h"
#include "controls/RadioInfo.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>

class IDefinitionReader;
class CXmlNode;

// The fields that check boxes and radios share, as references into one
// record of either kind. A view is cheap: make one whenever it is needed.
struct CToggleFields
{
    // EControlKind::CheckBox or EControlKind::Radio.
    EControlKind Kind;
    CControlInfo& Info;
    bool& RightAligned;
    QString& Caption;
    CColorRef& TextColor;
    bool& CustomLook;
    CFrameInsets& FocusRect;
    CLookElementList& BaseElements;
    // The check lists (CCheckBoxDefinition::ECheckList) of each interaction
    // state (CButtonDefinition::EButtonState): four for a check box, three
    // for a radio, which has no indeterminate list.
    std::array<std::span<CLookElementList>, 4> StateElements;
    // The radio's own font; null for a check box, which always draws with
    // the window's font.
    const std::optional<CFontSpec>* Font = nullptr;
    // A check box with three states; never a radio.
    bool ThreeStates = false;
    // A radio that starts a group of its own; never a check box.
    bool NewGroup = false;

    bool IsRadio() const { return Kind == EControlKind::Radio; }
    // Every element list of the custom look: the base list, then each
    // state's lists in index order.
    std::vector<CLookElementList*> AllLists() const;
};

CToggleFields ToggleFields(CCheckBoxDefinition::CCheckBoxInfo& info);
CToggleFields ToggleFields(CRadioDefinition::CRadioInfo& info);

// Reads the children that check boxes and radios share. Each kind's reader
// walks the children of its `Control` node (names ignoring case, later
// children overwriting earlier ones), reads its own and hands the others
// here.
class CToggleReader
{
public:
    CToggleReader(const IDefinitionReader& reader, CToggleFields fields);

    // "Attributes": "RightAligned" and "DwmAnimations".
    void ReadAttributes(const CXmlNode& attributes);
    // "TextColor", "Caption" and "CustomLook"; other children are passed
    // by. False when the custom look makes the whole control fail.
    bool ReadChild(const CXmlNode& child);

private:
    bool ReadCustomLook(const CXmlNode& look);
    bool ReadStateElement(const CXmlNode& state, std::span<CLookElementList> lists);

    const IDefinitionReader& m_reader;
    CToggleFields m_fields;
    // Whether "DwmAnimations" was given before a custom look, which
    // otherwise switches animations off.
    bool m_animationsGiven = false;
};

// Heights given to a check box or radio whose file gives no height.
constexpr int kTogglePixelHeight = 25;
constexpr int kToggleDialogHeight = 10;

// Gives the definition its default height when its bottom is not given.
void CompleteToggleDefinition(CControlInfo& info);

// The style bits (CInterfaceControl::kStyle...) a check box or radio is
// created with: always a tab stop; a check box, and a radio with a new
// group, start a group.
quint32 ToggleStyle(const CToggleFields& fields);

// The check state a control stores when it is set to `value`: a check box
// keeps the value; a radio is checked by 1 only.
int StoredCheck(EControlKind kind, int value);
// The check state a custom look reports for the stored one: a radio
// reports any state other than 0 as checked.
int ReportedCheck(EControlKind kind, int stored);
// The check state a standard look's own control takes when set to
// `value`: values beyond the states it has (checked, or indeterminate for a
// check box with three states) become its last state.
int NativeCheck(const CToggleFields& fields, int value);
// The check state a click gives a check box: unchecked, checked and back,
// or on to indeterminate first with three states.
int NextCheck(bool threeStates, int check);
// The check list (CCheckBoxDefinition::ECheckList) drawn for a check state:
// checked or, for a check box only, indeterminate; unchecked otherwise.
int CheckListFor(EControlKind kind, int check);

// One window among the siblings of a radio, in creation order, as the
// group walk sees it.
struct CGroupSibling
{
    // Of the "BUTTON" class: push button, check box, radio or menu button.
    bool IsButton = false;
    // Created with the group style.
    bool StartsGroup = false;
};

// The first and last sibling (inclusive) of the group of the radio at
// `self`. Unless the radio starts a new group, the group reaches back over
// buttons up to and including one that starts a group; it reaches forward
// over buttons that do not start one.
struct CGroupRange
{
    std::size_t First = 0;
    std::size_t Last = 0;
};
CGroupRange RadioGroupRange(std::span<const CGroupSibling> siblings, std::size_t self, bool newGroup);
