#pragma once

#include "definitions/ControlInfo.h"

class IDefinitionReader;
class CXmlNode;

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

    // Reads the code editor's own children of a `Control` node, whose
    // common fields are already read. False, with a diagnostic naming the
    // control and the template, when a `Template` names another syntax than
    // JScript: the add-on leaves such a control out of its window.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CCodeEditInfo& info);
    // Gives a code editor without a height the default one of an edit box
    // (13 dialog units or 21 pixels).
    static void CompleteDefinition(CCodeEditInfo& info);
};
