/*
 * Reads RTF in one pass over its characters into paragraphs of styled runs, then writes those runs
 * into a QTextDocument through a cursor. The parsing loop splits the input into braces, control
 * words, symbols and characters; a live state carries the formatting, opening braces save copies
 * of it and closing braces restore them. The state's destination decides whether a character
 * becomes text, part of a font name, a colour entry, a field instruction or nothing. Fonts,
 * colours and link targets are looked up when a word refers to them, so their definitions must
 * come earlier in the text. Malformed RTF falls back to plain paragraphs.
 */
#include "platform/RtfReader.h"

#include <QHash>
#include <QStringView>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>

namespace {

// The line break of a paragraph, as QTextDocument keeps it.
constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kNoBreakSpace = 0x00A0;
constexpr char16_t kNonBreakingHyphen = 0x2011;

// The largest \ucN honoured: fallbacks are a few bytes long, and a larger
// count would only swallow the text that follows.
constexpr int kMaxUnicodeSkip = 16;

// Code page 1252 from 0x80 to 0x9F; the other bytes are their Latin-1
// characters. Unassigned bytes keep their own value, as the platform's
// conversion does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Byte 0x93 takes entry 0x13 of the table and becomes U+201C, while 0xE9 is outside the table's
// range and stays U+00E9.
char16_t Cp1252ToUnicode(int byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kCp1252High[byte - 0x80];
    return char16_t(byte);
}

// Gives -1 for anything that is no hexadecimal digit, so that Parse can check both digits of \'hh
// before it combines them.
int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Limited to ASCII because control words are: a test for any Unicode letter would pull an accented
// letter that follows a word into its name.
bool IsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Destinations whose content is not text of the document: document
// information, styles, pictures, page furniture, lists and the like.
constexpr const char* kSkippedDestinations[] = {
    "author",   "buptim",   "comment",  "creatim",  "doccomm",  "footer",   "footerf",  "footerl",   "footerr",
    "footnote", "ftncn",    "ftnsep",   "ftnsepc",  "header",   "headerf",  "headerl",  "headerr",   "info",
    "keywords", "listtable", "listoverridetable", "nonshppict", "object", "operator", "pict", "pn", "pntext",
    "printim",  "private",  "revtim",   "rxe",      "shp",      "shppict",  "stylesheet", "subject", "tc",
    "title",    "txe",      "xe",
};

// The underline styles; all are shown as a plain underline.
constexpr const char* kUnderlineWords[] = {
    "ul",       "uld",     "uldash",     "uldashd", "uldashdd", "uldb",    "ulhwave",    "ulldash", "ulth",
    "ulthd",    "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave",
};

// Takes the array by reference so that its length is deduced and std::end works on it. The
// comparison covers the whole word and respects case.
template <std::size_t N>
bool IsOneOf(QStringView word, const char* const (&words)[N])
{
    return std::any_of(std::begin(words), std::end(words),
                       [word](const char* candidate) { return word == QLatin1String(candidate); });
}

// Where the characters of the current group go. ControlWord chooses it, nested groups inherit it,
// and the closing brace brings back the outer one.
enum class EDestination
{
    Text,
    Skip,
    FontTable,
    ColorTable,
    FieldInstruction,
};

// What a group keeps and its closing brace restores.
struct CGroupState
{
    EDestination Destination = EDestination::Text;
    CRtfCharStyle Style;
    ERtfAlignment Alignment = ERtfAlignment::Default;
    bool Hidden = false;
    int UnicodeSkip = 1;
    // The field whose instruction or result this group holds, or -1.
    int Field = -1;
};

// The target of a HYPERLINK field instruction: its first argument that is
// no switch, or "#" and the bookmark of its \l switch; empty for another
// field or a link without target.
QString HyperlinkTarget(const QString& instruction)
{
    // The instruction arrives with its RTF escapes already resolved, so a switch starts with a
    // single backslash here. For example, HYPERLINK \l "Part 2" splits into HYPERLINK, \l and Part
    // 2, and gives the target #Part 2.
    QStringList tokens;
    QString token;
    bool quoted = false;
    bool inToken = false;
    for (const QChar c : instruction) {
        if (c == u'"') {
            // A closing quote stores the token even when it is empty. The pair in \o "" thus
            // counts as the switch's argument, and the token after it is not swallowed in its
            // place.
            if (quoted) {
                tokens << token;
                token.clear();
                inToken = false;
            }
            quoted = !quoted;
            continue;
        }
        if (!quoted && c.isSpace()) {
            if (inToken)
                tokens << token;
            token.clear();
            inToken = false;
            continue;
        }
        token += c;
        inToken = true;
    }
    // The last token has no space or quote after it to store it; an unclosed quote still yields
    // what was gathered.
    if (inToken || quoted)
        tokens << token;
    if (tokens.isEmpty() || tokens.front().compare(QLatin1String("HYPERLINK"), Qt::CaseInsensitive) != 0)
        return {};
    QString target;
    QString bookmark;
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const QString& t = tokens[i];
        if (t.startsWith(u'\\')) {
            // \l, \o and \t take an argument; \m and \n take none.
            const QString name = t.mid(1).toLower();
            if ((name == QLatin1String("l") || name == QLatin1String("o") || name == QLatin1String("t"))
                && i + 1 < tokens.size()) {
                if (name == QLatin1String("l"))
                    bookmark = tokens[i + 1];
                // Steps over the argument, so that the text of \o or \t is not taken for the
                // target.
                ++i;
            }
            continue;
        }
        if (target.isEmpty())
            target = t;
    }
    if (target.isEmpty() && !bookmark.isEmpty())
        target = QLatin1Char('#') + bookmark;
    return target;
}

