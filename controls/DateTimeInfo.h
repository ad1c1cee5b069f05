#pragma once

#include "definitions/ControlInfo.h"

// A date and time picker with the custom one-pixel frame.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceDateTimeCtrl takes these names from it.
struct CDateTimeDefinition
{
    enum EFormat : int
    {
        kFormatCustom = 0,
        kFormatShortDate = 1,
        kFormatLongDate = 2,
        kFormatTime = 3,
        kFormatDateTime = 4,
    };

    struct CDateTimeInfo : CControlInfoOf<EControlKind::DateTime>
    {
        void DescribeKind(QJsonObject& out) const override;

        bool AllowCalendar = true;
        bool ShowNone = false;
        // `Format`/`Predefined`, or kFormatCustom when `Format`/`Custom` was given.
        int Format = kFormatShortDate;
        QString CustomFormat;
        // ARGB; 0 means the frame takes the accent colour.
        CArgb BorderColor;
    };
};
