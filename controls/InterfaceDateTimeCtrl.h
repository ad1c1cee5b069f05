#pragma once

#include "controls/InterfaceControl.h"

// A date and time picker with the custom one-pixel frame.
// This header holds the definition; the live control comes with its window code.
class CInterfaceDateTimeCtrl : public CInterfaceControl
{
public:
    enum EFormat : int
    {
        kFormatCustom = 0,
        kFormatShortDate = 1,
        kFormatLongDate = 2,
        kFormatTime = 3,
        kFormatDateTime = 4,
    };

    struct CDateTimeInfo : CControlInfo
    {
        void DescribeKind(QJsonObject& out) const override;

        bool AllowCalendar = true;
        bool ShowNone = false;
        // `Format`/`Predefined`, or kFormatCustom when `Format`/`Custom` was given.
        int Format = kFormatShortDate;
        QString CustomFormat;
        // ARGB; 0 means the frame takes the accent colour.
        quint32 BorderColor = 0;
    };
};