// Holds the state of a single parse. Parse does not reset the group stack, the tables or the field
// list, so each text needs a new object, as ParseRtf makes one.
class CRtfParser
{
public:
    bool Parse(const QString& text, CRtfText& out, QString& error);

private:
    void OpenGroup();
    void CloseGroup();
    void ControlWord(QStringView word, bool hasParameter, int parameter);
    void ControlSymbol(QChar symbol);
    void Character(char16_t c);
    void AddText(char16_t c);
    void EndParagraph();
    void SetAlignment(ERtfAlignment alignment);
    std::optional<QColor> TableColor(int index) const;
    void CommitFontName();

    // The saved states of the open groups, the outermost first. The state in force is m_state and
    // not the top of this stack, so the stack's size is the current nesting depth.
    std::vector<CGroupState> m_stack;
    CGroupState m_state;
    CRtfText m_text;
    // Spares AddText a comparison of whole styles for each character. It must be set wherever the
    // style may have changed; setting it needlessly costs one comparison and does not split a run.
    bool m_styleChanged = true;
    // \* was read and the next control word decides whether the group is known.
    bool m_starred = false;
    // Characters of a \uN fallback still to skip.
    int m_pendingSkip = 0;
    // Characters of a \binN to skip.
    qsizetype m_binarySkip = 0;

    // Names by their \fN number; a later entry with the same number replaces the earlier one.
    QHash<int, QString> m_fonts;
    int m_fontEntry = 0;
    QString m_fontName;
    // An empty entry is the automatic colour.
    std::vector<std::optional<QColor>> m_colors;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colorGiven = false;
    // One instruction for each \field, indexed by CGroupState::Field. They are kept outside the
    // group state because the instruction and the result are separate groups: the brace that
    // closes the instruction would discard its text before \fldrslt needs it. Entries are appended
    // and not removed, so the indexes stay valid.
    std::vector<QString> m_fieldInstructions;
};

