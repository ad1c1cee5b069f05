#pragma once

// Text of the 2-D drawing service, in the two behaviours the add-on's
// platform offers:
//
//  - the anti-aliased one (string formats): lines break at line feeds and,
//    unless the format forbids it, at word boundaries to fit the width; a
//    line that is still too wide, or the last line shown when the text is
//    taller than the rectangle, is trimmed as the format says; the lines are
//    aligned horizontally and as a block vertically, inside side margins of
//    a sixth of an em;
//  - the classic one (text-output flags, drawn without anti-aliasing): one
//    line or word-broken lines, an ellipsis at the end, at a word or in the
//    middle of a path, no side margins, lines as tall as the platform's
//    character height, and measuring (the calc-rect request) so that callers
//    can centre the text vertically or set it on the bottom edge.
//
// Both share the pure steps below (hot-key prefixes, line breaking,
// trimming), which take a measuring function instead of a font so that they
// can be checked without drawing.

#include "platform/ColorMath.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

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

// ---------------------------------------------------------------------------
// Pure steps shared by both behaviours.

// The advance width of a piece of text, in pixels.
using CMeasureText = std::function<double(const QString&)>;

// What an ampersand in the text means.
enum class EHotkeyPrefix
{
    // It is an ordinary character.
    None,
    // It marks the next character as the keyboard mnemonic, which is
    // underlined; "&&" stands for one ampersand.
    Show,
    // As Show, but the mnemonic is not underlined.
    Hide,
};

struct CPrefixedText
{
    // The text without its prefix characters.
    QString Text;
    // Positions in Text of the characters to underline, ascending.
    std::vector<qsizetype> Underlined;
};

// Removes the prefix characters of the text as the mode says. An ampersand
// at the very end marks nothing and is kept as a character, so no text is
// ever lost.
CPrefixedText ParseHotkeyPrefix(const QString& text, EHotkeyPrefix mode);

enum class ELineBreaking
{
    // One line; line feeds do not break it.
    SingleLine,
    // Lines break at line feeds only.
    LineFeeds,
    // Lines also break between words to fit the width; a word wider than
    // the width stays whole on a line of its own.
    Words,
    // As Words, but a word wider than the width is broken between
    // characters.
    WordsAndCharacters,
};

// One line as a part of the text it was broken from. Spaces at the end of a
// broken line are not part of it.
struct CLineSpan
{
    qsizetype Start = 0;
    qsizetype Length = 0;
};

// Breaks the text into lines. A width of 0 or less sets no limit. "\r\n",
// "\r" and "\n" each end a paragraph (except with SingleLine). With
// `maxLines` of 0 or more, breaking stops after that many lines.
std::vector<CLineSpan> BreakLines(const QString& text, ELineBreaking breaking, double width,
                                  const CMeasureText& measure, qsizetype maxLines = -1);

enum class EStringTrimming
{
    // Lines are not shortened; what does not fit is clipped.
    None,
    // A line is cut after the last character that fits.
    Character,
    // A line is cut after the last whole word that fits; a first word that
    // does not fit is cut after its last character that fits.
    Word,
    // A line is cut after the last character that fits with an ellipsis
    // after it.
    EllipsisCharacter,
    // A line is cut after the last whole word that fits with an ellipsis
    // after it (after the last character when not even one word fits).
    EllipsisWord,
    // The middle of a line is replaced by an ellipsis so that as much as
    // possible of its last segment (from the last "\" or "/") is kept; a
    // line without a separator keeps as much of its start and end as fits.
    EllipsisPath,
};

// A line after trimming: the first HeadLength characters of the line, then
// the ellipsis (EllipsisLength characters, when one was added), then
// TailLength characters of the line from TailStart on.
struct CTrimmedLine
{
    QString Text;
    qsizetype HeadLength = 0;
    qsizetype EllipsisLength = 0;
    qsizetype TailStart = 0;
    qsizetype TailLength = 0;

    // Where a character of the untrimmed line is in Text, or -1 when it was
    // trimmed away.
    qsizetype MapPosition(qsizetype position) const;
};

