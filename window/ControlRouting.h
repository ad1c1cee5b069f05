#pragma once

// The routing of the notifications that native controls send to their
// window rather than to themselves.

#include "platform/ColorMath.h"

#include <QtGlobal>
#include <optional>

class CInterfaceControl;

// The routing rules of control notifications, by kind. Kept apart from the
// widgets so that they can be tested on their own.
namespace ControlRouting {

// Whether a control of this kind gets the custom-draw notification: check
// box, radio, menu button, button, link and slider.
bool TakesCustomDraw(const CInterfaceControl& control);
// Whether a click (command code 0) is handed back to the control: check
// box, radio and menu button.
bool TakesClick(const CInterfaceControl& control);
// The background colour (ARGB) a control gets from the colour query, or
// nothing: a disabled edit or combo box asks for its frame background as
// disabled, an enabled edit control as enabled; other kinds get nothing.
std::optional<CArgb> ColorQuery(CInterfaceControl& control);

} // namespace ControlRouting
