#pragma once

// Colour values, colour references that wait for the window's base colour,
// and the hue, saturation and lightness arithmetic shared by the system.
//
// Three forms travel through the code:
//  - ARGB values (alpha in bits 24-31), used for drawing;
//  - colour references (red in the low byte, top byte zero); the value
//    kBaseColorRef marks "the base colour";
//  - shared colour objects, which several drawing objects can point at.

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

constexpr quint32 kBaseColorRef = 0xFFFFFFFFu;

// A colour object that drawing objects share; resolving a base colour later
// updates every holder at once.
struct CSharedColor
{
    quint32 Argb = 0xFF000000u;
};
using CSharedColorPtr = std::shared_ptr<CSharedColor>;

struct CHsl
{
    double H = 0.0;
    double S = 0.0;
    double L = 0.0;
};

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

inline quint32 ArgbToColorRef(quint32 argb)
{
    return ((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16);
}
// The colour reference's channels with the given alpha byte.
inline quint32 ColorRefToArgb(quint32 colorRef, quint32 alpha = 255)
{
    return ((alpha & 0xFFu) << 24) | ((colorRef & 0xFFu) << 16) | (colorRef & 0xFF00u) | ((colorRef >> 16) & 0xFFu);
}

// "AARRGGBB" for descriptions of ARGB values and colour references alike.
inline QString HexColor(quint32 value)
{
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

CHsl RgbToHsl(double r, double g, double b);
// Red, green and blue as reals from 0 to 255.
void HslToRgb(const CHsl& hsl, double& r, double& g, double& b);
CHsl ArgbToHsl(quint32 argb);
CHsl ColorRefToHsl(quint32 colorRef);
quint32 HslToArgb(const CHsl& hsl, quint32 alpha);
quint32 HslToColorRef(const CHsl& hsl);

quint32 SetSaturation(quint32 colorRef, double value, bool multiply);
quint32 SetSaturationArgb(quint32 argb, double value, bool multiply);
quint32 SetLightness(quint32 colorRef, double value, bool multiply);
quint32 SetLightnessArgb(quint32 argb, double value, bool multiply);

quint32 ComputeBaseDerivedColor(quint32 baseArgb, double hue, double saturation, double brightness,
                                quint32 transparency, bool hueAsPercent, bool saturationAsPercent,
                                bool brightnessAsPercent);
quint32 ComputeBaseDerivedColor(quint32 baseArgb, const CPendingBaseColor& pending);

// Fills every target of the record's pending colours from the base colour
// (its alpha is ignored). The pending colours stay, so another window built
// from the same record recomputes them from its own base colour.
void ResolvePendingColors(CColorDefinition& record, quint32 baseArgb);
