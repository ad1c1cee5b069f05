#pragma once

// The one table of control kinds, in the order in which the control reader
// tries the `xsi:type` names. Everything that dispatches on a control kind
// looks it up here.

#include "controls/InterfaceControl.h"

#include <QString>
#include <optional>
#include <span>

class CInterfaceLoader;
class CXmlNode;

enum class EControlKind
{
    Edit,
    RichEdit,
    Static,
    RichStatic,
    Button,
    CheckBox,
    Radio,
    MenuButton,
    ListView,
    TreeView,
    ComboBox,
    HotKey,
    Spin,
    Link,
    Browser,
    DateTime,
    Progress,
    Slider,
    ScrollBar,
    ListBox,
    CodeEdit,
    Count
};

struct CControlKind
{
    EControlKind Kind;
    // The `xsi:type` value, compared ignoring case.
    const char* TypeName;
    // A new definition record of this kind with its defaults.
    CControlInfoPtr (*Create)();
    // The kind's own reader, run after the common fields on a record made by
    // `Create`; null while the kind is not yet supported.
    bool (*Read)(const CInterfaceLoader&, const CXmlNode&, CInterfaceControl::CControlInfo&);
};

// The kind whose type name equals `typeName` ignoring case, or null.
const CControlKind* FindControlKind(const QString& typeName);
// Every kind, in table order (which is the order of EControlKind).
std::span<const CControlKind> AllControlKinds();

// The live side of a kind: how the window recognises a definition record
// and makes its live control.
struct CLiveControlKind
{
    EControlKind Kind;
    // Whether a definition record is of this kind.
    bool (*IsKind)(const CInterfaceControl::CControlInfo&);
    // A new live control of this kind; null while the kind has no live class.
    CInterfaceControlPtr (*MakeLive)();
};

// The kind of a definition record, tested in table order; nothing for a
// record of no known kind.
std::optional<EControlKind> KindOfDefinition(const CInterfaceControl::CControlInfo& info);
// Whether the control's definition is of the given kind.
bool IsControlOfKind(const CInterfaceControl& control, EControlKind kind);
// The live row of a kind.
const CLiveControlKind& LiveControlKind(EControlKind kind);
// The type name of a kind, as interface files spell it.
const char* ControlTypeName(EControlKind kind);
