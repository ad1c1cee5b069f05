#pragma once

#include "controls/InterfaceControl.h"
#include "controls/MenuButtonInfo.h"

// A push button that opens a popup menu described in the interface file.
// This class takes the definition's names; the live control comes with its
// window code.
class CInterfaceMenuButtonCtrl : public CInterfaceControl, public CMenuButtonDefinition
{
};
