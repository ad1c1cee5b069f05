#pragma once

// Colour arithmetic: ARGB values (alpha in bits 24-31) and colour references
// (red in the low byte, top byte zero), conversions between the two, hue,
// saturation and lightness, and the colour objects that drawing objects
// share. Pure arithmetic without widgets.

#include <QString>
#include <QtGlobal>
#include <memory>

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

// A colour derived from the base colour: its hue, saturation and lightness
// each multiplied by a factor (as a percentage) or raised to its power, with
// the given alpha.
quint32 ComputeBaseDerivedColor(quint32 baseArgb, double hue, double saturation, double brightness,
                                quint32 transparency, bool hueAsPercent, bool saturationAsPercent,
                                bool brightnessAsPercent);
