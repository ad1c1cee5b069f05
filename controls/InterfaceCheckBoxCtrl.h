#pragma once

#include "controls/CheckBoxInfo.h"
#include "controls/InterfaceControl.h"

// A check box with the platform's themed glyph or a custom look of drawn
// elements chosen by interaction state and check state.
// This class takes the definition's names; the live control comes with its
// window code.
class CInterfaceCheckBoxCtrl : public CInterfaceControl, public CCheckBoxDefinition
{
};
