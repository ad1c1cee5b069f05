#pragma once

#include "definitions/Colors.h"
#include "definitions/Diagnostic.h"
#include "definitions/ItemKinds.h"
#include "definitions/Placement.h"

#include <QJsonObject>
#include <QString>
#include <memory>

// Elements and groups are live objects that carry their definition
// records; definitions hold them by these pointers.
class CInterfaceElement;
class CInterfaceElementGroup;
using CInterfaceElementPtr = std::shared_ptr<CInterfaceElement>;
using CInterfaceElementGroupPtr = std::shared_ptr<CInterfaceElementGroup>;

// The common definition record of every element. It carries its kind, so
// that code that needs the kind asks the record instead of testing its
// type. Kinds derive their own records from CElementInfoOf.
struct CElementInfo : CColorDefinition
{
    // A record of no kind (EElementKind::Count) is only made by code that
    // handles elements of any kind, such as tests of the element base.
    CElementInfo() : CElementInfo(EElementKind::Count) {}
    explicit CElementInfo(EElementKind kind) : Kind(kind) {}
    CElementInfo(const CElementInfo&) = default;
    CElementInfo& operator=(const CElementInfo&) = default;
    virtual ~CElementInfo() = default;

    // Adds the kind's own fields to a description of the record.
    virtual void DescribeKind(QJsonObject& /*out*/) const {}

    // The kind whose record this is.
    EElementKind Kind;
    QString Id;
    QString TranslationId;
    // Left, top, right, bottom, pixel flags, anchors and `Visible`.
    CPlacement Placement;
    // Members of a group are placed relative to the group's corner.
    bool RelativeToGroup = false;
    // Where the element is defined in its file.
    CSourcePlace Source;
};

// The base of a kind's record: it names the kind once, for the constructor
// and for the kind table's reader, which checks a record's kind before it
// reads into it.
template <EElementKind TKind>
struct CElementInfoOf : CElementInfo
{
    static constexpr EElementKind kKind = TKind;
    CElementInfoOf() : CElementInfo(TKind) {}
};
