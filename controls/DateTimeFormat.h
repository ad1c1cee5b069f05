#pragma once

// The display formats of the date and time picker, without widgets:
// interface files write custom formats in the platform picker's format
// letters, which are translated here to Qt's date-time format, and the
// predefined formats are built from a locale's formats. The date and time
// the picker starts with can be fixed for the whole process, so that
// rendered pictures do not depend on the day they are made.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

// The longest custom format the picker shows, in characters of the format
// as written. A longer one is cut there: no date field needs more, and the
// editor's parsing of a format grows with its length.
constexpr qsizetype kMaxPickerFormatLength = 256;

// A custom format translated to Qt's format.
struct CPickerFormat
{
    // The format for QDateTimeEdit::setDisplayFormat; letters that Qt
    // would read as fields only appear where a field is meant, everything
    // else is quoted literal text.
    QString QtFormat;
    // The letters that are no field of the picker and are shown as they are
    // written, each once, in the order met.
    QString UnknownLetters;
    // Fields that Qt shows differently from the platform, in words an
    // author can act on.
    QStringList Approximations;
    // The format has at least one date or time field. Without one the
    // picker shows LiteralText whatever its date, which Qt's format cannot
    // say, so QtFormat is then no use.
    bool HasField = false;
    // Every literal text of the format in order, with its quotes resolved:
    // what a format without fields shows.
    QString LiteralText;
    // The format was longer than kMaxPickerFormatLength and was cut.
    bool Truncated = false;
    // A quote opened literal text that no quote closed; the text runs to the end.
    bool UnclosedQuote = false;
};

// Translates a custom format written with the picker's letters:
//   d dd ddd dddd (day, two-digit day, short and full weekday name),
//   M MM MMM MMMM (month, two-digit month, short and full month name),
//   y (one-digit year), yy (two-digit year), yyy yyyy (full year),
//   h hh (12-hour hour), H HH (24-hour hour), m mm (minute), s ss (second),
//   t (one-letter AM/PM), tt (AM/PM),
//   '...' literal text, '' a quote; any other character is shown as it is.
// A run of one letter longer than its longest field is read as the longest
// field followed by the rest ("ddddd" is "dddd" then "d").
CPickerFormat TranslatePickerFormat(const QString& pickerFormat);

// A Qt date format with every two-digit year shown with four digits, as the
// picker's short date format "with century" shows it.
QString WithFourDigitYear(const QString& qtFormat);
// A Qt time format without its time-zone fields, which the picker does not show.
QString WithoutTimeZone(const QString& qtFormat);

// The Qt display formats of the predefined picker formats in a locale.
QString PickerShortDateFormat(const QLocale& locale); // with a four-digit year
QString PickerLongDateFormat(const QLocale& locale);
QString PickerTimeFormat(const QLocale& locale);       // with seconds, without time zone
// The short date and the time, with two spaces between them.
QString PickerDateTimeFormat(const QLocale& locale);

// The date and time a new picker shows: the fixed one when set, else now.
QDateTime PickerNow();
// Fixes the date and time every new picker shows (nothing: the current
// time again). tessary-cli render sets it from its --datetime option.
void SetFixedPickerDateTime(std::optional<QDateTime> fixed);
// The fixed date and time, when one is set.
std::optional<QDateTime> FixedPickerDateTime();
