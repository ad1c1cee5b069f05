// Date-time pickers on a live window (the window "Pickers" of
// tests/data/render/hotkey_datetime_controls/input.xml) with the date and
// time fixed and Qt's C locale, driven by real mouse events: what each
// format shows, the calendar that drops down only where the format allows
// one, the up-down buttons otherwise, the check box of `ShowNone`, the
// custom frame, and custom formats the picker cannot show as written.

#include "controls/DateTimeFormat.h"
#include "controls/InterfaceDateTimeCtrl.h"
#include "loader/InterfaceLoader.h"
#include "tests/TestSupport.h"
#include "window/InterfaceWindow.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Thursday, 5 March 2026, 14:07:09.
const QDateTime kShown(QDate(2026, 3, 5), QTime(14, 7, 9));

// A left click at a point of a widget, as the mouse gives it.
void Click(QWidget* widget, QPoint at)
{
    const QPointF point(at);
    QMouseEvent press(QEvent::MouseButtonPress, point, widget->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, widget->mapToGlobal(point), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

class DateTimeControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        SetFixedPickerDateTime(kShown);
    }
    void TearDown() override
    {
        SetFixedPickerDateTime(std::nullopt);
        QLocale::setDefault(m_locale);
    }

    // Makes the window `id` of an interface file.
    void Open(const QString& file, const QString& id)
    {
        const QString failure = TestSupport::OpenLiveWindow(file, id, window);
        ASSERT_TRUE(failure.isEmpty()) << qPrintable(failure);
    }
    void OpenPickers()
    {
        Open(QStringLiteral(TESSARY_TEST_DATA "/render/hotkey_datetime_controls/input.xml"), QStringLiteral("Pickers"));
    }

    CInterfaceDateTimeCtrl& Control(const char* id)
    {
        auto* control = dynamic_cast<CInterfaceDateTimeCtrl*>(window->FindControl(QLatin1String(id)).get());
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }

    QString Shown(const char* id) { return Control(id).Edit()->text(); }

    std::unique_ptr<CInterfaceWindow> window;

private:
    QLocale m_locale;
};

TEST_F(DateTimeControl, EachFormatShowsTheFixedDateAndTime)
{
    OpenPickers();
    struct CRow
    {
        const char* Id;
        const char* Shown;
    } const rows[] = {
        {"Short", "5 Mar 2026"},
        {"Long", "Thursday, 5 March 2026"},
        {"Time", "14:07:09"},
        // The short date and the time, two spaces apart.
        {"DateAndTime", "5 Mar 2026  14:07:09"},
        {"Custom", "Thu, 05 Mar 2026 at 14:07"},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Id);
        EXPECT_EQ(Shown(row.Id).toStdString(), row.Shown);
        EXPECT_EQ(Control(row.Id).Edit()->dateTime(), kShown);
    }
}

TEST_F(DateTimeControl, TheTimeHasUpDownButtonsAndNoCalendar)
{
    OpenPickers();
    CInterfaceDateTimeCtrl& time = Control("Time");
    QDateTimeEdit* edit = time.Edit();
    EXPECT_FALSE(time.CalendarAllowed()) << "the time format forces the calendar off";
    EXPECT_FALSE(edit->calendarPopup());
    // A click on the upper button steps the hour up; nothing drops down.
    Click(edit, QPoint(edit->width() - 8, edit->height() / 4));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(edit->dateTime(), kShown.addSecs(3600));
}

TEST_F(DateTimeControl, DateAndTimeDropsACalendarDown)
{
    OpenPickers();
    CInterfaceDateTimeCtrl& picker = Control("DateAndTime");
    QDateTimeEdit* edit = picker.Edit();
    EXPECT_TRUE(picker.CalendarAllowed());
    EXPECT_TRUE(edit->calendarPopup());
    // A click on the drop-down button shows the calendar on the picker's date.
    Click(edit, QPoint(edit->width() - 8, edit->height() / 2));
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "the calendar drops down";
    EXPECT_TRUE(popup->isAncestorOf(edit->calendarWidget()) || popup == edit->calendarWidget());
    EXPECT_EQ(edit->calendarWidget()->selectedDate(), kShown.date());
    popup->close();

    // Without `AllowCalendar` the same date format has up-down buttons.
    EXPECT_FALSE(Control("None").Edit()->calendarPopup());
}