bool CRtfParser::Parse(const QString& text, CRtfText& out, QString& error)
{
    if (!IsRtfText(text)) {
        error = QStringLiteral("it does not start with \"{\\rtf\"");
        return false;
    }
    if (text.size() > kRtfMaxLength) {
        error = QStringLiteral("it is longer than %1 characters").arg(kRtfMaxLength);
        return false;
    }
    // One paragraph has to exist before anything is read, since AddText and SetAlignment work on
    // the last one without checking.
    m_text.Paragraphs.assign(1, CRtfParagraph{});
    const qsizetype length = text.size();
    qsizetype i = 0;
    while (i < length) {
        const QChar c = text[i];
        // Comes before every other test because binary data may contain braces and backslashes
        // that mean nothing. If \bin5 has 3 characters left, 3 are skipped and the loop ends.
        if (m_binarySkip > 0) {
            const qsizetype skip = std::min(m_binarySkip, length - i);
            i += skip;
            m_binarySkip -= skip;
            continue;
        }
        if (c == u'{' || c == u'}') {
            m_pendingSkip = 0;
            if (c == u'{') {
                // Tested before the group is saved: with 256 groups open, the next opening brace
                // is refused.
                if (qsizetype(m_stack.size()) >= kRtfMaxDepth) {
                    error = QStringLiteral("its groups are nested more than %1 deep").arg(kRtfMaxDepth);
                    return false;
                }
                OpenGroup();
                ++i;
                continue;
            }
            CloseGroup();
            ++i;
            if (m_stack.empty()) {
                // The document ends with its outer group. White space or a
                // terminating zero may follow it, as texts often end.
                for (; i < length; ++i) {
                    if (!text[i].isSpace() && !text[i].isNull()) {
                        error = QStringLiteral("text follows its closing brace");
                        return false;
                    }
                }
                break;
            }
            continue;
        }
        // Line ends in the source are layout, not text. They do not count as fallback units
        // either.
        if (c == u'\r' || c == u'\n') {
            ++i;
            continue;
        }
        if (c != u'\\') {
            ++i;
            if (m_pendingSkip > 0) {
                --m_pendingSkip;
                continue;
            }
            Character(c.unicode());
            continue;
        }
        // A control word, a control symbol or a byte.
        ++i;
        // A lone backslash at the very end leaves the loop with a group still open, so the check
        // after the loop reports the text as truncated.
        if (i >= length)
            break;
        const QChar next = text[i];
        if (IsAsciiLetter(next)) {
            const qsizetype start = i;
            while (i < length && IsAsciiLetter(text[i]))
                ++i;
            const QStringView word = QStringView(text).mid(start, i - start);
            bool hasParameter = false;
            bool negative = false;
            qint64 value = 0;
            // The hyphen is a sign when a digit follows it; in \b-x it is left in place and
            // becomes text.
            if (i + 1 < length && text[i] == u'-' && IsAsciiDigit(text[i + 1])) {
                negative = true;
                ++i;
            }
            while (i < length && IsAsciiDigit(text[i])) {
                hasParameter = true;
                // Clamped as it grows, so that no run of digits overflows.
                value = std::min<qint64>(value * 10 + (text[i].unicode() - u'0'), qint64(1) << 32);
                ++i;
            }
            // One space after a control word is its delimiter and is dropped; a second one is
            // text.
            if (i < length && text[i] == u' ')
                ++i;
            if (negative)
                value = -value;
            // The bound above, 2 to the power of 32, still exceeds an int, so the value is brought
            // into range before the conversion; \fs99999999999 arrives as 2147483647.
            const int parameter = int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
            // A whole control word counts as one fallback unit. It is dropped with its parameter
            // and has no effect on the state.
            if (m_pendingSkip > 0) {
                --m_pendingSkip;
                continue;
            }
            ControlWord(word, hasParameter, parameter);
            continue;
        }
        if (next == u'\'') {
            ++i;
            int byte = -1;
            // Both digits must be present and valid, else nothing after the apostrophe is
            // consumed. For \'e9 the byte is 14 * 16 + 9 = 233.
            if (i + 1 < length && HexValue(text[i]) >= 0 && HexValue(text[i + 1]) >= 0) {
                byte = HexValue(text[i]) * 16 + HexValue(text[i + 1]);
                i += 2;
            }
            if (m_pendingSkip > 0) {
                --m_pendingSkip;
                continue;
            }
            // Leaves out a zero byte as well as the -1 that marks invalid digits.
            if (byte > 0)
                Character(Cp1252ToUnicode(byte));
            continue;
        }
        ++i;
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            continue;
        }
        ControlSymbol(next);
    }
    if (!m_stack.empty()) {
        error = QStringLiteral("it ends before its groups are closed");
        return false;
    }
    // A final \par ends the last paragraph; it does not start an empty one.
    if (m_text.Paragraphs.size() > 1 && m_text.Paragraphs.back().Runs.empty())
        m_text.Paragraphs.pop_back();
    // Reached after every check has passed, so a failed parse leaves the caller's object as it
    // was.
    out = std::move(m_text);
    return true;
}

