#pragma once

#include "controls/InterfaceControl.h"
#include "controls/SpinInfo.h"

// An up-down control over a range of whole numbers.
// This class takes the definition's names; the live control comes with its
// window code.
class CInterfaceSpinCtrl : public CInterfaceControl, public CSpinDefinition
{
};
