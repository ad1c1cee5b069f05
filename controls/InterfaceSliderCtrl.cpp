#include "controls/InterfaceSliderCtrl.h"

#include "elements/KindDescription.h"
#include "loader/ValueReaders.h"

namespace {

constexpr CEnumWord kOrientationWords[] = {
    {"Horizontal", CInterfaceSliderCtrl::kHorizontal},
    {"Vertical", CInterfaceSliderCtrl::kVertical},
};

constexpr CEnumWord kTickMarkWords[] = {
    {"None", CInterfaceSliderCtrl::kTicksNone},
    {"Top", CInterfaceSliderCtrl::kTicksTop},
    {"Bottom", CInterfaceSliderCtrl::kTicksBottom},
};

} // namespace

void CInterfaceSliderCtrl::CSliderInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Orientation")] = Orientation;
    out[QStringLiteral("TickMarks")] = TickMarks;
    out[QStringLiteral("AutoTicks")] = DescribeUInt(AutoTicks);
    out[QStringLiteral("EnableSelRange")] = EnableSelRange;
    out[QStringLiteral("Minimum")] = Minimum;
    out[QStringLiteral("Maximum")] = Maximum;
}

bool CInterfaceSliderCtrl::ReadDefinition(const CInterfaceLoader& /*loader*/, const CXmlNode& node,
                                          CSliderInfo& info)
{
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes")) {
            ReadElementUInt(child, "AutoTicks", info.AutoTicks);
            ReadElementBool(child, "EnableSelRange", info.EnableSelRange);
            QString word;
            if (ReadElementString(child, "Orientation", word))
                MatchEnumWord(word, kOrientationWords, info.Orientation);
            if (ReadElementString(child, "TickMarks", word))
                MatchEnumWord(word, kTickMarkWords, info.TickMarks);
        } else if (child.NameIsNoCase("Range")) {
            ReadElementInt(child, "Minimum", info.Minimum);
            ReadElementInt(child, "Maximum", info.Maximum);
        }
    }
    return true;
}
