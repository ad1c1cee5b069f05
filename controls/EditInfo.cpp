#include "controls/EditInfo.h"

#include "elements/KindDescription.h"

void CEditDefinition::CEditInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Align")] = Align;
    out[QStringLiteral("HasBorder")] = HasBorder;
    out[QStringLiteral("Multiline")] = Multiline;
    out[QStringLiteral("VScroll")] = VScroll;
    out[QStringLiteral("NumbersOnly")] = NumbersOnly;
    out[QStringLiteral("AcceptFiles")] = AcceptFiles;
    out[QStringLiteral("IsPassword")] = IsPassword;
    out[QStringLiteral("AccessMode")] = AccessMode;
    out[QStringLiteral("WantReturn")] = WantReturn;
    out[QStringLiteral("DefaultText")] = DefaultText;
    out[QStringLiteral("HideSelection")] = HideSelection;
    out[QStringLiteral("BorderColor")] = DescribeColor(BorderColor);
    out[QStringLiteral("BackgroundColor")] = DescribeColor(BackgroundColor);
}
