#pragma once

#include "controls/BrowserInfo.h"
#include "controls/InterfaceControl.h"

// An embedded page view that always opens the blank page.
// This class takes the definition's names; the live control comes with its
// window code.
class CInterfaceBrowserCtrl : public CInterfaceControl, public CBrowserDefinition
{
};
