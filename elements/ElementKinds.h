#pragma once

// The one table of element kinds, in the order in which the element reader
// tries the `xsi:type` names. Everything that dispatches on an element kind
// looks it up here.

#include "elements/InterfaceElement.h"

#include <QString>
#include <span>

class CInterfaceLoader;
class CXmlNode;

enum class EElementKind
{
    Image,
    PlaceHolder,
    Figure,
    Line,
    Arrow,
    Text,
    Count
};

struct CElementKind
{
    EElementKind Kind;
    // The `xsi:type` value, compared ignoring case.
    const char* TypeName;
    // A new element of this kind with its defaults.
    CInterfaceElementPtr (*Create)();
    // False while the kind's own reading is not complete: such an element
    // cannot be read yet.
    bool Supported;
    // The kind's own reader, run after the common fields; null when the kind
    // has none (a placeholder) or while it is not supported.
    bool (*Read)(const CInterfaceLoader&, const CXmlNode&, CInterfaceElement&);
};

// The kind whose type name equals `typeName` ignoring case, or null.
const CElementKind* FindElementKind(const QString& typeName);
// Every kind, in table order (which is the order of EElementKind).
std::span<const CElementKind> AllElementKinds();
