#pragma once

#include "controls/InterfaceControl.h"

// An embedded page view that always opens the blank page.
// This header holds the definition; the live control comes with its window code.
class CInterfaceBrowserCtrl : public CInterfaceControl
{
public:
    struct CBrowserInfo : CControlInfo
    {
        void DescribeKind(QJsonObject& out) const override;

        bool HasBorder = true;
        // Not read from the file.
        QString StartAddress = QStringLiteral("about:blank");
        // ARGB; 0 is replaced by FFADACA4 when the live control takes its copy.
        quint32 BorderColor = 0;
        bool AllowFindText = true;
        bool AllowPrint = true;
    };
};
