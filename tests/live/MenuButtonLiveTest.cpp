// Menu buttons in the tester under the real pointer. Before its menu shows,
// the button asks the window about the state of every entry, and the events
// line says so while the menu is open; the click on the button is reported
// first, and the chosen entry after it as a command of its own, so that the
// events line ends on the entry. A button without entries shows no menu at
// all, and the next click goes where it is aimed.

#include "controls/InterfaceMenu.h"
#include "controls/InterfaceMenuButtonCtrl.h"
#include "tests/live/LivePointer.h"
#include "tests/live/LiveTester.h"
#include "window/InterfaceWindow.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

QString MenuButton(const char* id, int top, const char* menu)
{
    return QStringLiteral("<Control xsi:type=\"MenuButtonControl\" Id=\"%1\"><Position Left=\"10\" Top=\"%2\" "
                          "Width=\"100\" Height=\"24\"><Units>AllPixels</Units></Position>%3<Caption>%1</Caption>"
                          "</Control>\n")
        .arg(QLatin1String(id), QString::number(top), QLatin1String(menu));
}

// "Options" opens its three entries below itself; "Bare" has no menu at
// all and "Empty" one without entries; "Apply" is a push button.
const QString kFile =
    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Interfaces Name=\"Menus\">\n"
                   "<Window Id=\"Menus\"><WindowTmpl><Borders Type=\"Simple\"/></WindowTmpl>"
                   "<Position Width=\"300\" Height=\"200\"><IsAbsolute>true</IsAbsolute></Position>"
                   "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n")
    + MenuButton("Options", 10,
                 "<Menu Id=\"OptionsMenu\" HPos=\"CenterLeft\" VPos=\"Bottom\"><MenuEntry Id=\"Open\">Open</MenuEntry>"
                 "<MenuEntry Id=\"Save\">Save</MenuEntry><MenuEntry Id=\"Close\">Close</MenuEntry></Menu>")
    + MenuButton("Bare", 44, "") + MenuButton("Empty", 78, "<Menu Id=\"Nothing\" VPos=\"Bottom\"/>")
    + QStringLiteral("<Control xsi:type=\"ButtonControl\" Id=\"Apply\"><Position Left=\"180\" Top=\"10\" Width=\"80\" "
                     "Height=\"24\"><Units>AllPixels</Units></Position><Caption>Apply</Caption></Control>\n"
                     "</Controls></Window>\n</Interfaces>\n");

// Runs an action on the first menu that opens, once it is on the screen.
// A menu runs an event loop of its own, in which the test's code does not
// run until the menu has closed, so the driver looks from a timer, which
// fires in any loop. A menu it leaves open is closed with Escape.
class CMenuDriver
{
public:
    explicit CMenuDriver(std::function<void(QMenu&)> action) : m_action(std::move(action))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Look(); });
        m_timer.start();
    }
    ~CMenuDriver()
    {
        m_timer.stop();
        LivePointer::WaitUntil([] { return QApplication::activePopupWidget() == nullptr; });
    }
    CMenuDriver(const CMenuDriver&) = delete;
    CMenuDriver& operator=(const CMenuDriver&) = delete;

    // How many menus opened while the driver lived.
    int MenusSeen() const { return m_seen; }

private:
    void Look()
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || menu == m_current)
            return;
        m_current = menu;
        ++m_seen;
        const bool first = m_seen == 1;
        // The action runs nested event loops of its own (the pointer's
        // helpers wait for the application), in which this timer must not
        // act again.
        m_timer.stop();
        if (first && QTest::qWaitForWindowExposed(menu, LivePointer::kWaitTimeoutMs))
            m_action(*menu);
        if (QApplication::activePopupWidget() == menu)
            LivePointer::TapKey(Qt::Key_Escape);
        m_timer.start();
    }

    std::function<void(QMenu&)> m_action;
    QTimer m_timer;
    QMenu* m_current = nullptr;
    int m_seen = 0;
};

