#include "controls/RichStaticInfo.h"

#include "elements/KindDescription.h"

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
