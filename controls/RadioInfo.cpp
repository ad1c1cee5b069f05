#include "controls/RadioInfo.h"

#include "elements/KindDescription.h"

void CRadioDefinition::CRadioInfo::DescribeKind(QJsonObject& out) const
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
