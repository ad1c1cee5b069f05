/*
 * Fills a progress bar's record from its XML children and writes the same four fields out as JSON;
 * children with other names are skipped.
 */
#include "controls/ProgressInfo.h"

#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"

namespace {

constexpr CEnumWord kOrientationWords[] = {
    {"Horizontal", CProgressDefinition::kHorizontal},
    {"Vertical", CProgressDefinition::kVertical},
};

} // namespace

void CProgressDefinition::CProgressInfo::DescribeKind(QJsonObject& out) const
{
    // Written as the enum's number, 0 or 1, not as the word used in the XML.
    out[QStringLiteral("Orientation")] = Orientation;
    out[QStringLiteral("Minimum")] = Minimum;
    out[QStringLiteral("Maximum")] = Maximum;
    out[QStringLiteral("Marquee")] = Marquee;
}

bool CProgressDefinition::ReadDefinition(const IDefinitionReader& /*reader*/, const CXmlNode& node,
                                            CProgressInfo& info)
{
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes")) {
            QString word;
            // Without an Orientation element nothing is matched and the value already in the
            // record stays, horizontal by default.
            if (ReadElementString(child, "Orientation", word))
                MatchEnumWord(word, kOrientationWords, info.Orientation);
        } else if (child.NameIsNoCase("Range")) {
            ReadElementInt(child, "Minimum", info.Minimum);
            ReadElementInt(child, "Maximum", info.Maximum);
        } else if (child.NameIsNoCase("Marquee")) {
            // Nothing here sets it back, so the order of Range and Marquee does not matter.
            info.Marquee = true;
        }
    }
    return true;
}
