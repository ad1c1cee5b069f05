#pragma once

#include "controls/DateTimeInfo.h"
#include "controls/InterfaceControl.h"

// A date and time picker with the custom one-pixel frame.
// This class takes the definition's names; the live control comes with its
// window code.
class CInterfaceDateTimeCtrl : public CInterfaceControl, public CDateTimeDefinition
{
};
