/*
 * Takes over a radio button's record, refusing other kinds, and completes its own copy.
 */
#include "controls/InterfaceRadioCtrl.h"

bool CInterfaceRadioCtrl::SetDefinition(const CControlInfo& info)
{
    if (info.Kind != CRadioInfo::kKind)
        return false;
    m_info = static_cast<const CRadioInfo&>(info);
    CompleteToggleDefinition(m_info);
    return true;
}
