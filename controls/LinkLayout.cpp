/*
 * Works out a link's text colour, its underline and its fitted rectangle purely from the
 * arguments, keeping no state between calls.
 */
#include "controls/LinkLayout.h"

#include "elements/InterfaceTextElmt.h"

CArgb LinkTextColor(CArgb textColor, CArgb hotTextColor, CArgb accent, bool hotOrPushed)
{
    // Only the value 0 counts as "not given"; other colours are used even if their alpha is zero.
    const CArgb none{0u};
    if (hotOrPushed) {
        if (hotTextColor != none)
            return SetLightnessArgb(SetSaturationArgb(hotTextColor, 1.2, true), 0.8, true);
        return SetLightnessArgb(SetSaturationArgb(accent, 1.6, true), 0.7, true);
    }
    if (textColor != none)
        return textColor;
    return SetLightnessArgb(SetSaturationArgb(accent, 1.6, true), 0.5, true);
}

bool LinkUnderlined(int underline, bool hotOrPushed)
{
    switch (underline) {
    case CLinkDefinition::kUnderlineNever:
        return false;
    case CLinkDefinition::kUnderlineWhenHot:
        return hotOrPushed;
    default:
        return true;
    }
}

QRect FitLinkRect(const QRect& remembered, const QRect& measured, int align, QSize border)
{
    // With a measured left of 12, a measured width of 40, a border width of 2 and a remembered
    // width of 100, Left gives 10 and Center gives 40; the result is 44 wide in both cases.
    int left = measured.left() - border.width();
    if (align == CInterfaceTextElmt::kAlignCenter)
        left = measured.left() + (remembered.width() - measured.width()) / 2 - border.width();
    else if (align == CInterfaceTextElmt::kAlignRight)
        left = remembered.left() + remembered.width() - measured.width() - border.width();
    return QRect(left, measured.top() - border.height(), measured.width() + 2 * border.width(),
                 measured.height() + 2 * border.height());
}
