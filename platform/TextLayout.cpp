#include "platform/TextLayout.h"

#include "platform/Graphics.h"
#include "resources/HostHelpers.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

const QChar kEllipsis(0x2026);

// Positions after which a string may be cut without splitting a character
// made of several code points; ascending, without 0.
std::vector<qsizetype> CutPositions(const QString& text)
{
    std::vector<qsizetype> positions;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        positions.push_back(at);
    return positions;
}

// The line shortened to the width as the trimming says. `continued` marks a
// line after which text was left out, so that an ellipsis shows the cut even
// when the line itself fits.
QString TrimLine(const QString& line, double width, EStringTrimming trimming, bool continued,
                 const QFontMetricsF& metrics)
{
    if (trimming == EStringTrimming::None || width <= 0.0)
        return line;
    const bool fits = metrics.horizontalAdvance(line) <= width;
    if (fits && !(continued && trimming == EStringTrimming::EllipsisCharacter))
        return line;

    const QString suffix = trimming == EStringTrimming::EllipsisCharacter ? QString(kEllipsis) : QString();
    auto candidate = [&](qsizetype length) {
        QString head = line.left(length);
        // Spaces before the cut carry no meaning once the rest is gone.
        while (!head.isEmpty() && head.back().isSpace())
            head.chop(1);
        return head + suffix;
    };
    // Widths grow with the length, so the longest prefix that fits is found
    // by bisection over the cut positions.
    const std::vector<qsizetype> positions = CutPositions(line);
    qsizetype low = 0;
    qsizetype high = static_cast<qsizetype>(positions.size());
    while (low < high)
    {
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(candidate(positions[static_cast<size_t>(middle - 1)])) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    // When not even one character fits, the ellipsis alone still shows that
    // there was text.
    return candidate(low == 0 ? 0 : positions[static_cast<size_t>(low - 1)]);
}

QStringList WrapParagraph(const QString& paragraph, const CFont& font, double width, const QPaintDevice* device)
{
    if (paragraph.isEmpty() || width <= 0.0)
        return {paragraph};
    QStringList lines;
    QTextLayout layout(paragraph, font.QtFont(), device);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
    {
        line.setLineWidth(width);
        QString text = paragraph.mid(line.textStart(), line.textLength());
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        lines.push_back(text);
    }
    layout.endLayout();
    return lines;
}

double EmSize(const QFont& font, const QPaintDevice* device)
{
    if (font.pointSizeF() > 0.0)
        return font.pointSizeF() * (device != nullptr ? device->logicalDpiY() : 96) / 72.0;
    return font.pixelSize();
}

} // namespace

CFont::CFont(const QString& family, float points, int style)
{
    if (family.isEmpty() || !(points > 0.0f))
        return;
    m_font = QFont(family);
    // The family may be missing; the platform then takes a sans-serif one.
    m_font.setStyleHint(QFont::SansSerif);
    m_font.setPointSizeF(points);
    m_font.setBold((style & kFontStyleBold) != 0);
    m_font.setItalic((style & kFontStyleItalic) != 0);
    m_font.setUnderline((style & kFontStyleUnderline) != 0);
    m_font.setStrikeOut((style & kFontStyleStrikeout) != 0);
    m_valid = true;
}

CFont::CFont(const QFont& font) : m_font(font), m_valid(!font.family().isEmpty())
{
}

int CFont::Style() const
{
    return FontStyleBits(m_font);
}

CStringFormat CStringFormat::GenericDefault()
{
    return CStringFormat();
}

