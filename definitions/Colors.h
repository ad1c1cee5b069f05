#pragma once

// The colour vocabulary of definitions: the colour reference that stands
// for the base colour, and the colours that wait for a window's base colour
// (pending colours) with the records that hold them. The arithmetic lives
// in platform/ColorMath.h.

#include "platform/ColorMath.h"

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

constexpr quint32 kBaseColorRef = 0xFFFFFFFFu;

// One deferred colour computation. Its targets are fields of the definition
// record that owns it; they are kept as offsets from that record so that a
// copied record carries targets into itself, not into the original.
struct CPendingBaseColor
{
    // The name of the colour element it was read from, for descriptions.
    QString Source;
    std::optional<std::ptrdiff_t> ColorRefTarget;
    std::optional<std::ptrdiff_t> ArgbTarget;
    CSharedColorPtr ColorTarget;
    double Hue = 1.0;
    double Saturation = 1.0;
    double Brightness = 1.0;
    quint32 Transparency = 255;
    bool HueAsPercent = true;
    bool SaturationAsPercent = true;
    bool BrightnessAsPercent = true;
};

// Base of every definition record that can hold colours derived from the
// window's base colour (window, element and control definitions).
struct CColorDefinition
{
    std::vector<CPendingBaseColor> PendingColors;

    // The offset of a field of this record, for a pending colour target.
    std::ptrdiff_t OffsetOf(const quint32* field) const
    {
        return reinterpret_cast<const char*>(field) - reinterpret_cast<const char*>(this);
    }
    quint32* FieldAt(std::ptrdiff_t offset)
    {
        return reinterpret_cast<quint32*>(reinterpret_cast<char*>(this) + offset);
    }

protected:
    CColorDefinition() = default;
    CColorDefinition(const CColorDefinition&) = default;
    CColorDefinition& operator=(const CColorDefinition&) = default;
    ~CColorDefinition() = default;
};

quint32 ComputeBaseDerivedColor(quint32 baseArgb, const CPendingBaseColor& pending);

// Fills every target of the record's pending colours from the base colour
// (its alpha is ignored). The pending colours stay, so another window built
// from the same record recomputes them from its own base colour.
void ResolvePendingColors(CColorDefinition& record, quint32 baseArgb);
