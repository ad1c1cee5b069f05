#include "elements/InterfaceElement.h"

bool CInterfaceElement::Attach(IElementHost& window)
{
    m_window = &window;
    CElementInfo& info = GetInfo();
    ConvertPlacementToPixels(info.Placement, window.DialogUnits(), window.ContentOrigin(), !info.RelativeToGroup);
    m_heightNotGiven = info.Placement.Bottom == -1;
    ResolvePendingColors(window);
    return true;
}

bool CInterfaceElement::Fail(QString reason)
{
    m_failureReason = std::move(reason);
    return false;
}

void CInterfaceElement::ResolvePendingColors(const IElementHost& window)
{
    ::ResolvePendingColors(GetInfo(), window.BaseColor());
}

std::shared_ptr<CInterfaceElement> CInterfaceElement::CloneForWindow(IElementHost& window)
{
    SetWindow(&window);
    if (!GetInfo().PendingColors.empty())
        ResolvePendingColors(window);
    return Clone();
}
