#include "elements/InterfaceArrowElmt.h"

#include "elements/KindDescription.h"

void CInterfaceArrowElmt::CArrowInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Orientation")] = Orientation;
    out[QStringLiteral("Color")] = DescribeColor(Color);
}
