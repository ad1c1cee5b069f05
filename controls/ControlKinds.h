#pragma once

// The one table of control kinds, in the order in which the control reader
// tries the `xsi:type` names. Everything that dispatches on a control kind
// looks it up here.

#include "controls/InterfaceControl.h"

#include <QString>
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
