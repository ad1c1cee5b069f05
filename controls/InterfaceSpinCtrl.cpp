/*
 * Builds an up-down control from its record: SetDefinition keeps a copy, GetStyle turns its flags
 * into m_style, and Initialize applies those bits and the range to the CSpinWidget, so GetStyle
 * has to run first.
 */
#include "controls/InterfaceSpinCtrl.h"

#include "controls/SpinWidget.h"

bool CInterfaceSpinCtrl::SetDefinition(const CControlInfo& info)
{
    if (info.Kind != CSpinInfo::kKind)
        return false;
    // An up-down control has no height of its own to fall back on.
    if (info.Placement.Bottom == -1)
        return false;
    m_info = static_cast<const CSpinInfo&>(info);
    return true;
}

QWidget* CInterfaceSpinCtrl::CreateWidget(QWidget* parent)
{
    return new CSpinWidget(parent);
}

quint32 CInterfaceSpinCtrl::GetStyle(IControlHost& /*window*/)
{
    m_style = (m_info.Horizontal ? kStyleHorizontal : 0u) | (m_info.AllowWrap ? kStyleWrap : 0u);
    // Only the spin's own bits stay in m_style; the group and tab stop bits go into the returned
    // value alone.
    return kStyleGroup | kStyleTabStop | m_style;
}

int CInterfaceSpinCtrl::Initialize()
{
    if (CInterfaceControl::Initialize() == -1)
        return -1;
    CSpinWidget* spin = Spin();
    if (spin == nullptr)
        return -1;
    spin->SetHorizontal((m_style & kStyleHorizontal) != 0);
    spin->SetWrap((m_style & kStyleWrap) != 0);
    spin->SetRange(m_info.Minimum, m_info.Maximum);
    return 0;
}

CSpinWidget* CInterfaceSpinCtrl::Spin() const
{
    return static_cast<CSpinWidget*>(Widget());
}
