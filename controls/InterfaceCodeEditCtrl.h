#pragma once

#include "controls/CodeEditInfo.h"
#include "controls/InterfaceControl.h"

// A script editor with syntax colouring, collapsible blocks and links.
// This class takes the definition's names; the live control comes with its
// window code.
class CInterfaceCodeEditCtrl : public CInterfaceControl, public CCodeEditDefinition
{
};