void CRtfParser::OpenGroup()
{
    // Saves a copy while m_state carries on unchanged, which is how the new group inherits
    // formatting, destination and field.
    m_stack.push_back(m_state);
    m_starred = false;
    m_styleChanged = true;
}

void CRtfParser::CloseGroup()
{
    // Stores a font name that had no semicolon. It must happen before the state is restored,
    // because the destination tested is that of the group being closed.
    if (m_state.Destination == EDestination::FontTable)
        CommitFontName();
    if (m_stack.empty())
        return;
    m_state = std::move(m_stack.back());
    m_stack.pop_back();
    m_starred = false;
    m_styleChanged = true;
}

// An empty name leaves the table alone, so repeated calls do no harm. In {\fonttbl{\f0 Serif;}}
// the semicolon stores Serif for 0, and the two closing braces find nothing more to store.
void CRtfParser::CommitFontName()
{
    const QString name = m_fontName.trimmed();
    if (!name.isEmpty())
        m_fonts.insert(m_fontEntry, name);
    m_fontName.clear();
}

// An index outside the table and an entry without a colour give the same empty result. After
// \colortbl;\red255\green0\blue0; the call gives red for 1 and nothing for 0 or 9.
std::optional<QColor> CRtfParser::TableColor(int index) const
{
    if (index < 0 || std::size_t(index) >= m_colors.size())
        return std::nullopt;
    return m_colors[std::size_t(index)];
}

void CRtfParser::SetAlignment(ERtfAlignment alignment)
{
    // Kept in the state as well, since EndParagraph starts the next paragraph with it.
    m_state.Alignment = alignment;
    // The rich edit formats the paragraph it is in as it reads; a later
    // group end does not take the alignment back from it.
    if (m_state.Destination == EDestination::Text && !m_state.Hidden)
        m_text.Paragraphs.back().Alignment = alignment;
}

