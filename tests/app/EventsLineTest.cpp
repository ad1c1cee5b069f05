// The line under the tester's window list tells what the shown window's
// controls reported: a link's command, or why the tester refused to open its
// address; a code editor's typed characters; a browser's completed page.
// The desktop is intercepted for every scheme a wrong link could reach, so
// nothing is ever launched.

#include "app/ShownWindow.h"
#include "app/TessaryDlg.h"
#include "platform/FontMetrics.h"
#include "platform/FontTable.h"
#include "tests/DesktopCatcher.h"
#include "tests/TestSupport.h"
#include "tests/app/SilentTesterUi.h"
#include "window/InterfaceWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

namespace {

using TestSupport::CSilentUi;

// Three windows, one for each test below; the tests find windows and controls by these Ids, and
// the control Ids appear in the expected texts. "Web" and "Secrets" are the same kind of control
// and differ only in caption, which serves as the address, so one click is followed and the other
// refused. The browser is given no address, hence the about:blank that its test expects.
const char* const kInterface =
    "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Interfaces Name=\"Events\">\n"
    "<Window Id=\"Links\"><WindowTmpl/><Position Width=\"200\" Height=\"80\"/>"
    "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
    "<Control xsi:type=\"LinkControl\" Id=\"Web\"><Position Left=\"10\" Top=\"10\" Width=\"120\"/>"
    "<Caption>https://example.org</Caption></Control>"
    "<Control xsi:type=\"LinkControl\" Id=\"Secrets\"><Position Left=\"10\" Top=\"30\" Width=\"120\"/>"
    "<Caption>file:///etc/passwd</Caption></Control>"
    "</Controls></Window>\n"
    "<Window Id=\"Code\"><WindowTmpl/><Position Width=\"200\" Height=\"100\"/>"
    "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
    "<Control xsi:type=\"CodeEditControl\" Id=\"Script\"><Position Left=\"10\" Top=\"10\" Width=\"150\" "
    "Height=\"60\"/></Control>"
    "</Controls></Window>\n"
    "<Window Id=\"Help\"><WindowTmpl/><Position Width=\"200\" Height=\"100\"/>"
    "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
    "<Control xsi:type=\"BrowserControl\" Id=\"Page\"><Position Left=\"10\" Top=\"10\" Width=\"150\" "
    "Height=\"60\"/></Control>"
    "</Controls></Window>\n</Interfaces>\n";

// Both events are delivered with sendEvent, which returns only after the widget has handled them,
// so a test can read the label straight after the call without running the event loop.
void Click(QWidget& widget)
{
    const QPointF centre = QRectF(widget.rect()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The left button is the cause of both events, but the set of buttons still held is empty
        // on the release, as Qt reports a real click.
        QMouseEvent event(type, centre, widget.mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
}

// The tester with the interface above loaded, as a user loads it.
class EventsLineTest : public ::testing::Test
{
protected:
    // A failed ASSERT here ends the setup and keeps the test body from running, so the tests use
    // Events and the dialog without checking them again.
    void SetUp() override
    {
        ASSERT_TRUE(m_installation.IsValid());
        RegisterFonts();
        const QString path = m_installation.InterfacesDir() + QStringLiteral("/events.xml");
        ASSERT_TRUE(TestSupport::WriteUtf16File(path, QString::fromLatin1(kInterface)));
        m_dialog = std::make_unique<CTessaryDlg>(Ui, &m_factory);
        ASSERT_EQ(m_dialog->Initialise({QStringLiteral("tessary")}).Outcome, EStartupOutcome::OpenDialog);
        // OnLoad takes no path, so the answer to its file question has to be in place before the
        // call.
        Ui.FileToChoose = path;
        m_dialog->OnLoad();
        Events = m_dialog->findChild<QLabel*>(QStringLiteral("events"));
        ASSERT_NE(Events, nullptr);
    }

    // Selects the window in the list and shows it; null when it did not show.
    CInterfaceWindow* Show(const QString& id)
    {
        auto* list = m_dialog->findChild<QComboBox*>(QStringLiteral("1026"));
        if (list == nullptr)
            return nullptr;
        // The lookup goes by the item's data, not its visible text. An unknown id gives -1, which
        // clears the selection.
        list->setCurrentIndex(list->findData(id));
        m_dialog->OnShow();
        // The cast also gives null when no window is shown, so callers need a single check.
        return dynamic_cast<CInterfaceWindow*>(m_dialog->ShownWindow());
    }

    // Declared before m_dialog, which is handed it, and therefore destroyed after it; the same
    // holds for m_factory.
    CSilentUi Ui;
    QLabel* Events = nullptr;

private:
    TestSupport::CTestInstallation m_installation;
    // Runs when the factory asks, not when it is built: m_dialog is still empty at that point and
    // is filled in SetUp.
    CShownWindowFactory m_factory{[this]() -> const CResourceLocator* {
        return m_dialog != nullptr ? m_dialog->Locator() : nullptr;
    }};
    std::unique_ptr<CTessaryDlg> m_dialog;
};

TEST_F(EventsLineTest, ShowsOpenedAndRefusedLinks)
{
    TestSupport::CDesktopCatcher desktop;
    CInterfaceWindow* window = Show(QStringLiteral("Links"));
    ASSERT_NE(window, nullptr) << qPrintable(Ui.Messages.join(u'\n'));

    const CInterfaceControlPtr secrets = window->FindControl(QStringLiteral("Secrets"));
    ASSERT_TRUE(secrets && secrets->Widget());
    Click(*secrets->Widget());
    const QString refusal =
        QStringLiteral("Link Secrets: refused to open \"file:///etc/passwd\": only web and mail addresses are opened");
    EXPECT_EQ(Events->text(), refusal);
    // The refusal is kept in the window's own diagnostics in the same words as on the line.
    EXPECT_TRUE(window->Diagnostics().contains(refusal));
    EXPECT_TRUE(desktop.Urls.isEmpty());

    const CInterfaceControlPtr web = window->FindControl(QStringLiteral("Web"));
    ASSERT_TRUE(web && web->Widget());
    Click(*web->Widget());
    EXPECT_EQ(Events->text(),
              QStringLiteral("Command %1 from link Web").arg(window->ControlNumericId(QStringLiteral("Web"), false)));
    // A count of one also shows that the refused link added nothing. It is an ASSERT because the
    // next line indexes the list.
    ASSERT_EQ(desktop.Urls.size(), 1);
    EXPECT_EQ(desktop.Urls[0], QUrl(QStringLiteral("https://example.org")));
    EXPECT_TRUE(Ui.Messages.isEmpty());
}

TEST_F(EventsLineTest, ShowsTheCharactersACodeEditorReports)
{
    CInterfaceWindow* window = Show(QStringLiteral("Code"));
    ASSERT_NE(window, nullptr) << qPrintable(Ui.Messages.join(u'\n'));
    const CInterfaceControlPtr script = window->FindControl(QStringLiteral("Script"));
    ASSERT_TRUE(script && script->Widget());
    QWidget* editor = script->Widget();
    editor->setFocus();
    // The number is the character's code, so "." gives 46 and "Q" gives 81.
    const auto line = [](int character) {
        return QStringLiteral("Message 0x81C8 (%1, 0) from code editor Script").arg(character);
    };
    const QString before = Events->text();
    QTest::keyClicks(editor, QStringLiteral("a"));
    EXPECT_EQ(Events->text(), before) << "a lower-case letter other than t is not reported";
    QTest::keyClicks(editor, QStringLiteral("."));
    EXPECT_EQ(Events->text(), line(46));
    QTest::keyClicks(editor, QStringLiteral("Q"));
    EXPECT_EQ(Events->text(), line(81));
    // An unreported character leaves the previous message standing; it neither clears nor replaces
    // it.
    QTest::keyClicks(editor, QStringLiteral("b"));
    EXPECT_EQ(Events->text(), line(81));
    EXPECT_TRUE(Ui.Messages.isEmpty());
}

TEST_F(EventsLineTest, ShowsTheBrowsersCompletedPage)
{
    ASSERT_NE(Show(QStringLiteral("Help")), nullptr) << qPrintable(Ui.Messages.join(u'\n'));
    // The page completes from the event loop, once the window stands.
    QApplication::processEvents();
    EXPECT_EQ(Events->text(), QStringLiteral("Message 0x81DD (Page, about:blank) from browser Page"));
}

} // namespace
