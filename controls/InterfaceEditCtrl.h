#pragma once

#include "controls/EditInfo.h"
#include "controls/InterfaceControl.h"

// A single- or multi-line text entry box with the custom one-pixel frame.
// This class takes the definition's names; the live control comes with its
// window code.
class CInterfaceEditCtrl : public CInterfaceControl, public CEditDefinition
{
};
