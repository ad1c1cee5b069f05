#include "controls/ScrollBarInfo.h"

#include "definitions/DefinitionReader.h"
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
bool ReadBar(const IDefinitionReader& reader, const CXmlNode& bar, int orientation, int defaultAlign,
             const CEnumWord (&words)[N], CScrollBarDefinition::CScrollBarInfo& info)
{
    info.Orientation = orientation;
    info.Align = defaultAlign;
    QString word;
    if (!ReadAttributeString(CXmlAttributes(bar), "Align", word))
        return true;
    if (MatchEnumWord(word, words, info.Align))
        return true;
    reader.DiagnoseDropped(bar, QStringLiteral("The scroll bar \"%1\" cannot be aligned \"%2\": a %3 takes \"%4\" or \"%5\"")
                             .arg(info.Id, word, QLatin1String(orientation == CScrollBarDefinition::kVertical ? "VerticalBar" : "HorizontalBar"),
                                  QLatin1String(words[0].Word), QLatin1String(words[1].Word)));
    return false;
}

} // namespace

void CScrollBarDefinition::CScrollBarInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Orientation")] = Orientation;
    out[QStringLiteral("Align")] = Align;
}

bool CScrollBarDefinition::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node,
                                             CScrollBarInfo& info)
{
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("VerticalBar")) {
            if (!ReadBar(reader, child, kVertical, kAlignRight, kVerticalAlignWords, info))
                return false;
        } else if (child.NameIsNoCase("HorizontalBar")) {
            if (!ReadBar(reader, child, kHorizontal, kAlignBottom, kHorizontalAlignWords, info))
                return false;
        }
    }
    // The record stays usable, but a window will not show a vertical bar
    // without a length; the author hears why while the file is read.
    if (info.Orientation == kVertical && info.Placement.Bottom == -1)
        reader.DiagnoseLeftOut(node, info, QStringLiteral("The vertical scroll bar \"%1\" has no \"Height\" and will not be shown")
                                  .arg(info.Id));
    return true;
}
