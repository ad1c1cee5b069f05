/*
 * Holds the steps that element kinds share. CloneForWindow makes the copy a window keeps, already
 * carrying its window pointer, and Attach then turns the placement into pixels, which Bounds reads
 * back.
 */
#include "elements/InterfaceElement.h"

#include <algorithm>

bool CInterfaceElement::Attach(IElementHost& window)
{
    m_window = &window;
    CElementInfo& info = GetInfo();
    ConvertPlacementToPixels(info.Placement, window.DialogUnits(), window.ContentOrigin(), !info.RelativeToGroup);
    m_heightNotGiven = info.Placement.Bottom == -1;
    ResolvePendingColors(window);
    return true;
}

QRect CInterfaceElement::Bounds() const
{
    const CPlacement& p = GetInfo().Placement;
    // -1 marks a side that was not given, so it counts as no width, not as a distance to -1.
    const int width = p.Right == -1 ? 0 : std::max(p.Width(), 0);
    const int height = p.Bottom == -1 ? 0 : std::max(p.Height(), 0);
    return QRect(p.Left, p.Top, width, height);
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
