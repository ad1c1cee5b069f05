#include "controls/InterfaceScrollBarCtrl.h"

#include "elements/KindDescription.h"
#include "loader/ValueReaders.h"

namespace {

constexpr CEnumWord kVerticalAlignWords[] = {
    {"Left", CInterfaceScrollBarCtrl::kAlignLeft},
    {"Right", CInterfaceScrollBarCtrl::kAlignRight},
};

constexpr CEnumWord kHorizontalAlignWords[] = {
    {"Top", CInterfaceScrollBarCtrl::kAlignTop},
    {"Bottom", CInterfaceScrollBarCtrl::kAlignBottom},
};

// Sets the bar's orientation and default alignment, then takes its `Align`
// attribute when there is one. Unlike other words of the format, an unknown
// alignment is an error rather than a value left at its default.
template <size_t N>
bool ReadBar(const CXmlNode& bar, int orientation, int defaultAlign, const CEnumWord (&words)[N],
             CInterfaceScrollBarCtrl::CScrollBarInfo& info)
{
    info.Orientation = orientation;
    info.Align = defaultAlign;
    QString word;
    if (!ReadAttributeString(CXmlAttributes(bar), "Align", word))
        return true;
    return MatchEnumWord(word, words, info.Align);
}

} // namespace

void CInterfaceScrollBarCtrl::CScrollBarInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Orientation")] = Orientation;
    out[QStringLiteral("Align")] = Align;
}

bool CInterfaceScrollBarCtrl::ReadDefinition(const CInterfaceLoader& /*loader*/, const CXmlNode& node,
                                             CScrollBarInfo& info)
{
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("VerticalBar")) {
            if (!ReadBar(child, kVertical, kAlignRight, kVerticalAlignWords, info))
                return false;
        } else if (child.NameIsNoCase("HorizontalBar")) {
            if (!ReadBar(child, kHorizontal, kAlignBottom, kHorizontalAlignWords, info))
                return false;
        }
    }
    return true;
}
