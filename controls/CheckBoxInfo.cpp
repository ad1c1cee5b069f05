#include "controls/CheckBoxInfo.h"

#include "elements/KindDescription.h"

void CCheckBoxDefinition::CCheckBoxInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("RightAligned")] = RightAligned;
    out[QStringLiteral("Has3States")] = Has3States;
    out[QStringLiteral("Caption")] = Caption;
    out[QStringLiteral("TextColor")] = DescribeColor(TextColor);
    out[QStringLiteral("CustomLook")] = CustomLook;
    out[QStringLiteral("FocusRect")] = DescribeFocusRect(FocusRect);
    out[QStringLiteral("BaseElements")] = DescribeElementList(BaseElements);
    out[QStringLiteral("StateElements")] = DescribeElementGrid(StateElements);
}
