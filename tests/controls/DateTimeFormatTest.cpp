// The display formats of the date-time picker without a widget: custom
// formats in the picker's letters translated to Qt's, checked by the text
// Qt then shows for a fixed date and time, and the predefined formats built
// from a locale's formats.

#include "controls/DateTimeFormat.h"

#include <gtest/gtest.h>

namespace {

// Thursday, 5 March 2026, 14:07:09.
const QDateTime kShown(QDate(2026, 3, 5), QTime(14, 7, 9));

QString ShownWith(const QString& qtFormat)
{
    return QLocale::c().toString(kShown, qtFormat);
}

TEST(DateTimeFormat, CustomFormatsShowWhatThePickerShows)
{
    struct CRow
    {
        const char* Picker;
        const char* Shown;
        const char* UnknownLetters = "";
        int Approximations = 0;
        bool UnclosedQuote = false;
    } const rows[] = {
        {"dd.MM.yyyy", "05.03.2026"},
        {"d/M/yy", "5/3/26"},
        {"ddd dddd", "Thu Thursday"},
        {"MMM MMMM", "Mar March"},
        {"yyy yyyy", "2026 2026"},
        {"ddd',' dd MMM yyyy", "Thu, 05 Mar 2026"},
        {"h:mm tt", "2:07 PM"},
        {"H:m:s", "14:7:9"},
        {"HH:mm:ss", "14:07:09"},
        // Literal text: quoted, a doubled quote inside and outside quotes,
        // and letters that Qt would read as fields ("a", "z", "A").
        {"HH'h'mm", "14h07"},
        {"'o''clock' H", "o'clock 14"},
        {"''HH''", "'14'"},
        {"HH''''mm", "14''07"},
        {"'''a'''", "'a'"},
        {"'a day' d 'Az'", "a day 5 Az"},
        // A run longer than the longest field: the longest field, then the rest.
        {"dddddd", "Thursday05"},
        {"yyyyyy", "202626"},
        // Letters that are no field are shown as written and reported.
        {"Q d", "Q 5", "Q"},
        {"xyz ap", "x26z ap", "xzap", 1},
        // Fields Qt can only approximate are reported.
        {"y", "26", "", 1},
        {"hh:mm t", "02:07 PM", "", 1},
        {"hh:mm", "14:07", "", 1},
        // An unclosed quote runs to the end.
        {"d 'at HH", "5 at HH", "", 0, true},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Picker);
        const CPickerFormat format = TranslatePickerFormat(QString::fromUtf8(row.Picker));
        EXPECT_EQ(ShownWith(format.QtFormat).toStdString(), row.Shown) << format.QtFormat.toStdString();
        EXPECT_EQ(format.UnknownLetters.toStdString(), row.UnknownLetters);
        EXPECT_EQ(format.Approximations.size(), row.Approximations);
        EXPECT_EQ(format.UnclosedQuote, row.UnclosedQuote);
        EXPECT_FALSE(format.Truncated);
    }
}

TEST(DateTimeFormat, AVeryLongCustomFormatIsCut)
{
    QString picker;
    while (picker.size() < 10000)
        picker += QStringLiteral("dd 'of' MMMM yyyy, ");
    picker.truncate(10000);
    const CPickerFormat format = TranslatePickerFormat(picker);
    EXPECT_TRUE(format.Truncated);
    // What is shown comes from the first kMaxPickerFormatLength characters only.
    EXPECT_EQ(format.QtFormat, TranslatePickerFormat(picker.left(kMaxPickerFormatLength)).QtFormat);
    EXPECT_LT(format.QtFormat.size(), 2 * kMaxPickerFormatLength);
    EXPECT_TRUE(ShownWith(format.QtFormat).startsWith(QStringLiteral("05 of March 2026, 05 of March 2026, ")));
}

TEST(DateTimeFormat, LocaleFormatHelpers)
{
    struct CRow
    {
        const char* In;
        const char* FourDigitYear;
        const char* WithoutZone;
    } const rows[] = {
        {"M/d/yy", "M/d/yyyy", "M/d/yy"},
        {"dd.MM.yyyy", "dd.MM.yyyy", "dd.MM.yyyy"},
        {"'yy' yy", "'yy' yyyy", "'yy' yy"},
        {"h:mm:ss AP t", "h:mm:ss AP t", "h:mm:ss AP"},
        {"HH:mm:ss t", "HH:mm:ss t", "HH:mm:ss"},
        {"t HH:mm 't'", "t HH:mm 't'", "HH:mm 't'"},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.In);
        EXPECT_EQ(WithFourDigitYear(QString::fromUtf8(row.In)).toStdString(), row.FourDigitYear);
        EXPECT_EQ(WithoutTimeZone(QString::fromUtf8(row.In)).toStdString(), row.WithoutZone);
    }
}

TEST(DateTimeFormat, PredefinedFormatsOfALocale)
{
    // A locale whose short date has a two-digit year shows four digits.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    ASSERT_TRUE(us.dateFormat(QLocale::ShortFormat).contains(QStringLiteral("yy")));
    EXPECT_TRUE(us.toString(kShown, PickerShortDateFormat(us)).contains(QStringLiteral("2026")));
    EXPECT_FALSE(us.toString(kShown, us.dateFormat(QLocale::ShortFormat)).contains(QStringLiteral("2026")));

    const QLocale c = QLocale::c();
    const QString time = c.toString(kShown, PickerTimeFormat(c));
    EXPECT_EQ(time, QStringLiteral("14:07:09")) << "seconds, and no time zone";
    EXPECT_EQ(c.toString(kShown, PickerDateTimeFormat(c)),
              c.toString(kShown, c.dateFormat(QLocale::ShortFormat)) + QStringLiteral("  ") + time);
    EXPECT_TRUE(c.toString(kShown, PickerLongDateFormat(c)).contains(QStringLiteral("March")));
}

TEST(DateTimeFormat, AFixedDateTimeIsShownUntilReleased)
{
    SetFixedPickerDateTime(kShown);
    EXPECT_EQ(PickerNow(), kShown);
    SetFixedPickerDateTime(std::nullopt);
    EXPECT_NE(PickerNow(), kShown);
}

} // namespace
