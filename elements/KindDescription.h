#pragma once

// Helpers that the element and control kinds use to describe their own
// definition fields as JSON: a whole element, and the element lists of
// custom looks. The field helpers of every record are in
// definitions/RecordDescription.h.

#include "definitions/RecordDescription.h"
#include "elements/InterfaceElement.h"

#include <QJsonArray>
#include <QJsonObject>
#include <array>
#include <cstddef>
#include <vector>

// Every common field of the element's record, its kind's type name and its
// kind's own fields.
QJsonObject DescribeElement(const CInterfaceElement& element);

// The elements of a custom look, each described in full.
inline QJsonArray DescribeElementList(const std::vector<CInterfaceElementPtr>& elements)
{
    QJsonArray out;
    for (const CInterfaceElementPtr& element : elements) {
        if (element)
            out.append(DescribeElement(*element));
    }
    return out;
}

// Element lists indexed by interaction state and then by check list.
template <std::size_t States, std::size_t Lists>
QJsonArray DescribeElementGrid(const std::array<std::array<std::vector<CInterfaceElementPtr>, Lists>, States>& grid)
{
    QJsonArray out;
    for (const auto& lists : grid) {
        QJsonArray row;
        for (const auto& list : lists)
            row.append(DescribeElementList(list));
        out.append(row);
    }
    return out;
}
