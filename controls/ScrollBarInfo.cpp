#include "controls/ScrollBarInfo.h"

#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"

namespace {

constexpr CEnumWord kVerticalAlignWords[] = {
    {"Left", CScrollBarDefinition::kAlignLeft},
    {"Right", CScrollBarDefinition::kAlignRight},
};

constexpr CEnumWord kHorizontalAlignWords[] = {
    {"Top", CScrollBarDefinition::kAlignTop},
    {"Bottom", CScrollBarDefinition::kAlignBottom},
};

// Sets the bar's orientation and default alignment, then takes its `Align`
// attribute when there is one. Unlike other words of the format, an unknown
// alignment is an error rather than a value left at its default.
template <size_t N>
bool ReadBar(const CXmlNode& bar, int orientation, int defaultAlign, const CEnumWord (&words)[N],
             CScrollBarDefinition::CScrollBarInfo& info)
{
    info.Orientation = orientation;
    info.Align = defaultAlign;
    QString word;
    if (!ReadAttributeString(CXmlAttributes(bar), "Align", word))
        return true;
    return MatchEnumWord(word, words, info.Align);
}

} // namespace

void CScrollBarDefinition::CScrollBarInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Orientation")] = Orientation;
    out[QStringLiteral("Align")] = Align;
}

bool CScrollBarDefinition::ReadDefinition(const IDefinitionReader& /*reader*/, const CXmlNode& node,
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
