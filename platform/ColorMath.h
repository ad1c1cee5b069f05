#pragma once

// Colour arithmetic: ARGB values (alpha in bits 24-31) and colour references
// (red in the low byte, top byte zero) as two distinct types, conversions
// between the two, hue, saturation and lightness, and the colour objects that
// drawing objects share. Pure arithmetic without widgets.

#include <QColor>
#include <QString>
#include <QtGlobal>
#include <iosfwd>
#include <memory>

// An ARGB value: alpha in bits 24-31, then red, green and blue. This is the
// only kind of colour the drawing service paints with. It is a type of its
// own, not a bare number, so that a colour reference (whose red and blue sit
// the other way round) cannot be passed in its place without a conversion.
struct CArgb
{
    quint32 Value = 0;

    constexpr CArgb() = default;
    constexpr explicit CArgb(quint32 value) : Value(value) {}

    constexpr quint32 Alpha() const { return Value >> 24; }
    // The same red, green and blue with another alpha byte.
    constexpr CArgb WithAlpha(quint32 alpha) const { return CArgb((Value & 0x00FFFFFFu) | ((alpha & 0xFFu) << 24)); }

    constexpr bool operator==(const CArgb&) const = default;
};

// A colour reference: red in the low byte, then green and blue, top byte
// zero, the form in which the host keeps its colours and several definition
// fields hold theirs. FFFFFFFF is no colour at all; the field that holds it
// says what it stands for (the base colour, none, the host's default).
struct CColorRef
{
    quint32 Value = 0;

    constexpr CColorRef() = default;
    constexpr explicit CColorRef(quint32 value) : Value(value) {}

    constexpr bool operator==(const CColorRef&) const = default;
};

// Failure messages of tests show both kinds as "AARRGGBB".
std::ostream& operator<<(std::ostream& out, CArgb argb);
std::ostream& operator<<(std::ostream& out, CColorRef colorRef);

// A colour object that drawing objects share; resolving a base colour later
// updates every holder at once.
struct CSharedColor
{
    CArgb Argb{0xFF000000u};
};
using CSharedColorPtr = std::shared_ptr<CSharedColor>;

struct CHsl
{
    double H = 0.0;
    double S = 0.0;
    double L = 0.0;
};

constexpr CColorRef ArgbToColorRef(CArgb argb)
{
    const quint32 v = argb.Value;
    return CColorRef(((v >> 16) & 0xFFu) | (v & 0xFF00u) | ((v & 0xFFu) << 16));
}
// The colour reference's channels with the given alpha byte.
constexpr CArgb ColorRefToArgb(CColorRef colorRef, quint32 alpha = 255)
{
    const quint32 v = colorRef.Value;
    return CArgb(((alpha & 0xFFu) << 24) | ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu));
}

// Qt's colour for an ARGB value. A colour reference has no way to Qt's
// painting but through ColorRefToArgb.
inline QColor ToQColor(CArgb argb)
{
    return QColor::fromRgba(argb.Value);
}

// "AARRGGBB" for descriptions of ARGB values and colour references alike:
// each is written as the number it holds.
inline QString HexColor(CArgb argb)
{
    return QStringLiteral("%1").arg(argb.Value, 8, 16, QLatin1Char('0')).toUpper();
}
inline QString HexColor(CColorRef colorRef)
{
    return QStringLiteral("%1").arg(colorRef.Value, 8, 16, QLatin1Char('0')).toUpper();
}

// The value limited to 0..1, the range of a colour component. A value that
// is no number (0 times infinity, for one) has no place in it and gives 0,
// so that it never reaches a conversion to an integer channel.
double ClampToUnit(double value);

CHsl RgbToHsl(double r, double g, double b);
// Red, green and blue as reals from 0 to 255.
void HslToRgb(const CHsl& hsl, double& r, double& g, double& b);
CHsl ArgbToHsl(CArgb argb);
CHsl ColorRefToHsl(CColorRef colorRef);
CArgb HslToArgb(const CHsl& hsl, quint32 alpha);
CColorRef HslToColorRef(const CHsl& hsl);

CColorRef SetSaturation(CColorRef colorRef, double value, bool multiply);
CArgb SetSaturationArgb(CArgb argb, double value, bool multiply);
CColorRef SetLightness(CColorRef colorRef, double value, bool multiply);
CArgb SetLightnessArgb(CArgb argb, double value, bool multiply);

// A colour derived from the base colour: its hue, saturation and lightness
// each multiplied by a factor (as a percentage) or raised to its power, with
// the given alpha.
CArgb ComputeBaseDerivedColor(CArgb base, double hue, double saturation, double brightness, quint32 transparency,
                              bool hueAsPercent, bool saturationAsPercent, bool brightnessAsPercent);
