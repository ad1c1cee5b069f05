#include "elements/InterfaceTextElmt.h"

#include "elements/KindDescription.h"

void CInterfaceTextElmt::CTextInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("UseGdip")] = UseGdip;
    out[QStringLiteral("GdipColor")] = DescribeSharedColor(GdipColor);
    out[QStringLiteral("Font")] = DescribeOptionalFont(Font);
    out[QStringLiteral("GdiColor")] = DescribeColor(GdiColor);
    out[QStringLiteral("ProcessHotkey")] = ProcessHotkey;
    out[QStringLiteral("WrapText")] = WrapText;
    out[QStringLiteral("HorizontalAlign")] = HorizontalAlign;
    out[QStringLiteral("VerticalAlign")] = VerticalAlign;
    out[QStringLiteral("Trimming")] = Trimming;
    out[QStringLiteral("Text")] = Text;
}
