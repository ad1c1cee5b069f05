#pragma once

// Process-wide values taken from the messenger's host and the small shared
// helpers of the window engine, the elements and the controls: rounding and
// scaling of coordinates, font heights and derived fonts, monitor areas, a
// bounded random number, flattening a picture onto a colour and opening a
// link. None of them shows a message; failures are results.

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <optional>

class QWidget;

// The messenger user key: a hash of the current user's `DefaultUser` value
// under "Software\Brannock\Quillmate"; 0 when there is no such key or value.
quint32 ComputeMessengerUserKey();
// The hash itself: h = h * 101 + code unit (A to Z lowered), wrapping at 32 bits.
quint32 HashMessengerUserName(const QString& name);

// Rounding used by drawing code: the integer part, plus one when the fraction
// is above one half. So 2.5 gives 2, 2.51 gives 3, and negative values are
// truncated toward zero (-2.7 gives -2). Values beyond the integer range are
// clamped to it and a value that is not a number gives 0.
int RoundToInt(double x);
int RoundFloatToInt(float x);
// n times the factor, narrowed to a 32-bit real and rounded as above.
int ScaleInt(int n, float factor);
int ScaleUInt(quint32 n, float factor);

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

// The work area and the whole rectangle of the screen nearest to a
// rectangle, a point or a widget (in global coordinates; a null widget counts
// as an empty rectangle). Either destination may be null. Both become empty
// rectangles when there is no screen.
void GetMonitorAreasForRect(const QRect& rect, QRect* workArea, QRect* monitorArea);
void GetMonitorAreasForPoint(const QPoint& point, QRect* workArea, QRect* monitorArea);
void GetMonitorAreasForWindow(const QWidget* window, QRect* workArea, QRect* monitorArea);

// A value from the system's cryptographic generator in a..b (both
// included). A value already in range is returned as is, others are folded
// into it. When a is above b the two are swapped.
quint32 RandomInRange(quint32 a, quint32 b);

// The picture drawn over an opaque colour (given as a colour reference), as
// an opaque Format_ARGB32 picture with the picture's resolution; a null
// picture for a null picture.
QImage FlattenImageOnColour(const QImage& image, quint32 colorRef);

// Lets the desktop open the link (a URL or a file) with its usual program,
// never through a shell. False for an empty or unusable text, or when no
// program could be started.
bool OpenLink(const QString& text);
