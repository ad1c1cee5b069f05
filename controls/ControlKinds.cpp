/*
 * Holds the constant table that ties each control kind to its type name and to the functions that
 * make its record, read its definition and build its live control. Small templates give the
 * different record and control classes the same function signatures, so that one array can hold
 * them. Code that reads a definition finds the row by type name, creates the record with it and
 * passes that record to the same row's reader. Static assertions check the table at compile time,
 * and ControlKind relies on them when it uses the enum value as an index.
 */
#include "controls/ControlKinds.h"

#include "controls/BrowserInfo.h"
#include "controls/CodeEditInfo.h"
#include "controls/ComboBoxInfo.h"
#include "controls/InterfaceBrowserCtrl.h"
#include "controls/InterfaceButtonCtrl.h"
#include "controls/InterfaceCheckBoxCtrl.h"
#include "controls/InterfaceCodeEditCtrl.h"
#include "controls/InterfaceComboBoxCtrl.h"
#include "controls/InterfaceDateTimeCtrl.h"
#include "controls/InterfaceEditCtrl.h"
#include "controls/InterfaceHotKeyCtrl.h"
#include "controls/InterfaceLinkCtrl.h"
#include "controls/InterfaceListBoxCtrl.h"
#include "controls/InterfaceListViewCtrl.h"
#include "controls/InterfaceMenuButtonCtrl.h"
#include "controls/InterfaceProgressCtrl.h"
#include "controls/InterfaceRadioCtrl.h"
#include "controls/InterfaceRichEditCtrl.h"
#include "controls/InterfaceRichStaticCtrl.h"
#include "controls/InterfaceScrollBarCtrl.h"
#include "controls/InterfaceSliderCtrl.h"
#include "controls/InterfaceSpinCtrl.h"
#include "controls/InterfaceStaticCtrl.h"
#include "controls/InterfaceTreeViewCtrl.h"
#include "controls/ListBoxInfo.h"
#include "controls/ProgressInfo.h"
#include "controls/RichStaticInfo.h"
#include "controls/ScrollBarInfo.h"
#include "controls/SliderInfo.h"
#include "controls/SpinInfo.h"

#include <iterator>
#include <memory>

