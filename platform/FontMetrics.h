#pragma once

// Font metrics of the add-on's platform: font heights for point sizes,
// style bits, derived fonts, and the dialog font with its dialog-unit base.
// The dialog face "MS Shell Dlg 2" is drawn in Tahoma, which is
// metric-compatible with the font the add-on's platform uses for dialogs.

#include "platform/DialogUnits.h"

#include <QFont>
#include <QString>
#include <QtGlobal>
#include <optional>

// The primary screen's logical vertical resolution in dots per inch, or 0
// when there is no screen.
int ScreenLogicalDpiY();
// The font height for a point size at the screen's resolution: negative, the
// character height in pixels; 11 (positive) when there is no screen.
int PointsToFontHeight(float points);
// The same for a given resolution: 8 points at 96 dpi give -11.
int PointsToFontHeight(float points, int dpi);

// Style bits of fonts, as font definitions and the default font use them.
enum EFontStyleBits : int
{
    kFontStyleBold = 1,
    kFontStyleItalic = 2,
    kFontStyleUnderline = 4,
    kFontStyleStrikeout = 8,
};
int FontStyleBits(const QFont& font);

// A flag argument of the font derivations that keeps the font's own value.
constexpr quint8 kKeepFontFlag = 255;

// A copy of the font with changes: bold (non-zero bold, zero normal),
// italic, underline and strikeout each unless kKeepFontFlag; the pixel size
// of `pointSize` points unless it is 0; the face name when one shorter than
// 32 characters is given. Nothing when the font is unusable.
std::optional<QFont> DeriveGdiFont(const QFont& font, quint8 bold = kKeepFontFlag, quint8 italic = kKeepFontFlag,
                                   quint8 underline = kKeepFontFlag, quint8 strikeout = kKeepFontFlag,
                                   float pointSize = 0.0f, const QString& faceName = {});
// A copy of the font whose pixel height grows by `heightChange` (a negative
// change shrinks it), with bold and face name as in DeriveGdiFont. Nothing
// when the font is unusable or would be no pixel tall.
std::optional<QFont> DeriveGdipFont(const QFont& font, int heightChange, quint8 bold = kKeepFontFlag,
                                    const QString& faceName = {});

// The dialog faces of the add-on's platform, newest first; both are drawn
// in Tahoma once RegisterFonts (platform/FontTable.h) ran.
inline constexpr char kDialogFaceName[] = "MS Shell Dlg 2";
inline constexpr char kOldDialogFaceName[] = "MS Shell Dlg";

// Tells the kept dialog units that face substitutions changed, so that
// what was measured before is measured again.
void FontSubstitutionsChanged();

// A font of that face whose character height is the pixel height of `points`
// at the screen's resolution (11 pixels for 8 points at 96 dpi), so that its
// size does not depend on how Qt scales point sizes.
QFont MakeDialogFont(const QString& faceName, float points);

// The platform's dialog base units for a font: the average width of the
// letters A to Z and a to z, and the character height (ascent plus descent
// as the platform measures them).
CDialogUnits DialogUnitsForFont(const QFont& font);

// The height of a line of text in a font as the platform measures it, its
// character height: 13 pixels for the 8-point dialog font at 96 dpi, where
// Qt's own metrics give 11, which leaves no room for the accents of
// capitals. The platform's string lists make their rows this tall. It is
// the dialog units' base height, and kept with them.
int FontLineHeight(const QFont& font);
