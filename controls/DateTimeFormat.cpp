#include "controls/DateTimeFormat.h"

#include <algorithm>

namespace {

std::optional<QDateTime> g_fixedNow;

// The longest field of each picker letter, or 0 for a letter that is no field.
int LongestField(QChar letter)
{
    switch (letter.unicode()) {
    case u'd':
    case u'M':
    case u'y':
        return 4;
    case u'h':
    case u'H':
    case u'm':
    case u's':
    case u't':
        return 2;
    default:
        return 0;
    }
}

// The length of the run of `letter` that starts at `from`.
qsizetype RunLength(QStringView text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && text[end] == text[from])
        ++end;
    return end - from;
}

// Whether the picker format has an AM/PM field outside its quoted text.
bool HasAmPmField(QStringView text)
{
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && c == u't')
            return true;
    }
    return false;
}

// Calls `field(letter, count)` for every run of a letter outside quoted
// text of a Qt format and `other(text)` for the rest, in order, so that a
// format can be rewritten field by field.
template <typename TField, typename TOther>
void ForEachQtField(const QString& format, TField field, TOther other)
{
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        if (c == u'\'') {
            qsizetype end = format.indexOf(u'\'', i + 1);
            end = end < 0 ? format.size() : end + 1;
            other(QStringView(format).mid(i, end - i));
            i = end;
        } else if (c.isLetter()) {
            const qsizetype run = RunLength(format, i);
            field(c, run);
            i += run;
        } else {
            other(QStringView(format).mid(i, 1));
            ++i;
        }
    }
}

} // namespace

CPickerFormat TranslatePickerFormat(const QString& pickerFormat)
{
    CPickerFormat out;
    QStringView text(pickerFormat);
    if (text.size() > kMaxPickerFormatLength) {
        text = text.left(kMaxPickerFormatLength);
        out.Truncated = true;
    }
    const bool twelveHourClock = HasAmPmField(text);
    bool noteOneDigitYear = false;
    bool noteOneLetterAmPm = false;
    bool noteTwelveHour = false;

    // Literal text is collected and written quoted, so that no letter of
    // it can be read as one of Qt's fields.
    QString literal;
    const auto flushLiteral = [&]() {
        if (literal.isEmpty())
            return;
        out.LiteralText += literal;
        // Qt reads two quotes as one quote both inside and outside quoted
        // text, so a literal of quotes alone is written unquoted: quoted,
        // one quote would come out as two.
        if (literal.count(u'\'') == literal.size())
            out.QtFormat += QString(literal).replace(u'\'', QStringLiteral("''"));
        else
            out.QtFormat += u'\'' + QString(literal).replace(u'\'', QStringLiteral("''")) + u'\'';
        literal.clear();
    };

    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'\'') {
            // '' outside quoted text is a quote; otherwise the text up to
            // the closing quote is literal, with '' in it a quote too.
            if (i + 1 < text.size() && text[i + 1] == u'\'') {
                literal += u'\'';
                i += 2;
                continue;
            }
            ++i;
            bool closed = false;
            while (i < text.size()) {
                if (text[i] == u'\'') {
                    if (i + 1 < text.size() && text[i + 1] == u'\'') {
                        literal += u'\'';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                literal += text[i++];
            }
            out.UnclosedQuote = out.UnclosedQuote || !closed;
            continue;
        }
        const int longest = LongestField(c);
        if (longest == 0) {
            if (c.isLetter() && !out.UnknownLetters.contains(c))
                out.UnknownLetters += c;
            literal += c;
            ++i;
            continue;
        }
        // Qt reads a longer run the same way, longest field first, so the
        // fields written one after the other keep their boundaries.
        qsizetype run = RunLength(text, i);
        i += run;
        out.HasField = true;
        while (run > 0) {
            const int count = int(std::min<qsizetype>(run, longest));
            run -= count;
            flushLiteral();
            switch (c.unicode()) {
            case u'y':
                // Qt has no one-digit year; the two-digit year is the nearest.
                noteOneDigitYear = noteOneDigitYear || count == 1;
                out.QtFormat += count <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
                break;
            case u't':
                // Qt writes AM and PM in full only.
                noteOneLetterAmPm = noteOneLetterAmPm || count == 1;
                out.QtFormat += QStringLiteral("AP");
                break;
            case u'h':
                // Qt counts hours from 1 to 12 only when the format shows AM or PM.
                noteTwelveHour = noteTwelveHour || !twelveHourClock;
                out.QtFormat += QString(count, c);
                break;
            default:
                out.QtFormat += QString(count, c);
                break;
            }
        }
    }
    flushLiteral();

    if (noteOneDigitYear)
        out.Approximations << QStringLiteral("the one-digit year \"y\" is shown with two digits");
    if (noteOneLetterAmPm)
        out.Approximations << QStringLiteral("the one-letter AM/PM mark \"t\" is shown in full");
    if (noteTwelveHour)
        out.Approximations << QStringLiteral("the 12-hour hour \"h\" is shown from 0 to 23 since the format shows "
                                             "no AM/PM mark");
    return out;
}

QString WithFourDigitYear(const QString& qtFormat)
{
    QString out;
    ForEachQtField(
        qtFormat,
        [&out](QChar letter, qsizetype count) {
            out += letter == u'y' && count == 2 ? QStringLiteral("yyyy") : QString(count, letter);
        },
        [&out](QStringView other) { out += other; });
    return out;
}

QString WithoutTimeZone(const QString& qtFormat)
{
    QString out;
    ForEachQtField(
        qtFormat,
        [&out](QChar letter, qsizetype count) {
            if (letter == u't') {
                // The space that led to the zone goes with it.
                while (out.endsWith(u' ') || out.endsWith(QChar(0x202F)) || out.endsWith(QChar(0x00A0)))
                    out.chop(1);
            } else {
                out += QString(count, letter);
            }
        },
        [&out](QStringView other) { out += other; });
    return out.trimmed();
}

QString PickerShortDateFormat(const QLocale& locale)
{
    return WithFourDigitYear(locale.dateFormat(QLocale::ShortFormat));
}

QString PickerLongDateFormat(const QLocale& locale)
{
    return locale.dateFormat(QLocale::LongFormat);
}

QString PickerTimeFormat(const QLocale& locale)
{
    return WithoutTimeZone(locale.timeFormat(QLocale::LongFormat));
}

QString PickerDateTimeFormat(const QLocale& locale)
{
    return locale.dateFormat(QLocale::ShortFormat) + QStringLiteral("'  '") + PickerTimeFormat(locale);
}

QDateTime PickerNow()
{
    return g_fixedNow ? *g_fixedNow : QDateTime::currentDateTime();
}

void SetFixedPickerDateTime(std::optional<QDateTime> fixed)
{
    g_fixedNow = std::move(fixed);
}

std::optional<QDateTime> FixedPickerDateTime()
{
    return g_fixedNow;
}
