/*
 * Reads a text label from its definition node, completes its rectangle and draws it along one of
 * two paths: an anti-aliased one driven by a string format, or an opaque one driven by text-output
 * flags. Reading fills the record, attaching adds missing edges and builds the format or flags of
 * the path in use, and drawing combines these with a font and colour, falling back to defaults
 * where the record has none. An element can be moved from the opaque path to the anti-aliased one,
 * and both paths use the same layout cache.
 */
#include "elements/InterfaceTextElmt.h"

#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"
#include "elements/TextStyle.h"
#include "platform/Graphics.h"
#include "platform/Rounding.h"

namespace {

// Marks "no colour given" and has to equal the initial value of `GdiColor`. Drawing and switching
// paths both compare against it.
constexpr CColorRef kDefaultColorRef{0xFFFFFFFFu};

// The record fields that the colour and font rules of labels fill.
CTextStyleFields StyleFields(CInterfaceTextElmt::CTextInfo& info)
{
    // The values are matched by position, so their order has to follow `CTextStyleFields`.
    return {info, info.UseGdip, info.GdipColor, info.GdiColor, info.GdipFont, info.GdiFont, info.Font};
}

} // namespace

void CInterfaceTextElmt::CTextInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("UseGdip")] = UseGdip;
    out[QStringLiteral("GdipColor")] = DescribeSharedColor(GdipColor);
    out[QStringLiteral("GdipFont")] = DescribeTextFont(GdipFont, false);
    out[QStringLiteral("GdiFont")] = DescribeTextFont(GdiFont, true);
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
            ReadElementWord(child, "Trimming", kTextTrimmingWords, info.Trimming);
        } else if (child.NameIsNoCase("Align")) {
            ReadElementWord(child, "Horizontal", kTextHorizontalWords, info.HorizontalAlign);
            ReadElementWord(child, "Vertical", kTextVerticalWords, info.VerticalAlign);
        } else if (child.NameIsNoCase("Color")) {
            ReadTextColor(reader, child, defaults, StyleFields(info));
        } else if (child.NameIsNoCase("Font")) {
            // Children are handled in file order and the font is made for the path selected at
            // this moment, so the order of `Color` and `Font` can matter.
            ReadTextFont(reader, child, defaults, StyleFields(info));
        } else if (child.NameIsNoCase("Text")) {
            // A translation is looked up under the element's own id unless
            // the element names a translation id; this system has none, so
            // the file's text is taken.
            const bool byId = info.TranslationId.isEmpty();
            // `Id` and `TranslationId` must be filled in before this runs. An element with id
            // "Caption" and no translation id uses prefix "Elm" and key "Caption"; with
            // translation id "Msg" the prefix is empty and the key is "Msg".
            const QString prefix = byId ? QStringLiteral("Elm") : QString();
            const QString& key = byId ? info.Id : info.TranslationId;
            QString text;
            if (!reader.TranslateText(text, prefix, key))
                child.Text(text);
            // Runs on the translated text and on the file's own text alike. With several `Text`
            // children the last one wins.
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
    // Assigned rather than combined, so these flags replace those of the generic default.
    format.Flags = kStringFormatNoFitBlackBox | (info.WrapText ? 0 : kStringFormatNoWrap);
    format.Alignment = StringAlignmentFor(info.HorizontalAlign);
    format.LineAlignment = StringAlignmentFor(info.VerticalAlign);
    format.Trimming = StringTrimmingFor(info.Trimming);
    return format;
}

quint32 CInterfaceTextElmt::BuildDrawTextFlags(const CTextInfo& info)
{
    quint32 flags = 0;
    if (!info.ProcessHotkey)
        flags |= kDrawTextNoPrefix;
    flags |= info.WrapText ? kDrawTextWordBreak : kDrawTextSingleLine;
    // Left alignment adds no flag. Vertical alignment is not expressed here either; `Draw` applies
    // it by moving the rectangle.
    if (info.HorizontalAlign == kAlignCenter)
        flags |= kDrawTextCenter;
    else if (info.HorizontalAlign == kAlignRight)
        flags |= kDrawTextRight;
    flags |= DrawTextTrimmingFlags(info.Trimming);
    return flags;
}

bool CInterfaceTextElmt::Attach(IElementHost& window)
{
    if (!CInterfaceElement::Attach(window))
        return false;
    // An edge of -1 counts as not given. With Top 30 a missing Bottom becomes 51; the sum is made
    // in 64 bits so that it cannot overflow before it is limited.
    CPlacement& placement = m_info.Placement;
    // Edges from the file may lie at the integer limit; the completed ones
    // are limited as every other edge is.
    if (placement.Bottom == -1)
        placement.Bottom = ClampToInt(qint64(placement.Top) + kDefaultHeight);
    // The window's width is added to Left: Left 10 and an outer width of 400 give Right 410.
    if (placement.Right == -1)
        placement.Right = ClampToInt(qint64(placement.Left) + window.OuterWidth());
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
    // The marker must not be converted, or it would become a fixed colour; leaving `GdipColor`
    // alone lets `Draw` use the host's text colour.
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
        // Set again at each draw because the cue state can change and the format object may be
        // shared with clones.
        if (m_info.ProcessHotkey)
            m_stringFormat->HotkeyPrefix = cuesHidden ? EHotkeyPrefix::Hide : EHotkeyPrefix::Show;
        const std::optional<QFont> windowFont = window != nullptr ? window->DefaultGdipFont() : std::nullopt;
        const CFont font = m_info.GdipFont ? *m_info.GdipFont : CFont(windowFont.value_or(defaults.GdipFont));
        const CArgb color = m_info.GdipColor ? m_info.GdipColor->Argb : defaults.TextColor;
        const QRectF layout(placement.Left, placement.Top, placement.Width(), placement.Height());
        return DrawString(graphics, m_info.Text, font, layout, *m_stringFormat, color, &m_layoutCache);
    }

    const std::optional<QFont> windowFont = window != nullptr ? window->DialogFont() : std::nullopt;
    const CFont font = m_info.GdiFont ? *m_info.GdiFont : CFont(windowFont.value_or(defaults.GdiFont));
    const CArgb color = m_info.GdiColor == kDefaultColorRef ? defaults.TextColor : ColorRefToArgb(m_info.GdiColor);
    // Built flags contain either the word-break or the single-line bit, so zero can only mean that
    // they were not built yet.
    quint32 flags = m_drawTextFlags != 0 ? m_drawTextFlags : BuildDrawTextFlags(m_info);
    QRect rect(placement.Left, placement.Top, placement.Width(), placement.Height());
    rect = AlignClassicTextRect(graphics, m_info.Text, font, rect, flags, StringAlignmentFor(m_info.VerticalAlign),
                                &m_layoutCache);
    // Added to the local copy only, so the stored flags do not depend on whether cues were hidden
    // at an earlier draw.
    if (m_info.ProcessHotkey && cuesHidden)
        flags |= kDrawTextHidePrefix;
    DrawClassicText(graphics, m_info.Text, font, rect, flags, color, &m_layoutCache);
    return true;
}
