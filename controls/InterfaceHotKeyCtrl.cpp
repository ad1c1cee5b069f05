#include "controls/InterfaceHotKeyCtrl.h"

#include "elements/KindDescription.h"

void CInterfaceHotKeyCtrl::CHotKeyInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("HasBorder")] = HasBorder;
    out[QStringLiteral("BorderColor")] = DescribeColor(BorderColor);
}
