#include "platform/ColorMath.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

double HueChannel(double p, double q, double t)
{
    if (t < 0.0)
        t += 1.0;
    if (t > 1.0)
        t -= 1.0;
    if (6.0 * t < 1.0)
        return p + (q - p) * 6.0 * t;
    if (2.0 * t < 1.0)
        return q;
    if (3.0 * t < 2.0)
        return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
}

// A channel of 0 to 255 as a byte, truncated toward zero. The components
// that HslToRgb is given are limited to 0..1, so its channels stay in that
// range; the limit here keeps the conversion to an integer defined even so.
quint32 ChannelByte(double value)
{
    return quint32(std::trunc(value >= 0.0 ? std::min(value, 255.0) : 0.0));
}

double ApplyFactor(double component, double factor, bool asPercent)
{
    if (factor == 1.0)
        return component;
    // A zero component stays zero in both modes. In "power" mode a factor
    // below zero would otherwise multiply 0 by 0 raised to it, which is
    // infinity, and give no number at all.
    if (component == 0.0)
        return 0.0;
    const double changed = asPercent ? component * factor : component * std::pow(component, factor);
    return ClampToUnit(changed);
}

} // namespace

double ClampToUnit(double value)
{
    return value >= 0.0 ? std::min(value, 1.0) : 0.0;
}

CHsl RgbToHsl(double r, double g, double b)
{
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    CHsl hsl;
    hsl.L = (max + min) / 2.0;
    const double d = max - min;
    if (d == 0.0)
        return hsl;
    hsl.S = hsl.L < 0.5 ? d / (max + min) : d / (2.0 - max - min);
    const double dr = ((max - r) / 6.0 + d / 2.0) / d;
    const double dg = ((max - g) / 6.0 + d / 2.0) / d;
    const double db = ((max - b) / 6.0 + d / 2.0) / d;
    if (r == max)
        hsl.H = db - dg;
    else if (g == max)
        hsl.H = 1.0 / 3.0 + dr - db;
    else
        hsl.H = 2.0 / 3.0 + dg - dr;
    if (hsl.H < 0.0)
        hsl.H += 1.0;
    if (hsl.H > 1.0)
        hsl.H -= 1.0;
    return hsl;
}

void HslToRgb(const CHsl& hsl, double& r, double& g, double& b)
{
    // Components outside 0..1 (or no number at all) are limited first, so
    // that every channel comes out between 0 and 255.
    const double h = ClampToUnit(hsl.H);
    const double s = ClampToUnit(hsl.S);
    const double l = ClampToUnit(hsl.L);
    if (s == 0.0) {
        r = g = b = l * 255.0;
        return;
    }
    const double q = l < 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double p = 2.0 * l - q;
    r = HueChannel(p, q, h + 1.0 / 3.0) * 255.0;
    g = HueChannel(p, q, h) * 255.0;
    b = HueChannel(p, q, h - 1.0 / 3.0) * 255.0;
}

CHsl ArgbToHsl(CArgb argb)
{
    const quint32 v = argb.Value;
    return RgbToHsl(((v >> 16) & 0xFFu) / 255.0, ((v >> 8) & 0xFFu) / 255.0, (v & 0xFFu) / 255.0);
}

CHsl ColorRefToHsl(CColorRef colorRef)
{
    return ArgbToHsl(ColorRefToArgb(colorRef));
}

CArgb HslToArgb(const CHsl& hsl, quint32 alpha)
{
    double r = 0.0, g = 0.0, b = 0.0;
    HslToRgb(hsl, r, g, b);
    return CArgb(((alpha & 0xFFu) << 24) | (ChannelByte(r) << 16) | (ChannelByte(g) << 8) | ChannelByte(b));
}

CColorRef HslToColorRef(const CHsl& hsl)
{
    return ArgbToColorRef(HslToArgb(hsl, 0));
}

CColorRef SetSaturation(CColorRef colorRef, double value, bool multiply)
{
    CHsl hsl = ColorRefToHsl(colorRef);
    hsl.S = ClampToUnit(multiply ? hsl.S * value : value);
    return HslToColorRef(hsl);
}

CArgb SetSaturationArgb(CArgb argb, double value, bool multiply)
{
    return ColorRefToArgb(SetSaturation(ArgbToColorRef(argb), value, multiply), argb.Alpha());
}

CColorRef SetLightness(CColorRef colorRef, double value, bool multiply)
{
    CHsl hsl = ColorRefToHsl(colorRef);
    const double original = hsl.L;
    double lightness = multiply ? hsl.L * value : value;
    // Below zero, or no number at all (a factor that is none).
    if (!(lightness >= 0.0))
        lightness = 0.0;
    else if (lightness >= 1.0)
        lightness = original < 1.0 ? 0.99 : 1.0;
    hsl.L = lightness;
    return HslToColorRef(hsl);
}

CArgb SetLightnessArgb(CArgb argb, double value, bool multiply)
{
    return ColorRefToArgb(SetLightness(ArgbToColorRef(argb), value, multiply), argb.Alpha());
}

CArgb ComputeBaseDerivedColor(CArgb base, double hue, double saturation, double brightness, quint32 transparency,
                              bool hueAsPercent, bool saturationAsPercent, bool brightnessAsPercent)
{
    CHsl hsl = ArgbToHsl(base);
    hsl.H = ApplyFactor(hsl.H, hue, hueAsPercent);
    hsl.S = ApplyFactor(hsl.S, saturation, saturationAsPercent);
    hsl.L = ApplyFactor(hsl.L, brightness, brightnessAsPercent);
    return HslToArgb(hsl, transparency);
}

std::ostream& operator<<(std::ostream& out, CArgb argb)
{
    return out << HexColor(argb).toStdString();
}

std::ostream& operator<<(std::ostream& out, CColorRef colorRef)
{
    return out << HexColor(colorRef).toStdString();
}
