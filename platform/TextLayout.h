#pragma once

// Text of the 2-D drawing service: fonts, string formats, and drawing and
// measuring a string in a layout rectangle the way the add-on's drawing
// platform lays it out. Lines break at line feeds and, unless the format
// forbids it, at word boundaries to fit the width; a line that is still too
// wide is trimmed as the format says; the lines are aligned horizontally and
// as a block vertically.
//
// Formats hold their settings as plain fields so that further trimming and
// prefix modes can join without changing the callers.

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>

class CGraphics;
class QPaintDevice;

class CFont
{
public:
    // An unusable font.
    CFont() = default;
    // The family at a size in points with the style bits of EFontStyleBits
    // (bold 1, italic 2, underline 4, strikeout 8). A family the font
    // database does not know falls back to a sans-serif one. Unusable for
    // an empty family or a size of 0 or less.
    CFont(const QString& family, float points, int style);
    // The Qt font as it is, sized in points or pixels.
    explicit CFont(const QFont& font);

    bool IsValid() const { return m_valid; }
    const QFont& QtFont() const { return m_font; }
    QString Family() const { return m_font.family(); }
    int Style() const;

private:
    QFont m_font;
    bool m_valid = false;
};

using CSharedFont = std::shared_ptr<CFont>;

// Flag bits of a string format, with the values the add-on's platform uses.
enum EStringFormatFlags : int
{
    // Glyphs may reach past the layout rectangle. Qt lays text out by
    // advance widths, so this is how text is always laid out here; the flag
    // is kept for callers that pass it.
    kStringFormatNoFitBlackBox = 0x0004,
    // Lines break only at line feeds.
    kStringFormatNoWrap = 0x1000,
};

enum class EStringAlignment
{
    Near,
    Center,
    Far,
};

enum class EStringTrimming
{
    // Lines are not shortened; what does not fit is clipped.
    None,
    // A line is cut after the last character that fits.
    Character,
    // A line is cut after the last character that fits with an ellipsis
    // character (U+2026) after it.
    EllipsisCharacter,
};

struct CStringFormat
{
    // The platform's generic default format: no flags, near alignment on
    // both axes, character trimming, and a margin of one sixth of the font's
    // em size at the left and the right of the layout rectangle.
    static CStringFormat GenericDefault();

    int Flags = 0;
    EStringAlignment Alignment = EStringAlignment::Near;
    EStringAlignment LineAlignment = EStringAlignment::Near;
    EStringTrimming Trimming = EStringTrimming::Character;
    // The margin at each side, in ems of the font.
    double SideMargin = 1.0 / 6.0;
};

// The lines of a string laid out in a rectangle (a width or height of 0 or
// less means no limit on that axis) on a device of a resolution.
struct CTextLayoutResult
{
    QStringList Lines;
    // The widest line plus the side margins, and the height of the lines.
    QSizeF Size;
    double LineHeight = 0.0;
    double Ascent = 0.0;
    double Margin = 0.0;
};

CTextLayoutResult LayoutString(const QString& text, const CFont& font, const QSizeF& area,
                               const CStringFormat& format, const QPaintDevice* device);

// Draws the string in the rectangle with a solid colour, clipped to the
// rectangle when it has a size. False for an unusable graphics or font.
bool DrawString(CGraphics& graphics, const QString& text, const CFont& font, const QRectF& layout,
                const CStringFormat& format, quint32 argb);

// The size the string takes when laid out in a rectangle of that size on the
// graphics (side margins included); an empty size for an empty string or an
// unusable font.
QSizeF MeasureString(const CGraphics& graphics, const QString& text, const CFont& font, const QSizeF& area,
                     const CStringFormat& format);