CTextLayoutResult LayoutString(const QString& text, const CFont& font, const QSizeF& area,
                               const CStringFormat& format, const QPaintDevice* device)
{
    CTextLayoutResult result;
    if (text.isEmpty() || !font.IsValid())
        return result;
    const QFontMetricsF metrics(font.QtFont(), device);
    result.LineHeight = metrics.lineSpacing();
    result.Ascent = metrics.ascent();
    result.Margin = EmSize(font.QtFont(), device) * format.SideMargin;
    const double width = area.width() > 0.0 ? std::max(0.0, area.width() - 2.0 * result.Margin) : 0.0;
    const bool wrap = (format.Flags & kStringFormatNoWrap) == 0;

    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines;
    for (const QString& paragraph : normalised.split(QLatin1Char('\n')))
        lines += wrap ? WrapParagraph(paragraph, font, width, device) : QStringList{paragraph};

    // With trimming, only whole lines are shown and the last one marks what
    // was left out; without it, a partly visible line is clipped.
    bool continued = false;
    if (area.height() > 0.0 && result.LineHeight > 0.0)
    {
        const double fitting = area.height() / result.LineHeight;
        const qsizetype shown = std::max<qsizetype>(
            1, static_cast<qsizetype>(format.Trimming == EStringTrimming::None ? std::ceil(fitting) : std::floor(fitting)));
        if (shown < lines.size())
        {
            if (format.Trimming != EStringTrimming::None)
            {
                // The last shown line carries on with the text that follows,
                // so trimming cuts where the text really stops showing.
                lines[shown - 1] += QLatin1Char(' ') + lines[shown];
                continued = true;
            }
            lines = lines.mid(0, shown);
        }
    }

    double widest = 0.0;
    for (qsizetype i = 0; i < lines.size(); ++i)
    {
        lines[i] = TrimLine(lines[i], width, format.Trimming, continued && i == lines.size() - 1, metrics);
        widest = std::max(widest, metrics.horizontalAdvance(lines[i]));
    }
    result.Lines = lines;
    result.Size = QSizeF(widest + 2.0 * result.Margin, result.LineHeight * lines.size());
    return result;
}

bool DrawString(CGraphics& graphics, const QString& text, const CFont& font, const QRectF& layout,
                const CStringFormat& format, quint32 argb)
{
    if (!graphics.IsValid() || !font.IsValid())
        return false;
    if (text.isEmpty())
        return true;
    const CTextLayoutResult laid = LayoutString(text, font, layout.size(), format, &graphics.Target());
    const QFontMetricsF metrics(font.QtFont(), &graphics.Target());

    double y = layout.top();
    if (layout.height() > 0.0)
    {
        if (format.LineAlignment == EStringAlignment::Center)
            y += (layout.height() - laid.Size.height()) / 2.0;
        else if (format.LineAlignment == EStringAlignment::Far)
            y += layout.height() - laid.Size.height();
    }

    QPainter& painter = graphics.Painter();
    painter.save();
    // Sub-pixel rendering blends each colour channel against what is under
    // it as if that were opaque, which darkens text on transparent pictures;
    // grey-level anti-aliasing keeps the colour on any background.
    QFont drawn = font.QtFont();
    drawn.setStyleStrategy(QFont::StyleStrategy(drawn.styleStrategy() | QFont::NoSubpixelAntialias));
    painter.setFont(drawn);
    painter.setPen(QColor::fromRgba(argb));
    painter.setBrush(Qt::NoBrush);
    if (layout.width() > 0.0 && layout.height() > 0.0)
        painter.setClipRect(layout, Qt::IntersectClip);
    const double left = layout.left() + laid.Margin;
    const double room = layout.width() - 2.0 * laid.Margin;
    for (const QString& line : laid.Lines)
    {
        double x = left;
        if (layout.width() > 0.0)
        {
            const double lineWidth = metrics.horizontalAdvance(line);
            if (format.Alignment == EStringAlignment::Center)
                x += (room - lineWidth) / 2.0;
            else if (format.Alignment == EStringAlignment::Far)
                x += room - lineWidth;
        }
        painter.drawText(QPointF(x, y + laid.Ascent), line);
        y += laid.LineHeight;
    }
    painter.restore();
    return true;
}

QSizeF MeasureString(const CGraphics& graphics, const QString& text, const CFont& font, const QSizeF& area,
                     const CStringFormat& format)
{
    return LayoutString(text, font, area, format, &graphics.Target()).Size;
}
