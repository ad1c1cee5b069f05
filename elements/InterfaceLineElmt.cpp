#include "elements/InterfaceLineElmt.h"

#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"
#include "platform/Graphics.h"

#include <algorithm>

namespace {

constexpr CEnumWord kCapWords[] = {
    {"Flat", CInterfaceLineElmt::kCapFlat},
    {"Square", CInterfaceLineElmt::kCapSquare},
    {"Round", CInterfaceLineElmt::kCapRound},
    {"Triangle", CInterfaceLineElmt::kCapTriangle},
};

void ReadCap(const CXmlNode& attributes, const char* name, int& cap)
{
    QString word;
    if (ReadElementString(attributes, name, word))
        MatchEnumWord(word, kCapWords, cap);
}

} // namespace

void CInterfaceLineElmt::CLineInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("AntiAlias")] = AntiAlias;
    out[QStringLiteral("PenWidth")] = DescribeUInt(PenWidth);
    out[QStringLiteral("StartCap")] = StartCap;
    out[QStringLiteral("EndCap")] = EndCap;
    out[QStringLiteral("Color")] = DescribeColor(Color);
}

bool CInterfaceLineElmt::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CLineInfo& info)
{
    // The line runs from the rectangle's top-left to its bottom-right corner,
    // so without both edges it has no end point.
    if (info.Placement.Right == -1 || info.Placement.Bottom == -1) {
        reader.DiagnoseDropped(node, QStringLiteral("A line needs both \"Width\" and \"Height\" in its \"Position\""));
        return false;
    }

    // The pen is fixed when `Color` is met, so the width and caps read so
    // far are kept aside and copied into the record only at that moment:
    // a `Size` or `Attributes` after `Color` does not change the line.
    quint32 size = 1;
    int startCap = kCapSquare;
    int endCap = kCapSquare;
    bool colorRead = false;
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes")) {
            ReadElementBool(child, "AntiAlias", info.AntiAlias);
            ReadCap(child, "StartCap", startCap);
            ReadCap(child, "EndCap", endCap);
        } else if (child.NameIsNoCase("Size")) {
            QString text;
            if (child.Text(text))
                ConvertUInt(text, size);
        } else if (child.NameIsNoCase("Color")) {
            if (reader.ReadColorEx(info, child, &info.Color, nullptr, nullptr)) {
                colorRead = true;
                info.PenWidth = size;
                info.StartCap = startCap;
                info.EndCap = endCap;
            }
        }
    }
    return colorRead;
}

QRect CInterfaceLineElmt::Bounds() const
{
    const CPlacement& p = m_info.Placement;
    // A window's side is at most 4096 pixels; a wider pen covers all of it.
    const int half = int(std::min<quint32>(m_info.PenWidth, 8192) / 2);
    const QRect ends(QPoint(std::min(p.Left, p.Right), std::min(p.Top, p.Bottom)),
                     QPoint(std::max(p.Left, p.Right), std::max(p.Top, p.Bottom)));
    return ends.adjusted(-half, -half, half, half);
}

bool CInterfaceLineElmt::Draw(CGraphics& graphics)
{
    const CPlacement& placement = m_info.Placement;
    if (!placement.Visible)
        return true;
    // The pen is made from the record at every draw, so it always carries
    // the colour that attaching resolved from the window's base colour.
    CPen pen(m_info.Color, static_cast<float>(m_info.PenWidth));
    pen.SetLineCap(static_cast<::ELineCap>(m_info.StartCap), static_cast<::ELineCap>(m_info.EndCap));
    if (m_info.AntiAlias)
        graphics.SetSmoothingMode(ESmoothingMode::AntiAlias);
    const bool drawn = graphics.DrawLine(pen, QPoint(placement.Left, placement.Top),
                                         QPoint(placement.Right, placement.Bottom));
    if (m_info.AntiAlias)
        graphics.SetSmoothingMode(ESmoothingMode::Default);
    return drawn;
}
