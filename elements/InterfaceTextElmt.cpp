#include "elements/InterfaceTextElmt.h"

#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"
#include "platform/Graphics.h"
#include "resources/DefaultFont.h"
#include "resources/HostHelpers.h"

namespace {

constexpr CColorRef kDefaultColorRef{0xFFFFFFFFu};

constexpr CEnumWord kTrimmingWords[] = {
    {"Character", CInterfaceTextElmt::kTrimCharacter},
    {"Word", CInterfaceTextElmt::kTrimWord},
    {"EllipsisChar", CInterfaceTextElmt::kTrimEllipsisChar},
    {"EllipsisWord", CInterfaceTextElmt::kTrimEllipsisWord},
    {"EllipsisPath", CInterfaceTextElmt::kTrimEllipsisPath},
};

constexpr CEnumWord kHorizontalWords[] = {
    {"Left", CInterfaceTextElmt::kAlignLeft},
    {"Center", CInterfaceTextElmt::kAlignCenter},
    {"Right", CInterfaceTextElmt::kAlignRight},
};

constexpr CEnumWord kVerticalWords[] = {
    {"Top", CInterfaceTextElmt::kVAlignTop},
    {"Center", CInterfaceTextElmt::kVAlignCenter},
    {"Bottom", CInterfaceTextElmt::kVAlignBottom},
};

// What a text element falls back on: the process-wide default font and
// text colour, or the dialog font's own values while there is none (the
// command-line tool reads files before it makes the default font).
struct CHostTextDefaults
{
    QString FaceName;
    float Size = 8.0f;
    int Style = 0;
    CArgb TextColor{0xFF000000u};
    QFont GdiFont;
    QFont GdipFont;
};

CHostTextDefaults HostTextDefaults()
{
    CHostTextDefaults defaults;
    if (const CDefaultFont* font = CDefaultFont::Instance()) {
        defaults.FaceName = font->FaceName();
        defaults.Size = font->Size();
        defaults.Style = font->Style();
        defaults.TextColor = font->TextColor();
        defaults.GdiFont = font->Font();
        defaults.GdipFont = font->Font();
        return defaults;
    }
    defaults.FaceName = QStringLiteral("MS Shell Dlg 2");
    defaults.GdiFont = MakeDialogFont(defaults.FaceName, defaults.Size);
    defaults.GdipFont = defaults.GdiFont;
    return defaults;
}

void ReadWord(const CXmlNode& parent, const char* name, const auto& table, int& value)
{
    QString word;
    if (ReadElementString(parent, name, word))
        MatchEnumWord(word, table, value);
}

int StyleBits(const CRealFontSpec& spec)
{
    return (spec.Bold ? kFontStyleBold : 0) | (spec.Italic ? kFontStyleItalic : 0)
        | (spec.Underlined ? kFontStyleUnderline : 0) | (spec.Strikeout ? kFontStyleStrikeout : 0);
}

void ReadColor(const IDefinitionReader& reader, const CXmlNode& color, const CHostTextDefaults& defaults,
               CInterfaceTextElmt::CTextInfo& info)
{
    CArgb argb;
    bool isBaseColor = false;
    if (!reader.ReadColor(color, &argb, nullptr, nullptr, &isBaseColor))
        return;
    // Only the anti-aliased path can draw a transparent colour.
    if (argb.Alpha() < 255)
        info.UseGdip = true;
    const bool isDefault = !isBaseColor && argb == defaults.TextColor;
    if (isDefault)
        return;
    // The colour is read again so that a base-derived one becomes a
    // pending colour of the record.
    if (info.UseGdip)
        reader.ReadColorEx(info, color, nullptr, nullptr, &info.GdipColor);
    else
        reader.ReadColorEx(info, color, nullptr, &info.GdiColor, nullptr);
}

void ReadFont(const CXmlNode& fontNode, const CHostTextDefaults& defaults, CInterfaceTextElmt::CTextInfo& info)
{
    CRealFontSpec spec;
    spec.FaceName = defaults.FaceName;
    spec.Bold = (defaults.Style & kFontStyleBold) != 0;
    spec.Italic = (defaults.Style & kFontStyleItalic) != 0;
    spec.Underlined = (defaults.Style & kFontStyleUnderline) != 0;
    spec.Strikeout = (defaults.Style & kFontStyleStrikeout) != 0;
    spec.Size = defaults.Size;
    ReadElementString(fontNode, "FaceName", spec.FaceName);
    ReadElementBool(fontNode, "Bold", spec.Bold);
    ReadElementBool(fontNode, "Italic", spec.Italic);
    ReadElementBool(fontNode, "Underlined", spec.Underlined);
    ReadElementBool(fontNode, "Strikeout", spec.Strikeout);
    ReadElementFloat(fontNode, "Size", spec.Size);
    const int style = StyleBits(spec);
    if (spec.FaceName.compare(defaults.FaceName, Qt::CaseInsensitive) == 0 && style == defaults.Style
        && spec.Size == defaults.Size)
        return;

    // The font is made for the path chosen so far, so a transparent colour
    // read after it leaves an opaque-path font that the drawing ignores.
    if (info.UseGdip) {
        auto font = std::make_shared<CFont>(spec.FaceName, spec.Size, style);
        if (!font->IsValid())
            return;
        info.GdipFont = std::move(font);
    } else {
        const std::optional<QFont> font = DeriveGdiFont(defaults.GdiFont, spec.Bold ? 1 : 0, spec.Italic ? 1 : 0,
                                                        spec.Underlined ? 1 : 0, spec.Strikeout ? 1 : 0, spec.Size,
                                                        spec.FaceName);
        if (!font)
            return;
        info.GdiFont = std::make_shared<CFont>(*font);
    }
    info.Font = spec;
}

QJsonValue DescribeFont(const CSharedFont& font, bool inPixels)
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

EStringAlignment ToStringAlignment(int alignment)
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

} // namespace

