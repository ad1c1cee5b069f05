#pragma once

// The colour, font and trimming rules that every item drawing a label
// through the two text paths shares: the text element and the static
// control read `Color` and `Font` the same way, fall back on the same host
// defaults and turn the same `Trimming` words into the same behaviour. They
// live here once so that both kinds call them.

#include "definitions/Colors.h"
#include "definitions/FontSpec.h"
#include "definitions/ValueReaders.h"
#include "elements/InterfaceTextElmt.h"
#include "platform/TextLayout.h"

#include <QFont>
#include <QJsonValue>
#include <QString>
#include <optional>

class IDefinitionReader;
class CXmlNode;

// The words of `Trimming` and of the horizontal and vertical alignments,
// compared ignoring case.
inline constexpr CEnumWord kTextTrimmingWords[] = {
    {"Character", CInterfaceTextElmt::kTrimCharacter},
    {"Word", CInterfaceTextElmt::kTrimWord},
    {"EllipsisChar", CInterfaceTextElmt::kTrimEllipsisChar},
    {"EllipsisWord", CInterfaceTextElmt::kTrimEllipsisWord},
    {"EllipsisPath", CInterfaceTextElmt::kTrimEllipsisPath},
};
inline constexpr CEnumWord kTextHorizontalWords[] = {
    {"Left", CInterfaceTextElmt::kAlignLeft},
    {"Center", CInterfaceTextElmt::kAlignCenter},
    {"Right", CInterfaceTextElmt::kAlignRight},
};
inline constexpr CEnumWord kTextVerticalWords[] = {
    {"Top", CInterfaceTextElmt::kVAlignTop},
    {"Center", CInterfaceTextElmt::kVAlignCenter},
    {"Bottom", CInterfaceTextElmt::kVAlignBottom},
};

// What a label falls back on: the process-wide default font and text
// colours, or the dialog font's own values while there is none (the
// command-line tool reads files before it makes the default font).
struct CHostTextDefaults
{
    QString FaceName;
    float Size = 8.0f;
    int Style = 0;
    CArgb TextColor{0xFF000000u};
    CArgb DisabledTextColor{0xFF949088u};
    QFont GdiFont;
    QFont GdipFont;
};

CHostTextDefaults HostTextDefaults();

// Where a label's colour and font end up: fields of one definition record,
// so that a colour derived from the base colour becomes a pending colour of
// that record.
struct CTextStyleFields
{
    CColorDefinition& Record;
    // Set by a transparent colour: only the anti-aliased path draws one.
    bool& UseGdip;
    CSharedColorPtr& GdipColor;
    CColorRef& GdiColor;
    CSharedFont& GdipFont;
    CSharedFont& GdiFont;
    std::optional<CRealFontSpec>& Font;
};

// Reads a `Color` of a label. A transparent colour switches the label to
// the anti-aliased path; the host's default text colour (when not derived
// from the base colour) leaves the default in place; any other colour goes
// to the colour of the path chosen so far. An unreadable colour is ignored.
void ReadTextColor(const IDefinitionReader& reader, const CXmlNode& color, const CHostTextDefaults& defaults,
                   CTextStyleFields fields);

// The largest `Size` of a label's font in points: 2184 pixels at 96 dpi,
// the largest font the text services draw, as for the rich label. A larger
// size would reach the font engine as a pixel size of billions.
inline constexpr float kMaxTextFontPoints = 1638.0f;

// Reads a `Font` of a label: the host defaults overridden by `FaceName`,
// `Bold`, `Italic`, `Underlined`, `Strikeout` and `Size` (points, a real
// number; one beyond kMaxTextFontPoints either way is reduced to it and
// reported). A font that differs from the default is made for the path
// chosen so far, so a transparent colour read after it leaves an
// opaque-path font that the drawing ignores. A font that cannot be made is not kept.
void ReadTextFont(const IDefinitionReader& reader, const CXmlNode& fontNode, const CHostTextDefaults& defaults,
                  CTextStyleFields fields);

// The trimming of the anti-aliased path for a `Trimming` value (0 Character
// ... 4 EllipsisPath).
EStringTrimming StringTrimmingFor(int trimming);
// The text-output flags of the opaque path for a `Trimming` value.
quint32 DrawTextTrimmingFlags(int trimming);
// Near, centre or far for an alignment value 0, 1 or 2.
EStringAlignment StringAlignmentFor(int alignment);

// A font of either path for a dump: family, size (pixels for the opaque
// path, points for the anti-aliased one) and style bits; null for none.
QJsonValue DescribeTextFont(const CSharedFont& font, bool inPixels);
