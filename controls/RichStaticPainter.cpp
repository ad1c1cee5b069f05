#include "controls/RichStaticPainter.h"

#include "platform/FontMetrics.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr CColorRef kNoColor{0xFFFFFFFFu};
constexpr qint64 kTwipsPerInch = 1440;
// 1638 points, the largest size the text services draw.
constexpr qint64 kMaxTwips = 32760;
// The alpha at which the first column under "..." shows the background.
constexpr double kEllipsisEdgeOpacity = 128.0 / 255.0;

// Whether a character draws nothing of its own: a space of any width (the
// no-break ones included), a tab or a line separator. The ogham space mark
// is a space with a visible mark.
bool DrawsNoInk(QChar c)
{
    switch (c.category()) {
    case QChar::Separator_Space:
        return c != QChar(0x1680);
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return c == u'\t';
    }
}

// Where the ink of a line ends in its block: after its last character that
// draws any, counting blanks that lie on a background of their own, which
// the text services fill; the line's start when nothing in it does.
int InkEnd(const QTextBlock& block, const QTextLine& line)
{
    const QString text = block.text();
    const int start = line.textStart();
    int end = std::min<int>(start + line.textLength(), int(text.size()));
    QTextCursor cursor(block);
    while (end > start && DrawsNoInk(text.at(end - 1))) {
        // The format of the character before the cursor.
        cursor.setPosition(block.position() + end);
        if (cursor.charFormat().background().style() != Qt::NoBrush)
            break;
        --end;
    }
    return end;
}

void SetResolution(QImage& image, int dpi)
{
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
}

QColor ColorOf(CColorRef color)
{
    return ToQColor(ColorRefToArgb(color));
}

} // namespace

CRichStaticPainter::CRichStaticPainter() : m_metricsDevice(1, 1, QImage::Format_ARGB32_Premultiplied)
{
    SetResolution(m_metricsDevice, m_dpi);
    m_document.setUndoRedoEnabled(false);
    m_document.setDocumentMargin(0);
    m_document.documentLayout()->setPaintDevice(&m_metricsDevice);
}

void CRichStaticPainter::CompleteDefinition(const CRichStaticInfo& info, CColorRef hostTextColor)
{
    m_info = info;
    CRichStaticDefinition::CompleteDefinition(m_info, hostTextColor);
}

int CRichStaticPainter::TextHeightTwips(qint32 size, int fontPixelHeight, int dpi)
{
    if (dpi <= 0)
        dpi = kDefaultDpi;
    const qint64 pixels = std::llabs(size == -1 ? qint64(fontPixelHeight) : qint64(size));
    const qint64 twips = (pixels * kTwipsPerInch + dpi / 2) / dpi;
    // A size too small to show still draws a one-point text rather than none.
    return int(std::clamp<qint64>(twips, 20, kMaxTwips));
}

QTextCharFormat CRichStaticPainter::CharFormatFor(const CRichStaticInfo& info, const QFont& controlFont, int dpi)
{
    if (dpi <= 0)
        dpi = kDefaultDpi;
    const int fontPixels =
        controlFont.pixelSize() > 0 ? controlFont.pixelSize() : qRound(controlFont.pointSizeF() * dpi / 72.0);
    QTextCharFormat format;
    QStringList families = controlFont.families();
    if (families.isEmpty())
        families << controlFont.family();
    format.setFontFamilies(info.FaceName.isEmpty() ? families : QStringList{info.FaceName});
    format.setFontPointSize(TextHeightTwips(info.Size, fontPixels, dpi) / 20.0);
    // The font's own effects stay; the definition can only add to them.
    const bool bold = info.Bold || controlFont.weight() >= QFont::Bold;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(info.Italic || controlFont.italic());
    format.setFontUnderline(info.Underlined || controlFont.underline());
    format.setFontStrikeOut(info.Strikeout || controlFont.strikeOut());
    // The text services draw through the classic text output, as a plain
    // label does: without anti-aliasing or kerning, on whole pixels.
    format.setFontStyleStrategy(QFont::NoAntialias);
    format.setFontHintingPreference(QFont::PreferFullHinting);
    format.setFontKerning(false);
    format.setForeground(ColorOf(info.TextColor));
    if (info.BackgroundColor != kNoColor)
        format.setBackground(ColorOf(info.BackgroundColor));
    return format;
}

QRect CRichStaticPainter::TextRect(QSize client, int strip)
{
    return QRect(QPoint(kTextOffset.x(), kTextOffset.y() + 1), QPoint(client.width() + strip - 1, client.height() - 1));
}

QRect CRichStaticPainter::EllipsisRect(QSize client, int ellipsisWidth)
{
    return QRect(QPoint(client.width() - ellipsisWidth - 2, 0), QPoint(client.width() - 1, client.height() - 1));
}