// Works in a fixed order: \bin, then the skipped groups, then the words that choose a destination,
// then those with a meaning inside a table, and last the formatting and text words.
void CRtfParser::ControlWord(QStringView word, bool hasParameter, int parameter)
{
    // The mark applies to this one word, so it is cleared on every path out of the method.
    const bool starred = std::exchange(m_starred, false);
    // Handled before the test for skipped groups: a skipped picture can hold binary data, and a
    // brace in it would upset the nesting.
    if (word == QLatin1String("bin")) {
        m_binarySkip = std::max(0, parameter);
        return;
    }
    // Nested groups inherit this destination, so no word inside a skipped group can switch reading
    // on again before the group closes.
    if (m_state.Destination == EDestination::Skip)
        return;
    m_styleChanged = true;
    const bool on = !hasParameter || parameter != 0;
    CRtfCharStyle& style = m_state.Style;

    // Destinations first: an unknown one after \* is skipped whole.
    if (word == QLatin1String("fldinst")) {
        // Tested ahead of the rule for starred words, because the instruction is commonly written
        // {\*\fldinst ...} and would otherwise be skipped as unknown.
        m_state.Destination = EDestination::FieldInstruction;
        return;
    }
    if (word == QLatin1String("fonttbl")) {
        m_state.Destination = EDestination::FontTable;
        return;
    }
    if (word == QLatin1String("colortbl")) {
        m_state.Destination = EDestination::ColorTable;
        m_colorGiven = false;
        m_red = m_green = m_blue = 0;
        return;
    }
    if (starred || IsOneOf(word, kSkippedDestinations)) {
        m_state.Destination = EDestination::Skip;
        return;
    }
    if (word == QLatin1String("field")) {
        // The index goes into the group state, so the instruction and result groups inside inherit
        // it. A nested field gets an index of its own, and its closing brace brings back the outer
        // one.
        m_fieldInstructions.emplace_back();
        m_state.Field = int(m_fieldInstructions.size()) - 1;
        return;
    }
    if (word == QLatin1String("fldrslt")) {
        m_state.Destination = EDestination::Text;
        if (m_state.Field >= 0) {
            // Evaluated here, once, so the instruction must precede the result. The link then sits
            // in the style, passes to nested groups and ends with the result's closing brace.
            const QString target = HyperlinkTarget(m_fieldInstructions[std::size_t(m_state.Field)]);
            if (!target.isEmpty())
                style.LinkUrl = target;
        }
        return;
    }

    switch (m_state.Destination) {
    case EDestination::FontTable:
        if (word == QLatin1String("f")) {
            // The name gathered so far belongs to the previous number, so it is stored before
            // m_fontEntry changes.
            CommitFontName();
            m_fontEntry = parameter;
        }
        return;
    case EDestination::ColorTable:
        if (word == QLatin1String("red"))
            m_red = std::clamp(parameter, 0, 255);
        else if (word == QLatin1String("green"))
            m_green = std::clamp(parameter, 0, 255);
        else if (word == QLatin1String("blue"))
            m_blue = std::clamp(parameter, 0, 255);
        else
            return;
        // Tells black from no colour: \red0\green0\blue0; is black, while a bare semicolon makes
        // an automatic entry.
        m_colorGiven = true;
        return;
    case EDestination::FieldInstruction:
    case EDestination::Skip:
        return;
    case EDestination::Text:
        // Past this point the destination is text, which is why the words below may call AddText
        // directly.
        break;
    }

    if (word == QLatin1String("par")) {
        EndParagraph();
    } else if (word == QLatin1String("line")) {
        AddText(kLineSeparator);
    } else if (word == QLatin1String("tab")) {
        AddText(u'\t');
    } else if (word == QLatin1String("u")) {
        // A 16-bit code unit, written signed above 32767.
        const int unit = parameter < 0 ? parameter + 65536 : parameter;
        if (unit > 0 && unit <= 0xFFFF)
            Character(char16_t(unit));
        // Set whatever the value was, using the count of the current group; Parse does the
        // skipping.
        m_pendingSkip = m_state.UnicodeSkip;
    } else if (word == QLatin1String("uc")) {
        m_state.UnicodeSkip = std::clamp(parameter, 0, kMaxUnicodeSkip);
    } else if (word == QLatin1String("pard")) {
        SetAlignment(ERtfAlignment::Default);
    } else if (word == QLatin1String("ql")) {
        SetAlignment(ERtfAlignment::Left);
    } else if (word == QLatin1String("qc")) {
        SetAlignment(ERtfAlignment::Center);
    } else if (word == QLatin1String("qr")) {
        SetAlignment(ERtfAlignment::Right);
    } else if (word == QLatin1String("qj")) {
        SetAlignment(ERtfAlignment::Justify);
    } else if (word == QLatin1String("plain")) {
        // The link of a field result is no character format. The rich edit
        // gives the characters after \plain the automatic colour.
        const QString link = style.LinkUrl;
        // Empties every field, so the run returns to the default format instead of to what an
        // outer group had set.
        style = CRtfCharStyle{};
        style.AutomaticColor = true;
        style.LinkUrl = link;
        m_state.Hidden = false;
    } else if (word == QLatin1String("b")) {
        // An explicit \b0 stores false, which differs from an empty field: it turns off the bold
        // of a default format, where an empty field would keep it. The other switches work alike.
        style.Bold = on;
    } else if (word == QLatin1String("i")) {
        style.Italic = on;
    } else if (word == QLatin1String("strike") || word == QLatin1String("striked")) {
        style.Strikeout = on;
    } else if (word == QLatin1String("ulnone")) {
        style.Underline = false;
    } else if (IsOneOf(word, kUnderlineWords)) {
        style.Underline = on;
    } else if (word == QLatin1String("v")) {
        m_state.Hidden = on;
    } else if (word == QLatin1String("f")) {
        // A number missing from the font table keeps the font already in force.
        const auto font = m_fonts.constFind(parameter);
        if (font != m_fonts.cend())
            style.FaceName = *font;
    } else if (word == QLatin1String("fs")) {
        // The parameter counts half points: \fs25 is 12.5 points, and \fs4000 would be 2000 and is
        // reduced to 1638.
        if (hasParameter && parameter > 0)
            style.PointSize = std::min(parameter / 2.0, kRtfMaxPointSize);
    } else if (word == QLatin1String("cf")) {
        // \cf0 usually names an automatic entry. It then clears the colour and sets the flag,
        // which LastCharacterColor needs to tell such a run from one that was given no colour
        // word.
        style.Color = TableColor(parameter);
        style.AutomaticColor = !style.Color.has_value();
    } else if (word == QLatin1String("cb") || word == QLatin1String("highlight")) {
        style.Background = TableColor(parameter);
    } else if (word == QLatin1String("emdash")) {
        AddText(0x2014);
    } else if (word == QLatin1String("endash")) {
        AddText(0x2013);
    } else if (word == QLatin1String("bullet")) {
        AddText(0x2022);
    } else if (word == QLatin1String("lquote")) {
        AddText(0x2018);
    } else if (word == QLatin1String("rquote")) {
        AddText(0x2019);
    } else if (word == QLatin1String("ldblquote")) {
        AddText(0x201C);
    } else if (word == QLatin1String("rdblquote")) {
        AddText(0x201D);
    }
    // Any other word (document, section and paragraph settings this
    // reader does not show) is ignored.
}

