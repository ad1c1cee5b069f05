#pragma once

#include "controls/InterfaceControl.h"
#include "controls/ListBoxInfo.h"

// A string list shown in a box.
// This class takes the definition's names; the live control comes with its
// window code.
class CInterfaceListBoxCtrl : public CInterfaceControl, public CListBoxDefinition
{
};
