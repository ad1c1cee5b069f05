/*
 * Fills a label's background, draws its caption and measures captions for width fitting, along one
 * of two text paths that UseGdip selects. CompleteDefinition has to come first: it stores the
 * definition and builds only the format or only the flags, whichever the selected path reads.
 * Paint and MeasureWidth then work from the same format or flags, the same fonts and the same text
 * offset.
 */
#include "controls/StaticPainter.h"

#include "controls/StaticLayout.h"
#include "elements/TextStyle.h"
#include "platform/Graphics.h"

namespace {

// Marks a colour that was not set: the background is then left unfilled, and the classic path
// takes the host's text colour.
constexpr CColorRef kNoColor{0xFFFFFFFFu};

// How much wider than the client the classic path measures, so that a
// caption longer than the label is measured whole.
constexpr int kMeasureSlack = 1000;

} // namespace

void CStaticPainter::CompleteDefinition(const CStaticInfo& info)
{
    m_info = info;
    if (m_info.UseGdip)
        m_format = BuildStaticStringFormat(m_info);
    else
        m_flags = BuildStaticDrawTextFlags(m_info);
    // This comes last because the builders above look for a Bottom of -1; with the default filled
    // in earlier, a label with WrapText but no given height would start to wrap.
    CompleteStaticPlacement(m_info);
}

CFont CStaticPainter::GdipFont(const CStaticFallbackFonts& fonts) const
{
    return m_info.GdipFont ? *m_info.GdipFont : fonts.Gdip;
}

CFont CStaticPainter::GdiFont(const CStaticFallbackFonts& fonts) const
{
    return m_info.GdiFont ? *m_info.GdiFont : fonts.Gdi;
}

double CStaticPainter::LayoutWidth(QSize client)
{
    return StaticGdipLayoutRect(client, kTextOffset).width();
}

void CStaticPainter::Paint(QImage& bitmap, const QRect& updateRect, const CStaticFallbackFonts& fonts,
                           bool enabled) const
{
    CGraphics graphics(bitmap);
    if (!graphics.IsValid())
        return;
    // The clip is set before anything is drawn, because the fill and the caption below are given
    // in coordinates of the whole client, not of updateRect.
    graphics.SetClip(updateRect);
    if (m_info.BackgroundColor != kNoColor)
        graphics.FillRectangle(CSolidBrush(ColorRefToArgb(m_info.BackgroundColor)), bitmap.rect());
    if (m_info.Caption.isEmpty())
        return;
    const CHostTextDefaults defaults = HostTextDefaults();
    const QSize client = bitmap.size();

    if (m_info.UseGdip) {
        const CFont font = GdipFont(fonts);
        const CArgb color = m_info.GdipColor ? m_info.GdipColor->Argb : defaults.TextColor;
        QRectF layout = StaticGdipLayoutRect(client, kTextOffset);
        if (m_info.VAlign != CInterfaceTextElmt::kVAlignTop) {
            const QSizeF measured = MeasureString(graphics, m_info.Caption, font, layout.size(), m_format);
            // Only the top moves and the rectangle keeps its height, so text aligned to the bottom
            // gets a layout that reaches below the client.
            layout.moveTop(StaticGdipTextTop(layout, measured.height(), m_info.VAlign));
        }
        DrawString(graphics, m_info.Caption, font, layout, m_format, color);
        return;
    }

    const CFont font = GdiFont(fonts);
    CArgb color = defaults.DisabledTextColor;
    if (enabled)
        color = m_info.TextColor == kNoColor ? defaults.TextColor : ColorRefToArgb(m_info.TextColor);
    QRect rect(kTextOffset, client);
    // VAlign goes through the same mapping that BuildStaticStringFormat uses for Align.
    rect = AlignClassicTextRect(graphics, m_info.Caption, font, rect, m_flags, StringAlignmentFor(m_info.VAlign));
    DrawClassicText(graphics, m_info.Caption, font, rect, m_flags, color);
}

double CStaticPainter::MeasureWidth(const QString& text, QSize client, const CStaticFallbackFonts& fonts) const
{
    if (text.isEmpty())
        return 0.0;
    // A picture of the label's own kind gives the resolution its paint has.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    CGraphics graphics(scratch);
    if (m_info.UseGdip)
        return MeasureString(graphics, text, GdipFont(fonts), StaticGdipLayoutRect(client, kTextOffset).size(),
                             m_format)
            .width();
    QRect rect(kTextOffset, QSize(client.width() + kMeasureSlack, client.height()));
    // With kDrawTextCalcRect the call measures and leaves the text's size in rect. A result of 0
    // has to be caught, or the widened starting rectangle would be returned as the caption's
    // width.
    if (DrawClassicText(graphics, text, GdiFont(fonts), rect, m_flags | kDrawTextCalcRect, CArgb()) == 0)
        return 0.0;
    return rect.width();
}
