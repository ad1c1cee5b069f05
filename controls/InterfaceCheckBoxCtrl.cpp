/*
 * Stores the check box definition that the toggle base reaches through Fields().
 */
#include "controls/InterfaceCheckBoxCtrl.h"

bool CInterfaceCheckBoxCtrl::SetDefinition(const CControlInfo& info)
{
    // Makes the downcast below valid; a refused record leaves m_info unchanged.
    if (info.Kind != CCheckBoxInfo::kKind)
        return false;
    m_info = static_cast<const CCheckBoxInfo&>(info);
    CompleteToggleDefinition(m_info);
    return true;
}