struct CReported
{
    QString ControlId;
    int Number = 0;
    // The parameters of a private message; empty for a command.
    QString First;
    bool operator==(const CReported&) const = default;
};

void PrintTo(const CReported& reported, std::ostream* out)
{
    *out << reported.ControlId.toStdString() << ' ';
    if (reported.First.isEmpty())
        *out << reported.Number;
    else
        *out << "0x" << std::hex << std::uppercase << reported.Number << std::dec << " (" << reported.First.toStdString()
             << ')';
}

class MenuButtonLive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString started = m_tester.Start(kFile);
        ASSERT_TRUE(started.isEmpty()) << started.toStdString();
        const QString shown = m_tester.Show(QStringLiteral("Menus"));
        ASSERT_TRUE(shown.isEmpty()) << shown.toStdString();
        CInterfaceWindow* window = m_tester.Window();
        // What the window hands the events line, in the order it does.
        QObject::connect(window, &CInterfaceWindow::CommandReported, window,
                         [this](const QString& controlId, EControlKind, int commandId) {
                             m_commands.push_back({controlId, commandId, {}});
                         });
        QObject::connect(window, &CInterfaceWindow::MessageReported, window,
                         [this](const QString& controlId, EControlKind, int message, const QVariant& first,
                                const QVariant&) { m_messages.push_back({controlId, message, first.toString()}); });
        LivePointer::MoveTo(window->mapToGlobal(QPoint(250, 180)));
        ASSERT_TRUE(LivePointer::WaitUntil([window] { return window->underMouse(); }));
    }

    QWidget& Widget(const char* id) const { return *m_tester.Window()->FindControl(QLatin1String(id))->Widget(); }
    int NumericId(const char* id) const { return m_tester.Window()->ControlNumericId(QLatin1String(id), false); }
    QString CommandLine(const char* kind, const char* id, int command) const
    {
        return QStringLiteral("Command %1 from %2 %3").arg(command).arg(QLatin1String(kind), QLatin1String(id));
    }

    void ClickOn(const char* id)
    {
        LivePointer::MoveTo(LivePointer::CentreOf(Widget(id)));
        ASSERT_TRUE(LivePointer::Click()) << "the click on " << id << " did not reach the window";
    }

    CLiveTester m_tester;
    std::vector<CReported> m_commands;
    std::vector<CReported> m_messages;
};

struct CChoiceRow
{
    const char* Name;
    // The entry chosen with the pointer; none: the menu is dismissed.
    const char* Entry = nullptr;
    int Command = 0;
};

class MenuButtonChoiceLive : public MenuButtonLive, public ::testing::WithParamInterface<CChoiceRow>
{
};

void PrintTo(const CChoiceRow& row, std::ostream* out)
{
    *out << row.Name;
}

std::string RowName(const ::testing::TestParamInfo<CChoiceRow>& info)
{
    return info.param.Name;
}

