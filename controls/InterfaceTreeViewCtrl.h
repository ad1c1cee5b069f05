#pragma once

#include "controls/InterfaceControl.h"
#include "controls/TreeViewInfo.h"

// A tree view with its options, border colour and two image lists. The
// file defines no items.
// This class takes the definition's names; the live control comes with its
// window code.
class CInterfaceTreeViewCtrl : public CInterfaceControl, public CTreeViewDefinition
{
};
