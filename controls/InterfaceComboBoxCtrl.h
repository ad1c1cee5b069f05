#pragma once

#include "controls/ComboBoxInfo.h"
#include "controls/InterfaceControl.h"

// A drop-down string list whose items may show an image in front.
// This class takes the definition's names; the live control comes with its
// window code.
class CInterfaceComboBoxCtrl : public CInterfaceControl, public CComboBoxDefinition
{
};
