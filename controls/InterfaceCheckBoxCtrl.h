#pragma once

#include "controls/CheckBoxInfo.h"
#include "controls/InterfaceToggleCtrl.h"

// A check box with the style's check box indicator or a custom look of
// drawn elements chosen by interaction state and check state. What it
// shares with the radio lives in CInterfaceToggleCtrl; this class holds
// the check box's own definition.
class CInterfaceCheckBoxCtrl : public CInterfaceToggleCtrl, public CCheckBoxDefinition
{
public:
    // Copies a check box definition and gives it its default height; false
    // for another kind's record.
    bool SetDefinition(const CControlInfo& info) override;
    CControlInfo& GetInfo() override { return m_info; }

protected:
    CToggleFields Fields() override { return ToggleFields(m_info); }

private:
    CCheckBoxInfo m_info;
};