void CInterfaceTextElmt::CTextInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("UseGdip")] = UseGdip;
    out[QStringLiteral("GdipColor")] = DescribeSharedColor(GdipColor);
    out[QStringLiteral("GdipFont")] = DescribeFont(GdipFont, false);
    out[QStringLiteral("GdiFont")] = DescribeFont(GdiFont, true);
    out[QStringLiteral("Font")] = DescribeOptionalFont(Font);
    out[QStringLiteral("GdiColor")] = DescribeColor(GdiColor);
    out[QStringLiteral("ProcessHotkey")] = ProcessHotkey;
    out[QStringLiteral("WrapText")] = WrapText;
    out[QStringLiteral("HorizontalAlign")] = HorizontalAlign;
    out[QStringLiteral("VerticalAlign")] = VerticalAlign;
    out[QStringLiteral("Trimming")] = Trimming;
    out[QStringLiteral("Text")] = Text;
}

bool CInterfaceTextElmt::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CTextInfo& info)
{
    const CHostTextDefaults defaults = HostTextDefaults();
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes")) {
            ReadElementBool(child, "WrapText", info.WrapText);
            ReadElementBool(child, "ProcessHotkey", info.ProcessHotkey);
            ReadWord(child, "Trimming", kTrimmingWords, info.Trimming);
        } else if (child.NameIsNoCase("Align")) {
            ReadWord(child, "Horizontal", kHorizontalWords, info.HorizontalAlign);
            ReadWord(child, "Vertical", kVerticalWords, info.VerticalAlign);
        } else if (child.NameIsNoCase("Color")) {
            ReadColor(reader, child, defaults, info);
        } else if (child.NameIsNoCase("Font")) {
            ReadFont(child, defaults, info);
        } else if (child.NameIsNoCase("Text")) {
            // A translation is looked up under the element's own id unless
            // the element names a translation id; this system has none, so
            // the file's text is taken.
            const bool byId = info.TranslationId.isEmpty();
            const QString prefix = byId ? QStringLiteral("Elm") : QString();
            const QString& key = byId ? info.Id : info.TranslationId;
            QString text;
            if (!reader.TranslateText(text, prefix, key))
                child.Text(text);
            reader.ProcessText(text, prefix, key);
            info.Text = text;
        }
    }
    return true;
}

CStringFormat CInterfaceTextElmt::BuildStringFormat(const CTextInfo& info)
{
    CStringFormat format = CStringFormat::GenericDefault();
    if (!info.ProcessHotkey)
        format.HotkeyPrefix = EHotkeyPrefix::None;
    format.Flags = kStringFormatNoFitBlackBox | (info.WrapText ? 0 : kStringFormatNoWrap);
    format.Alignment = ToStringAlignment(info.HorizontalAlign);
    format.LineAlignment = ToStringAlignment(info.VerticalAlign);
    switch (info.Trimming) {
    case kTrimCharacter:
        format.Trimming = EStringTrimming::Character;
        break;
    case kTrimWord:
        format.Trimming = EStringTrimming::Word;
        break;
    case kTrimEllipsisWord:
        format.Trimming = EStringTrimming::EllipsisWord;
        break;
    case kTrimEllipsisPath:
        format.Trimming = EStringTrimming::EllipsisPath;
        break;
    default:
        format.Trimming = EStringTrimming::EllipsisCharacter;
        break;
    }
    return format;
}