void CRtfParser::ControlSymbol(QChar symbol)
{
    switch (symbol.unicode()) {
    case u'*':
        m_starred = true;
        return;
    case u'\\':
    case u'{':
    case u'}':
        // Goes through Character so that escapes also reach a field instruction, where \\l has to
        // become the switch \l.
        Character(symbol.unicode());
        return;
    case u'~':
        Character(kNoBreakSpace);
        return;
    case u'_':
        Character(kNonBreakingHyphen);
        return;
    case u'\r':
    case u'\n':
        // A backslash before a line end is a paragraph mark.
        if (m_state.Destination == EDestination::Text)
            EndParagraph();
        return;
    default:
        // \- (an optional hyphen), \| and \: show nothing.
        return;
    }
}

void CRtfParser::Character(char16_t c)
{
    // \* counts when a control word follows it; a character in between cancels it.
    m_starred = false;
    switch (m_state.Destination) {
    case EDestination::Text:
        AddText(c);
        return;
    case EDestination::FontTable:
        if (c == u';')
            CommitFontName();
        else
            m_fontName += QChar(c);
        return;
    case EDestination::ColorTable:
        // Each semicolon adds exactly one entry, with or without a colour, because \cfN finds
        // entries by their position.
        if (c == u';') {
            if (m_colorGiven)
                m_colors.emplace_back(QColor(m_red, m_green, m_blue));
            else
                m_colors.emplace_back(std::nullopt);
            m_colorGiven = false;
            m_red = m_green = m_blue = 0;
        }
        return;
    case EDestination::FieldInstruction:
        if (m_state.Field >= 0)
            m_fieldInstructions[std::size_t(m_state.Field)] += QChar(c);
        return;
    case EDestination::Skip:
        return;
    }
}

void CRtfParser::AddText(char16_t c)
{
    // Returns before the flag is cleared, so the next visible character still compares styles.
    if (m_state.Hidden)
        return;
    std::vector<CRtfRun>& runs = m_text.Paragraphs.back().Runs;
    // Compares styles and not just the flag: in a{\b }b the braces and \b set the flag, but the
    // style is back to the first one at b, and both letters stay in one run.
    if (runs.empty() || (m_styleChanged && !(runs.back().Style == m_state.Style)))
        runs.push_back(CRtfRun{QString(), m_state.Style});
    m_styleChanged = false;
    runs.back().Text += QChar(c);
}

