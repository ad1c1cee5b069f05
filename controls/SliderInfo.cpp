/*
 * Fills a slider record from the `Attributes` and `Range` children of its node and writes the same
 * record out as JSON. Other children are passed over, and a setting the file leaves out keeps the
 * default from the record.
 */
#include "controls/SliderInfo.h"

#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"

namespace {

constexpr CEnumWord kOrientationWords[] = {
    {"Horizontal", CSliderDefinition::kHorizontal},
    {"Vertical", CSliderDefinition::kVertical},
};

constexpr CEnumWord kTickMarkWords[] = {
    {"None", CSliderDefinition::kTicksNone},
    {"Top", CSliderDefinition::kTicksTop},
    {"Bottom", CSliderDefinition::kTicksBottom},
};

} // namespace

void CSliderDefinition::CSliderInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Orientation")] = Orientation;
    out[QStringLiteral("TickMarks")] = TickMarks;
    // QJsonValue has no unsigned constructor, so this field needs a helper while the signed ones
    // convert directly.
    out[QStringLiteral("AutoTicks")] = DescribeUInt(AutoTicks);
    out[QStringLiteral("EnableSelRange")] = EnableSelRange;
    out[QStringLiteral("Minimum")] = Minimum;
    out[QStringLiteral("Maximum")] = Maximum;
}

bool CSliderDefinition::ReadDefinition(const IDefinitionReader& /*reader*/, const CXmlNode& node,
                                          CSliderInfo& info)
{
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes")) {
            ReadElementUInt(child, "AutoTicks", info.AutoTicks);
            ReadElementBool(child, "EnableSelRange", info.EnableSelRange);
            QString word;
            if (ReadElementString(child, "Orientation", word))
                MatchEnumWord(word, kOrientationWords, info.Orientation);
            // `word` is reused, so it is matched only after a successful read; otherwise the
            // orientation's text could be tried as a tick mark word.
            if (ReadElementString(child, "TickMarks", word))
                MatchEnumWord(word, kTickMarkWords, info.TickMarks);
        } else if (child.NameIsNoCase("Range")) {
            // The ends are stored as read: a minimum above the maximum is neither swapped nor
            // reported here.
            ReadElementInt(child, "Minimum", info.Minimum);
            ReadElementInt(child, "Maximum", info.Maximum);
        }
    }
    return true;
}
