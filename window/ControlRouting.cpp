/*
 * Answers from a control's kind and enabled state alone which notifications the window handles for
 * it, keeping nothing between calls.
 */
#include "window/ControlRouting.h"

#include "controls/ControlKinds.h"
#include "controls/InterfaceControl.h"

namespace ControlRouting {

bool TakesCustomDraw(const CInterfaceControl& control)
{
    for (EControlKind kind : {EControlKind::CheckBox, EControlKind::Radio, EControlKind::MenuButton,
                              EControlKind::Button, EControlKind::Link, EControlKind::Slider}) {
        if (IsControlOfKind(control, kind))
            return true;
    }
    return false;
}

bool TakesClick(const CInterfaceControl& control)
{
    return IsControlOfKind(control, EControlKind::CheckBox) || IsControlOfKind(control, EControlKind::Radio)
           || IsControlOfKind(control, EControlKind::MenuButton);
}

std::optional<CArgb> ColorQuery(CInterfaceControl& control)
{
    const bool edit = IsControlOfKind(control, EControlKind::Edit);
    // A combo box passes this test so that its disabled state can be answered; an enabled one
    // falls through to the last return and gets nothing.
    if (!edit && !IsControlOfKind(control, EControlKind::ComboBox))
        return std::nullopt;
    if (!control.IsEnabled())
        return control.GetFrameBackgroundColor(false);
    if (edit)
        return control.GetFrameBackgroundColor(true);
    return std::nullopt;
}

} // namespace ControlRouting
