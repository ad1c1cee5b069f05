#include "controls/InterfaceCodeEditCtrl.h"

#include "elements/KindDescription.h"

void CInterfaceCodeEditCtrl::CCodeEditInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("HadBorder")] = HadBorder;
    out[QStringLiteral("Syntax")] = Syntax;
    out[QStringLiteral("FaceName")] = FaceName;
    out[QStringLiteral("PointSize")] = PointSize;
}
