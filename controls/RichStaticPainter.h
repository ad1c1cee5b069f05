#pragma once

// Painting of a rich label, without widgets. The painter holds the label's
// completed definition and its text document, which stands in for the rich
// edit's windowless text services: the caption is given to it in rich-text
// mode (RTF when it starts with "{\rtf", plain text otherwise) over the
// character format the definition describes. Given a picture of what lies
// beneath the label, it renders the picture the live label caches and
// shows: the text over that picture and, for a single line that does not
// fit, "..." at the right edge in the colour of the last character.

#include "controls/RichStaticInfo.h"
#include "platform/RtfReader.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTextCharFormat>
#include <QTextDocument>
#include <optional>

class CRichStaticPainter
{
public:
    using CRichStaticInfo = CRichStaticDefinition::CRichStaticInfo;

    // Where the text starts: the platform's focus border, one pixel each
    // way; the text services draw one more pixel down.
    static constexpr QPoint kTextOffset{1, 1};
    // The white strip right of a trimmed label's picture into which its
    // text may run.
    static constexpr int kTrimStrip = 80;
    // The resolution the sizes are converted at when no screen tells one.
    static constexpr int kDefaultDpi = 96;
    // The most characters of a text the document lays out.
    static constexpr qsizetype kMaxShownLength = CRichStaticDefinition::kMaxShownLength;

    CRichStaticPainter();
    CRichStaticPainter(const CRichStaticPainter&) = delete;
    CRichStaticPainter& operator=(const CRichStaticPainter&) = delete;

    // Takes a copy of the definition and completes it with the host's text
    // colour and the default height.
    void CompleteDefinition(const CRichStaticInfo& info, CColorRef hostTextColor);
    CRichStaticInfo& Definition() { return m_info; }
    const CRichStaticInfo& Definition() const { return m_info; }

    // Describes the text's default format from the definition and the
    // control's font at a resolution (dots per inch; 0 or less for
    // kDefaultDpi). Call it before SetText; the text given before is
    // formatted again.
    void SetFont(const QFont& controlFont, int dpi);

    // Gives a text to the document as the rich edit's rich-text mode does;
    // `error` gets why a text that starts as RTF was shown as plain text.
    // Only the first kMaxShownLength characters go into the document.
    ERichTextKind SetText(const QString& text, QString* error = nullptr);
    // The whole text without formatting, as the label reports it.
    const QString& PlainText() const { return m_plainText; }
    // Whether the document holds less than the whole text.
    bool TextIsCut() const { return m_textIsCut; }

    // Whether a single line that does not fit is trimmed: `TrimText`, on
    // one line, aligned left (centred and right-aligned labels are not).
    bool TrimsText() const;
    int Dpi() const { return m_dpi; }
    const QTextCharFormat& CharFormat() const { return m_charFormat; }
    const QTextDocument& Document() const { return m_document; }

    // The picture a label of the size of `beneath` shows over it: `beneath`
    // is what lies under the label (the window's surface, or anything for
    // a label with a background colour). The picture is kTrimStrip pixels
    // wider than `beneath` when the label trims; only the left part shows.
    QImage Render(const QImage& beneath);

    // Whether the text, laid out for a label of that size, runs past its
    // right edge on a line that starts within the label. The lines are
    // measured up to their last character that draws ink (blanks at a
    // line's end draw none unless they have a background) instead of
    // scanning the strip's pixels, which gives the same answer for text of
    // any colour, white included.
    bool Overflows(QSize client);
    // The colour "..." takes: that of the last character of the whole text
    // that is neither hidden nor of the automatic colour, or the default
    // text colour when that character has no colour of its own or there is
    // none.
    QColor LastCharacterColor() const;

    // The character format of a label's text: the control's font changed
    // as the definition says (face, bold, italic, underline, strikeout;
    // the size, in points, from the pixel height `Size` or the font's own
    // height), drawn as the classic text output draws (no anti-aliasing),
    // the text colour and the background colour as the text's background.
    static QTextCharFormat CharFormatFor(const CRichStaticInfo& info, const QFont& controlFont, int dpi);
    // The height of the text in twips (1/1440 inch) for a `Size` (-1: the
    // font's pixel height) at a resolution: |size| x 1440 / dpi, at most
    // 1638 points.
    static int TextHeightTwips(qint32 size, int fontPixelHeight, int dpi);
    // The rectangle the text is laid out in for a client of that size and a
    // strip of that width.
    static QRect TextRect(QSize client, int strip);
    // Where "..." of that width goes in a client of that size, with the two
    // pixels before it whose background is restored.
    static QRect EllipsisRect(QSize client, int ellipsisWidth);

private:
    void LayOut(int clientWidth);
    void DrawEllipsis(QImage& picture, const QImage& beneath);

    CRichStaticInfo m_info;
    int m_dpi = kDefaultDpi;
    QTextCharFormat m_charFormat;
    QTextBlockFormat m_blockFormat;
    // The platform's character height of the default font: the least height
    // of a line.
    int m_lineHeight = 0;
    QString m_text;
    QString m_plainText;
    bool m_textIsCut = false;
    // The colour the text gave its last character that shows "..."'s
    // colour; empty for the default text colour.
    std::optional<QColor> m_lastColor;
    // The document measures on a device of the label's resolution, so that
    // its sizes in points become the same pixels the picture is drawn at.
    QImage m_metricsDevice;
    QTextDocument m_document;
};
