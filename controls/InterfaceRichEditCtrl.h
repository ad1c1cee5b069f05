#pragma once

#include "controls/InterfaceControl.h"
#include "controls/RichEditInfo.h"

// A rich text entry box with the custom one-pixel frame.
// This class takes the definition's names; the live control comes with its
// window code.
class CInterfaceRichEditCtrl : public CInterfaceControl, public CRichEditDefinition
{
};
