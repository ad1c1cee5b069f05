#include "controls/RichEditInfo.h"

#include "elements/KindDescription.h"

void CRichEditDefinition::CRichEditInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Align")] = Align;
    out[QStringLiteral("HasBorder")] = HasBorder;
    out[QStringLiteral("Multiline")] = Multiline;
    out[QStringLiteral("NumbersOnly")] = NumbersOnly;
    out[QStringLiteral("AcceptFiles")] = AcceptFiles;
    out[QStringLiteral("IsPassword")] = IsPassword;
    out[QStringLiteral("ReadOnly")] = ReadOnly;
    out[QStringLiteral("WantReturn")] = WantReturn;
    out[QStringLiteral("DefaultText")] = DefaultText;
    out[QStringLiteral("HideSelection")] = HideSelection;
    out[QStringLiteral("AlwaysShowScrollBars")] = AlwaysShowScrollBars;
    out[QStringLiteral("HorizontalScroll")] = HorizontalScroll;
    out[QStringLiteral("RichTextMode")] = RichTextMode;
    out[QStringLiteral("LeftIdent")] = LeftIdent;
    out[QStringLiteral("BorderColor")] = DescribeColor(BorderColor);
    out[QStringLiteral("BackgroundColor")] = DescribeColor(BackgroundColor);
}
