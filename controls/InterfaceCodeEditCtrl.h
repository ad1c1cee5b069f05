#pragma once

#include "controls/InterfaceControl.h"

// A script editor with syntax colouring, collapsible blocks and links.
// This header holds the definition; the live control comes with its window code.
class CInterfaceCodeEditCtrl : public CInterfaceControl
{
public:
    enum ESyntax : int
    {
        kSyntaxJScript = 0,
    };

    struct CCodeEditInfo : CControlInfo
    {
        void DescribeKind(QJsonObject& out) const override;

        // Read from `Attributes`/`HadBorder` (not `HasBorder`).
        bool HadBorder = true;
        // `Attributes`/`Template`; JScript is the only syntax.
        int Syntax = kSyntaxJScript;
        // Not read from the file.
        QString FaceName = QStringLiteral("Courier New");
        // Points; not read from the file.
        qint32 PointSize = 10;
    };
};