// Shortens the line to the width as the trimming says. A width of 0 or less
// sets no limit. `continued` marks a line after which text was left out, so
// that an ellipsis shows the cut even when the line itself fits; such a line
// is always cut at its end, even with path trimming.
CTrimmedLine TrimLine(const QString& line, double width, EStringTrimming trimming, const QString& ellipsis,
                      bool continued, const CMeasureText& measure);

// Lines laid out in a rectangle, ready to draw.
struct CTextLayoutResult
{
    QStringList Lines;
    // Each line's advance width, as the layout measured it in the font the
    // line is drawn in; drawing aligns the lines by these widths.
    std::vector<double> LineWidths;
    // For each line, the positions in it of the mnemonics to underline.
    std::vector<std::vector<qsizetype>> Underlines;
    // The widest line plus the side margins, and the height of the lines.
    QSizeF Size;
    double LineHeight = 0.0;
    double Ascent = 0.0;
    double Margin = 0.0;
};

// The last layout of one text in each behaviour, kept by an owner that draws
// the same text at every rebuild of its window. Breaking and trimming lines
// measures the text piece by piece, which costs several times what drawing
// it does, and a rebuild mostly draws the texts as they were. An entry is
// used only when every input of the layout is the same (text, font, area,
// the flags and trimming that shape the lines, and the device's
// resolution), so any change lays the text out anew.
class CTextLayoutCache
{
public:
    // Everything a layout depends on: a kept layout is reused only for an
    // equal key. The cheap members come first, so that most keys that
    // differ are told apart before the text and the font are compared.
    struct CKey
    {
        QSizeF Area;
        int Flags = 0;
        int Trimming = 0;
        int Prefix = 0;
        double SideMargin = 0.0;
        int DpiX = 0;
        int DpiY = 0;
        QString Text;
        QFont Font;
        bool operator==(const CKey&) const = default;
    };

    struct CEntry
    {
        bool Valid = false;
        CKey Key;
        CTextLayoutResult Result;
        // The font the lines are drawn in, set with the layout; whether the
        // layout was drawn before; and each line's glyphs placed from the
        // start of its baseline, filled by the second draw. Shaping a line
        // costs more than drawing its glyphs, so later draws of the same
        // layout only draw them; a text drawn once is not worth keeping
        // them for.
        QFont Drawn;
        bool DrawnBefore = false;
        std::vector<QList<QGlyphRun>> LineGlyphs;
        Qt::LayoutDirection GlyphsDirection = Qt::LeftToRight;
    };

    void Clear() { *this = CTextLayoutCache(); }

    CEntry String;
    CEntry Classic;
};

// ---------------------------------------------------------------------------
// The anti-aliased behaviour: string formats.

// Flag bits of a string format, with the values the add-on's platform uses.
enum EStringFormatFlags : int
{
    // Glyphs may reach past the layout rectangle. Qt lays text out by
    // advance widths, so this is how text is always laid out here; the flag
    // is kept for callers that pass it.
    kStringFormatNoFitBlackBox = 0x0004,
    // Lines break only at line feeds.
    kStringFormatNoWrap = 0x1000,
    // Only whole lines are shown: a line that the rectangle's height would
    // cut is left out, even the first.
    kStringFormatLineLimit = 0x2000,
};

enum class EStringAlignment
{
    Near,
    Center,
    Far,
};

struct CStringFormat
{
    // The platform's generic default format: no flags, near alignment on
    // both axes, character trimming, no hot-key prefix, and a margin of one
    // sixth of the font's em size at the left and the right of the layout
    // rectangle.
    static CStringFormat GenericDefault();

    int Flags = 0;
    EStringAlignment Alignment = EStringAlignment::Near;
    EStringAlignment LineAlignment = EStringAlignment::Near;
    EStringTrimming Trimming = EStringTrimming::Character;
    EHotkeyPrefix HotkeyPrefix = EHotkeyPrefix::None;
    // The margin at each side, in ems of the font.
    double SideMargin = 1.0 / 6.0;
};

using CSharedStringFormat = std::shared_ptr<CStringFormat>;

