#include "elements/InterfaceLineElmt.h"

#include "elements/KindDescription.h"

void CInterfaceLineElmt::CLineInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("AntiAlias")] = AntiAlias;
    out[QStringLiteral("PenWidth")] = DescribeUInt(PenWidth);
    out[QStringLiteral("StartCap")] = StartCap;
    out[QStringLiteral("EndCap")] = EndCap;
    out[QStringLiteral("Color")] = DescribeColor(Color);
}
