#pragma once

// Helpers that the element and control kinds use to describe their own
// definition fields as JSON, so that pictures, colours, colour objects,
// fonts and element lists look the same in every kind's description.

#include "controls/FontSpec.h"
#include "elements/InterfaceElement.h"
#include "loader/Colors.h"
#include "loader/DefinitionDump.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

// Unsigned 32-bit values do not fit a JSON int; they are written as 64-bit numbers.
inline QJsonValue DescribeUInt(quint32 value)
{
    return QJsonValue(qint64(value));
}

// An ARGB value or a colour reference as "AARRGGBB".
inline QJsonValue DescribeColor(quint32 value)
{
    return HexColor(value);
}

inline QJsonValue DescribeSharedColor(const CSharedColorPtr& color)
{
    return color ? QJsonValue(HexColor(color->Argb)) : QJsonValue(QJsonValue::Null);
}

inline QJsonValue DescribeImage(const std::shared_ptr<QImage>& image)
{
    if (!image)
        return QJsonValue(QJsonValue::Null);
    QJsonObject size;
    size[QStringLiteral("Width")] = image->width();
    size[QStringLiteral("Height")] = image->height();
    return size;
}

template <typename TSize>
QJsonValue DescribeOptionalFont(const std::optional<CFontSpecOf<TSize>>& font)
{
    return font ? QJsonValue(DescribeFontSpec(*font)) : QJsonValue(QJsonValue::Null);
}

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
