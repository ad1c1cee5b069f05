#pragma once

#include "controls/InterfaceControl.h"
#include "controls/ScrollBarInfo.h"

// A stand-alone scroll bar, vertical or horizontal.
// This class takes the definition's names; the live control comes with its
// window code.
class CInterfaceScrollBarCtrl : public CInterfaceControl, public CScrollBarDefinition
{
};
