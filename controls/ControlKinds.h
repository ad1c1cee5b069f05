#pragma once

// The one table of control kinds, in the order in which the control reader
// tries the `xsi:type` names. Each kind has one row: its type name, the
// factory of its record, its reader and the factory of its live control.
// Everything that dispatches on a control kind looks it up here.

#include "controls/InterfaceControl.h"
#include "definitions/ControlInfo.h"
#include "definitions/ItemKinds.h"

#include <QString>
#include <span>

class IDefinitionReader;
class CXmlNode;

struct CControlKind
{
    EControlKind Kind;
    // The `xsi:type` value, compared ignoring case.
    const char* TypeName;
    // A new definition record of this kind with its defaults; the record
    // carries the kind.
    CControlInfoPtr (*Create)();
    // The kind's own reader, run after the common fields on a record made by
    // `Create`. It refuses a record of another kind.
    bool (*Read)(const IDefinitionReader&, const CXmlNode&, CControlInfo&);
    // A new live control of this kind.
    CInterfaceControlPtr (*MakeLive)();
};

// The kind whose type name equals `typeName` ignoring case, or null.
const CControlKind* FindControlKind(const QString& typeName);
// The row of a kind.
const CControlKind& ControlKind(EControlKind kind);
// Every kind, in table order (which is the order of EControlKind).
std::span<const CControlKind> AllControlKinds();
// Whether the control's definition is of the given kind.
bool IsControlOfKind(const CInterfaceControl& control, EControlKind kind);
