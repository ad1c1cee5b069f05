#pragma once

// The base of every windowless element (image, placeholder, figure, line,
// arrow, text) and its common definition record.

#include "loader/Colors.h"
#include "loader/Placement.h"

#include <QJsonObject>
#include <QString>
#include <memory>

class CInterfaceElement
{
public:
    // The common definition record. It is polymorphic so that a record can
    // be tested for its concrete kind at run time.
    struct CElementInfo : CColorDefinition
    {
        CElementInfo() = default;
        CElementInfo(const CElementInfo&) = default;
        CElementInfo& operator=(const CElementInfo&) = default;
        virtual ~CElementInfo() = default;

        // Adds the kind's own fields to a description of the record.
        virtual void DescribeKind(QJsonObject& /*out*/) const {}

        QString Id;
        QString TranslationId;
        // Left, top, right, bottom, pixel flags, anchors and `Visible`.
        CPlacement Placement;
        // Members of a group are placed relative to the group's corner.
        bool RelativeToGroup = false;
    };

    virtual ~CInterfaceElement() = default;

    virtual CElementInfo& GetInfo() = 0;
    const CElementInfo& GetInfo() const { return const_cast<CInterfaceElement*>(this)->GetInfo(); }
    virtual std::shared_ptr<CInterfaceElement> Clone() const = 0;

    // Moves the definition's rectangle; right and bottom only when given.
    void Offset(int dx, int dy) { GetInfo().Placement.Offset(dx, dy); }

protected:
    CInterfaceElement() = default;
    CInterfaceElement(const CInterfaceElement&) = default;
    CInterfaceElement& operator=(const CInterfaceElement&) = default;

    // The common clone steps: a member-by-member copy whose pending colours
    // are emptied, because a live copy carries final colours.
    template <typename TElement>
    static std::shared_ptr<CInterfaceElement> CloneAs(const TElement& source)
    {
        auto copy = std::make_shared<TElement>(source);
        copy->GetInfo().PendingColors.clear();
        return copy;
    }
};

using CInterfaceElementPtr = std::shared_ptr<CInterfaceElement>;