// Starts the next paragraph with the group's alignment. In {\qc a\par b}\par c, a and b are
// centred and c is not, because the brace restored the default before the last \par. A paragraph
// mark in hidden text breaks nothing.
void CRtfParser::EndParagraph()
{
    if (m_state.Hidden)
        return;
    CRtfParagraph next;
    next.Alignment = m_state.Alignment;
    m_text.Paragraphs.push_back(std::move(next));
    m_styleChanged = true;
}

// Starts from the default format and touches a property where the RTF set it, so empty fields show
// the control's own look.
QTextCharFormat MergedFormat(const QTextCharFormat& base, const CRtfCharStyle& style)
{
    QTextCharFormat format = base;
    if (style.Bold)
        format.setFontWeight(*style.Bold ? QFont::Bold : QFont::Normal);
    if (style.Italic)
        format.setFontItalic(*style.Italic);
    if (style.Underline)
        format.setFontUnderline(*style.Underline);
    if (style.Strikeout)
        format.setFontStrikeOut(*style.Strikeout);
    if (style.FaceName && !style.FaceName->isEmpty())
        format.setFontFamilies({*style.FaceName});
    if (style.PointSize)
        format.setFontPointSize(*style.PointSize);
    if (style.Color)
        format.setForeground(*style.Color);
    if (style.Background)
        format.setBackground(*style.Background);
    if (!style.LinkUrl.isEmpty()) {
        // The rich edit shows a link's result text underlined.
        format.setAnchor(true);
        format.setAnchorHref(style.LinkUrl);
        format.setFontUnderline(true);
    }
    return format;
}

QTextBlockFormat AlignedBlock(const QTextBlockFormat& base, ERtfAlignment alignment)
{
    QTextBlockFormat format = base;
    switch (alignment) {
    // Leaves the alignment of the base format in place.
    case ERtfAlignment::Default:
        break;
    case ERtfAlignment::Left:
        format.setAlignment(Qt::AlignLeft);
        break;
    case ERtfAlignment::Center:
        format.setAlignment(Qt::AlignHCenter);
        break;
    case ERtfAlignment::Right:
        format.setAlignment(Qt::AlignRight);
        break;
    case ERtfAlignment::Justify:
        format.setAlignment(Qt::AlignJustify);
        break;
    }
    return format;
}

} // namespace

QString CRtfParagraph::Text() const
{
    QString text;
    for (const CRtfRun& run : Runs)
        text += run.Text;
    return text;
}

QString CRtfText::PlainText() const
{
    QStringList paragraphs;
    // Replaces one character by one, so the result is as long as Length() says.
    for (const CRtfParagraph& paragraph : Paragraphs)
        paragraphs << paragraph.Text().replace(QChar(kLineSeparator), QLatin1Char('\n'));
    return paragraphs.join(QLatin1Char('\n'));
}

// The match is exact: leading white space or other capitals make the text plain.
bool IsRtfText(const QString& text)
{
    return text.startsWith(QLatin1String("{\\rtf"));
}

bool ParseRtf(const QString& text, CRtfText& out, QString* error)
{
    QString reason;
    CRtfParser parser;
    const bool ok = parser.Parse(text, out, reason);
    if (!ok && error != nullptr)
        *error = reason;
    return ok;
}

qsizetype CRtfText::Length() const
{
    // Counts the ends between paragraphs, so three paragraphs add 2; the test for an empty list
    // avoids -1.
    qsizetype length = Paragraphs.empty() ? 0 : qsizetype(Paragraphs.size()) - 1;
    for (const CRtfParagraph& paragraph : Paragraphs) {
        for (const CRtfRun& run : paragraph.Runs)
            length += run.Text.size();
    }
    return length;
}

std::optional<QColor> LastCharacterColor(const CRtfText& text)
{
    for (auto paragraph = text.Paragraphs.rbegin(); paragraph != text.Paragraphs.rend(); ++paragraph) {
        for (auto run = paragraph->Runs.rbegin(); run != paragraph->Runs.rend(); ++run) {
            // Automatic runs are passed over, but a run that simply has no colour ends the search
            // with an empty result. For a red a followed by \plain b the answer is red.
            if (!run->Text.isEmpty() && !run->Style.AutomaticColor)
                return run->Style.Color;
        }
    }
    return std::nullopt;
}

