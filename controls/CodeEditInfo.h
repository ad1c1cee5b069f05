#pragma once

#include "definitions/ControlInfo.h"

// A script editor with syntax colouring, collapsible blocks and links.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceCodeEditCtrl takes these names from it.
struct CCodeEditDefinition
{
    enum ESyntax : int
    {
        kSyntaxJScript = 0,
    };

    struct CCodeEditInfo : CControlInfoOf<EControlKind::CodeEdit>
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