namespace {

// Returns the new record as a pointer to the common base, which gives every instantiation the
// signature of the table's Create field. The shared pointer still destroys the record as a TInfo,
// because make_shared remembers the type it made.
template <typename TInfo>
CControlInfoPtr CreateInfo()
{
    return std::make_shared<TInfo>();
}

// Adapts a kind's typed reader to the table's common signature. A record of
// another kind is refused rather than misread.
template <typename TInfo, bool (*ReadKind)(const IDefinitionReader&, const CXmlNode&, TInfo&)>
bool ReadAs(const IDefinitionReader& reader, const CXmlNode& node, CControlInfo& info)
{
    // The kind test has to come first: && skips the cast when it fails, and casting a record to a
    // type it does not have would be undefined behaviour. A list box record given to the combo box
    // row returns false with nothing read. The reader is a template argument, so each
    // instantiation is an ordinary function whose address can stand in the table.
    return info.Kind == TInfo::kKind && ReadKind(reader, node, static_cast<TInfo&>(info));
}

// Makes the live control of a kind that has a live class.
template <typename TControl>
CInterfaceControlPtr MakeLive()
{
    // The control is built without arguments, so a class named in the table must be default
    // constructible; its definition has to reach it later.
    return std::make_shared<TControl>();
}

// To add a kind, put its row at the position its value has in EControlKind; the assertions below
// stop the build otherwise. The record type appears twice in a row, in CreateInfo and in ReadAs,
// and the two must agree, or the reader refuses every record the row creates.
constexpr CControlKind kControlKinds[] = {
    {EControlKind::Edit, "EditControl", &CreateInfo<CEditDefinition::CEditInfo>, &ReadAs<CEditDefinition::CEditInfo, &CEditDefinition::ReadDefinition>, &MakeLive<CInterfaceEditCtrl>},
    {EControlKind::RichEdit, "RichEditControl", &CreateInfo<CRichEditDefinition::CRichEditInfo>, &ReadAs<CRichEditDefinition::CRichEditInfo, &CRichEditDefinition::ReadDefinition>, &MakeLive<CInterfaceRichEditCtrl>},
    {EControlKind::Static, "StaticControl", &CreateInfo<CStaticDefinition::CStaticInfo>, &ReadAs<CStaticDefinition::CStaticInfo, &CStaticDefinition::ReadDefinition>, &MakeLive<CInterfaceStaticCtrl>},
    {EControlKind::RichStatic, "RichStaticControl", &CreateInfo<CRichStaticDefinition::CRichStaticInfo>, &ReadAs<CRichStaticDefinition::CRichStaticInfo, &CRichStaticDefinition::ReadDefinition>, &MakeLive<CInterfaceRichStaticCtrl>},
    {EControlKind::Button, "ButtonControl", &CreateInfo<CButtonDefinition::CButtonInfo>, &ReadAs<CButtonDefinition::CButtonInfo, &CButtonDefinition::ReadDefinition>, &MakeLive<CInterfaceButtonCtrl>},
    {EControlKind::CheckBox, "CheckBoxControl", &CreateInfo<CCheckBoxDefinition::CCheckBoxInfo>, &ReadAs<CCheckBoxDefinition::CCheckBoxInfo, &CCheckBoxDefinition::ReadDefinition>, &MakeLive<CInterfaceCheckBoxCtrl>},
    {EControlKind::Radio, "RadioControl", &CreateInfo<CRadioDefinition::CRadioInfo>, &ReadAs<CRadioDefinition::CRadioInfo, &CRadioDefinition::ReadDefinition>, &MakeLive<CInterfaceRadioCtrl>},
    {EControlKind::MenuButton, "MenuButtonControl", &CreateInfo<CMenuButtonDefinition::CMenuButtonInfo>, &ReadAs<CMenuButtonDefinition::CMenuButtonInfo, &CMenuButtonDefinition::ReadDefinition>, &MakeLive<CInterfaceMenuButtonCtrl>},
    {EControlKind::ListView, "ListViewControl", &CreateInfo<CListViewDefinition::CListViewInfo>, &ReadAs<CListViewDefinition::CListViewInfo, &CListViewDefinition::ReadDefinition>, &MakeLive<CInterfaceListViewCtrl>},
    {EControlKind::TreeView, "TreeViewControl", &CreateInfo<CTreeViewDefinition::CTreeViewInfo>, &ReadAs<CTreeViewDefinition::CTreeViewInfo, &CTreeViewDefinition::ReadDefinition>, &MakeLive<CInterfaceTreeViewCtrl>},
    {EControlKind::ComboBox, "ComboBoxControl", &CreateInfo<CComboBoxDefinition::CComboBoxInfo>, &ReadAs<CComboBoxDefinition::CComboBoxInfo, &CComboBoxDefinition::ReadDefinition>, &MakeLive<CInterfaceComboBoxCtrl>},
    {EControlKind::HotKey, "HotKeyControl", &CreateInfo<CHotKeyDefinition::CHotKeyInfo>, &ReadAs<CHotKeyDefinition::CHotKeyInfo, &CHotKeyDefinition::ReadDefinition>, &MakeLive<CInterfaceHotKeyCtrl>},
    {EControlKind::Spin, "SpinControl", &CreateInfo<CSpinDefinition::CSpinInfo>, &ReadAs<CSpinDefinition::CSpinInfo, &CSpinDefinition::ReadDefinition>, &MakeLive<CInterfaceSpinCtrl>},
    {EControlKind::Link, "LinkControl", &CreateInfo<CLinkDefinition::CLinkInfo>, &ReadAs<CLinkDefinition::CLinkInfo, &CLinkDefinition::ReadDefinition>, &MakeLive<CInterfaceLinkCtrl>},
    {EControlKind::Browser, "BrowserControl", &CreateInfo<CBrowserDefinition::CBrowserInfo>, &ReadAs<CBrowserDefinition::CBrowserInfo, &CBrowserDefinition::ReadDefinition>, &MakeLive<CInterfaceBrowserCtrl>},
    {EControlKind::DateTime, "DateTimeControl", &CreateInfo<CDateTimeDefinition::CDateTimeInfo>, &ReadAs<CDateTimeDefinition::CDateTimeInfo, &CDateTimeDefinition::ReadDefinition>, &MakeLive<CInterfaceDateTimeCtrl>},
    {EControlKind::Progress, "ProgressControl", &CreateInfo<CProgressDefinition::CProgressInfo>, &ReadAs<CProgressDefinition::CProgressInfo, &CProgressDefinition::ReadDefinition>, &MakeLive<CInterfaceProgressCtrl>},
    {EControlKind::Slider, "SliderControl", &CreateInfo<CSliderDefinition::CSliderInfo>, &ReadAs<CSliderDefinition::CSliderInfo, &CSliderDefinition::ReadDefinition>, &MakeLive<CInterfaceSliderCtrl>},
    {EControlKind::ScrollBar, "ScrollBarControl", &CreateInfo<CScrollBarDefinition::CScrollBarInfo>, &ReadAs<CScrollBarDefinition::CScrollBarInfo, &CScrollBarDefinition::ReadDefinition>, &MakeLive<CInterfaceScrollBarCtrl>},
    {EControlKind::ListBox, "ListBoxControl", &CreateInfo<CListBoxDefinition::CListBoxInfo>, &ReadAs<CListBoxDefinition::CListBoxInfo, &CListBoxDefinition::ReadDefinition>, &MakeLive<CInterfaceListBoxCtrl>},
    {EControlKind::CodeEdit, "CodeEditControl", &CreateInfo<CCodeEditDefinition::CCodeEditInfo>, &ReadAs<CCodeEditDefinition::CCodeEditInfo, &CCodeEditDefinition::ReadDefinition>, &MakeLive<CInterfaceCodeEditCtrl>},
};

// Compares each row's kind with its index. If the first two rows were swapped, index 0 would hold
// RichEdit, whose value is 1, and the result would be false.
constexpr bool RowsFollowEnumOrder()
{
    for (std::size_t i = 0; i < std::size(kControlKinds); ++i) {
        if (static_cast<std::size_t>(kControlKinds[i].Kind) != i)
            return false;
    }
    return true;
}

// The order check alone would pass a table whose last rows are missing, since it looks only at the
// rows present. With the size equal to Count as well, every value below Count has its own row.
static_assert(std::size(kControlKinds) == static_cast<std::size_t>(EControlKind::Count),
              "every control kind needs exactly one row");
static_assert(RowsFollowEnumOrder(), "the rows must follow the order of EControlKind");

// A row written with too few initialisers still compiles, with the remaining pointers null. This
// check turns such a row into a build error instead of a call through a null pointer at run time.
constexpr bool EveryRowIsComplete()
{
    for (const CControlKind& kind : kControlKinds) {
        if (kind.Create == nullptr || kind.Read == nullptr || kind.MakeLive == nullptr)
            return false;
    }
    return true;
}

static_assert(EveryRowIsComplete(), "every kind needs its record, its reader and its live control");

} // namespace

// Searches the rows one by one, so "comboboxcontrol" is found at index 10, the eleventh row. The
// pointer refers to the static table: it stays valid for the whole run and is not the caller's to
// free. An unknown name gives null, which the caller has to test for.
const CControlKind* FindControlKind(const QString& typeName)
{
    for (const CControlKind& kind : kControlKinds) {
        if (typeName.compare(QLatin1String(kind.TypeName), Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}

const CControlKind& ControlKind(EControlKind kind)
{
    // Indexes directly, without a search or a range check, so `kind` must be a real kind and not
    // Count.
    return kControlKinds[static_cast<std::size_t>(kind)];
}

std::span<const CControlKind> AllControlKinds()
{
    // The span only views the static array; nothing is copied, and it can be kept for as long as
    // needed.
    return kControlKinds;
}

bool IsControlOfKind(const CInterfaceControl& control, EControlKind kind)
{
    // Asks the definition record, not the C++ class of the control, so no dynamic_cast is needed.
    return control.GetInfo().Kind == kind;
}
