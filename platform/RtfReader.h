#pragma once

// A reader for the part of the Rich Text Format that the add-on's rich
// labels and rich edit boxes are given, and the rich-text mode of those
// controls: a text that starts with "{\rtf" is read as RTF, any other text
// is plain (HTML markup included, which shows as written).
//
// Reading is split in two steps so that each can be checked on its own:
// ParseRtf turns the RTF into paragraphs of runs whose formatting names only
// what the RTF gave, and FillTextDocument puts them into a QTextDocument
// over a default character format, which the RTF overrides where it says
// something. Nothing here knows a widget.
//
// The subset: groups; bold, italic, underline and strikeout with their
// "0" forms; the font table with \fN; the colour table with \cfN, \cbN and
// \highlightN; sizes in half points (\fsN); \par, \line and \tab; the
// alignments \ql, \qc, \qr and \qj, reset by \pard; \plain; hidden text
// (\v), which is left out; Unicode characters (\uN) with the skipping of
// their fallback (\ucN); code-page 1252 bytes (\'hh); the escapes \\, \{,
// \} and \~; destinations that are skipped ({\* ...}, the style sheet, the
// document information, pictures, headers and similar); and hyperlink
// fields, shown as their result text, underlined, with the link kept.
//
// Hostile input cannot exhaust the stack: the parser keeps its groups in a
// list of its own, refuses texts nested deeper than kRtfMaxDepth groups or
// longer than kRtfMaxLength characters, and clamps every number it reads.

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

class QTextBlockFormat;
class QTextCharFormat;
class QTextDocument;

// The deepest nesting of groups a text may have.
inline constexpr int kRtfMaxDepth = 256;
// The longest text, in UTF-16 code units, that is read as RTF.
inline constexpr qsizetype kRtfMaxLength = 4 * 1024 * 1024;
// The largest size a run can have, in points, as the rich edit's text
// services allow it; larger \fs values are reduced to it.
inline constexpr double kRtfMaxPointSize = 1638.0;

// The formatting the RTF gave a run. An empty field keeps the default
// character format.
struct CRtfCharStyle
{
    std::optional<bool> Bold;
    std::optional<bool> Italic;
    std::optional<bool> Underline;
    std::optional<bool> Strikeout;
    std::optional<QString> FaceName;
    std::optional<double> PointSize;
    std::optional<QColor> Color;
    // The run has the automatic colour: \plain, or \cfN naming a colour
    // table entry without a colour (or none). It draws in the default
    // colour, as a run without a colour does, but it is not a colour the
    // RTF gave.
    bool AutomaticColor = false;
    std::optional<QColor> Background;
    // The target of the hyperlink field whose result this run is; empty
    // outside links.
    QString LinkUrl;

    bool operator==(const CRtfCharStyle&) const = default;
};

struct CRtfRun
{
    QString Text;
    CRtfCharStyle Style;
};

enum class ERtfAlignment
{
    // The default paragraph format's alignment.
    Default,
    Left,
    Center,
    Right,
    Justify,
};

struct CRtfParagraph
{
    ERtfAlignment Alignment = ERtfAlignment::Default;
    // Neighbouring text of one style is one run. A line break (\line) is
    // U+2028 and a tab (\tab) is U+0009 inside a run's text.
    std::vector<CRtfRun> Runs;

    QString Text() const;
};

struct CRtfText
{
    // At least one paragraph once parsed; a final \par adds no empty one.
    std::vector<CRtfParagraph> Paragraphs;

    // The text without formatting, paragraphs separated by line feeds and
    // line breaks shown as line feeds too.
    QString PlainText() const;
    // The number of characters, each paragraph end between two paragraphs
    // counting as one.
    qsizetype Length() const;
};

// The colour of the last character that is neither hidden nor of the
// automatic colour, as the rich label's "..." takes it: the colour the RTF
// gave that character, or an empty value for the default colour (a
// character without a colour of its own, or no such character at all).
// Hidden text is not part of a parsed text, so it is passed over.
std::optional<QColor> LastCharacterColor(const CRtfText& text);

// Whether the rich-text mode reads the text as RTF: it starts with "{\rtf".
bool IsRtfText(const QString& text);

// Reads an RTF text. False, with the reason in `error` when one is given,
// when the text is no RTF or is malformed: unbalanced braces, a truncated
// text, text after the closing brace, a nesting deeper than kRtfMaxDepth or
// a text longer than kRtfMaxLength. `out` is only written on success.
bool ParseRtf(const QString& text, CRtfText& out, QString* error = nullptr);

// The paragraphs of a plain text: CR LF, CR and LF each end a paragraph,
// and each paragraph is one run without formatting of its own.
CRtfText PlainTextParagraphs(const QString& text);

// How a text was read in rich-text mode.
enum class ERichTextKind
{
    Plain,
    Rtf,
    // It starts as RTF but is malformed; it was read as plain text.
    MalformedRtf,
};

// Reads a text as a rich edit in rich-text mode takes it: RTF when it
// starts with "{\rtf" and reads well, plain text otherwise. `error` gets
// the reason for MalformedRtf.
ERichTextKind ReadRichEditText(const QString& text, CRtfText& out, QString* error = nullptr);

// Replaces the document's content with the paragraphs: every run in the
// default character format overridden by what the RTF gave it, every
// paragraph in the default block format with the RTF's alignment. With a
// `maxLength` of 0 or more, only the first `maxLength` characters (each
// paragraph end counting as one) are put into the document, never half of
// a character made of two code units.
void FillTextDocument(QTextDocument& document, const CRtfText& text, const QTextCharFormat& charFormat,
                      const QTextBlockFormat& blockFormat, qsizetype maxLength = -1);

// ReadRichEditText and then FillTextDocument, with the whole text or its
// first `maxLength` characters.
ERichTextKind SetRichEditText(QTextDocument& document, const QString& text, const QTextCharFormat& charFormat,
                              const QTextBlockFormat& blockFormat, QString* error = nullptr,
                              qsizetype maxLength = -1);
