#pragma once

#include "elements/InterfaceElement.h"

// A fixed-size chevron (6 x 9 pixels) pointing left or right, such as the
// expander mark of a collapsible section.
class CInterfaceArrowElmt : public CInterfaceElement
{
public:
    enum EOrientation : int
    {
        kArrowLeft = 0,
        kArrowRight = 2,
    };

    // The one-pixel pen of the arrow colour is made by the arrow's reader
    // and added together with it.
    struct CArrowInfo : CElementInfo
    {
        void DescribeKind(QJsonObject& out) const override;

        int Orientation = kArrowLeft;
        // ARGB.
        quint32 Color = 0;
    };

    CElementInfo& GetInfo() override { return m_info; }
    std::shared_ptr<CInterfaceElement> Clone() const override { return CloneAs(*this); }

private:
    CArrowInfo m_info;
};
