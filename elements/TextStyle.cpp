/*
 * Turns a label's colour, font, trimming and alignment settings into values for the two text
 * paths: the opaque one and the anti-aliased one. A caller takes the host defaults first and hands
 * them to the two readers, which leave the record's fields alone when the file merely repeats a
 * default. Both readers look at UseGdip as it stands when they run, and the colour reader can set
 * it, so the order of a colour and a font decides which path's field is filled. The mapping
 * functions accept any integer and send unlisted ones to their default case.
 */
#include "elements/TextStyle.h"

#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/InterfaceTextElmt.h"
#include "platform/FontMetrics.h"
#include "resources/DefaultFont.h"

#include <QJsonObject>

#include <cmath>

namespace {

// The bits are the ones CHostTextDefaults::Style is tested with, so ReadTextFont can compare a
// read style with the default as plain integers.
int StyleBits(const CRealFontSpec& spec)
{
    return (spec.Bold ? kFontStyleBold : 0) | (spec.Italic ? kFontStyleItalic : 0)
        | (spec.Underlined ? kFontStyleUnderline : 0) | (spec.Strikeout ? kFontStyleStrikeout : 0);
}

// Keeps the sign while limiting the magnitude: 5000 becomes 1638 and -5000 becomes -1638.
void LimitTextFontSize(const IDefinitionReader& reader, const CXmlNode& fontNode, float& size)
{
    // Either path takes the size whatever its sign (the opaque one as a
    // pixel height, the anti-aliased one only when positive), so the limit
    // holds both ways.
    if (!(std::abs(size) > kMaxTextFontPoints))
        return;
    const float reduced = size > 0.0f ? kMaxTextFontPoints : -kMaxTextFontPoints;
    reader.Diagnose(fontNode, QStringLiteral("The font size %1 is larger than %2 points; %3 is used")
                                  .arg(double(size))
                                  .arg(double(kMaxTextFontPoints))
                                  .arg(double(reduced)));
    // Written last because the message above quotes the size as the file gave it.
    size = reduced;
}

} // namespace

CHostTextDefaults HostTextDefaults()
{
    CHostTextDefaults defaults;
    if (const CDefaultFont* font = CDefaultFont::Instance()) {
        defaults.FaceName = font->FaceName();
        defaults.Size = font->Size();
        defaults.Style = font->Style();
        defaults.TextColor = font->TextColor();
        defaults.DisabledTextColor = font->DisabledTextColor();
        defaults.GdiFont = font->Font();
        defaults.GdipFont = font->Font();
        return defaults;
    }
    // Without a default font the size 8, the style 0 and both colours stay as the struct
    // initialises them, and one font made from that size serves both paths.
    defaults.FaceName = QStringLiteral("MS Shell Dlg 2");
    defaults.GdiFont = MakeDialogFont(defaults.FaceName, defaults.Size);
    defaults.GdipFont = defaults.GdiFont;
    return defaults;
}

void ReadTextColor(const IDefinitionReader& reader, const CXmlNode& color, const CHostTextDefaults& defaults,
                   CTextStyleFields fields)
{
    CArgb argb;
    bool isBaseColor = false;
    // This first read asks for the value and the base-colour flag alone, so the record is still
    // untouched if the colour turns out to be unreadable or the default.
    if (!reader.ReadColor(color, &argb, nullptr, nullptr, &isBaseColor))
        return;
    // Only the anti-aliased path can draw a transparent colour.
    if (argb.Alpha() < 255)
        fields.UseGdip = true;
    // A base colour reads here as black with just its alpha, so an opaque one is 0xFF000000, the
    // same as the fallback text colour. Without the flag it would be taken for the default and
    // lost.
    const bool isDefault = !isBaseColor && argb == defaults.TextColor;
    if (isDefault)
        return;
    // The colour is read again so that a base-derived one becomes a
    // pending colour of the record.
    if (fields.UseGdip)
        reader.ReadColorEx(fields.Record, color, nullptr, nullptr, &fields.GdipColor);
    else
        reader.ReadColorEx(fields.Record, color, nullptr, &fields.GdiColor, nullptr);
}

