#pragma once

// Helpers that describe definition fields as JSON, so that placements,
// pending colours, pictures, colours, colour objects and fonts look the same
// in every description of a record (`tessary-cli dump`).

#include "definitions/Colors.h"
#include "definitions/FontSpec.h"
#include "definitions/Placement.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <memory>
#include <optional>

QJsonObject DescribePlacement(const CPlacement& placement);
// The record's pending base colours with their factors and targets.
QJsonArray DescribePendingColors(const CColorDefinition& record);

// Unsigned 32-bit values do not fit a JSON int; they are written as 64-bit numbers.
inline QJsonValue DescribeUInt(quint32 value)
{
    return QJsonValue(qint64(value));
}

// An ARGB value or a colour reference as "AARRGGBB".
inline QJsonValue DescribeColor(CArgb argb)
{
    return HexColor(argb);
}
inline QJsonValue DescribeColor(CColorRef colorRef)
{
    return HexColor(colorRef);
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
