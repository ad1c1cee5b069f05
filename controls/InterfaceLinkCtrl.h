#pragma once

#include "controls/InterfaceControl.h"
#include "controls/LinkInfo.h"

// A clickable text drawn like a hyperlink that sizes itself to its text.
// This class takes the definition's names; the live control comes with its
// window code.
class CInterfaceLinkCtrl : public CInterfaceControl, public CLinkDefinition
{
};
