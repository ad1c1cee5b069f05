#pragma once

// The one table of element kinds, in the order in which the element reader
// tries the `xsi:type` names. Everything that dispatches on an element kind
// looks it up here.

#include "definitions/ItemKinds.h"
#include "elements/InterfaceElement.h"

#include <QString>
#include <span>

class IDefinitionReader;
class CXmlNode;

struct CElementKind
{
    EElementKind Kind;
    // The `xsi:type` value, compared ignoring case.
    const char* TypeName;
    // A new element of this kind with its defaults; its record carries the kind.
    CInterfaceElementPtr (*Create)();
    // The kind's own reader, run after the common fields; null when the kind
    // has none (a placeholder). It refuses a record of another kind.
    bool (*Read)(const IDefinitionReader&, const CXmlNode&, CElementInfo&);
};

// The kind whose type name equals `typeName` ignoring case, or null.
const CElementKind* FindElementKind(const QString& typeName);
// The row of a kind.
const CElementKind& ElementKind(EElementKind kind);
// Every kind, in table order (which is the order of EElementKind).
std::span<const CElementKind> AllElementKinds();
