#pragma once

#include "controls/InterfaceToggleCtrl.h"
#include "controls/RadioInfo.h"

// A radio button with the style's radio indicator or a custom look of
// drawn elements chosen by interaction state and check state. What it
// shares with the check box lives in CInterfaceToggleCtrl; this class holds
// the radio's own definition.
class CInterfaceRadioCtrl : public CInterfaceToggleCtrl, public CRadioDefinition
{
public:
    // Copies a radio definition and gives it its default height; false for
    // another kind's record.
    bool SetDefinition(const CControlInfo& info) override;
    CControlInfo& GetInfo() override { return m_info; }

protected:
    CToggleFields Fields() override { return ToggleFields(m_info); }

private:
    CRadioInfo m_info;
};
