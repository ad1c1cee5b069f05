#include "platform/TextLayout.h"

#include "platform/FontMetrics.h"
#include "platform/Graphics.h"
#include "platform/Rounding.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

namespace
{

// The edges one past a rectangle's last pixel, in 64 bits. A rectangle from
// a file may reach the end of the integer range, where QRect's own sums of
// a corner and a size overflow.
qint64 FarX(const QRect& rect)
{
    return qint64(rect.right()) + 1;
}

qint64 FarY(const QRect& rect)
{
    return qint64(rect.bottom()) + 1;
}

const QChar kEllipsisCharacter(0x2026);
// The classic text output writes its ellipsis as three full stops.
const QString kClassicEllipsis = QStringLiteral("...");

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

// Positions at which a line may break between words (after the spaces that
// follow a word); ascending, without 0, with the end of the text.
std::vector<qsizetype> BreakPositions(const QString& text)
{
    std::vector<qsizetype> positions;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        positions.push_back(at);
    return positions;
}

qsizetype WithoutTrailingSpaces(const QString& text, qsizetype start, qsizetype end)
{
    while (end > start && text.at(end - 1).isSpace())
        --end;
    return end - start;
}

// The largest count in 0..limit for which `fits` holds, where `fits` holds
// for every count below one for which it holds and is taken to hold for 0.
// The search starts at a guess of the answer (the start of the line when
// there is none) and doubles its step away from it until it passes the
// answer, then bisects: a good guess costs two or three measurements, and
// without one a line still holds few characters even of a very long text.
template <typename TFits>
qsizetype LongestFitting(qsizetype limit, const TFits& fits, qsizetype guess = 0)
{
    qsizetype low = 0;
    qsizetype high = limit;
    guess = std::clamp<qsizetype>(guess, 0, limit);
    if (guess > 0 && !fits(guess))
    {
        high = guess - 1;
        for (qsizetype step = 1;; step *= 2)
        {
            const qsizetype probe = guess - step;
            if (probe <= 0)
                break;
            if (fits(probe))
            {
                low = probe;
                break;
            }
            high = probe - 1;
        }
    }
    else
    {
        low = guess;
        for (qsizetype step = 1; low < limit; step *= 2)
        {
            const qsizetype probe = std::min(limit, low + step);
            if (!fits(probe))
            {
                high = probe - 1;
                break;
            }
            low = probe;
        }
    }
    while (low < high)
    {
        const qsizetype middle = low + (high - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// How many of the positions (ascending character counts) lie within a
// number of characters.
qsizetype CountWithin(std::vector<qsizetype>::const_iterator first, std::vector<qsizetype>::const_iterator last,
                      double characters)
{
    return std::upper_bound(first, last, characters,
                            [](double count, qsizetype position) { return count < static_cast<double>(position); })
           - first;
}

// A guess for a search over positions in a line: how many of them lie
// within the characters that `room` pixels hold at an average advance of
// the line (pixels per character).
qsizetype GuessFittingCount(const std::vector<qsizetype>& positions, double room, double advance)
{
    if (!(room > 0.0) || !(advance > 0.0))
        return 0;
    return CountWithin(positions.begin(), positions.end(), room / advance);
}

// The width left beside a piece of text that is always shown (an
// ellipsis, a path's last segment); nothing is measured for none.
double RoomBeside(const QString& kept, double width, const CMeasureText& measure)
{
    return width - (kept.isEmpty() ? 0.0 : measure(kept));
}

// A measure that remembers the widths it gave: laying a text out measures
// the same line again (breaking, then deciding on trimming), and shaping a
// string costs far more than looking it up.
class CRememberedMeasure
{
public:
    explicit CRememberedMeasure(std::function<double(const QString&)> measure) : m_measure(std::move(measure)) {}

    double operator()(const QString& text) const
    {
        const auto found = m_widths.constFind(text);
        if (found != m_widths.cend())
            return *found;
        const double width = m_measure(text);
        m_widths.insert(text, width);
        return width;
    }

private:
    std::function<double(const QString&)> m_measure;
    mutable QHash<QString, double> m_widths;
};

// Breaks one paragraph (without line feeds) into lines no wider than the
// width, until there are `maxLines` lines in all (no limit when negative).
void WrapParagraph(const QString& text, qsizetype start, qsizetype end, bool splitLongWords, double width,
                   const CMeasureText& measure, qsizetype maxLines, std::vector<CLineSpan>& spans)
{
    const QString paragraph = text.mid(start, end - start);
    const std::vector<qsizetype> breaks = BreakPositions(paragraph);
    const std::vector<qsizetype> cuts = CutPositions(paragraph);
    qsizetype lineStart = 0;
    size_t nextBreak = 0;
    size_t nextCut = 0;
    // Pixels per character of the last line, from which the search for the
    // next line's end starts; the first line searches from its start.
    double advance = 0.0;
    while (lineStart < paragraph.size() && (maxLines < 0 || static_cast<qsizetype>(spans.size()) < maxLines))
    {
        while (nextBreak < breaks.size() && breaks[nextBreak] <= lineStart)
            ++nextBreak;
        while (nextCut < cuts.size() && cuts[nextCut] <= lineStart)
            ++nextCut;
        if (nextBreak == breaks.size() || nextCut == cuts.size())
            break;
        // The furthest character the line could reach; only the line's own
        // length is measured, however long the paragraph is.
        const auto remaining = cuts.cbegin() + static_cast<qsizetype>(nextCut);
        const qsizetype guess =
            advance > 0.0 ? CountWithin(remaining, cuts.cend(), static_cast<double>(lineStart) + width / advance) : 0;
        double fittedWidth = 0.0;
        qsizetype fittedLength = 0;
        const qsizetype count = LongestFitting(
            static_cast<qsizetype>(cuts.size() - nextCut),
            [&](qsizetype n) {
                const qsizetype to = cuts[nextCut + static_cast<size_t>(n - 1)];
                const double lineWidth = measure(paragraph.mid(lineStart, to - lineStart));
                if (lineWidth > width)
                    return false;
                // The search only moves on from a count that fits, so the
                // last one that did is the answer.
                fittedWidth = lineWidth;
                fittedLength = to - lineStart;
                return true;
            },
            guess);
        if (fittedLength > 0 && fittedWidth > 0.0)
            advance = fittedWidth / static_cast<double>(fittedLength);
        const qsizetype reach = count == 0 ? lineStart : cuts[nextCut + static_cast<size_t>(count - 1)];
        // The last break whose line, without its trailing spaces, ends there.
        qsizetype lineEnd = -1;
        for (size_t i = nextBreak;
             i < breaks.size() && lineStart + WithoutTrailingSpaces(paragraph, lineStart, breaks[i]) <= reach; ++i)
            lineEnd = breaks[i];
        if (lineEnd < 0)
        {
            // Not even the first word fits. A split line holds at least one
            // character, or the text would never end.
            lineEnd = !splitLongWords ? breaks[nextBreak] : count == 0 ? cuts[nextCut] : reach;
        }
        spans.push_back({start + lineStart, WithoutTrailingSpaces(paragraph, lineStart, lineEnd)});
        lineStart = lineEnd;
    }
}

double EmSize(const QFont& font, const QPaintDevice* device)
{
    if (font.pointSizeF() > 0.0)
        return font.pointSizeF() * (device != nullptr ? device->logicalDpiY() : 96) / 72.0;
    return font.pixelSize();
}

// The distance between the baselines of two lines as the add-on's platform
// sets them: the font's character height from its Windows metrics, at the
// device's resolution. Qt follows the typographic metrics of fonts that ask
// for them, which for the dialog font gives lines closer than its glyphs
// are tall (10 pixels for an 11-pixel font); that line height is kept only
// when it is the larger one.
double PlatformLineHeight(const QFont& font, const QFontMetricsF& metrics, const QPaintDevice* device)
{
    QFont pixels = font;
    if (font.pointSizeF() > 0.0)
        pixels.setPixelSize(std::max(1, qRound(EmSize(font, device))));
    return std::max<double>(metrics.lineSpacing(), DialogUnitsForFont(pixels).BaseHeight());
}

// The line's text to draw: with a single line, line feeds are shown as spaces.
QString LineText(const QString& text, const CLineSpan& span)
{
    QString line = text.mid(span.Start, span.Length);
    for (QChar& c : line)
    {
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return line;
}

// Lays out the given spans, trimmed, with their mnemonics.
void AddTrimmedLines(const CPrefixedText& prefixed, const std::vector<CLineSpan>& spans, double width,
                     EStringTrimming trimming, const QString& ellipsis, bool lastContinued,
                     const CMeasureText& measure, CTextLayoutResult& result)
{
    double widest = 0.0;
    for (size_t i = 0; i < spans.size(); ++i)
    {
        const CLineSpan& span = spans[i];
        const CTrimmedLine trimmed = TrimLine(LineText(prefixed.Text, span), width, trimming, ellipsis,
                                              lastContinued && i + 1 == spans.size(), measure);
        std::vector<qsizetype> underlines;
        for (const qsizetype at : prefixed.Underlined)
        {
            if (at < span.Start || at >= span.Start + span.Length)
                continue;
            const qsizetype mapped = trimmed.MapPosition(at - span.Start);
            if (mapped >= 0)
                underlines.push_back(mapped);
        }
        const double lineWidth = measure(trimmed.Text);
        widest = std::max(widest, lineWidth);
        result.LineWidths.push_back(lineWidth);
        result.Lines.push_back(trimmed.Text);
        result.Underlines.push_back(std::move(underlines));
    }
    result.Size.setWidth(widest);
}

// The glyphs of one line of text as the painter's own text call places
// them: shaped as one run of text in the given direction, with positions
// measured from the start of the baseline.
QList<QGlyphRun> ShapeLine(const QString& line, const QFont& font, const QPaintDevice* device,
                           Qt::LayoutDirection direction)
{
    QTextLayout layout(line, font, const_cast<QPaintDevice*>(device));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    layout.endLayout();
    if (!textLine.isValid())
        return {};
    textLine.setPosition(QPointF(0.0, 0.0));
    QList<QGlyphRun> runs = textLine.glyphRuns();
    const double ascent = textLine.ascent();
    for (QGlyphRun& run : runs)
    {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions)
            position.ry() -= ascent;
        run.setPositions(positions);
    }
    return runs;
}

// Draws one of the entry's lines. The first draw of a layout draws the text
// as it is; a layout drawn again (the window's background is rebuilt) keeps
// each line's shaped glyphs and only draws them from then on.
void DrawLine(QPainter& painter, CTextLayoutCache::CEntry& entry, qsizetype index, const QPointF& baseline)
{
    const QStringList& lines = entry.Result.Lines;
    const QString& line = lines[index];
    if (!entry.DrawnBefore)
    {
        painter.drawText(baseline, line);
        return;
    }
    if (entry.LineGlyphs.size() != static_cast<size_t>(lines.size())
        || entry.GlyphsDirection != painter.layoutDirection())
    {
        entry.LineGlyphs.assign(static_cast<size_t>(lines.size()), {});
        entry.GlyphsDirection = painter.layoutDirection();
    }
    QList<QGlyphRun>& runs = entry.LineGlyphs[static_cast<size_t>(index)];
    if (runs.isEmpty() && !line.isEmpty())
        runs = ShapeLine(line, entry.Drawn, painter.device(), entry.GlyphsDirection);
    for (const QGlyphRun& run : runs)
        painter.drawGlyphRun(baseline, run);
}

// The advance from the start of the line's character at `from` to the
// start of its character at `to` (from < to). The piece is measured with
// the character before it, less that character's own advance, so that the
// kerning between the two is the same as in the whole line.
double AdvanceBetween(const QFontMetricsF& metrics, const QString& line, qsizetype from, qsizetype to)
{
    if (from == 0)
        return metrics.horizontalAdvance(line.left(to));
    qsizetype before = from - 1;
    if (before > 0 && line.at(before).isLowSurrogate() && line.at(before - 1).isHighSurrogate())
        --before;
    return metrics.horizontalAdvance(line.mid(before, to - before)) -
           metrics.horizontalAdvance(line.mid(before, from - before));
}

// Underlines the mnemonics of a line drawn with its baseline at `baseline`.
// The positions ascend, so each underline starts where the one before it
// did plus the advance of the text between them: the line is measured once
// in all, however many mnemonics it has, rather than from its start for
// each of them.
void DrawUnderlines(QPainter& painter, const QFontMetricsF& metrics, const QString& line,
                    const std::vector<qsizetype>& positions, QPointF baseline, const QColor& color)
{
    if (positions.empty())
        return;
    const double thickness = std::max(1.0, std::round(metrics.lineWidth()));
    const double y = baseline.y() + std::max(1.0, std::round(metrics.underlinePos()));
    qsizetype measuredTo = 0;
    double x = baseline.x();
    for (const qsizetype at : positions)
    {
        if (at > measuredTo)
        {
            x += AdvanceBetween(metrics, line, measuredTo, at);
            measuredTo = at;
        }
        const double w = metrics.horizontalAdvance(line.mid(at, 1));
        painter.fillRect(QRectF(x, y, w, thickness), color);
    }
}

// The font as the classic text output draws it: without anti-aliasing,
// kerning or ligatures, on whole pixels.
QFont ClassicFont(const CFont& font)
{
    QFont drawn = font.QtFont();
    drawn.setStyleStrategy(QFont::StyleStrategy(drawn.styleStrategy() | QFont::NoAntialias | QFont::PreferNoShaping));
    drawn.setHintingPreference(QFont::PreferFullHinting);
    drawn.setKerning(false);
    return drawn;
}

// ---- Line trimming ----------------------------------------------------------
// TrimLine first decides whether a line needs trimming at all, then where to
// cut it (at its end, or in its middle for a path), and last builds the
// trimmed line from the cut.

// Which characters of the line a trimmed line keeps: the head, then (after
// the ellipsis) a tail.
struct CTrimCut
{
    qsizetype HeadLength = 0;
    qsizetype TailStart = 0;
    qsizetype TailLength = 0;
};

bool AddsEllipsis(EStringTrimming trimming)
{
    return trimming == EStringTrimming::EllipsisCharacter || trimming == EStringTrimming::EllipsisWord
        || trimming == EStringTrimming::EllipsisPath;
}

// The width of the line, or of a start of it that is wider than `width`
// already: what follows can only make a line wider, so a long line that
// does not fit is measured only as far as that shows. Starts of growing
// length are tried, the first long enough that even narrow letters (three
// pixels on average) overflow; each ends on a whole character.
struct CMeasuredStart
{
    qsizetype Length = 0;
    double Width = 0.0;
};

CMeasuredStart MeasureTooWideStart(const QString& line, double width, const CMeasureText& measure)
{
    constexpr double kNarrowAdvance = 3.0;
    const auto first = static_cast<qsizetype>(std::min<double>(std::ceil(width / kNarrowAdvance), line.size())) + 1;
    for (qsizetype length = first; length * 2 <= line.size(); length *= 2)
    {
        while (length < line.size() && (line.at(length).isLowSurrogate() || line.at(length).isMark()))
            ++length;
        const double startWidth = measure(line.left(length));
        if (startWidth > width)
            return {length, startWidth};
    }
    return {line.size(), measure(line)};
}

// A line of this advance width is trimmed when it is wider than the width,
// or when text after it was left out and the trimming shows that with an
// ellipsis.
bool NeedsTrimming(double lineWidth, double width, EStringTrimming trimming, bool continued)
{
    return lineWidth > width || (continued && AddsEllipsis(trimming));
}

CTrimmedLine UntrimmedLine(const QString& line)
{
    CTrimmedLine result;
    result.Text = line;
    result.HeadLength = line.size();
    result.TailStart = line.size();
    return result;
}

CTrimmedLine AssembleTrimmedLine(const QString& line, const QString& suffix, const CTrimCut& cut)
{
    CTrimmedLine result;
    result.HeadLength = cut.HeadLength;
    result.EllipsisLength = suffix.size();
    result.TailStart = cut.TailStart;
    result.TailLength = cut.TailLength;
    result.Text = line.left(cut.HeadLength) + suffix + line.mid(cut.TailStart, cut.TailLength);
    return result;
}

// The longest of the positions at which the line's head, without the spaces
// before the cut, and the suffix fit the width; 0 when none does.
// The search starts where the line's average advance (measured to learn
// that it needs trimming) puts the cut.
qsizetype LongestFittingHead(const QString& line, double advance, const std::vector<qsizetype>& positions,
                             const QString& suffix, double width, const CMeasureText& measure)
{
    const qsizetype guess = GuessFittingCount(positions, RoomBeside(suffix, width, measure), advance);
    const qsizetype count = LongestFitting(
        static_cast<qsizetype>(positions.size()),
        [&](qsizetype n) {
            const qsizetype length = positions[static_cast<size_t>(n - 1)];
            return measure(line.left(WithoutTrailingSpaces(line, 0, length)) + suffix) <= width;
        },
        guess);
    return count == 0 ? qsizetype(0) : positions[static_cast<size_t>(count - 1)];
}

// Cuts the line at its end: after the last whole word that fits for the
// word modes, otherwise (or when not even the first word fits) after the
// last character that fits. Spaces before the cut carry no meaning once
// the rest is gone. When not even one character fits, the head is empty,
// and an ellipsis alone still shows that there was text.
CTrimCut EndCut(const QString& line, double advance, double width, bool atWords, const QString& suffix,
                const CMeasureText& measure)
{
    qsizetype length = 0;
    if (atWords)
    {
        std::vector<qsizetype> words = BreakPositions(line);
        if (!words.empty() && words.back() == line.size())
            words.pop_back();
        length = LongestFittingHead(line, advance, words, suffix, width, measure);
    }
    if (length == 0)
        length = LongestFittingHead(line, advance, CutPositions(line), suffix, width, measure);
    return {WithoutTrailingSpaces(line, 0, length), line.size(), 0};
}

// Path trimming of a line whose last segment starts at `separator`: as much
// of the start as fits before the whole last segment, or, when not even the
// segment fits, as much of the segment's start as does.
CTrimCut LastSegmentCut(const QString& line, double advance, qsizetype separator, double width,
                        const QString& suffix, const CMeasureText& measure)
{
    const QString tail = line.mid(separator);
    if (measure(suffix + tail) <= width)
    {
        std::vector<qsizetype> heads;
        for (const qsizetype at : CutPositions(line))
        {
            if (at < separator)
                heads.push_back(at);
        }
        const qsizetype guess = GuessFittingCount(heads, RoomBeside(suffix + tail, width, measure), advance);
        const qsizetype count = LongestFitting(
            static_cast<qsizetype>(heads.size()),
            [&](qsizetype n) {
                return measure(line.left(heads[static_cast<size_t>(n - 1)]) + suffix + tail) <= width;
            },
            guess);
        return {count == 0 ? 0 : heads[static_cast<size_t>(count - 1)], separator, tail.size()};
    }
    const std::vector<qsizetype> tailCuts = CutPositions(tail);
    const qsizetype guess = GuessFittingCount(tailCuts, RoomBeside(suffix, width, measure), advance);
    const qsizetype count = LongestFitting(
        static_cast<qsizetype>(tailCuts.size()),
        [&](qsizetype n) { return measure(suffix + tail.left(tailCuts[static_cast<size_t>(n - 1)])) <= width; },
        guess);
    return {0, separator, count == 0 ? 0 : tailCuts[static_cast<size_t>(count - 1)]};
}

// Path trimming of a line without a path: as many characters as fit, half
// from the start and half from the end (the start gets the odd one).
CTrimCut MiddleCut(const QString& line, double advance, double width, const QString& suffix,
                   const CMeasureText& measure)
{
    const std::vector<qsizetype> characters = CutPositions(line);
    std::vector<qsizetype> bounds {0};
    bounds.insert(bounds.end(), characters.begin(), characters.end());
    const qsizetype graphemes = static_cast<qsizetype>(characters.size());
    const auto split = [&](qsizetype kept) {
        const qsizetype headCount = (kept + 1) / 2;
        return std::pair(bounds[static_cast<size_t>(headCount)],
                         bounds[static_cast<size_t>(graphemes - (kept - headCount))]);
    };
    const qsizetype guess = GuessFittingCount(characters, RoomBeside(suffix, width, measure), advance);
    const qsizetype kept = LongestFitting(
        graphemes,
        [&](qsizetype n) {
            const auto [head, tailStart] = split(n);
            return measure(line.left(head) + suffix + line.mid(tailStart)) <= width;
        },
        guess);
    const auto [head, tailStart] = split(kept);
    return {head, tailStart, line.size() - tailStart};
}

// Where a line that needs trimming is cut. A line that continues past what
// is shown ends at its cut, so even path trimming cuts it at the end: the
// text left out is not a path's last segment worth keeping. A separator at
// the very start does not make a path.
CTrimCut ChooseTrimCut(const QString& line, double advance, double width, EStringTrimming trimming,
                       const QString& suffix, bool continued, const CMeasureText& measure)
{
    if (trimming == EStringTrimming::EllipsisPath && !continued)
    {
        const qsizetype separator = std::max(line.lastIndexOf(u'\\'), line.lastIndexOf(u'/'));
        if (separator > 0)
            return LastSegmentCut(line, advance, separator, width, suffix, measure);
        return MiddleCut(line, advance, width, suffix, measure);
    }
    const bool atWords = trimming == EStringTrimming::Word || trimming == EStringTrimming::EllipsisWord;
    return EndCut(line, advance, width, atWords, suffix, measure);
}

// Whether the entry holds the layout of these inputs. When it does not, it
// is emptied and takes the inputs, and the caller lays the text out into it.
bool Reuse(CTextLayoutCache::CEntry& entry, const QString& text, const QFont& font, const QSizeF& area, int flags,
           int trimming, int prefix, double sideMargin, const QPaintDevice* device)
{
    CTextLayoutCache::CKey key{area,
                               flags,
                               trimming,
                               prefix,
                               sideMargin,
                               device != nullptr ? device->logicalDpiX() : 0,
                               device != nullptr ? device->logicalDpiY() : 0,
                               text,
                               font};
    if (entry.Valid && entry.Key == key)
        return true;
    entry = CTextLayoutCache::CEntry();
    entry.Valid = true;
    entry.Key = std::move(key);
    return false;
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

CPrefixedText ParseHotkeyPrefix(const QString& text, EHotkeyPrefix mode)
{
    CPrefixedText result;
    if (mode == EHotkeyPrefix::None)
    {
        result.Text = text;
        return result;
    }
    result.Text.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const QChar c = text.at(i);
        if (c != u'&' || i + 1 == text.size())
        {
            result.Text += c;
            continue;
        }
        const QChar marked = text.at(++i);
        // A line feed or another control character has nothing to underline.
        if (marked != u'&' && mode == EHotkeyPrefix::Show && marked.category() != QChar::Other_Control)
            result.Underlined.push_back(result.Text.size());
        result.Text += marked;
    }
    return result;
}

std::vector<CLineSpan> BreakLines(const QString& text, ELineBreaking breaking, double width,
                                  const CMeasureText& measure, qsizetype maxLines)
{
    if (breaking == ELineBreaking::SingleLine)
        return {{0, text.size()}};
    std::vector<CLineSpan> spans;
    const bool wrap = breaking != ELineBreaking::LineFeeds && width > 0.0;
    qsizetype start = 0;
    while (maxLines < 0 || static_cast<qsizetype>(spans.size()) < maxLines)
    {
        qsizetype end = start;
        while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        const size_t before = spans.size();
        if (wrap)
            WrapParagraph(text, start, end, breaking == ELineBreaking::WordsAndCharacters, width, measure, maxLines,
                          spans);
        // An empty paragraph (or one of spaces only) is still a line.
        if (spans.size() == before)
            spans.push_back({start, wrap ? 0 : end - start});
        if (end == text.size())
            break;
        start = end + (text.at(end) == u'\r' && end + 1 < text.size() && text.at(end + 1) == u'\n' ? 2 : 1);
    }
    return spans;
}

qsizetype CTrimmedLine::MapPosition(qsizetype position) const
{
    if (position >= 0 && position < HeadLength)
        return position;
    if (position >= TailStart && position < TailStart + TailLength)
        return HeadLength + EllipsisLength + (position - TailStart);
    return -1;
}

CTrimmedLine TrimLine(const QString& line, double width, EStringTrimming trimming, const QString& ellipsis,
                      bool continued, const CMeasureText& measure)
{
    if (trimming == EStringTrimming::None || !(width > 0.0))
        return UntrimmedLine(line);
    const CMeasuredStart measured = MeasureTooWideStart(line, width, measure);
    if (!NeedsTrimming(measured.Width, width, trimming, continued))
        return UntrimmedLine(line);
    const QString suffix = AddsEllipsis(trimming) ? ellipsis : QString();
    const double advance = measured.Length > 0 ? measured.Width / static_cast<double>(measured.Length) : 0.0;
    return AssembleTrimmedLine(line, suffix, ChooseTrimCut(line, advance, width, trimming, suffix, continued, measure));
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
    const CMeasureText measure =
        CRememberedMeasure([&metrics](const QString& s) { return metrics.horizontalAdvance(s); });
    result.LineHeight = PlatformLineHeight(font.QtFont(), metrics, device);
    result.Ascent = metrics.ascent();
    result.Margin = EmSize(font.QtFont(), device) * format.SideMargin;
    // A rectangle narrower than its margins still limits the width. A
    // rectangle as wide as the measured string must hold it, but taking the
    // margins off again can come out a rounding error short of the line, so
    // the width gets a sliver of room that no glyph can use.
    constexpr double kRoundingSlack = 1.0 / 64.0;
    const double width =
        area.width() > 0.0 ? std::max(1e-3, area.width() - 2.0 * result.Margin + kRoundingSlack) : 0.0;

    const CPrefixedText prefixed = ParseHotkeyPrefix(text, format.HotkeyPrefix);
    // Lines below the rectangle are never shown; one more than fits is
    // enough to know that text was left out.
    const qsizetype maxLines = area.height() > 0.0 && result.LineHeight > 0.0
        ? static_cast<qsizetype>(std::ceil(area.height() / result.LineHeight)) + 1
        : -1;
    std::vector<CLineSpan> spans =
        BreakLines(prefixed.Text,
                   (format.Flags & kStringFormatNoWrap) != 0 ? ELineBreaking::LineFeeds
                                                             : ELineBreaking::WordsAndCharacters,
                   width, measure, maxLines);

    // With trimming, only whole lines are shown and the last one marks what
    // was left out; without it, a partly visible line is clipped. The line
    // limit keeps whole lines only, and possibly none.
    bool continued = false;
    if (area.height() > 0.0 && result.LineHeight > 0.0)
    {
        const double fitting = area.height() / result.LineHeight;
        const bool lineLimit = (format.Flags & kStringFormatLineLimit) != 0;
        const qsizetype shown = lineLimit ? static_cast<qsizetype>(std::floor(fitting))
                                          : std::max<qsizetype>(1, static_cast<qsizetype>(
                                                                       format.Trimming == EStringTrimming::None
                                                                           ? std::ceil(fitting)
                                                                           : std::floor(fitting)));
        if (shown < static_cast<qsizetype>(spans.size()))
        {
            if (format.Trimming != EStringTrimming::None && shown > 0)
            {
                // The last shown line carries on with the text that follows,
                // so trimming cuts where the text really stops showing.
                CLineSpan& last = spans[static_cast<size_t>(shown - 1)];
                const CLineSpan& following = spans[static_cast<size_t>(shown)];
                last.Length = following.Start + following.Length - last.Start;
                continued = true;
            }
            spans.resize(static_cast<size_t>(shown));
        }
    }

    AddTrimmedLines(prefixed, spans, width, format.Trimming, QString(kEllipsisCharacter), continued, measure, result);
    result.Size = QSizeF(result.Size.width() + 2.0 * result.Margin, result.LineHeight * result.Lines.size());
    return result;
}

bool DrawString(CGraphics& graphics, const QString& text, const CFont& font, const QRectF& layout,
                const CStringFormat& format, CArgb argb, CTextLayoutCache* cache)
{
    if (!graphics.IsValid() || !font.IsValid())
        return false;
    if (text.isEmpty())
        return true;
    CTextLayoutCache uncached;
    CTextLayoutCache::CEntry& entry = cache != nullptr ? cache->String : uncached.String;
    if (!Reuse(entry, text, font.QtFont(), layout.size(), format.Flags, int(format.Trimming), int(format.HotkeyPrefix),
               format.SideMargin, &graphics.Target()))
    {
        entry.Result = LayoutString(text, font, layout.size(), format, &graphics.Target());
        // Sub-pixel rendering blends each colour channel against what is
        // under it as if that were opaque, which darkens text on transparent
        // pictures; grey-level anti-aliasing keeps the colour on any
        // background.
        entry.Drawn = font.QtFont();
        entry.Drawn.setStyleStrategy(QFont::StyleStrategy(entry.Drawn.styleStrategy() | QFont::NoSubpixelAntialias));
    }
    const CTextLayoutResult& laid = entry.Result;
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
    const QColor color = ToQColor(argb);
    painter.setFont(entry.Drawn);
    painter.setPen(color);
    painter.setBrush(Qt::NoBrush);
    if (layout.width() > 0.0 && layout.height() > 0.0)
        painter.setClipRect(layout, Qt::IntersectClip);
    const double left = layout.left() + laid.Margin;
    const double room = layout.width() - 2.0 * laid.Margin;
    for (qsizetype i = 0; i < laid.Lines.size(); ++i)
    {
        const QString& line = laid.Lines[i];
        double x = left;
        if (layout.width() > 0.0)
        {
            const double lineWidth = laid.LineWidths[static_cast<size_t>(i)];
            if (format.Alignment == EStringAlignment::Center)
                x += (room - lineWidth) / 2.0;
            else if (format.Alignment == EStringAlignment::Far)
                x += room - lineWidth;
        }
        const QPointF baseline(x, y + laid.Ascent);
        DrawLine(painter, entry, i, baseline);
        DrawUnderlines(painter, metrics, line, laid.Underlines[static_cast<size_t>(i)], baseline, color);
        y += laid.LineHeight;
    }
    entry.DrawnBefore = true;
    painter.restore();
    return true;
}

QSizeF MeasureString(const CGraphics& graphics, const QString& text, const CFont& font, const QSizeF& area,
                     const CStringFormat& format)
{
    return LayoutString(text, font, area, format, &graphics.Target()).Size;
}

CTextLayoutResult LayoutClassicText(const QString& text, const CFont& font, int width, quint32 flags,
                                    const QPaintDevice* device)
{
    CTextLayoutResult result;
    if (text.isEmpty() || !font.IsValid())
        return result;
    const QFont drawn = ClassicFont(font);
    const QFontMetricsF metrics(drawn, device);
    const CMeasureText measure =
        CRememberedMeasure([&metrics](const QString& s) { return std::ceil(metrics.horizontalAdvance(s)); });
    // Lines are as tall as the platform's character height, which is what
    // dialog units are measured with too; the baseline sits above the
    // descent.
    result.LineHeight = std::max(DialogUnitsForFont(drawn).BaseHeight(), 1);
    result.Ascent = result.LineHeight - std::round(metrics.descent());

    const EHotkeyPrefix prefix = (flags & kDrawTextNoPrefix) != 0    ? EHotkeyPrefix::None
                               : (flags & kDrawTextHidePrefix) != 0 ? EHotkeyPrefix::Hide
                                                                    : EHotkeyPrefix::Show;
    const ELineBreaking breaking = (flags & kDrawTextSingleLine) != 0 ? ELineBreaking::SingleLine
                                 : (flags & kDrawTextWordBreak) != 0  ? ELineBreaking::Words
                                                                      : ELineBreaking::LineFeeds;
    EStringTrimming trimming = EStringTrimming::None;
    if ((flags & kDrawTextPathEllipsis) != 0)
        trimming = EStringTrimming::EllipsisPath;
    else if ((flags & kDrawTextEndEllipsis) != 0)
        trimming = EStringTrimming::EllipsisCharacter;
    else if ((flags & kDrawTextWordEllipsis) != 0)
        trimming = EStringTrimming::EllipsisWord;

    const CPrefixedText prefixed = ParseHotkeyPrefix(text, prefix);
    const std::vector<CLineSpan> spans = BreakLines(prefixed.Text, breaking, width, measure);
    AddTrimmedLines(prefixed, spans, width, trimming, kClassicEllipsis, false, measure, result);
    result.Size.setHeight(result.LineHeight * result.Lines.size());
    return result;
}

int DrawClassicText(CGraphics& graphics, const QString& text, const CFont& font, QRect& rect, quint32 flags,
                    CArgb argb, CTextLayoutCache* cache)
{
    if (!graphics.IsValid() || !font.IsValid() || text.isEmpty())
        return 0;
    // The width limits the lines only when they are broken or trimmed; a
    // rectangle of no width then still holds one character per line.
    const bool limited = (flags & (kDrawTextWordBreak | kDrawTextEndEllipsis | kDrawTextWordEllipsis
                                   | kDrawTextPathEllipsis)) != 0;
    const int width = limited ? std::max(ClampToInt(FarX(rect) - rect.left()), 1) : 0;
    CTextLayoutCache uncached;
    CTextLayoutCache::CEntry& entry = cache != nullptr ? cache->Classic : uncached.Classic;
    // Only these flags shape the lines; measuring and drawing share a layout.
    const quint32 shaping = flags & (kDrawTextNoPrefix | kDrawTextHidePrefix | kDrawTextSingleLine | kDrawTextWordBreak
                                     | kDrawTextPathEllipsis | kDrawTextEndEllipsis | kDrawTextWordEllipsis);
    if (!Reuse(entry, text, font.QtFont(), QSizeF(width, 0), int(shaping), 0, 0, 0.0, &graphics.Target()))
    {
        entry.Result = LayoutClassicText(text, font, width, flags, &graphics.Target());
        entry.Drawn = ClassicFont(font);
    }
    const CTextLayoutResult& laid = entry.Result;
    const int lineHeight = static_cast<int>(laid.LineHeight);
    const int height = lineHeight * static_cast<int>(laid.Lines.size());
    if ((flags & kDrawTextCalcRect) != 0)
    {
        rect.setWidth(static_cast<int>(std::ceil(laid.Size.width())));
        rect.setHeight(height);
        return height;
    }

    // The rectangle may come from a file and reach the end of the integer
    // range, so the lines are placed in 64 bits.
    const qint64 top = rect.top();
    const qint64 bottom = FarY(rect);
    qint64 y = top;
    if ((flags & kDrawTextSingleLine) != 0)
    {
        if ((flags & kDrawTextBottom) != 0)
            y = bottom - lineHeight;
        else if ((flags & kDrawTextVCenter) != 0)
            y = top + (bottom - top - lineHeight) / 2;
    }

    const QFontMetricsF metrics(entry.Drawn, &graphics.Target());
    const QColor color = ToQColor(argb);
    QPainter& painter = graphics.Painter();
    painter.save();
    painter.setFont(entry.Drawn);
    painter.setPen(color);
    painter.setBrush(Qt::NoBrush);
    const bool clip = (flags & kDrawTextNoClip) == 0;
    if (clip)
        painter.setClipRect(rect, Qt::IntersectClip);
    for (qsizetype i = 0; i < laid.Lines.size(); ++i, y += lineHeight)
    {
        // A long text is mostly clipped away; its hidden lines are not drawn.
        if (clip && (y + lineHeight <= top || y >= bottom))
            continue;
        if ((flags & kDrawTextEditControl) != 0 && y + lineHeight > bottom)
            continue;
        const QString& line = laid.Lines[i];
        const int lineWidth = static_cast<int>(laid.LineWidths[static_cast<size_t>(i)]);
        const qint64 left = rect.left();
        qint64 x = left;
        if ((flags & kDrawTextRight) != 0)
            x = FarX(rect) - lineWidth;
        else if ((flags & kDrawTextCenter) != 0)
            x = left + (FarX(rect) - left - lineWidth) / 2;
        const QPointF baseline(double(x), double(y) + laid.Ascent);
        DrawLine(painter, entry, i, baseline);
        DrawUnderlines(painter, metrics, line, laid.Underlines[static_cast<size_t>(i)], baseline, color);
    }
    entry.DrawnBefore = true;
    painter.restore();
    return height;
}

QRect AlignClassicTextRect(CGraphics& graphics, const QString& text, const CFont& font, const QRect& rect,
                           quint32 flags, EStringAlignment lineAlignment, CTextLayoutCache* cache)
{
    if (lineAlignment == EStringAlignment::Near)
        return rect;
    QRect measured = rect;
    if (DrawClassicText(graphics, text, font, measured, flags | kDrawTextCalcRect, CArgb(), cache) == 0)
        return rect;
    QRect aligned = rect;
    if (lineAlignment == EStringAlignment::Center)
        aligned.setTop(ClampToInt(rect.top() + (FarY(rect) - rect.top() - measured.height()) / 2));
    else
        aligned.setTop(ClampToInt(FarY(rect) - measured.height()));
    return aligned;
}
