#include "controls/CodeEditLexer.h"

namespace {

// The add-on's keywords, matched with case. Its list names "private" twice;
// once is enough for a word list.
constexpr char kKeywords[] =
    "var if for case do while delete typeof void instanceof new in function class public private protected break "
    "return switch catch else this continue throw debugger finally with default try abstract double goto native "
    "static boolean enum implements package super byte export import synchronized char extends int throws final "
    "interface transient const float long short volatile true false null";

// Letters, digits and the printable characters that are not among the
// add-on's word delimiters (blank, tab, line feed and ",./?<>;:\"'{[}]~`%^&*()-+=!|").
constexpr char kWordCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_$#@\\";

// The lexer gives text in code that a preprocessor test leaves out styles of
// its own, 64 above the ordinary ones; a script has no preprocessor, so
// such text is coloured like any other.
constexpr int kInactiveOffset = 64;

int ActiveStyle(int style)
{
    return style >= kInactiveOffset ? style - kInactiveOffset : style;
}

} // namespace

CCodeEditLexer::CCodeEditLexer(QObject* parent) : QsciLexerCPP(parent, false)
{
    // Braces and multi-line comments fold; a line comment, a preprocessor
    // line or an "else" does not.
    setFoldComments(true);
    setFoldCompact(false);
    setFoldPreprocessor(false);
    setFoldAtElse(false);
    setStylePreprocessor(false);
    setHighlightEscapeSequences(false);
    setHighlightBackQuotedStrings(false);
    setHighlightHashQuotedStrings(false);
    setHighlightTripleQuotedStrings(false);
    setDollarsAllowed(true);
}

const char* CCodeEditLexer::keywords(int set) const
{
    return set == 1 ? kKeywords : nullptr;
}

const char* CCodeEditLexer::wordCharacters() const
{
    return kWordCharacters;
}

bool CCodeEditLexer::IsCommentStyle(int style)
{
    switch (ActiveStyle(style)) {
    case Comment:
    case CommentLine:
    case CommentDoc:
    case CommentLineDoc:
    case CommentDocKeyword:
    case CommentDocKeywordError:
    case PreProcessorComment:
    case PreProcessorCommentLineDoc:
    case TaskMarker:
        return true;
    default:
        return false;
    }
}

bool CCodeEditLexer::IsStringStyle(int style)
{
    switch (ActiveStyle(style)) {
    case DoubleQuotedString:
    case SingleQuotedString:
    case UnclosedString:
        return true;
    default:
        return false;
    }
}

QColor CCodeEditLexer::defaultColor(int style) const
{
    if (ActiveStyle(style) == Keyword)
        return kKeywordColor;
    if (IsCommentStyle(style))
        return kCommentColor;
    if (IsStringStyle(style))
        return kStringColor;
    return kTextColor;
}

QColor CCodeEditLexer::defaultPaper(int /*style*/) const
{
    return kPaperColor;
}

bool CCodeEditLexer::defaultEolFill(int /*style*/) const
{
    return false;
}

QFont CCodeEditLexer::defaultFont(int style) const
{
    return m_font == QFont() ? QsciLexerCPP::defaultFont(style) : m_font;
}

void CCodeEditLexer::SetEditorFont(const QFont& font)
{
    m_font = font;
    setDefaultFont(font);
    setFont(font, -1);
}