TEST_P(MenuButtonChoiceLive, TheChosenEntryIsReportedAfterTheClick)
{
    const CChoiceRow& row = GetParam();
    auto& options = dynamic_cast<CInterfaceMenuButtonCtrl&>(*m_tester.Window()->FindControl(QStringLiteral("Options")));
    QString eventsWhileOpen;
    std::vector<CReported> messagesBeforeOpen;
    std::vector<CReported> commandsWhileOpen;
    {
        CMenuDriver driver([&](QMenu& menu) {
            eventsWhileOpen = m_tester.Events();
            messagesBeforeOpen = m_messages;
            commandsWhileOpen = m_commands;
            if (row.Entry == nullptr)
                return;
            QAction* entry = options.Menu().CommandAction(row.Command);
            ASSERT_NE(entry, nullptr);
            ASSERT_EQ(entry->text(), QLatin1String(row.Entry));
            LivePointer::MoveTo(menu.mapToGlobal(menu.actionGeometry(entry).center()));
            LivePointer::Click();
        });
        ClickOn("Options");
        EXPECT_EQ(driver.MenusSeen(), 1);
    }

    // Before the menu showed, the window was asked about every entry, in
    // the order of their commands; the events line showed the last one.
    const std::vector<CReported> asked = {
        {QStringLiteral("Options"), CInterfaceMenu::kItemStateMessage, QStringLiteral("Open")},
        {QStringLiteral("Options"), CInterfaceMenu::kItemStateMessage, QStringLiteral("Save")},
        {QStringLiteral("Options"), CInterfaceMenu::kItemStateMessage, QStringLiteral("Close")},
    };
    EXPECT_EQ(messagesBeforeOpen, asked);
    EXPECT_EQ(eventsWhileOpen.toStdString(), "Message 0x81D7 (Close, state of 2452) from menu button Options");
    EXPECT_TRUE(commandsWhileOpen.empty()) << "nothing is reported while the menu is open";

    // The click comes first, then the entry as a command of its own.
    std::vector<CReported> expected = {{QStringLiteral("Options"), NumericId("Options"), {}}};
    QString last = CommandLine("menu button", "Options", NumericId("Options"));
    if (row.Entry != nullptr) {
        expected.push_back({QStringLiteral("Options"), row.Command, {}});
        last = CommandLine("menu button", "Options", row.Command);
    }
    EXPECT_TRUE(LivePointer::WaitUntil([&] { return m_commands.size() >= expected.size(); }));
    EXPECT_EQ(m_commands, expected);
    EXPECT_EQ(m_tester.Events().toStdString(), last.toStdString());
    EXPECT_EQ(options.CheckState(), 0) << "the button no longer looks pressed";
}

const CChoiceRow kChoiceRows[] = {
    {"FirstEntry", "Open", 2450},
    {"LastEntry", "Close", 2452},
    {"Dismissed"},
};

INSTANTIATE_TEST_SUITE_P(Rows, MenuButtonChoiceLive, ::testing::ValuesIn(kChoiceRows), RowName);

struct CEmptyRow
{
    const char* Name;
    const char* Button;
};

class MenuButtonEmptyLive : public MenuButtonLive, public ::testing::WithParamInterface<CEmptyRow>
{
};

void PrintTo(const CEmptyRow& row, std::ostream* out)
{
    *out << row.Name;
}

std::string EmptyRowName(const ::testing::TestParamInfo<CEmptyRow>& info)
{
    return info.param.Name;
}

TEST_P(MenuButtonEmptyLive, AButtonWithoutEntriesShowsNothing)
{
    const CEmptyRow& row = GetParam();
    auto& button = dynamic_cast<CInterfaceMenuButtonCtrl&>(*m_tester.Window()->FindControl(QLatin1String(row.Button)));
    {
        // A menu that shows runs its loop inside the click, so by the time
        // the click is over the driver has seen it.
        CMenuDriver driver([](QMenu&) {});
        ClickOn(row.Button);
        EXPECT_EQ(driver.MenusSeen(), 0) << "a menu opened";
    }
    EXPECT_EQ(button.CheckState(), 0) << "the button does not stay pressed";
    EXPECT_EQ(m_tester.Events().toStdString(),
              CommandLine("menu button", row.Button, NumericId(row.Button)).toStdString());
    EXPECT_TRUE(m_messages.empty()) << "there is no entry to ask about";

    // The next click reaches the button it is aimed at.
    ClickOn("Apply");
    EXPECT_TRUE(LivePointer::WaitUntil(
        [this] { return m_tester.Events() == CommandLine("button", "Apply", NumericId("Apply")); }))
        << m_tester.Events().toStdString();
}

const CEmptyRow kEmptyRows[] = {
    {"WithoutAMenu", "Bare"},
    {"WithAMenuWithoutEntries", "Empty"},
};

INSTANTIATE_TEST_SUITE_P(Rows, MenuButtonEmptyLive, ::testing::ValuesIn(kEmptyRows), EmptyRowName);

} // namespace
