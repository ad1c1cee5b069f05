/*
 * Describes pending colours and placements as JSON, field by field under their member names, and
 * leaves the records unchanged.
 */
#include "definitions/RecordDescription.h"

// The array keeps the order of the record's list and is empty when no colour is pending.
QJsonArray DescribePendingColors(const CColorDefinition& record)
{
    QJsonArray list;
    for (const CPendingBaseColor& pending : record.PendingColors) {
        QJsonObject item;
        item["Source"] = pending.Source;
        item["Hue"] = pending.Hue;
        item["Saturation"] = pending.Saturation;
        item["Brightness"] = pending.Brightness;
        item["Transparency"] = DescribeUInt(pending.Transparency);
        item["HueAsPercent"] = pending.HueAsPercent;
        item["SaturationAsPercent"] = pending.SaturationAsPercent;
        item["BrightnessAsPercent"] = pending.BrightnessAsPercent;
        // Targets are offsets into the record or a shared pointer, so only their presence is
        // written; their values would depend on memory layout.
        item["HasArgbTarget"] = pending.ArgbTarget.has_value();
        item["HasColorRefTarget"] = pending.ColorRefTarget.has_value();
        item["HasColorObjectTarget"] = pending.ColorTarget != nullptr;
        list.append(item);
    }
    return list;
}

QJsonObject DescribePlacement(const CPlacement& placement)
{
    QJsonObject object;
    object["Left"] = placement.Left;
    object["Top"] = placement.Top;
    // Edges are written as stored, so -1 still means not given.
    object["Right"] = placement.Right;
    object["Bottom"] = placement.Bottom;
    object["PositionInPixels"] = placement.PositionInPixels;
    object["SizeInPixels"] = placement.SizeInPixels;
    object["HorizontalAnchor"] = placement.HorizontalAnchor;
    object["VerticalAnchor"] = placement.VerticalAnchor;
    object["Visible"] = placement.Visible;
    return object;
}
