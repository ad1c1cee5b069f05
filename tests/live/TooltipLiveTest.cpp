// The window's tooltip under the real pointer, beyond one control: the tip
// goes from one control to the next as the pointer does, and away with it
// onto the background and out of the window, sits below the pointer where
// it rests, and goes when a control is used from the keyboard.

#include "controls/WindowTooltip.h"
#include "tests/live/LivePointer.h"
#include "tests/live/LiveWindow.h"
#include "window/InterfaceWindow.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A button and a list box with help texts side by side, a little apart, on
// a window with room to spare below them.
const QString kFile = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
    "<Interfaces Name=\"Tooltips\" Version=\"1.0\">\n"
    "<Window Id=\"Tips\"><WindowTmpl><Borders Type=\"Simple\"/></WindowTmpl>"
    "<Position Width=\"360\" Height=\"200\"><IsAbsolute>true</IsAbsolute></Position>\n"
    "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "<Control xsi:type=\"ButtonControl\" Id=\"Send\"><Position Left=\"10\" Top=\"10\" Width=\"150\" Height=\"60\">"
    "<Units>AllPixels</Units></Position><Help>Sends the message</Help></Control>\n"
    "<Control xsi:type=\"ListBoxControl\" Id=\"Contacts\"><Position Left=\"170\" Top=\"10\" Width=\"150\" "
    "Height=\"60\"><Units>AllPixels</Units></Position><Help>Your contacts</Help></Control>\n"
    "</Controls></Window>\n"
    "</Interfaces>\n");
// A point of the background below the controls, in the window's coordinates.
constexpr QPoint kBackground(300, 160);

class TooltipLive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString failure = LiveWindow::Open(m_folder, kFile, QStringLiteral("Tips"), kBackground, m_window);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        m_send = m_window->FindControl(QStringLiteral("Send"));
        m_contacts = m_window->FindControl(QStringLiteral("Contacts"));
        ASSERT_TRUE(m_send && m_send->Widget() && m_contacts && m_contacts->Widget());
    }

    QPoint Background() const { return m_window->mapToGlobal(kBackground); }
    QLabel* Tip() const { return m_window->Tooltip().TipWidget(); }
    bool Shows(const char* text) const { return LiveWindow::TipShows(*m_window, QLatin1String(text)); }
    bool ShowsNothing() const { return LiveWindow::TipHidden(*m_window); }
    std::string TipState() const { return LiveWindow::TipState(*m_window); }

    QTemporaryDir m_folder;
    std::unique_ptr<CInterfaceWindow> m_window;
    CInterfaceControlPtr m_send;
    CInterfaceControlPtr m_contacts;
};

TEST_F(TooltipLive, TheTipGoesFromControlToControlAndOutOfTheWindowWithThePointer)
{
    LivePointer::MoveTo(LivePointer::CentreOf(*m_send->Widget()));
    ASSERT_TRUE(LivePointer::WaitUntil([this] { return Shows("Sends the message"); })) << TipState();

    // Straight from one tool to the next: the first tip goes, the second
    // one comes after its own rest.
    LivePointer::MoveTo(LivePointer::CentreOf(*m_contacts->Widget()));
    EXPECT_TRUE(LivePointer::WaitUntil([this] { return Shows("Your contacts"); })) << TipState();

    // Onto the background, and from the control straight out of the window.
    LivePointer::MoveTo(Background());
    EXPECT_TRUE(LivePointer::WaitUntil([this] { return ShowsNothing(); })) << TipState();
    LivePointer::MoveTo(LivePointer::CentreOf(*m_contacts->Widget()));
    ASSERT_TRUE(LivePointer::WaitUntil([this] { return Shows("Your contacts"); })) << TipState();
    LivePointer::MoveTo(m_window->geometry().bottomRight() + QPoint(30, 30));
    EXPECT_TRUE(LivePointer::WaitUntil([this] { return ShowsNothing(); })) << TipState();
}

TEST_F(TooltipLive, TheTipShowsBelowThePointerWhereItRests)
{
    // The list box does not track the mouse: it hears of the pointer only
    // where it came in, not where it went on to rest.
    QWidget& list = *m_contacts->Widget();
    LivePointer::MoveTo(list.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(LivePointer::WaitUntil(
        [this] { return m_window->Tooltip().CurrentTool() == m_contacts->TooltipTool(); }));
    const QPoint rest = list.mapToGlobal(QPoint(100, 40));
    LivePointer::MoveTo(rest);
    ASSERT_TRUE(LivePointer::WaitUntil([this] { return Shows("Your contacts"); })) << TipState();
    EXPECT_EQ(Tip()->pos(), rest + QPoint(2, 20));
}

TEST_F(TooltipLive, UsingAControlFromTheKeyboardHidesTheTip)
{
    auto* button = qobject_cast<QAbstractButton*>(m_send->Widget());
    ASSERT_NE(button, nullptr);
    button->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(LivePointer::WaitUntil([button] { return button->hasFocus(); }));
    LivePointer::MoveTo(LivePointer::CentreOf(*button));
    ASSERT_TRUE(LivePointer::WaitUntil([this] { return Shows("Sends the message"); })) << TipState();

    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    LivePointer::TapKey(Qt::Key_Space);
    ASSERT_TRUE(LivePointer::WaitUntil([&clicks] { return clicks == 1; })) << "the space bar did not press the button";
    EXPECT_TRUE(ShowsNothing()) << TipState();
}

} // namespace
