#include "controls/DateTimeInfo.h"

#include "elements/KindDescription.h"

void CDateTimeDefinition::CDateTimeInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("AllowCalendar")] = AllowCalendar;
    out[QStringLiteral("ShowNone")] = ShowNone;
    out[QStringLiteral("Format")] = Format;
    out[QStringLiteral("CustomFormat")] = CustomFormat;
    out[QStringLiteral("BorderColor")] = DescribeColor(BorderColor);
}
