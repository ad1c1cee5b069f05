#include "controls/InterfaceButtonCtrl.h"

#include "elements/KindDescription.h"

#include <QJsonArray>

QJsonObject DescribeButtonGradient(const CInterfaceButtonCtrl::CButtonGradient& gradient)
{
    QJsonObject out;
    out[QStringLiteral("Interpolation")] = gradient.Interpolation;
    out[QStringLiteral("Color1")] = DescribeSharedColor(gradient.Color1);
    out[QStringLiteral("Color2")] = DescribeSharedColor(gradient.Color2);
    out[QStringLiteral("BorderColor")] = DescribeSharedColor(gradient.BorderColor);
    out[QStringLiteral("Shadow")] = gradient.Shadow;
    out[QStringLiteral("TintColor1")] = gradient.TintColor1;
    out[QStringLiteral("TintColor2")] = gradient.TintColor2;
    out[QStringLiteral("TintBorder")] = gradient.TintBorder;
    return out;
}

QJsonObject DescribeFocusRect(const CFrameInsets& insets)
{
    QJsonObject out;
    out[QStringLiteral("Left")] = insets.Left;
    out[QStringLiteral("Top")] = insets.Top;
    out[QStringLiteral("Right")] = insets.Right;
    out[QStringLiteral("Bottom")] = insets.Bottom;
    return out;
}

void CInterfaceButtonCtrl::CButtonInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("IsDefault")] = IsDefault;
    out[QStringLiteral("MoveWhenPushed")] = MoveWhenPushed;
    out[QStringLiteral("TabStop")] = TabStop;
    out[QStringLiteral("Align")] = Align;
    out[QStringLiteral("Image")] = DescribeImage(Image);
    out[QStringLiteral("ImageAlign")] = ImageAlign;
    out[QStringLiteral("ImageAllowAutoMirror")] = ImageAllowAutoMirror;
    out[QStringLiteral("ImageMargin")] = ImageMargin;
    out[QStringLiteral("ExtraMargin")] = ExtraMargin;
    out[QStringLiteral("InnerHighlight")] = InnerHighlight;
    out[QStringLiteral("FollowsWindowColor")] = FollowsWindowColor;
    out[QStringLiteral("Caption")] = Caption;
    out[QStringLiteral("Font")] = DescribeOptionalFont(Font);
    out[QStringLiteral("TextColor")] = DescribeSharedColor(TextColor);
    QJsonArray gradients;
    for (const CButtonGradient& gradient : Gradients)
        gradients.append(DescribeButtonGradient(gradient));
    out[QStringLiteral("Gradients")] = gradients;
    out[QStringLiteral("DisabledGradient")] =
        DisabledGradient ? QJsonValue(DescribeButtonGradient(*DisabledGradient)) : QJsonValue(QJsonValue::Null);
    out[QStringLiteral("CustomLook")] = CustomLook;
    out[QStringLiteral("FocusRect")] = DescribeFocusRect(FocusRect);
    out[QStringLiteral("BaseElements")] = DescribeElementList(BaseElements);
    QJsonArray states;
    for (const CElementList& list : StateElements)
        states.append(DescribeElementList(list));
    out[QStringLiteral("StateElements")] = states;
}