void ReadTextFont(const IDefinitionReader& reader, const CXmlNode& fontNode, const CHostTextDefaults& defaults,
                  CTextStyleFields fields)
{
    CRealFontSpec spec;
    // Starting from the defaults means that a child missing from the file compares equal to the
    // default further down.
    spec.FaceName = defaults.FaceName;
    spec.Bold = (defaults.Style & kFontStyleBold) != 0;
    spec.Italic = (defaults.Style & kFontStyleItalic) != 0;
    spec.Underlined = (defaults.Style & kFontStyleUnderline) != 0;
    spec.Strikeout = (defaults.Style & kFontStyleStrikeout) != 0;
    spec.Size = defaults.Size;
    reader.ReadFaceName(fontNode, spec.FaceName);
    ReadElementBool(fontNode, "Bold", spec.Bold);
    ReadElementBool(fontNode, "Italic", spec.Italic);
    ReadElementBool(fontNode, "Underlined", spec.Underlined);
    ReadElementBool(fontNode, "Strikeout", spec.Strikeout);
    if (ReadElementFloat(fontNode, "Size", spec.Size))
        LimitTextFontSize(reader, fontNode, spec.Size);
    const int style = StyleBits(spec);
    // With a default of size 8 and style 0, a Font that gives the same face in other letter case
    // and Size 8 ends here: no font is made and fields.Font keeps its value.
    if (spec.FaceName.compare(defaults.FaceName, Qt::CaseInsensitive) == 0 && style == defaults.Style
        && spec.Size == defaults.Size)
        return;

    if (fields.UseGdip) {
        auto font = std::make_shared<CFont>(spec.FaceName, spec.Size, style);
        if (!font->IsValid())
            return;
        fields.GdipFont = std::move(font);
    } else {
        const std::optional<QFont> font = DeriveGdiFont(defaults.GdiFont, spec.Bold ? 1 : 0, spec.Italic ? 1 : 0,
                                                        spec.Underlined ? 1 : 0, spec.Strikeout ? 1 : 0, spec.Size,
                                                        spec.FaceName);
        if (!font)
            return;
        fields.GdiFont = std::make_shared<CFont>(*font);
    }
    // Reached once a font has been made, so the recorded spec and the font of the chosen path
    // change together or not at all.
    fields.Font = spec;
}

EStringTrimming StringTrimmingFor(int trimming)
{
    switch (trimming) {
    case CInterfaceTextElmt::kTrimCharacter:
        return EStringTrimming::Character;
    case CInterfaceTextElmt::kTrimWord:
        return EStringTrimming::Word;
    case CInterfaceTextElmt::kTrimEllipsisWord:
        return EStringTrimming::EllipsisWord;
    case CInterfaceTextElmt::kTrimEllipsisPath:
        return EStringTrimming::EllipsisPath;
    // Covers kTrimEllipsisChar as well as unlisted values.
    default:
        return EStringTrimming::EllipsisCharacter;
    }
}

// The opaque path has no separate flag for cutting at a word with an ellipsis, so
// kTrimEllipsisChar and kTrimEllipsisWord share one; kTrimCharacter falls to the default and gets
// no flag.
quint32 DrawTextTrimmingFlags(int trimming)
{
    switch (trimming) {
    case CInterfaceTextElmt::kTrimEllipsisChar:
    case CInterfaceTextElmt::kTrimEllipsisWord:
        return kDrawTextEndEllipsis;
    case CInterfaceTextElmt::kTrimEllipsisPath:
        return kDrawTextPathEllipsis;
    case CInterfaceTextElmt::kTrimWord:
        return kDrawTextWordEllipsis;
    default:
        return 0;
    }
}

EStringAlignment StringAlignmentFor(int alignment)
{
    switch (alignment) {
    case 1:
        return EStringAlignment::Center;
    case 2:
        return EStringAlignment::Far;
    default:
        return EStringAlignment::Near;
    }
}

// QFont reports -1 for the unit it was not set in, so inPixels has to match the way the font was
// made.
QJsonValue DescribeTextFont(const CSharedFont& font, bool inPixels)
{
    if (!font)
        return QJsonValue(QJsonValue::Null);
    const QFont& qt = font->QtFont();
    QJsonObject out;
    out[QStringLiteral("Family")] = qt.families().isEmpty() ? qt.family() : qt.families().front();
    if (inPixels)
        out[QStringLiteral("PixelSize")] = qt.pixelSize();
    else
        out[QStringLiteral("Points")] = qt.pointSizeF();
    out[QStringLiteral("Style")] = font->Style();
    return out;
}
