/*
 * Reads, describes and draws a small chevron whose shape comes from fixed stroke tables rather
 * than from its placement. ReadDefinition fills the record with a direction and a colour, and Draw
 * later adds the placement's top-left corner to each stroke of the chosen table.
 */
#include "elements/InterfaceArrowElmt.h"

#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"
#include "platform/Graphics.h"

namespace {

constexpr CEnumWord kOrientationWords[] = {
    {"Left", CInterfaceArrowElmt::kArrowLeft},
    {"Right", CInterfaceArrowElmt::kArrowRight},
};

// One line of the mark, as offsets from the element's top-left corner.
struct CArrowStroke
{
    QPoint From;
    QPoint To;
};

// The outer chevron with its tip at mid-height, then the inner one a pixel
// inside it, so that the mark is two pixels thick and 6 x 9 pixels large.
constexpr int kArrowWidth = 6;
constexpr int kArrowHeight = 9;
constexpr CArrowStroke kLeftArrow[] = {
    {{5, 0}, {0, 4}}, {{0, 4}, {5, 8}}, {{5, 1}, {1, 4}}, {{1, 4}, {5, 7}}};
// The left arrow mirrored by x -> 5 - x: its outer tip moves from (0, 4) to (5, 4).
constexpr CArrowStroke kRightArrow[] = {
    {{0, 0}, {5, 4}}, {{5, 4}, {0, 8}}, {{0, 1}, {4, 4}}, {{4, 4}, {0, 7}}};

} // namespace

void CInterfaceArrowElmt::CArrowInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Orientation")] = Orientation;
    out[QStringLiteral("Color")] = DescribeColor(Color);
}

bool CInterfaceArrowElmt::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CArrowInfo& info)
{
    // -1 marks a side that was not given, so any other value means the definition tried to set a
    // size.
    if (info.Placement.Right != -1 || info.Placement.Bottom != -1) {
        reader.DiagnoseDropped(node, QStringLiteral("An arrow has a fixed size: its \"Position\" takes no \"Width\" or \"Height\""));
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
            if (reader.ReadColorEx(info, child, &info.Color, nullptr, nullptr))
                colorRead = true;
        }
    }
    // Both parts are required, but `info` may already hold one of them when this returns false.
    return orientationRead && colorRead;
}

QRect CInterfaceArrowElmt::Bounds() const
{
    return QRect(m_info.Placement.Left, m_info.Placement.Top, kArrowWidth, kArrowHeight);
}

bool CInterfaceArrowElmt::Draw(CGraphics& graphics)
{
    const CPlacement& placement = m_info.Placement;
    // A hidden arrow reports success, since drawing nothing is the right result.
    if (!placement.Visible)
        return true;
    const QPoint corner(placement.Left, placement.Top);
    const CPen pen(m_info.Color, 1.0f);
    // Any orientation other than kArrowRight draws the left arrow.
    const auto& strokes = m_info.Orientation == kArrowRight ? kRightArrow : kLeftArrow;
    graphics.SetSmoothingMode(ESmoothingMode::AntiAlias);
    bool drawn = true;
    // DrawLine stands before `&& drawn`, so one failed stroke does not stop the remaining ones and
    // the smoothing mode is still reset afterwards.
    for (const CArrowStroke& stroke : strokes)
        drawn = graphics.DrawLine(pen, corner + stroke.From, corner + stroke.To) && drawn;
    graphics.SetSmoothingMode(ESmoothingMode::Default);
    return drawn;
}
