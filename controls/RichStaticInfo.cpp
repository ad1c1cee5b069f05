/*
 * Builds the record of a rich label from its `Control` node, completes a copy for display and
 * writes the record out as JSON fields. ReadDefinition sends each known child to a helper, which
 * corrects or reports values the label cannot show and carries on, so reading does not fail. A
 * value of -1 in the text colour or the size means that the label inherits it. CompleteDefinition
 * replaces the colour's -1 with the host's colour but leaves that of the size to the painter.
 */
#include "controls/RichStaticInfo.h"

#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"
#include "elements/TextStyle.h"
#include "platform/RtfReader.h"
#include "platform/Rounding.h"

#include <cstdlib>

namespace {

using CRichStaticInfo = CRichStaticDefinition::CRichStaticInfo;

void ReadAttributes(const CXmlNode& attributes, CRichStaticInfo& info)
{
    // This has to come before `TrimText`, because the branch below goes by its result. Without a
    // `WrapText` element the default false holds, and `TrimText` is read.
    ReadElementBool(attributes, "WrapText", info.WrapText);
    // A wrapping label never runs over its right edge, so it is never
    // trimmed, whatever the file says.
    if (info.WrapText)
        info.TrimText = false;
    else
        ReadElementBool(attributes, "TrimText", info.TrimText);
    ReadElementWord(attributes, "Align", kTextHorizontalWords, info.Align);
}

void ReadCaption(const IDefinitionReader& reader, const CXmlNode& caption, CRichStaticInfo& info)
{
    // A translation found under the label's id wins over the text in the file. The caption is
    // emptied before the node's text is fetched, so nothing is left over from an earlier value.
    if (!reader.TranslateText(info.Caption, QStringLiteral("Lbl"), info.Id)) {
        info.Caption.clear();
        caption.Text(info.Caption);
    }
    // Rich text has escapes of its own (\par, \line, \tab), and its control
    // words would be broken by the caption escapes: "\rtf1" would start
    // with a carriage return and never be read as rich text. So only a
    // plain caption has its escapes processed.
    if (!IsRtfText(info.Caption))
        reader.ProcessText(info.Caption, QStringLiteral("Lbl"), info.Id);
    // The author learns why a caption is not shown as written.
    QString error;
    CRtfText content;
    // This parse serves only the two checks: `content` is dropped at the end, and the record keeps
    // the caption's source, which the painter parses again.
    if (ReadRichEditText(info.Caption, content, &error) == ERichTextKind::MalformedRtf)
        reader.Diagnose(caption, QStringLiteral("The caption of the rich label \"%1\" starts as rich text, but %2; "
                                                "it is shown as plain text")
                                     .arg(info.Id, error));
    // The length is that of the parsed content, not of the caption's source. Exactly 65536
    // characters pass without a message, 65537 bring one, and the caption itself is not shortened.
    const qsizetype length = content.Length();
    if (length > CRichStaticDefinition::kMaxShownLength)
        reader.Diagnose(caption, QStringLiteral("The caption of the rich label \"%1\" has %2 characters; the label "
                                                "shows the first %3")
                                     .arg(info.Id)
                                     .arg(length)
                                     .arg(CRichStaticDefinition::kMaxShownLength));
}

// The host's default text colour, unless derived from the base colour,
// leaves the text colour at -1, which the live label turns into the host's
// colour; any other colour is kept.
void ReadLabelColor(const IDefinitionReader& reader, const CXmlNode& color, CRichStaticInfo& info)
{
    // The first read only inspects the colour, and an unreadable one leaves the text colour as it
    // was. A colour written out in full that happens to equal the host's default counts as the
    // default too.
    CArgb argb;
    bool isBaseColor = false;
    if (!reader.ReadColor(color, &argb, nullptr, nullptr, &isBaseColor))
        return;
    if (!isBaseColor && argb == HostTextDefaults().TextColor)
        return;
    reader.ReadColorEx(info, color, nullptr, &info.TextColor, nullptr);
}

void ReadFont(const IDefinitionReader& reader, const CXmlNode& font, CRichStaticInfo& info)
{
    ReadElementBool(font, "Bold", info.Bold);
    ReadElementBool(font, "Italic", info.Italic);
    ReadElementBool(font, "Underlined", info.Underlined);
    ReadElementBool(font, "Strikeout", info.Strikeout);
    // A name of 31 characters is kept and one of 32 is dropped. It is cleared only after the
    // message has quoted it, and the empty name then selects the families of the control's font.
    if (reader.ReadFaceName(font, info.FaceName)
        && info.FaceName.size() > CRichStaticDefinition::kMaxFaceNameLength) {
        reader.Diagnose(font, QStringLiteral("The face name \"%1\" of the rich label \"%2\" is longer than %3 "
                                             "characters; the label keeps the face of its window's font")
                                  .arg(info.FaceName, info.Id)
                                  .arg(CRichStaticDefinition::kMaxFaceNameLength));
        info.FaceName.clear();
    }
    // A size of -1 in the file passes all the checks below and is stored, so it means the window
    // font's size and not a height of one pixel.
    qint32 size = info.Size;
    if (!ReadElementInt(font, "Size", size))
        return;
    // The size is a pixel height whatever its sign; 0 would make the text
    // vanish.
    if (size == 0) {
        reader.Diagnose(font, QStringLiteral("The font size 0 of the rich label \"%1\" gives no text; the label "
                                             "keeps the size of its window's font")
                                  .arg(info.Id));
        info.Size = -1;
        return;
    }
    constexpr qint32 kMax = CRichStaticDefinition::kMaxSizePixels;
    // Both signs are compared directly, since negating the lowest 32-bit value would overflow. The
    // sign survives the reduction: 3000 becomes 2184 and -3000 becomes -2184, which the painter
    // draws equally tall because it takes the absolute value.
    if (size > kMax || size < -kMax) {
        const qint32 reduced = size > 0 ? kMax : -kMax;
        reader.Diagnose(font, QStringLiteral("The font size %1 of the rich label \"%2\" is larger than %3 pixels; "
                                             "%4 is used")
                                  .arg(size)
                                  .arg(info.Id)
                                  .arg(kMax)
                                  .arg(reduced));
        size = reduced;
    }
    info.Size = size;
}

} // namespace