CRtfText PlainTextParagraphs(const QString& text)
{
    CRtfText out;
    out.Paragraphs.emplace_back();
    qsizetype start = 0;
    const qsizetype length = text.size();
    // Runs one step past the last character so that the final piece is stored by the same code.
    // The text a CR LF CR LF b gives three paragraphs, the middle one without runs. A trailing
    // line end leaves an empty last paragraph, and an empty text gives one empty paragraph.
    for (qsizetype i = 0; i <= length; ++i) {
        const bool end = i == length;
        if (!end && text[i] != u'\r' && text[i] != u'\n')
            continue;
        if (i > start)
            out.Paragraphs.back().Runs.push_back(CRtfRun{text.mid(start, i - start), CRtfCharStyle{}});
        if (end)
            break;
        // CR LF is one paragraph end.
        if (text[i] == u'\r' && i + 1 < length && text[i + 1] == u'\n')
            ++i;
        out.Paragraphs.emplace_back();
        start = i + 1;
    }
    return out;
}

ERichTextKind ReadRichEditText(const QString& text, CRtfText& out, QString* error)
{
    if (!IsRtfText(text)) {
        out = PlainTextParagraphs(text);
        return ERichTextKind::Plain;
    }
    if (ParseRtf(text, out, error))
        return ERichTextKind::Rtf;
    // The source is shown as written, control words included; the failed parse put nothing into
    // the result.
    out = PlainTextParagraphs(text);
    return ERichTextKind::MalformedRtf;
}

void FillTextDocument(QTextDocument& document, const CRtfText& text, const QTextCharFormat& charFormat,
                      const QTextBlockFormat& blockFormat, qsizetype maxLength)
{
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // Gives the block that an empty document already has the default formats, so they hold even
    // when there are no paragraphs to add.
    cursor.setBlockFormat(blockFormat);
    cursor.setBlockCharFormat(charFormat);
    // A negative limit means no limit; the largest value lets the arithmetic below run unchanged.
    qsizetype left = maxLength < 0 ? std::numeric_limits<qsizetype>::max() : maxLength;
    bool first = true;
    for (const CRtfParagraph& paragraph : text.Paragraphs) {
        const QTextBlockFormat block = AlignedBlock(blockFormat, paragraph.Alignment);
        // The first paragraph takes over the existing block; inserting one would leave an empty
        // paragraph above the text.
        if (first) {
            cursor.setBlockFormat(block);
            first = false;
        } else {
            if (left == 0)
                break;
            // Pays for the paragraph end before the block is added. With a limit of 3, the
            // paragraphs ab and cd give ab and an empty second paragraph.
            --left;
            cursor.insertBlock(block, charFormat);
        }
        for (const CRtfRun& run : paragraph.Runs) {
            if (left == 0)
                break;
            qsizetype taken = std::min(left, run.Text.size());
            const bool cut = taken < run.Text.size();
            // Half a character would show as a replacement mark; the cut
            // falls before it.
            if (cut && taken > 0 && run.Text.at(taken - 1).isHighSurrogate())
                --taken;
            cursor.insertText(cut ? run.Text.left(taken) : run.Text, MergedFormat(charFormat, run.Style));
            // After a cut nothing may follow, even if the step back before a surrogate pair left
            // one unit unused; otherwise the next run would be added after a gap.
            left = cut ? 0 : left - taken;
        }
    }
    cursor.endEditBlock();
}

// The document is filled whatever the result, since malformed RTF arrives here as plain
// paragraphs; the returned kind tells the caller which case it was.
ERichTextKind SetRichEditText(QTextDocument& document, const QString& text, const QTextCharFormat& charFormat,
                              const QTextBlockFormat& blockFormat, QString* error, qsizetype maxLength)
{
    CRtfText content;
    const ERichTextKind kind = ReadRichEditText(text, content, error);
    FillTextDocument(document, content, charFormat, blockFormat, maxLength);
    return kind;
}
