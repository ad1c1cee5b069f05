#include "controls/InterfaceDateTimeCtrl.h"

#include "elements/KindDescription.h"

void CInterfaceDateTimeCtrl::CDateTimeInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("AllowCalendar")] = AllowCalendar;
    out[QStringLiteral("ShowNone")] = ShowNone;
    out[QStringLiteral("Format")] = Format;
    out[QStringLiteral("CustomFormat")] = CustomFormat;
    out[QStringLiteral("BorderColor")] = DescribeColor(BorderColor);
}
