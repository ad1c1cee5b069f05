/*
 * Reads check boxes and radios through one view, CToggleFields, and holds the arithmetic of their
 * height, style, check state and groups. A ToggleFields overload builds the view over a record of
 * either kind, and CToggleReader writes through its references, so the record must outlive both.
 * The order of the file's children matters: ReadAttributes sets a flag that a later custom look is
 * begun with. The functions after the reader keep no state of their own.
 */
#include "controls/ToggleDefinition.h"

#include "controls/InterfaceControl.h"
#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "platform/XmlDocument.h"
#include "platform/Rounding.h"

#include <QStringList>
#include <algorithm>

namespace {

// The interaction states of a custom look, in index order.
constexpr const char* kStateNames[] = {"Normal", "Hot", "Pushed", "Disabled"};
// The check lists a state element holds, in index order. The check box
// alone has the fourth, drawn in the indeterminate state.
constexpr const char* kCheckListNames[] = {"Base", "Unchecked", "Checked", "Indeterminate"};

// The number of lists per state is deduced from the grid, and the spans hide it, so one view type
// serves both kinds. The spans point into the grid and copy nothing.
template <std::size_t Lists>
std::array<std::span<CLookElementList>, 4> StateSpans(std::array<std::array<CLookElementList, Lists>, 4>& grid)
{
    return {std::span<CLookElementList>(grid[0]), std::span<CLookElementList>(grid[1]),
            std::span<CLookElementList>(grid[2]), std::span<CLookElementList>(grid[3])};
}

} // namespace

CToggleFields ToggleFields(CCheckBoxDefinition::CCheckBoxInfo& info)
{
    // These values follow the declaration order of CToggleFields; a field inserted there shifts
    // them.
    CToggleFields fields{EControlKind::CheckBox, info, info.RightAligned, info.Caption, info.TextColor,
                         info.CustomLook, info.FocusRect, info.BaseElements, StateSpans(info.StateElements)};
    // This is a copy, not a reference: a view made before the record's value is read does not see
    // it change.
    fields.ThreeStates = info.Has3States;
    return fields;
}

CToggleFields ToggleFields(CRadioDefinition::CRadioInfo& info)
{
    CToggleFields fields{EControlKind::Radio, info, info.RightAligned, info.Caption, info.TextColor,
                         info.CustomLook, info.FocusRect, info.BaseElements, StateSpans(info.StateElements)};
    // The font is reached by pointer and follows later changes of the record, while the group flag
    // below is copied as it is now.
    fields.Font = &info.Font;
    fields.NewGroup = info.IsNewGroup;
    return fields;
}

std::vector<CLookElementList*> CToggleFields::AllLists() const
{
    std::vector<CLookElementList*> lists{&BaseElements};
    for (const std::span<CLookElementList>& state : StateElements) {
        for (CLookElementList& list : state)
            lists.push_back(&list);
    }
    return lists;
}

CToggleReader::CToggleReader(const IDefinitionReader& reader, CToggleFields fields)
    : m_reader(reader), m_fields(fields)
{
}

void CToggleReader::ReadAttributes(const CXmlNode& attributes)
{
    ReadElementBool(attributes, "RightAligned", m_fields.RightAligned);
    ReadDwmAnimations(attributes, m_fields.Info, m_animationsGiven);
}

bool CToggleReader::ReadChild(const CXmlNode& child)
{
    if (child.NameIsNoCase("TextColor")) {
        m_reader.ReadColorEx(m_fields.Info, child, nullptr, &m_fields.TextColor, nullptr);
    } else if (child.NameIsNoCase("Caption")) {
        const QString prefix = m_fields.IsRadio() ? QStringLiteral("Rad") : QStringLiteral("Chk");
        // The element's own text is used only when there is no translation; either text then goes
        // through ProcessText. Both steps use the control's Id, so it must already be in the
        // record.
        if (!m_reader.TranslateText(m_fields.Caption, prefix, m_fields.Info.Id))
            child.Text(m_fields.Caption);
        m_reader.ProcessText(m_fields.Caption, prefix, m_fields.Info.Id);
    } else if (child.NameIsNoCase("CustomLook")) {
        return ReadCustomLook(child);
    }
    return true;
}

bool CToggleReader::ReadCustomLook(const CXmlNode& look)
{
    if (!BeginCustomLook(m_reader, look, m_fields.Info, m_animationsGiven,
                         m_fields.IsRadio() ? "radio" : "check box"))
        return false;
    // The flag is set before the children are read, so a look that fails further down leaves it
    // set in a half-filled record. The false result has to make the caller drop that record.
    m_fields.CustomLook = true;
    for (CXmlNode child = look.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("FocusRect")) {
            ReadFocusRect(child, m_fields.FocusRect);
            continue;
        }
        if (child.NameIsNoCase("Base")) {
            if (!ReadLookList(m_reader, child, m_fields.BaseElements))
                return false;
            continue;
        }
        // The position of the matching name is also the index of the state's lists, so the order
        // of kStateNames must stay that of StateElements. A child that matches no name is passed
        // by without a message.
        for (std::size_t state = 0; state < std::size(kStateNames); ++state) {
            if (!child.NameIsNoCase(kStateNames[state]))
                continue;
            if (!ReadStateElement(child, m_fields.StateElements[state]))
                return false;
            break;
        }
    }
    return true;
}

