#include "controls/ControlKinds.h"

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

#include <iterator>
#include <memory>

namespace {

using CControlInfo = CInterfaceControl::CControlInfo;

template <typename TInfo>
CControlInfoPtr CreateInfo()
{
    return std::make_shared<TInfo>();
}

// Adapts a kind's typed reader to the table's common signature. A record of
// another kind is refused rather than misread.
template <typename TInfo, bool (*ReadKind)(const CInterfaceLoader&, const CXmlNode&, TInfo&)>
bool ReadAs(const CInterfaceLoader& loader, const CXmlNode& node, CControlInfo& info)
{
    auto* kindInfo = dynamic_cast<TInfo*>(&info);
    return kindInfo != nullptr && ReadKind(loader, node, *kindInfo);
}

using CButtonInfo = CInterfaceButtonCtrl::CButtonInfo;
using CSpinInfo = CInterfaceSpinCtrl::CSpinInfo;
using CProgressInfo = CInterfaceProgressCtrl::CProgressInfo;
using CSliderInfo = CInterfaceSliderCtrl::CSliderInfo;
using CScrollBarInfo = CInterfaceScrollBarCtrl::CScrollBarInfo;

constexpr CControlKind kControlKinds[] = {
    {EControlKind::Edit, "EditControl", &CreateInfo<CInterfaceEditCtrl::CEditInfo>, nullptr},
    {EControlKind::RichEdit, "RichEditControl", &CreateInfo<CInterfaceRichEditCtrl::CRichEditInfo>, nullptr},
    {EControlKind::Static, "StaticControl", &CreateInfo<CInterfaceStaticCtrl::CStaticInfo>, nullptr},
    {EControlKind::RichStatic, "RichStaticControl", &CreateInfo<CInterfaceRichStaticCtrl::CRichStaticInfo>,
     nullptr},
    {EControlKind::Button, "ButtonControl", &CreateInfo<CButtonInfo>,
     &ReadAs<CButtonInfo, &CInterfaceButtonCtrl::ReadDefinition>},
    {EControlKind::CheckBox, "CheckBoxControl", &CreateInfo<CInterfaceCheckBoxCtrl::CCheckBoxInfo>, nullptr},
    {EControlKind::Radio, "RadioControl", &CreateInfo<CInterfaceRadioCtrl::CRadioInfo>, nullptr},
    {EControlKind::MenuButton, "MenuButtonControl", &CreateInfo<CInterfaceMenuButtonCtrl::CMenuButtonInfo>,
     nullptr},
    {EControlKind::ListView, "ListViewControl", &CreateInfo<CInterfaceListViewCtrl::CListViewInfo>, nullptr},
    {EControlKind::TreeView, "TreeViewControl", &CreateInfo<CInterfaceTreeViewCtrl::CTreeViewInfo>, nullptr},
    {EControlKind::ComboBox, "ComboBoxControl", &CreateInfo<CInterfaceComboBoxCtrl::CComboBoxInfo>, nullptr},
    {EControlKind::HotKey, "HotKeyControl", &CreateInfo<CInterfaceHotKeyCtrl::CHotKeyInfo>, nullptr},
    {EControlKind::Spin, "SpinControl", &CreateInfo<CSpinInfo>,
     &ReadAs<CSpinInfo, &CInterfaceSpinCtrl::ReadDefinition>},
    {EControlKind::Link, "LinkControl", &CreateInfo<CInterfaceLinkCtrl::CLinkInfo>, nullptr},
    {EControlKind::Browser, "BrowserControl", &CreateInfo<CInterfaceBrowserCtrl::CBrowserInfo>, nullptr},
    {EControlKind::DateTime, "DateTimeControl", &CreateInfo<CInterfaceDateTimeCtrl::CDateTimeInfo>, nullptr},
    {EControlKind::Progress, "ProgressControl", &CreateInfo<CProgressInfo>,
     &ReadAs<CProgressInfo, &CInterfaceProgressCtrl::ReadDefinition>},
    {EControlKind::Slider, "SliderControl", &CreateInfo<CSliderInfo>,
     &ReadAs<CSliderInfo, &CInterfaceSliderCtrl::ReadDefinition>},
    {EControlKind::ScrollBar, "ScrollBarControl", &CreateInfo<CScrollBarInfo>,
     &ReadAs<CScrollBarInfo, &CInterfaceScrollBarCtrl::ReadDefinition>},
    {EControlKind::ListBox, "ListBoxControl", &CreateInfo<CInterfaceListBoxCtrl::CListBoxInfo>, nullptr},
    {EControlKind::CodeEdit, "CodeEditControl", &CreateInfo<CInterfaceCodeEditCtrl::CCodeEditInfo>, nullptr},
};

constexpr bool RowsFollowEnumOrder()
{
    for (std::size_t i = 0; i < std::size(kControlKinds); ++i) {
        if (static_cast<std::size_t>(kControlKinds[i].Kind) != i)
            return false;
    }
    return true;
}

static_assert(std::size(kControlKinds) == static_cast<std::size_t>(EControlKind::Count),
              "every control kind needs exactly one row");
static_assert(RowsFollowEnumOrder(), "the rows must follow the order of EControlKind");

template <typename TInfo>
bool IsInfoOf(const CControlInfo& info)
{
    return dynamic_cast<const TInfo*>(&info) != nullptr;
}

// Makes the live control of a kind that has a live class.
template <typename TControl>
CInterfaceControlPtr MakeLive()
{
    return std::make_shared<TControl>();
}

// The live side, in the same order as kControlKinds. A kind gets its
// factory (`&MakeLive<CInterfaceXxxCtrl>`) once its live class exists;
// until then the window leaves its controls out with a diagnostic.
constexpr CLiveControlKind kLiveControlKinds[] = {
    {EControlKind::Edit, &IsInfoOf<CInterfaceEditCtrl::CEditInfo>, nullptr},
    {EControlKind::RichEdit, &IsInfoOf<CInterfaceRichEditCtrl::CRichEditInfo>, nullptr},
    {EControlKind::Static, &IsInfoOf<CInterfaceStaticCtrl::CStaticInfo>, nullptr},
    {EControlKind::RichStatic, &IsInfoOf<CInterfaceRichStaticCtrl::CRichStaticInfo>, nullptr},
    {EControlKind::Button, &IsInfoOf<CInterfaceButtonCtrl::CButtonInfo>, &MakeLive<CInterfaceButtonCtrl>},
    {EControlKind::CheckBox, &IsInfoOf<CInterfaceCheckBoxCtrl::CCheckBoxInfo>, nullptr},
    {EControlKind::Radio, &IsInfoOf<CInterfaceRadioCtrl::CRadioInfo>, nullptr},
    {EControlKind::MenuButton, &IsInfoOf<CInterfaceMenuButtonCtrl::CMenuButtonInfo>, nullptr},
    {EControlKind::ListView, &IsInfoOf<CInterfaceListViewCtrl::CListViewInfo>, nullptr},
    {EControlKind::TreeView, &IsInfoOf<CInterfaceTreeViewCtrl::CTreeViewInfo>, nullptr},
    {EControlKind::ComboBox, &IsInfoOf<CInterfaceComboBoxCtrl::CComboBoxInfo>, nullptr},
    {EControlKind::HotKey, &IsInfoOf<CInterfaceHotKeyCtrl::CHotKeyInfo>, nullptr},
    {EControlKind::Spin, &IsInfoOf<CSpinInfo>, nullptr},
    {EControlKind::Link, &IsInfoOf<CInterfaceLinkCtrl::CLinkInfo>, nullptr},
    {EControlKind::Browser, &IsInfoOf<CInterfaceBrowserCtrl::CBrowserInfo>, nullptr},
    {EControlKind::DateTime, &IsInfoOf<CInterfaceDateTimeCtrl::CDateTimeInfo>, nullptr},
    {EControlKind::Progress, &IsInfoOf<CProgressInfo>, nullptr},
    {EControlKind::Slider, &IsInfoOf<CSliderInfo>, nullptr},
    {EControlKind::ScrollBar, &IsInfoOf<CScrollBarInfo>, nullptr},
    {EControlKind::ListBox, &IsInfoOf<CInterfaceListBoxCtrl::CListBoxInfo>, nullptr},
    {EControlKind::CodeEdit, &IsInfoOf<CInterfaceCodeEditCtrl::CCodeEditInfo>, nullptr},
};

constexpr bool LiveRowsFollowEnumOrder()
{
    for (std::size_t i = 0; i < std::size(kLiveControlKinds); ++i) {
        if (static_cast<std::size_t>(kLiveControlKinds[i].Kind) != i)
            return false;
    }
    return true;
}

static_assert(std::size(kLiveControlKinds) == static_cast<std::size_t>(EControlKind::Count),
              "every control kind needs exactly one live row");
static_assert(LiveRowsFollowEnumOrder(), "the live rows must follow the order of EControlKind");

} // namespace

std::optional<EControlKind> KindOfDefinition(const CControlInfo& info)
{
    for (const CLiveControlKind& kind : kLiveControlKinds) {
        if (kind.IsKind(info))
            return kind.Kind;
    }
    return std::nullopt;
}

bool IsControlOfKind(const CInterfaceControl& control, EControlKind kind)
{
    return LiveControlKind(kind).IsKind(control.GetInfo());
}

const CLiveControlKind& LiveControlKind(EControlKind kind)
{
    return kLiveControlKinds[static_cast<std::size_t>(kind)];
}

const char* ControlTypeName(EControlKind kind)
{
    return kControlKinds[static_cast<std::size_t>(kind)].TypeName;
}

const CControlKind* FindControlKind(const QString& typeName)
{
    for (const CControlKind& kind : kControlKinds) {
        if (typeName.compare(QLatin1String(kind.TypeName), Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}

std::span<const CControlKind> AllControlKinds()
{
    return kControlKinds;
}
