#pragma once

#include "controls/InterfaceControl.h"
#include "controls/SliderInfo.h"

// A track bar over a range, whose tick marks the control draws itself.
// This class takes the definition's names; the live control comes with its
// window code.
class CInterfaceSliderCtrl : public CInterfaceControl, public CSliderDefinition
{
};
