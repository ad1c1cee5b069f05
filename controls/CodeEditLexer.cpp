#include "controls/CodeEditLexer.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QSet>
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

// The add-on's keywords, matched with case. Its list names "private" twice;
// once is enough for a word list.
constexpr char kKeywords[] =
    "var if for case do while delete typeof void instanceof new in function class public private protected break "
    "return switch catch else this continue throw debugger finally with default try abstract double goto native "
    "static boolean enum implements package super byte export import synchronized char extends int throws final "
    "interface transient const float long short volatile true false null";

// Letters, digits and the printable characters that are not among the
// add-on's word delimiters, for the editor's own word selection.
constexpr char kWordCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_$#@\\";

// The add-on's word delimiters (blank, tab, line feed and
// ",./?<>;:\"'{[}]~`%^&*()-+=!|"), with the carriage return of a line end.
// Every other byte, those of characters beyond ASCII included, belongs
// to a word.
constexpr std::array<bool, 256> kIsDelimiter = [] {
    std::array<bool, 256> table{};
    for (const char c : std::string_view(" \t\r\n,./?<>;:\"'{[}]~`%^&*()-+=!|"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

bool IsDelimiter(char c)
{
    return kIsDelimiter[static_cast<unsigned char>(c)];
}

const QSet<QByteArray>& KeywordSet()
{
    static const QSet<QByteArray> keywords = [] {
        QSet<QByteArray> set;
        for (const QByteArray& word : QByteArray(kKeywords).split(' '))
            set.insert(word);
        return set;
    }();
    return keywords;
}

// What the editor keeps of each line: the outline as it stands at the
// line's end (an open block comment, and how many outline blocks are open)
// and whether the block that folds from the line is a block comment.
constexpr int kOutlineCommentOpen = 1;
constexpr int kFoldsCommentBlock = 2;
constexpr int kDepthShift = 2;
constexpr int kMaxDepth = 1 << 28;
// The deepest fold level the engine can hold above its base.
constexpr int kMaxFoldDepth = QsciScintillaBase::SC_FOLDLEVELNUMBERMASK - QsciScintillaBase::SC_FOLDLEVELBASE;

// How the text stands at a line's start.
struct CLineStart
{
    // Colouring: a block comment is open.
    bool InComment = false;
    // Outline: a block comment is open, and how many outline blocks are.
    bool InOutlineComment = false;
    int Depth = 0;
};

// A backslash before a double quote, a single quote or a backslash, at a
// position inside a block.
bool IsEscape(const char* text, qsizetype at, qsizetype end)
{
    return text[at] == '\\' && at + 1 < end && (text[at + 1] == '"' || text[at + 1] == '\'' || text[at + 1] == '\\');
}

// Where a block that closes with `close` ends when it runs on from `from`:
// after its closing text, or at `end` (with `closed` false) when the line
// ends first. Escapes are passed over.
qsizetype BlockEnd(const char* text, qsizetype from, qsizetype end, std::string_view close, bool& closed)
{
    const auto length = static_cast<qsizetype>(close.size());
    for (qsizetype at = from; at < end;) {
        if (IsEscape(text, at, end)) {
            at += 2;
            continue;
        }
        if (at + length <= end && std::memcmp(text + at, close.data(), close.size()) == 0) {
            closed = true;
            return at + length;
        }
        ++at;
    }
    closed = false;
    return end;
}

// Styles one line: its text is [begin, textEnd), its line end [textEnd,
// lineEnd); `inComment` says whether a block comment runs on into it.
// Whether a block comment runs on past its end.
bool ColourLine(const char* text, qsizetype begin, qsizetype textEnd, qsizetype lineEnd, bool inComment, char* styles)
{
    const auto fill = [styles](qsizetype from, qsizetype to, CCodeEditLexer::EStyle style) {
        std::fill(styles + from, styles + to, static_cast<char>(style));
    };
    qsizetype at = begin;
    if (inComment) {
        bool closed = false;
        at = BlockEnd(text, at, textEnd, "*/", closed);
        fill(begin, at, CCodeEditLexer::Comment);
        if (!closed) {
            fill(textEnd, lineEnd, CCodeEditLexer::Comment);
            return true;
        }
    }
    while (at < textEnd) {
        const char c = text[at];
        const char next = at + 1 < textEnd ? text[at + 1] : '\0';
        bool closed = false;
        if (c == '/' && next == '*') {
            const qsizetype end = BlockEnd(text, at + 2, textEnd, "*/", closed);
            fill(at, end, CCodeEditLexer::Comment);
            at = end;
            if (!closed) {
                fill(textEnd, lineEnd, CCodeEditLexer::Comment);
                return true;
            }
        } else if (c == '"' || c == '\'') {
            // A string that is not closed on its line ends with the line.
            const qsizetype end = BlockEnd(text, at + 1, textEnd, std::string_view(&text[at], 1), closed);
            fill(at, end, c == '"' ? CCodeEditLexer::String : CCodeEditLexer::Character);
            at = end;
        } else if (c == '/' && next == '/') {
            fill(at, textEnd, CCodeEditLexer::LineComment);
            at = textEnd;
        } else if (IsDelimiter(c)) {
            styles[at++] = CCodeEditLexer::Default;
        } else {
            qsizetype end = at;
            while (end < textEnd && !IsDelimiter(text[end]))
                ++end;
            const bool keyword = KeywordSet().contains(QByteArray::fromRawData(text + at, end - at));
            fill(at, end, keyword ? CCodeEditLexer::Keyword : CCodeEditLexer::Default);
            at = end;
        }
    }
    fill(textEnd, lineEnd, CCodeEditLexer::Default);
    return false;
}

struct COutlineLine
{
    // A block folds from the line: more outline blocks are open at its end
    // than at its start.
    bool Header = false;
    // That block is a block comment.
    bool CommentBlock = false;
};

// Follows the outline through one line's text [begin, end), from the state
// at its start to the state at its end.
COutlineLine OutlineLine(const char* text, qsizetype begin, qsizetype end, CLineStart& state)
{
    const int startDepth = state.Depth;
    bool commentBlock = false;
    qsizetype at = begin;
    while (at < end) {
        if (state.InOutlineComment) {
            // A block comment ignores every other mark until it closes.
            qsizetype close = at;
            while (close + 1 < end && !(text[close] == '*' && text[close + 1] == '/'))
                ++close;
            if (close + 1 >= end)
                break;
            at = close + 2;
            state.InOutlineComment = false;
            --state.Depth;
            continue;
        }
        const char c = text[at];
        const char next = at + 1 < end ? text[at + 1] : '\0';
        if (c == '/' && next == '/')
            break;
        if (c == '/' && next == '*') {
            state.InOutlineComment = true;
            if (++state.Depth == startDepth + 1)
                commentBlock = true;
            at += 2;
            continue;
        }
        if (c == '{') {
            if (++state.Depth == startDepth + 1)
                commentBlock = false;
        } else if (c == '}' && state.Depth > 0) {
            // A closing brace without an open block closes nothing.
            --state.Depth;
        }
        ++at;
    }
    state.Depth = std::min(state.Depth, kMaxDepth);
    const bool header = state.Depth > startDepth;
    return {header, header && commentBlock};
}

} // namespace

CCodeEditLexer::CCodeEditLexer(QObject* parent) : QsciLexerCustom(parent) {}

QString CCodeEditLexer::description(int style) const
{
    switch (style) {
    case Default:
        return QStringLiteral("Default");
    case Keyword:
        return QStringLiteral("Keyword");
    case Comment:
        return QStringLiteral("Block comment");
    case LineComment:
        return QStringLiteral("Line comment");
    case String:
        return QStringLiteral("Double-quoted string");
    case Character:
        return QStringLiteral("Single-quoted string");
    default:
        // An empty description tells the editor that there is no such style.
        return QString();
    }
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
    return style == Comment || style == LineComment;
}

bool CCodeEditLexer::IsStringStyle(int style)
{
    return style == String || style == Character;
}

QColor CCodeEditLexer::defaultColor(int style) const
{
    if (style == Keyword)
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
    return m_font == QFont() ? QsciLexerCustom::defaultFont(style) : m_font;
}

void CCodeEditLexer::SetEditorFont(const QFont& font)
{
    m_font = font;
    setDefaultFont(font);
    setFont(font, -1);
}

void CCodeEditLexer::styleText(int start, int end)
{
    QsciScintilla* engine = editor();
    if (engine == nullptr || end <= start)
        return;
    const auto send = [engine](unsigned int message, unsigned long wParam = 0, long lParam = 0) {
        return engine->SendScintilla(message, wParam, lParam);
    };
    const auto lineStart = [&](long line) { return send(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)); };
    const long firstLine = send(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    const long lastLine = send(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end - 1));
    const long lines = send(QsciScintillaBase::SCI_GETLINECOUNT);
    // Whole lines, so that each is coloured from its start.
    const long from = lineStart(firstLine);
    const long to = lastLine + 1 < lines ? lineStart(lastLine + 1) : send(QsciScintillaBase::SCI_GETLENGTH);
    if (to <= from)
        return;
    QByteArray text(to - from + 1, '\0');
    engine->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, from, to, text.data());

    CLineStart state;
    if (firstLine > 0) {
        // A block comment that runs on colours the line end before the line.
        state.InComment = send(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(from - 1)) == Comment;
        const long before = send(QsciScintillaBase::SCI_GETLINESTATE, static_cast<unsigned long>(firstLine - 1));
        state.InOutlineComment = (before & kOutlineCommentOpen) != 0;
        state.Depth = int(before >> kDepthShift);
    }
    QByteArray styles(to - from, static_cast<char>(Default));
    for (long line = firstLine; line <= lastLine; ++line) {
        const long begin = lineStart(line) - from;
        const long lineEnd = (line < lastLine ? lineStart(line + 1) : to) - from;
        const long textEnd = send(QsciScintillaBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)) - from;
        state.InComment = ColourLine(text.constData(), begin, textEnd, lineEnd, state.InComment, styles.data());

        const int startDepth = state.Depth;
        const COutlineLine outline = OutlineLine(text.constData(), begin, textEnd, state);
        long level = QsciScintillaBase::SC_FOLDLEVELBASE + std::min(startDepth, kMaxFoldDepth);
        if (outline.Header)
            level |= QsciScintillaBase::SC_FOLDLEVELHEADERFLAG;
        // The level the next line starts at, as the engine's own lexers keep it.
        level |= long(QsciScintillaBase::SC_FOLDLEVELBASE + std::min(state.Depth, kMaxFoldDepth)) << 16;
        if (send(QsciScintillaBase::SCI_GETFOLDLEVEL, static_cast<unsigned long>(line)) != level)
            send(QsciScintillaBase::SCI_SETFOLDLEVEL, static_cast<unsigned long>(line), level);
        const long kept = (state.InOutlineComment ? kOutlineCommentOpen : 0)
                        | (outline.CommentBlock ? kFoldsCommentBlock : 0) | (long(state.Depth) << kDepthShift);
        send(QsciScintillaBase::SCI_SETLINESTATE, static_cast<unsigned long>(line), kept);
    }
    startStyling(int(from));
    engine->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, static_cast<uintptr_t>(styles.size()), styles.constData());
}

bool CCodeEditLexer::FoldsComment(QsciScintilla& editor, int line)
{
    const long level = editor.SendScintilla(QsciScintillaBase::SCI_GETFOLDLEVEL, static_cast<unsigned long>(line));
    if ((level & QsciScintillaBase::SC_FOLDLEVELHEADERFLAG) == 0)
        return false;
    return (editor.SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, static_cast<unsigned long>(line))
            & kFoldsCommentBlock)
        != 0;
}
