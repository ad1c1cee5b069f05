#include "controls/LinkInfo.h"

#include "elements/KindDescription.h"

void CLinkDefinition::CLinkInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Align")] = Align;
    out[QStringLiteral("Underline")] = Underline;
    out[QStringLiteral("Caption")] = Caption;
    out[QStringLiteral("TextColor")] = DescribeColor(TextColor);
    out[QStringLiteral("HotTextColor")] = DescribeColor(HotTextColor);
}
