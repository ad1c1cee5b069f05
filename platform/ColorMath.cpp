#include "platform/ColorMath.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

double Clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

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

// Truncates a channel toward zero and keeps its low eight bits. A channel
// with no integer value (not a number, as when a "power" factor below zero
// meets a zero component and gives 0 x infinity, or beyond any integer)
// gives 0, the low byte of what the processor's conversion answers for it.
quint32 ChannelByte(double value)
{
    const double truncated = std::trunc(value);
    if (!(std::fabs(truncated) < 9223372036854775808.0))
        return 0;
    return quint32(qint64(truncated)) & 0xFFu;
}

double ApplyFactor(double component, double factor, bool asPercent)
{
    if (factor == 1.0)
        return component;
    const double changed = asPercent ? component * factor : component * std::pow(component, factor);
    return Clamp01(changed);
}

} // namespace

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
    if (hsl.S == 0.0) {
        r = g = b = hsl.L * 255.0;
        return;
    }
    const double q = hsl.L < 0.5 ? hsl.L * (1.0 + hsl.S) : hsl.L + hsl.S - hsl.L * hsl.S;
    const double p = 2.0 * hsl.L - q;
    r = HueChannel(p, q, hsl.H + 1.0 / 3.0) * 255.0;
    g = HueChannel(p, q, hsl.H) * 255.0;
    b = HueChannel(p, q, hsl.H - 1.0 / 3.0) * 255.0;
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
    hsl.S = Clamp01(multiply ? hsl.S * value : value);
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
    if (lightness < 0.0)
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
