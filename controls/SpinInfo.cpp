/*
 * Fills a spin's record from the children of its definition node and writes the record's own
 * fields out as JSON.
 */
#include "controls/SpinInfo.h"

#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"

namespace {

constexpr CEnumWord kOrientationWords[] = {
    {"Horizontal", 1},
    {"Vertical", 0},
};

} // namespace

void CSpinDefinition::CSpinInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Horizontal")] = Horizontal;
    out[QStringLiteral("AllowWrap")] = AllowWrap;
    out[QStringLiteral("Minimum")] = Minimum;
    out[QStringLiteral("Maximum")] = Maximum;
}

// The common placement must be read beforehand: a Bottom of -1 marks a missing height, which is
// reported without stopping the read.
bool CSpinDefinition::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CSpinInfo& info)
{
    // The record stays usable, but a window will not show the spin; the
    // author hears why while the file is read.
    if (info.Placement.Bottom == -1)
        reader.DiagnoseLeftOut(node, info, QStringLiteral("The spin \"%1\" has no \"Height\" and will not be shown").arg(info.Id));
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes")) {
            ReadElementBool(child, "AllowWrap", info.AllowWrap);
            QString word;
            int horizontal = info.Horizontal ? 1 : 0;
            // The flag changes only when the element exists and its word is known: "Vertical"
            // gives 0, so false; an unknown word keeps the earlier value.
            if (ReadElementString(child, "Orientation", word) && MatchEnumWord(word, kOrientationWords, horizontal))
                info.Horizontal = horizontal != 0;
        } else if (child.NameIsNoCase("Range")) {
            // The ends are not compared here, as a range may run either way.
            ReadElementInt(child, "Minimum", info.Minimum);
            ReadElementInt(child, "Maximum", info.Maximum);
        }
    }
    return true;
}
