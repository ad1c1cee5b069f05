#include "elements/InterfaceArrowElmt.h"

#include "elements/KindDescription.h"
#include "loader/InterfaceLoader.h"
#include "loader/ValueReaders.h"

namespace {

constexpr CEnumWord kOrientationWords[] = {
    {"Left", CInterfaceArrowElmt::kArrowLeft},
    {"Right", CInterfaceArrowElmt::kArrowRight},
};

} // namespace

void CInterfaceArrowElmt::CArrowInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Orientation")] = Orientation;
    out[QStringLiteral("Color")] = DescribeColor(Color);
}

bool CInterfaceArrowElmt::ReadDefinition(const CInterfaceLoader& loader, const CXmlNode& node, CArrowInfo& info)
{
    if (info.Placement.Right != -1 || info.Placement.Bottom != -1) {
        loader.Diagnose(node, QStringLiteral("An arrow has a fixed size: its \"Position\" takes no \"Width\" or \"Height\""));
        return false;
    }

    bool orientationRead = false;
    bool colorRead = false;
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes")) {
            // Any `Orientation` counts, even one with a word that is neither
            // direction: such an arrow keeps pointing the way it did.
            QString word;
            if (ReadElementString(child, "Orientation", word)) {
                orientationRead = true;
                MatchEnumWord(word, kOrientationWords, info.Orientation);
            }
        } else if (child.NameIsNoCase("Color")) {
            if (loader.ReadColorEx(info, child, &info.Color, nullptr, nullptr))
                colorRead = true;
        }
    }
    return orientationRead && colorRead;
}
