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

// The colour reference that stands for the base colour until the window's
// base colour is known.
constexpr CColorRef kBaseColorRef{0xFFFFFFFFu};

// Where a pending colour writes its result: a field of type T of the record
// that owns it, kept as an offset from that record so that a copied record
// carries targets into itself, not into the original. The field's type is
// part of the target, so an ARGB target can only point at an ARGB field.
template <typename T>
struct CColorFieldOffset
{
    std::ptrdiff_t Offset = 0;
};

// One deferred colour computation. Its targets are fields of the definition
// record that owns it.
struct CPendingBaseColor
{
    // The name of the colour element it was read from, for descriptions.
    QString Source;
    std::optional<CColorFieldOffset<CColorRef>> ColorRefTarget;
    std::optional<CColorFieldOffset<CArgb>> ArgbTarget;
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

    // The offset of a colour field of this record, for a pending colour target.
    CColorFieldOffset<CArgb> OffsetOf(const CArgb* field) const { return {ByteOffset(field)}; }
    CColorFieldOffset<CColorRef> OffsetOf(const CColorRef* field) const { return {ByteOffset(field)}; }
    // The field a target points at, of the type the target was made for.
    template <typename T>
    T* FieldAt(CColorFieldOffset<T> target)
    {
        return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + target.Offset);
    }

protected:
    CColorDefinition() = default;
    CColorDefinition(const CColorDefinition&) = default;
    CColorDefinition& operator=(const CColorDefinition&) = default;
    ~CColorDefinition() = default;

private:
    std::ptrdiff_t ByteOffset(const void* field) const
    {
        return reinterpret_cast<const char*>(field) - reinterpret_cast<const char*>(this);
    }
};

CArgb ComputeBaseDerivedColor(CArgb base, const CPendingBaseColor& pending);

// Fills every target of the record's pending colours from the base colour
// (its alpha is ignored). The pending colours stay, so another window built
// from the same record recomputes them from its own base colour.
void ResolvePendingColors(CColorDefinition& record, CArgb base);
