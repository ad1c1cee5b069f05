#include "controls/StaticInfo.h"

#include "elements/KindDescription.h"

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
    out[QStringLiteral("Font")] = DescribeOptionalFont(Font);
    out[QStringLiteral("TextColor")] = DescribeColor(TextColor);
    out[QStringLiteral("BackgroundColor")] = DescribeColor(BackgroundColor);
}
