#pragma once

#include "controls/InterfaceControl.h"
#include "controls/ListViewInfo.h"

// A list view with its view mode, options, image lists, columns and groups.
// The file defines no items.
// This class takes the definition's names; the live control comes with its
// window code.
class CInterfaceListViewCtrl : public CInterfaceControl, public CListViewDefinition
{
};
