#pragma once

#include "controls/InterfaceControl.h"
#include "controls/RadioInfo.h"

// A radio button with the platform's themed glyph or a custom look of drawn
// elements chosen by interaction state and check state.
// This class takes the definition's names; the live control comes with its
// window code.
class CInterfaceRadioCtrl : public CInterfaceControl, public CRadioDefinition
{
};
