/*
 * Reads a code editor's border flag and syntax from its XML node, completes its placement and
 * writes the record out as JSON. Children other than Attributes are skipped, and a refused
 * template ends the reading at once.
 */
#include "controls/CodeEditInfo.h"

#include "controls/EditCommon.h"
#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"

bool CCodeEditDefinition::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CCodeEditInfo& info)
{
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (!child.NameIsNoCase("Attributes"))
            continue;
        ReadElementBool(child, "HadBorder", info.HadBorder);
        QString syntax;
        // Without a Template the record keeps its default syntax, and the border flag read just
        // above still counts.
        if (!ReadElementString(child, "Template", syntax))
            continue;
        // An empty `Template` names no syntax either, so it is refused like
        // any other word: the add-on compares it with "JScript" alone.
        if (syntax.compare(QLatin1String("JScript"), Qt::CaseInsensitive) != 0) {
            reader.DiagnoseDropped(child, QStringLiteral("The code editor \"%1\" has the template \"%2\"; only JScript is "
                                                  "known, so it is left out of its window")
                                       .arg(info.Id, syntax));
            // The border flag may already be changed in info at this point.
            return false;
        }
        // Case does not matter, so "jscript" gets here too.
        info.Syntax = kSyntaxJScript;
    }
    return true;
}

void CCodeEditDefinition::CompleteDefinition(CCodeEditInfo& info)
{
    CompleteEditPlacement(info.Placement);
}

void CCodeEditDefinition::CCodeEditInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("HadBorder")] = HadBorder;
    out[QStringLiteral("Syntax")] = Syntax;
    out[QStringLiteral("FaceName")] = FaceName;
    out[QStringLiteral("PointSize")] = PointSize;
}