bool CRichStaticDefinition::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node,
                                           CRichStaticInfo& info)
{
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes"))
            ReadAttributes(child, info);
        else if (child.NameIsNoCase("Caption"))
            ReadCaption(reader, child, info);
        else if (child.NameIsNoCase("Color"))
            ReadLabelColor(reader, child, info);
        else if (child.NameIsNoCase("BackgroundColor"))
            reader.ReadColorEx(info, child, nullptr, &info.BackgroundColor, nullptr);
        else if (child.NameIsNoCase("Font"))
            ReadFont(reader, child, info);
    }
    return true;
}

void CRichStaticDefinition::CompleteDefinition(CRichStaticInfo& info, CColorRef hostTextColor)
{
    // Only the text colour is filled in. A background of -1 stays, because there it means
    // transparent.
    if (info.TextColor == CColorRef{0xFFFFFFFFu})
        info.TextColor = hostTextColor;
    CPlacement& placement = info.Placement;
    // A bottom of -1 stands for a missing height. With a top of 10 the bottom becomes 22 in dialog
    // units or 31 in pixels. The sum is made in 64 bits and then clamped, so a top near the
    // integer limit cannot wrap round.
    if (placement.Bottom == -1)
        placement.Bottom = ClampToInt(qint64(placement.Top) + (placement.SizeInPixels ? kDefaultHeightPixels : kDefaultHeightUnits));
}

// Inherited values appear as they are stored: a definition that has not been completed can show -1
// for its text colour.
void CRichStaticDefinition::CRichStaticInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Align")] = Align;
    out[QStringLiteral("WrapText")] = WrapText;
    out[QStringLiteral("TrimText")] = TrimText;
    out[QStringLiteral("Bold")] = Bold;
    out[QStringLiteral("Italic")] = Italic;
    out[QStringLiteral("Underlined")] = Underlined;
    out[QStringLiteral("Strikeout")] = Strikeout;
    out[QStringLiteral("FaceName")] = FaceName;
    out[QStringLiteral("BackgroundFromWindow")] = BackgroundFromWindow;
    out[QStringLiteral("Size")] = Size;
    out[QStringLiteral("Caption")] = Caption;
    out[QStringLiteral("TextColor")] = DescribeColor(TextColor);
    out[QStringLiteral("BackgroundColor")] = DescribeColor(BackgroundColor);
}
