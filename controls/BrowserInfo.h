#pragma once

#include "definitions/ControlInfo.h"

// An embedded page view that always opens the blank page.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceBrowserCtrl takes these names from it.
struct CBrowserDefinition
{
    struct CBrowserInfo : CControlInfoOf<EControlKind::Browser>
    {
        void DescribeKind(QJsonObject& out) const override;

        bool HasBorder = true;
        // Not read from the file.
        QString StartAddress = QStringLiteral("about:blank");
        // ARGB; 0 is replaced by FFADACA4 when the live control takes its copy.
        CArgb BorderColor;
        bool AllowFindText = true;
        bool AllowPrint = true;
    };
};
