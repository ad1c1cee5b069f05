#include "controls/InterfaceProgressCtrl.h"

#include "elements/KindDescription.h"
#include "loader/ValueReaders.h"

namespace {

constexpr CEnumWord kOrientationWords[] = {
    {"Horizontal", CInterfaceProgressCtrl::kHorizontal},
    {"Vertical", CInterfaceProgressCtrl::kVertical},
};

} // namespace

void CInterfaceProgressCtrl::CProgressInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Orientation")] = Orientation;
    out[QStringLiteral("Minimum")] = Minimum;
    out[QStringLiteral("Maximum")] = Maximum;
    out[QStringLiteral("Marquee")] = Marquee;
}

bool CInterfaceProgressCtrl::ReadDefinition(const CInterfaceLoader& /*loader*/, const CXmlNode& node,
                                            CProgressInfo& info)
{
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes")) {
            QString word;
            if (ReadElementString(child, "Orientation", word))
                MatchEnumWord(word, kOrientationWords, info.Orientation);
        } else if (child.NameIsNoCase("Range")) {
            ReadElementInt(child, "Minimum", info.Minimum);
            ReadElementInt(child, "Maximum", info.Maximum);
        } else if (child.NameIsNoCase("Marquee")) {
            info.Marquee = true;
        }
    }
    return true;
}