TEST_F(DateTimeControl, ShowNoneChecksTheValue)
{
    OpenPickers();
    CInterfaceDateTimeCtrl& picker = Control("None");
    QCheckBox* check = picker.NoneCheck();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(Control("Short").NoneCheck(), nullptr);
    EXPECT_TRUE(check->isChecked()) << "the picker starts with a date";
    EXPECT_FALSE(picker.Edit()->isReadOnly());
    // The check box sits before the field, whose text starts after it.
    EXPECT_LT(check->geometry().right(), picker.Edit()->width() / 2);

    Click(check, check->rect().center());
    EXPECT_FALSE(check->isChecked());
    EXPECT_TRUE(picker.Edit()->isReadOnly()) << "no date: the value cannot be changed";
    EXPECT_EQ(Shown("None").toStdString(), "5 Mar 2026") << "the value stays visible";
    Click(check, check->rect().center());
    EXPECT_TRUE(check->isChecked());
    EXPECT_FALSE(picker.Edit()->isReadOnly());
}

TEST_F(DateTimeControl, FrameAndDefaultHeight)
{
    OpenPickers();
    CInterfaceDateTimeCtrl& custom = Control("Custom");
    EXPECT_TRUE(custom.HasCustomFrame());
    EXPECT_EQ(custom.InnerRect(), custom.Widget()->rect().adjusted(3, 2, -2, -2));
    EXPECT_EQ(custom.Widget()->grab().toImage().pixel(0, 0), qRgb(30, 120, 30));
    CInterfaceDateTimeCtrl& accent = Control("Short");
    EXPECT_TRUE(accent.AccentFollowsWindowColor());
    EXPECT_EQ(accent.Widget()->grab().toImage().pixel(0, 0), ToQColor(accent.AccentColor()).rgb());
    // The themed picker's 22 pixels when the file gives no height.
    EXPECT_EQ(accent.Widget()->height(), 22);
    EXPECT_FALSE(Control("DateOff").Widget()->isEnabled());
}

// An up-down picker shows its text where a calendar picker shows it: in the
// client area inside the sunken edge, up to its buttons.
TEST_F(DateTimeControl, BothKindsOfPickerShowTheirTextAtOnePlace)
{
    OpenPickers();
    const QRect calendar = Control("Short").Edit()->findChild<QLineEdit*>()->geometry();
    for (const char* id : {"Time", "None"}) {
        SCOPED_TRACE(id);
        QDateTimeEdit* edit = Control(id).Edit();
        ASSERT_FALSE(edit->calendarPopup());
        const QRect field = edit->findChild<QLineEdit*>()->geometry();
        EXPECT_EQ(field.topLeft(), calendar.topLeft());
        EXPECT_EQ(field.height(), calendar.height());
        // The field runs up to the up-down buttons, which are narrower than
        // the calendar's drop-down button.
        EXPECT_GT(field.right(), calendar.right());
        EXPECT_LT(field.right(), edit->width() - 10);
    }
}