// The lines of a string laid out in a rectangle (a width or height of 0 or
// less means no limit on that axis) on a device of a resolution. Without
// the line-limit flag and with trimming, only whole lines are shown and the
// last one carries the cut; without trimming, a partly visible last line is
// kept (and clipped when drawn).
CTextLayoutResult LayoutString(const QString& text, const CFont& font, const QSizeF& area,
                               const CStringFormat& format, const QPaintDevice* device);

// Draws the string in the rectangle with a solid colour, clipped to the
// rectangle when it has a size. False for an unusable graphics or font.
// With a cache, a layout of the same inputs is taken from it, and a new one
// is kept in it.
bool DrawString(CGraphics& graphics, const QString& text, const CFont& font, const QRectF& layout,
                const CStringFormat& format, CArgb argb, CTextLayoutCache* cache = nullptr);

// The size the string takes when laid out in a rectangle of that size on the
// graphics (side margins included); an empty size for an empty string or an
// unusable font.
QSizeF MeasureString(const CGraphics& graphics, const QString& text, const CFont& font, const QSizeF& area,
                     const CStringFormat& format);

// ---------------------------------------------------------------------------
// The classic behaviour: text-output flags.

// Flag bits of the classic text output, with the values the add-on's
// platform uses.
enum EDrawTextFlags : quint32
{
    kDrawTextLeft = 0x00000000u,
    kDrawTextCenter = 0x00000001u,
    kDrawTextRight = 0x00000002u,
    // Vertical centring and bottom alignment of a single line.
    kDrawTextVCenter = 0x00000004u,
    kDrawTextBottom = 0x00000008u,
    kDrawTextWordBreak = 0x00000010u,
    kDrawTextSingleLine = 0x00000020u,
    kDrawTextNoClip = 0x00000100u,
    // Measure only: the rectangle is set to the text's extent.
    kDrawTextCalcRect = 0x00000400u,
    // Ampersands are ordinary characters.
    kDrawTextNoPrefix = 0x00000800u,
    // As a multi-line edit box shows text: a line that the rectangle's
    // bottom edge would cut is not drawn at all.
    kDrawTextEditControl = 0x00002000u,
    kDrawTextPathEllipsis = 0x00004000u,
    kDrawTextEndEllipsis = 0x00008000u,
    kDrawTextWordEllipsis = 0x00040000u,
    // Prefixes are processed but the mnemonic is not underlined.
    kDrawTextHidePrefix = 0x00100000u,
};

// The lines of a text laid out by the classic flags for a width (0 or less:
// no limit). Lines are not cut vertically; drawing clips them. Each line
// wider than the width is shortened with "..." by the ellipsis flag given:
// end ellipsis at its last character that fits, word ellipsis at its last
// word, path ellipsis in its middle; without one it is clipped.
CTextLayoutResult LayoutClassicText(const QString& text, const CFont& font, int width, quint32 flags,
                                    const QPaintDevice* device);

// Draws the text in the rectangle like the classic text output and returns
// the height of the text; 0 for an unusable graphics or font, or an empty
// text. With kDrawTextCalcRect nothing is drawn and the rectangle keeps its
// corner and takes the text's extent: the widest line (which may be wider
// than the rectangle when a word is) by the height of the lines.
// With a layout cache (see CTextLayoutCache), measuring and drawing with the
// same flags share one layout.
int DrawClassicText(CGraphics& graphics, const QString& text, const CFont& font, QRect& rect, quint32 flags,
                    CArgb argb, CTextLayoutCache* cache = nullptr);

// The rectangle to draw a multi-line classic text in so that it sits in the
// middle (Center) or on the bottom edge (Far) of `rect`: the text is measured
// with the same flags and the top moved down by half the free height (an
// integer division) or set to the bottom less the text's height. Near, or a
// text that cannot be measured, keeps the rectangle.
QRect AlignClassicTextRect(CGraphics& graphics, const QString& text, const CFont& font, const QRect& rect,
                           quint32 flags, EStringAlignment lineAlignment, CTextLayoutCache* cache = nullptr);
