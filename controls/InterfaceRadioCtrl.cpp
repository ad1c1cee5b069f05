#include "controls/InterfaceRadioCtrl.h"

#include "elements/KindDescription.h"

void CInterfaceRadioCtrl::CRadioInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("IsNewGroup")] = IsNewGroup;
    out[QStringLiteral("RightAligned")] = RightAligned;
    out[QStringLiteral("Caption")] = Caption;
    out[QStringLiteral("Font")] = DescribeOptionalFont(Font);
    out[QStringLiteral("TextColor")] = DescribeColor(TextColor);
    out[QStringLiteral("CustomLook")] = CustomLook;
    out[QStringLiteral("FocusRect")] = DescribeFocusRect(FocusRect);
    out[QStringLiteral("BaseElements")] = DescribeElementList(BaseElements);
    out[QStringLiteral("StateElements")] = DescribeElementGrid(StateElements);
}