// A custom format without any date or time field shows its text as the
// platform's picker does, whatever the date, and the check tells the author;
// a format of 10,000 characters shows its first part.
TEST_F(DateTimeControl, CustomFormatsWithoutFieldsShowTheirText)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("formats.xml"));
    QString longFormat;
    while (longFormat.size() < 10000)
        longFormat += QStringLiteral("dd MMMM yyyy ");
    longFormat.truncate(10000);
    ASSERT_TRUE(TestSupport::WriteUtf16File(
        file, QStringLiteral("<Interfaces Name='Formats' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>\n"
                             "<Window Id='W'><Position Width='300' Height='100'/><Controls>\n"
                             "<Control xsi:type='DateTimeControl' Id='Words'><Position Left='5' Top='5' Width='200'/>"
                             "<Format><Custom>'Today' QQ</Custom></Format></Control>\n"
                             "<Control xsi:type='DateTimeControl' Id='Quote'><Position Left='5' Top='25' Width='200'/>"
                             "<Attributes><AllowCalendar>false</AllowCalendar></Attributes>"
                             "<Format><Custom>'It''s -- '''</Custom></Format></Control>\n"
                             "<Control xsi:type='DateTimeControl' Id='Empty'><Position Left='5' Top='45' Width='200'/>"
                             "<Format><Custom></Custom></Format></Control>\n"
                             "<Control xsi:type='DateTimeControl' Id='Long'><Position Left='5' Top='65' Width='200'/>"
                             "<Format><Custom>%1</Custom></Format></Control>\n"
                             "</Controls></Window></Interfaces>")
                  .arg(longFormat)));
    Open(file, QStringLiteral("W"));
    EXPECT_EQ(Shown("Words").toStdString(), "Today QQ");
    EXPECT_EQ(Shown("Quote").toStdString(), "It's -- '");
    EXPECT_EQ(Shown("Empty").toStdString(), "");
    // The picker keeps its date; stepping it or typing leaves the text.
    QDateTimeEdit* words = Control("Words").Edit();
    EXPECT_EQ(words->dateTime(), kShown);
    words->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(words, Qt::Key_Up);
    QTest::keyClicks(words, QStringLiteral("7"));
    EXPECT_EQ(Shown("Words").toStdString(), "Today QQ");
    words->clearFocus();
    EXPECT_EQ(Shown("Words").toStdString(), "Today QQ");
    EXPECT_TRUE(words->dateTime().isValid());
    EXPECT_TRUE(Shown("Long").startsWith(QStringLiteral("05 March 2026 05 March 2026 ")));
    EXPECT_LT(Control("Long").DisplayFormat().size(), 2 * kMaxPickerFormatLength);

    const TestSupport::CCliResult check = TestSupport::RunCli({QStringLiteral("check"), file});
    const QString message = QStringLiteral("warning: The custom format of the date-time control \"%1\" has no date or "
                                           "time field; the control shows the text \"%2\" whatever its date");
    struct CRow
    {
        int Line;
        const char* Id;
        const char* Text;
    };
    for (const CRow& row : {CRow{3, "Words", "Today QQ"}, CRow{4, "Quote", "It's -- '"}, CRow{5, "Empty", ""}}) {
        SCOPED_TRACE(row.Id);
        const QString place = QStringLiteral("%1:%2:").arg(file).arg(row.Line);
        const QString text = message.arg(QLatin1String(row.Id), QString::fromUtf8(row.Text));
        const QStringList lines = check.Out.split(u'\n');
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            return line.startsWith(place) && line.endsWith(text);
        })) << check.Out.toStdString();
    }
}

TEST(DateTimeRenderOptions, BadValuesAreUsageErrors)
{
    const QString file = QStringLiteral(TESSARY_TEST_DATA "/render/hotkey_datetime_controls/input.xml");
    QTemporaryDir out;
    const QString picture = out.filePath(QStringLiteral("p.png"));
    struct CRow
    {
        QStringList Options;
        const char* Message;
    } const rows[] = {
        {{QStringLiteral("--datetime"), QStringLiteral("yesterday")}, "is not of the form YYYY-MM-DDTHH:MM:SS"},
        {{QStringLiteral("--datetime"), QStringLiteral("2026-02-30T10:00:00")}, "is not of the form"},
        {{QStringLiteral("--locale"), QStringLiteral("xx_Nowhere")}, "The locale \"xx_Nowhere\" is unknown"},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Message);
        const TestSupport::CCliResult result =
            TestSupport::RunCli(QStringList{QStringLiteral("render"), file, QStringLiteral("Pickers"), picture}
                                + row.Options);
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_TRUE(result.Err.contains(QString::fromUtf8(row.Message))) << result.Err.toStdString();
        EXPECT_FALSE(QFile::exists(picture));
    }
    // Good values render.
    const TestSupport::CCliResult good = TestSupport::RunCli(
        {QStringLiteral("render"), file, QStringLiteral("Pickers"), picture, QStringLiteral("--datetime"),
         QStringLiteral("2026-03-05T14:07:09"), QStringLiteral("--locale"), QStringLiteral("de_DE")});
    EXPECT_EQ(good.ExitCode, 0) << good.Err.toStdString();
    EXPECT_TRUE(QFile::exists(picture));
}

} // namespace