void CRichStaticPainter::SetFont(const QFont& controlFont, int dpi)
{
    m_dpi = dpi > 0 ? dpi : kDefaultDpi;
    SetResolution(m_metricsDevice, m_dpi);
    m_charFormat = CharFormatFor(m_info, controlFont, m_dpi);
    m_blockFormat = QTextBlockFormat();
    switch (m_info.Align) {
    case CInterfaceTextElmt::kAlignCenter:
        m_blockFormat.setAlignment(Qt::AlignHCenter);
        break;
    case CInterfaceTextElmt::kAlignRight:
        m_blockFormat.setAlignment(Qt::AlignRight);
        break;
    default:
        m_blockFormat.setAlignment(Qt::AlignLeft);
        break;
    }
    // The text services' lines are as tall as the platform's character
    // height, with the baseline above the descent; Qt's own lines are
    // shorter for fonts that ask for typographic metrics. Lines of the
    // default font get the platform's height, the extra above the text.
    QFont pixelFont = m_charFormat.font();
    pixelFont.setPixelSize(std::max(1, qRound(m_charFormat.fontPointSize() * m_dpi / 72.0)));
    m_lineHeight = DialogUnitsForFont(pixelFont).BaseHeight();
    m_blockFormat.setLineHeight(m_lineHeight, QTextBlockFormat::MinimumHeight);
    m_document.setDefaultFont(m_charFormat.font());
    QTextOption option = m_document.defaultTextOption();
    // A rich edit breaks lines at words, and a word longer than the line
    // anywhere; without wrapping every paragraph is one line.
    option.setWrapMode(m_info.WrapText ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    // Its default tab stops are half an inch apart.
    option.setTabStopDistance(m_dpi / 2.0);
    m_document.setDefaultTextOption(option);
    SetText(m_text);
}

ERichTextKind CRichStaticPainter::SetText(const QString& text, QString* error)
{
    m_text = text;
    CRtfText content;
    const ERichTextKind kind = ReadRichEditText(text, content, error);
    FillTextDocument(m_document, content, m_charFormat, m_blockFormat, kMaxShownLength);
    m_textIsCut = content.Length() > kMaxShownLength;
    m_plainText = content.PlainText();
    // The text services hold the whole text, also what the document leaves out.
    m_lastColor = ::LastCharacterColor(content);
    return kind;
}

bool CRichStaticPainter::TrimsText() const
{
    return m_info.TrimText && !m_info.WrapText && m_info.Align == CInterfaceTextElmt::kAlignLeft;
}

void CRichStaticPainter::LayOut(int clientWidth)
{
    const int strip = TrimsText() ? kTrimStrip : 0;
    const qreal width = TextRect(QSize(clientWidth, 0), strip).width();
    if (m_document.textWidth() != width)
        m_document.setTextWidth(width);
}

bool CRichStaticPainter::Overflows(QSize client)
{
    LayOut(client.width());
    // Forces the layout of every block.
    m_document.documentLayout()->documentSize();
    // Only lines that start within the label can show past its edge.
    const int bottom = TextRect(client, 0).height();
    qreal right = 0;
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (layout == nullptr)
            continue;
        if (layout->position().y() >= bottom)
            break;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (layout->position().y() + line.y() >= bottom)
                break;
            // Blanks at the end of a line draw nothing, so they cannot be
            // seen to run over: only the line's ink counts.
            const int inkEnd = InkEnd(block, line);
            if (inkEnd > line.textStart())
                right = std::max(right, layout->position().x() + line.cursorToX(inkEnd));
        }
    }
    return kTextOffset.x() + right > client.width();
}

QColor CRichStaticPainter::LastCharacterColor() const
{
    return m_lastColor.value_or(ColorOf(m_info.TextColor));
}

QImage CRichStaticPainter::Render(const QImage& beneath)
{
    const QSize client = beneath.size();
    if (client.isEmpty())
        return {};
    const int strip = TrimsText() ? kTrimStrip : 0;
    QImage picture(client.width() + strip, client.height(), QImage::Format_ARGB32_Premultiplied);
    SetResolution(picture, m_dpi);
    // The strip is white, as the text services' overflow test expects.
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, beneath);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        LayOut(client.width());
        const QRect textRect = TextRect(client, strip);
        painter.translate(textRect.topLeft());
        m_document.drawContents(&painter, QRectF(0, 0, textRect.width(), textRect.height()));
    }
    if (strip > 0 && Overflows(client))
        DrawEllipsis(picture, beneath);
    return picture;
}

void CRichStaticPainter::DrawEllipsis(QImage& picture, const QImage& beneath)
{
    static const QString kEllipsis = QStringLiteral("...");
    const QFont font = m_charFormat.font();
    const QFontMetricsF metrics(font, &m_metricsDevice);
    const int width = int(std::ceil(metrics.horizontalAdvance(kEllipsis)));
    const QSize client = beneath.size();
    const QRect rect = EllipsisRect(client, width).intersected(QRect(QPoint(0, 0), client));
    if (rect.isEmpty())
        return;

    QPainter painter(&picture);
    // The text under "..." goes: the window's background comes back. Without
    // a background colour the first column keeps half of the text, which
    // softens the cut.
    int copyFrom = rect.left();
    if (m_info.BackgroundColor == kNoColor) {
        painter.setOpacity(kEllipsisEdgeOpacity);
        painter.drawImage(QPoint(rect.left(), 0), beneath, QRect(rect.left(), 0, 1, rect.height()));
        painter.setOpacity(1.0);
        ++copyFrom;
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(copyFrom, 0), beneath, QRect(copyFrom, 0, rect.right() + 1 - copyFrom, rect.height()));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // On the first line's baseline, as a line of the default font has it.
    const double baseline = kTextOffset.y() + 1 + m_lineHeight - std::round(metrics.descent());
    painter.setClipRect(QRect(QPoint(rect.left() + 2, 0), rect.bottomRight()));
    painter.setFont(font);
    painter.setPen(LastCharacterColor());
    painter.drawText(QPointF(rect.left() + 2, baseline), kEllipsis);
}
