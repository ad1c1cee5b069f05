#pragma once

#include "controls/InterfaceControl.h"
#include "controls/StaticInfo.h"

// A label drawn by the system itself, laid out like a text element; it can
// fit its width to its text and move the controls that name it.
// This class takes the definition's names; the live control comes with its
// window code.
class CInterfaceStaticCtrl : public CInterfaceControl, public CStaticDefinition
{
};