bool CToggleReader::ReadStateElement(const CXmlNode& state, std::span<CLookElementList> lists)
{
    for (CXmlNode child = state.FirstChild(); child; child = child.Next()) {
        // Indentation between the lists is no child node for the file's
        // home platform either.
        if (child.IsBlankText())
            continue;
        // Only the first lists.size() names are searched. With a radio's three lists
        // "Indeterminate" is not found and the look is refused, while "Checked" is found at offset
        // 2 and fills lists[2].
        const auto named = std::find_if(kCheckListNames, kCheckListNames + lists.size(),
                                        [&child](const char* name) { return child.NameIsNoCase(name); });
        if (named == kCheckListNames + lists.size()) {
            const QString what = child.IsElement() ? QStringLiteral("\"%1\"").arg(child.Name())
                                                   : QStringLiteral("a node that is not an element");
            QStringList allowed;
            for (std::size_t i = 0; i < lists.size(); ++i)
                allowed << QStringLiteral("\"%1\"").arg(QLatin1String(kCheckListNames[i]));
            m_reader.DiagnoseDropped(child, QStringLiteral("\"%1\" of the custom look of a %2 holds %3; it may hold only %4")
                                         .arg(state.Name(), m_fields.IsRadio() ? QStringLiteral("radio")
                                                                               : QStringLiteral("check box"),
                                              what, allowed.join(QStringLiteral(", "))));
            return false;
        }
        if (!ReadLookList(m_reader, child, lists[std::size_t(named - kCheckListNames)]))
            return false;
    }
    return true;
}

void CompleteToggleDefinition(CControlInfo& info)
{
    CPlacement& placement = info.Placement;
    // A bottom of -1 means not given. With a top of 40 it becomes 50 in dialog units or 65 in
    // pixels; the sum is made in 64 bits so that a huge top is clamped instead of overflowing.
    if (placement.Bottom == -1)
        placement.Bottom = ClampToInt(qint64(placement.Top) + (placement.SizeInPixels ? kTogglePixelHeight : kToggleDialogHeight));
}

quint32 ToggleStyle(const CToggleFields& fields)
{
    // A check box always starts a group: the group of the radios before it
    // ends there, and radios after it that start none of their own take it
    // in as their first member.
    quint32 style = CInterfaceControl::kStyleTabStop;
    if (!fields.IsRadio() || fields.NewGroup)
        style |= CInterfaceControl::kStyleGroup;
    return style;
}

int StoredCheck(EControlKind kind, int value)
{
    // A radio set to 2 or -1 is stored as 0, while a check box keeps such values unchanged.
    if (kind == EControlKind::Radio)
        return value == 1 ? 1 : 0;
    return value;
}

int ReportedCheck(EControlKind kind, int stored)
{
    if (kind == EControlKind::Radio)
        return stored != 0 ? 1 : 0;
    return stored;
}

int NativeCheck(const CToggleFields& fields, int value)
{
    // With two states, 2 and -1 both become 1; with three states, 2 stays and 3 or -1 becomes 2.
    const int last = fields.ThreeStates ? 2 : 1;
    // The value travels as an unsigned number, so a negative one is beyond
    // every state too.
    if (value < 0 || value > last)
        return last;
    return value;
}

int NextCheck(bool threeStates, int check)
{
    // A value outside the cycle, such as 5, goes back to 0 in either mode.
    if (threeStates)
        return check == 0 ? 1 : (check == 1 ? 2 : 0);
    return check == 0 ? 1 : 0;
}

int CheckListFor(EControlKind kind, int check)
{
    if (check == 1)
        return CCheckBoxDefinition::kCheckListChecked;
    // The test of the kind keeps a radio from asking for a list it does not have. Whether the
    // check box has three states is not asked here, so a stored 2 selects the indeterminate list
    // either way.
    if (check == 2 && kind == EControlKind::CheckBox)
        return CCheckBoxDefinition::kCheckListIndeterminate;
    return CCheckBoxDefinition::kCheckListUnchecked;
}

CGroupRange RadioGroupRange(std::span<const CGroupSibling> siblings, std::size_t self, bool newGroup)
{
    CGroupRange range{self, self};
    // An index past the end comes back as both ends and names no sibling.
    if (self >= siblings.size())
        return range;
    if (!newGroup) {
        // Take five buttons of which 0 and 4 start groups, and a radio at 2 that starts none.
        // First goes to 1, then to 0 and stops there; Last goes to 3 and stops before 4, which
        // gives 0 to 3. With newGroup set the result is 2 to 3. A window that is no button ends
        // either walk and stays outside.
        while (range.First > 0 && siblings[range.First - 1].IsButton) {
            --range.First;
            if (siblings[range.First].StartsGroup)
                break;
        }
    }
    // The windows between the first one and the radio start no group, so
    // the walk forward may start at the radio itself.
    range.Last = self;
    while (range.Last + 1 < siblings.size() && siblings[range.Last + 1].IsButton
           && !siblings[range.Last + 1].StartsGroup)
        ++range.Last;
    return range;
}
