#pragma once

#include "controls/HotKeyInfo.h"
#include "controls/InterfaceControl.h"

// A key-combination entry box with the custom one-pixel frame.
// This class takes the definition's names; the live control comes with its
// window code.
class CInterfaceHotKeyCtrl : public CInterfaceControl, public CHotKeyDefinition
{
};
