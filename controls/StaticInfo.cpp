#include "controls/StaticInfo.h"

#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"
#include "elements/TextStyle.h"

namespace {

using CStaticInfo = CStaticDefinition::CStaticInfo;

// The record fields that the colour and font rules of labels fill.
CTextStyleFields StyleFields(CStaticInfo& info)
{
    return {info, info.UseGdip, info.GdipColor, info.TextColor, info.GdipFont, info.GdiFont, info.Font};
}

void ReadAttributes(const CXmlNode& attributes, CStaticInfo& info)
{
    ReadElementBool(attributes, "WrapText", info.WrapText);
    ReadElementBool(attributes, "AutoAdjustWidth", info.AutoAdjustWidth);
    // A label that fits its width to its text keeps that text on one line.
    if (info.AutoAdjustWidth)
        info.WrapText = false;
    ReadElementWord(attributes, "Align", kTextHorizontalWords, info.Align);
    // `AlignRTL` is accepted with the same words; right-to-left layouts are
    // not drawn differently, so its value is not kept.
    int rightToLeft = 0;
    ReadElementWord(attributes, "AlignRTL", kTextHorizontalWords, rightToLeft);
    ReadElementWord(attributes, "VAlign", kTextVerticalWords, info.VAlign);
    ReadElementWord(attributes, "Trimming", kTextTrimmingWords, info.Trimming);
}

// `Transparency` draws the label in the host's text colour with that alpha.
void ReadTransparency(const IDefinitionReader& reader, const CXmlNode& node, const CHostTextDefaults& defaults,
                      CStaticInfo& info)
{
    QString text;
    quint32 transparency = 255;
    if (!node.Text(text) || !ConvertUInt(text, transparency) || transparency == 255)
        return;
    // An alpha is one byte: a larger number keeps only its low byte, as the
    // drawing service's colours do.
    const quint32 alpha = transparency & 0xFFu;
    if (transparency > 255)
        reader.Diagnose(node, QStringLiteral("The transparency %1 of the label \"%2\" is above 255; %3 is used")
                                  .arg(transparency)
                                  .arg(info.Id)
                                  .arg(alpha));
    info.UseGdip = true;
    if (defaults.TextColor.Alpha() != alpha)
        info.GdipColor = std::make_shared<CSharedColor>(
            CSharedColor{CArgb((alpha << 24) | (defaults.TextColor.Value & 0x00FFFFFFu))});
}

} // namespace

bool CStaticDefinition::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CStaticInfo& info)
{
    const CHostTextDefaults defaults = HostTextDefaults();
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes")) {
            ReadAttributes(child, info);
        } else if (child.NameIsNoCase("Caption")) {
            // The text as written is kept beside the shown one: the
            // difference of their widths moves the controls that name this
            // label.
            info.CaptionAsWritten.clear();
            child.Text(info.CaptionAsWritten);
            if (!reader.TranslateText(info.Caption, QStringLiteral("Lbl"), info.Id))
                info.Caption = info.CaptionAsWritten;
            reader.ProcessText(info.Caption, QStringLiteral("Lbl"), info.Id);
        } else if (child.NameIsNoCase("Color")) {
            ReadTextColor(reader, child, defaults, StyleFields(info));
        } else if (child.NameIsNoCase("Transparency")) {
            ReadTransparency(reader, child, defaults, info);
        } else if (child.NameIsNoCase("BackgroundColor")) {
            reader.ReadColorEx(info, child, nullptr, &info.BackgroundColor, nullptr);
        } else if (child.NameIsNoCase("Font")) {
            ReadTextFont(reader, child, defaults, StyleFields(info));
        }
    }
    return true;
}

void CStaticDefinition::CStaticInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Align")] = Align;
    out[QStringLiteral("VAlign")] = VAlign;
    out[QStringLiteral("WrapText")] = WrapText;
    out[QStringLiteral("Trimming")] = Trimming;
    out[QStringLiteral("AutoAdjustWidth")] = AutoAdjustWidth;
    out[QStringLiteral("Caption")] = Caption;
    out[QStringLiteral("CaptionAsWritten")] = CaptionAsWritten;
    out[QStringLiteral("UseGdip")] = UseGdip;
    out[QStringLiteral("GdipColor")] = DescribeSharedColor(GdipColor);
    out[QStringLiteral("GdipFont")] = DescribeTextFont(GdipFont, false);
    out[QStringLiteral("GdiFont")] = DescribeTextFont(GdiFont, true);
    out[QStringLiteral("Font")] = DescribeOptionalFont(Font);
    out[QStringLiteral("TextColor")] = DescribeColor(TextColor);
    out[QStringLiteral("BackgroundColor")] = DescribeColor(BackgroundColor);
}