quint32 CInterfaceTextElmt::BuildDrawTextFlags(const CTextInfo& info)
{
    quint32 flags = 0;
    if (!info.ProcessHotkey)
        flags |= kDrawTextNoPrefix;
    flags |= info.WrapText ? kDrawTextWordBreak : kDrawTextSingleLine;
    if (info.HorizontalAlign == kAlignCenter)
        flags |= kDrawTextCenter;
    else if (info.HorizontalAlign == kAlignRight)
        flags |= kDrawTextRight;
    switch (info.Trimming) {
    case kTrimEllipsisChar:
    case kTrimEllipsisWord:
        flags |= kDrawTextEndEllipsis;
        break;
    case kTrimEllipsisPath:
        flags |= kDrawTextPathEllipsis;
        break;
    case kTrimWord:
        flags |= kDrawTextWordEllipsis;
        break;
    default:
        break;
    }
    return flags;
}

bool CInterfaceTextElmt::Attach(IElementHost& window)
{
    if (!CInterfaceElement::Attach(window))
        return false;
    CPlacement& placement = m_info.Placement;
    if (placement.Bottom == -1)
        placement.Bottom = placement.Top + kDefaultHeight;
    if (placement.Right == -1)
        placement.Right = placement.Left + window.OuterWidth();
    if (m_info.UseGdip)
        m_stringFormat = std::make_shared<CStringFormat>(BuildStringFormat(m_info));
    else
        m_drawTextFlags = BuildDrawTextFlags(m_info);
    return true;
}

void CInterfaceTextElmt::UseGdipDrawing()
{
    if (m_info.UseGdip)
        return;
    m_info.UseGdip = true;
    if (m_info.GdiFont)
        m_info.GdipFont = std::make_shared<CFont>(m_info.GdiFont->QtFont());
    if (m_info.GdiColor != kDefaultColorRef)
        m_info.GdipColor = std::make_shared<CSharedColor>(CSharedColor {ColorRefToArgb(m_info.GdiColor, 255)});
    m_stringFormat = std::make_shared<CStringFormat>(BuildStringFormat(m_info));
}

bool CInterfaceTextElmt::Draw(CGraphics& graphics)
{
    const CPlacement& placement = m_info.Placement;
    if (!placement.Visible || m_info.Text.isEmpty())
        return true;
    const IElementHost* window = Window();
    const bool cuesHidden = window != nullptr && window->KeyboardCuesHidden();
    const CHostTextDefaults defaults = HostTextDefaults();

    if (m_info.UseGdip) {
        // An element drawn before it was attached still has a format.
        if (!m_stringFormat)
            m_stringFormat = std::make_shared<CStringFormat>(BuildStringFormat(m_info));
        if (m_info.ProcessHotkey)
            m_stringFormat->HotkeyPrefix = cuesHidden ? EHotkeyPrefix::Hide : EHotkeyPrefix::Show;
        const std::optional<QFont> windowFont = window != nullptr ? window->DefaultGdipFont() : std::nullopt;
        const CFont font = m_info.GdipFont ? *m_info.GdipFont : CFont(windowFont.value_or(defaults.GdipFont));
        const CArgb color = m_info.GdipColor ? m_info.GdipColor->Argb : defaults.TextColor;
        const QRectF layout(placement.Left, placement.Top, placement.Right - placement.Left,
                            placement.Bottom - placement.Top);
        return DrawString(graphics, m_info.Text, font, layout, *m_stringFormat, color);
    }

    const std::optional<QFont> windowFont = window != nullptr ? window->DialogFont() : std::nullopt;
    const CFont font = m_info.GdiFont ? *m_info.GdiFont : CFont(windowFont.value_or(defaults.GdiFont));
    const CArgb color = m_info.GdiColor == kDefaultColorRef ? defaults.TextColor : ColorRefToArgb(m_info.GdiColor);
    quint32 flags = m_drawTextFlags != 0 ? m_drawTextFlags : BuildDrawTextFlags(m_info);
    QRect rect(placement.Left, placement.Top, placement.Right - placement.Left, placement.Bottom - placement.Top);
    rect = AlignClassicTextRect(graphics, m_info.Text, font, rect, flags, ToStringAlignment(m_info.VerticalAlign));
    if (m_info.ProcessHotkey && cuesHidden)
        flags |= kDrawTextHidePrefix;
    DrawClassicText(graphics, m_info.Text, font, rect, flags, color);
    return true;
}
