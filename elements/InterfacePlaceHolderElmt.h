#pragma once

#include "elements/InterfaceElement.h"

// An empty element: it reserves a place (for example for a control the
// add-on adds itself) and draws nothing. It has no fields of its own.
class CInterfacePlaceHolderElmt : public CInterfaceElement
{
public:
    struct CPlaceHolderInfo : CElementInfoOf<EElementKind::PlaceHolder>
    {
    };

    CElementInfo& GetInfo() override { return m_info; }
    std::shared_ptr<CInterfaceElement> Clone() const override { return CloneAs(*this); }
    // There is nothing to draw, and that is a success.
    bool Draw(CGraphics& /*graphics*/) override { return true; }

private:
    CPlaceHolderInfo m_info;
};
