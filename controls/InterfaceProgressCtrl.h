#pragma once

#include "controls/InterfaceControl.h"
#include "controls/ProgressInfo.h"

// A progress bar over a range, or a marquee that animates without one.
// This class takes the definition's names; the live control comes with its
// window code.
class CInterfaceProgressCtrl : public CInterfaceControl, public CProgressDefinition
{
};
