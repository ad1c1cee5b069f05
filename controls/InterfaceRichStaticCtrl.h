#pragma once

#include "controls/InterfaceControl.h"
#include "controls/RichStaticInfo.h"

// A read-only label that renders rich text over a copy of the window's
// background; a single line that does not fit ends with "...".
// This class takes the definition's names; the live control comes with its
// window code.
class CInterfaceRichStaticCtrl : public CInterfaceControl, public CRichStaticDefinition
{
};
