#include "controls/CodeEditInfo.h"

#include "elements/KindDescription.h"

void CCodeEditDefinition::CCodeEditInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("HadBorder")] = HadBorder;
    out[QStringLiteral("Syntax")] = Syntax;
    out[QStringLiteral("FaceName")] = FaceName;
    out[QStringLiteral("PointSize")] = PointSize;
}
