#include "app/ShownWindow.h"
#include "app/TessaryApp.h"
#include "app/TessaryDlg.h"
#include "platform/FontTable.h"
#include "resources/DefaultFont.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

using TestSupport::CTestInstallation;

namespace {

// Records what the dialog asks of the user instead of showing it.
class CRecordingUi : public ITesterUi
{
public:
    void ShowMessage(QWidget*, const CMessageText& message) override
    {
        Messages.push_back(message.Text);
        Details.push_back(message.Details);
    }
    QString ChooseInterfaceFile(QWidget*, const QString&) override { return FileToChoose; }
    void ShowAbout(QWidget*) override {}
    void Beep() override { ++Beeps; }

    QString FileToChoose;
    std::vector<QString> Messages;
    std::vector<QString> Details;
    int Beeps = 0;
};

// Five windows: a resizeable one that cannot be dragged by its background
// in the file, a fixed one, one with the child template, one with a
// gradient at an angle that cannot be drawn, and one with a button.
const char* const kInterface =
    "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Interfaces Name=\"Live\">\n"
    "<Window Id=\"Main\"><WindowTmpl/><Attributes><LockOnClick>false</LockOnClick></Attributes>"
    "<Position Width=\"120\" Height=\"80\"><Resizeable Allowed=\"BothSides\"><MinWidth>50</MinWidth>"
    "<MinHeight>40</MinHeight></Resizeable></Position></Window>\n"
    "<Window Id=\"Fixed\"><WindowTmpl/><Position Width=\"100\" Height=\"60\"/></Window>\n"
    "<Window Id=\"Child\"><ChildTmpl/><Position Width=\"90\" Height=\"50\"/></Window>\n"
    "<Window Id=\"Clicks\"><WindowTmpl/><Position Width=\"100\" Height=\"60\"/>"
    "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><Control xsi:type=\"ButtonControl\" Id=\"Apply\">"
    "<Position Left=\"10\" Top=\"10\" Width=\"60\" Height=\"20\"><Units>AllPixels</Units></Position>"
    "<Caption>Apply</Caption></Control></Controls></Window>\n"
    "<Window Id=\"Slanted\"><WindowTmpl/><Position Width=\"100\" Height=\"60\"/>"
    "<Elements xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><Element xsi:type=\"FigureElement\" Id=\"Ramp\">"
    "<Position Left=\"4\" Top=\"4\" Width=\"40\" Height=\"40\"/><Figure><Rectangle/></Figure><Fill>"
    "<LinearGradient Angle=\"30\"><Color1><Red>1</Red><Green>2</Green><Blue>3</Blue></Color1><Color2><Red>9</Red>"
    "<Green>8</Green><Blue>7</Blue></Color2></LinearGradient></Fill></Element></Elements></Window>\n"
    "</Interfaces>\n";

void SendEscape(QWidget& widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

void RunPostedEvents()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The visible interface windows of the process.
std::vector<CInterfaceWindow*> VisibleInterfaceWindows()
{
    std::vector<CInterfaceWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<CInterfaceWindow*>(widget); window != nullptr && window->isVisible())
            windows.push_back(window);
    }
    return windows;
}

class ShowWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_installation.IsValid());
        // Window sizes in dialog units depend on the dialog font.
        RegisterFonts();
        m_path = m_installation.InterfacesDir() + QStringLiteral("/live.xml");
        ASSERT_TRUE(TestSupport::WriteUtf16File(m_path, QString::fromLatin1(kInterface)));
    }

    // A started dialog with the real window factory and the file loaded.
    std::unique_ptr<CTessaryDlg> StartDialog()
    {
        auto dialog = std::make_unique<CTessaryDlg>(m_ui, &m_factory);
        m_dialog = dialog.get();
        EXPECT_EQ(dialog->Initialise({QStringLiteral("tessary")}).Outcome, EStartupOutcome::OpenDialog);
        m_ui.FileToChoose = m_path;
        dialog->OnLoad();
        return dialog;
    }

    static void Select(CTessaryDlg& dialog, const QString& id)
    {
        auto* list = dialog.findChild<QComboBox*>(QStringLiteral("1026"));
        list->setCurrentIndex(list->findData(id));
    }
    static QPushButton* Button(CTessaryDlg& dialog, const char* id)
    {
        return dialog.findChild<QPushButton*>(QString::fromLatin1(id));
    }
    static CInterfaceWindow* Shown(const CTessaryDlg& dialog)
    {
        return dynamic_cast<CInterfaceWindow*>(dialog.ShownWindow());
    }

    CTestInstallation m_installation;
    QString m_path;
    CRecordingUi m_ui;
    CTessaryDlg* m_dialog = nullptr;
    CShownWindowFactory m_factory{[this]() -> const CResourceLocator* {
        return m_dialog != nullptr ? m_dialog->Locator() : nullptr;
    }};
};

TEST_F(ShowWindowTest, ShowBuildsTheSelectedWindowAndItsClosingUpdatesTheDialog)
{
    const auto dialog = StartDialog();
    Select(*dialog, QStringLiteral("Main"));
    ASSERT_TRUE(Button(*dialog, "1002")->isEnabled());
    dialog->OnShow();

    QPointer<CInterfaceWindow> window = Shown(*dialog);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(m_ui.Messages.empty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), dialog.get()) << "owned by the dialog";
    EXPECT_EQ(window->Definition().Id, QStringLiteral("Main"));
    EXPECT_TRUE(window->Definition().LockOnClick) << "the tester always lets windows be dragged";
    EXPECT_EQ(Button(*dialog, "1002")->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(Button(*dialog, "1003")->isEnabled());

    // The window's own Escape closes it; it deletes itself, and its closed
    // notification brings the dialog back to "&Show".
    SendEscape(*window);
    RunPostedEvents();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(dialog->ShownWindow(), nullptr);
    EXPECT_EQ(Button(*dialog, "1002")->text(), QStringLiteral("&Show"));
    EXPECT_TRUE(Button(*dialog, "1002")->isEnabled());
    EXPECT_FALSE(Button(*dialog, "1003")->isEnabled());

    // Show again, and close with the same button.
    dialog->OnShow();
    window = Shown(*dialog);
    ASSERT_FALSE(window.isNull());
    dialog->OnShow();
    EXPECT_TRUE(window.isNull()) << "closed and deleted at once";
    EXPECT_EQ(Button(*dialog, "1002")->text(), QStringLiteral("&Show"));

    // Selecting another window closes the shown one.
    dialog->OnShow();
    window = Shown(*dialog);
    ASSERT_FALSE(window.isNull());
    Select(*dialog, QStringLiteral("Fixed"));
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(dialog->ShownWindow(), nullptr);
    EXPECT_TRUE(VisibleInterfaceWindows().empty());
}

// A window whose element cannot be attached is not shown half-built: the
// tester says the window could not be created and tells which element and why.
TEST_F(ShowWindowTest, AWindowWhoseElementCannotBeAttachedIsNotShown)
{
    const auto dialog = StartDialog();
    Select(*dialog, QStringLiteral("Slanted"));
    dialog->OnShow();
    EXPECT_EQ(dialog->ShownWindow(), nullptr);
    EXPECT_TRUE(VisibleInterfaceWindows().empty());
    ASSERT_EQ(m_ui.Messages.size(), 1u);
    EXPECT_EQ(m_ui.Messages[0], QStringLiteral("An error occured while creating the window."));
    EXPECT_TRUE(m_ui.Details[0].contains(QStringLiteral("\"Ramp\""))) << m_ui.Details[0].toStdString();
    EXPECT_TRUE(m_ui.Details[0].contains(QStringLiteral("30 degrees"))) << m_ui.Details[0].toStdString();
    EXPECT_EQ(Button(*dialog, "1002")->text(), QStringLiteral("&Show"));
}

// What the shown window's controls report appears in the dialog's events
// line, so that an author can check the wiring of a design.
TEST_F(ShowWindowTest, ClicksInTheShownWindowAppearInTheEventsLine)
{
    const auto dialog = StartDialog();
    auto* events = dialog->findChild<QLabel*>(QStringLiteral("events"));
    ASSERT_NE(events, nullptr);
    Select(*dialog, QStringLiteral("Clicks"));
    dialog->OnShow();
    CInterfaceWindow* window = Shown(*dialog);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(events->text().isEmpty());

    const CInterfaceControlPtr apply = window->FindControl(QStringLiteral("Apply"));
    ASSERT_TRUE(apply && apply->Widget());
    QWidget& button = *apply->Widget();
    const QPointF centre = QRectF(button.rect()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, centre, button.mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &event);
    }
    EXPECT_EQ(events->text(), QStringLiteral("Command %1 from button Apply")
                                  .arg(window->ControlNumericId(QStringLiteral("Apply"), false)));

    // A new window starts with an empty line.
    dialog->OnShow();
    dialog->OnShow();
    EXPECT_TRUE(events->text().isEmpty());
}

TEST_F(ShowWindowTest, ChildTemplateWindowStandsAloneWithItsForcedValues)
{
    const auto dialog = StartDialog();
    Select(*dialog, QStringLiteral("Child"));
    dialog->OnShow();
    CInterfaceWindow* window = Shown(*dialog);
    ASSERT_NE(window, nullptr) << (m_ui.Messages.empty() ? QString() : m_ui.Messages.back()).toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(135, 81)) << "90 x 50 units without frame insets";
    EXPECT_TRUE(window->mask().isEmpty() || window->mask().contains(QPoint(0, 0))) << "rectangular corners";
    // A child window has no close button: Escape leaves it open.
    SendEscape(*window);
    RunPostedEvents();
    EXPECT_EQ(Shown(*dialog), window);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ShowWindowTest, RefreshShowsTheWindowAgainWhereItWas)
{
    struct CRow
    {
        const char* Id;
        bool KeepsSize; // only a resizeable window takes the old size
    };
    for (const CRow& row : {CRow{"Main", true}, CRow{"Fixed", false}}) {
        SCOPED_TRACE(row.Id);
        const auto dialog = StartDialog();
        Select(*dialog, QString::fromLatin1(row.Id));
        dialog->OnShow();
        QPointer<CInterfaceWindow> first = Shown(*dialog);
        ASSERT_FALSE(first.isNull());
        const QSize ownSize = first->size();
        const QRect moved(QPoint(40, 30), ownSize + QSize(20, 10));
        first->setGeometry(moved);

        dialog->OnRefresh();
        EXPECT_TRUE(first.isNull()) << "the old window is gone";
        CInterfaceWindow* second = Shown(*dialog);
        ASSERT_NE(second, nullptr);
        EXPECT_TRUE(second->isVisible());
        EXPECT_EQ(second->geometry().topLeft(), moved.topLeft());
        EXPECT_EQ(second->size(), row.KeepsSize ? moved.size() : ownSize);
        EXPECT_EQ(Button(*dialog, "1002")->text(), QStringLiteral("&Close"));
        EXPECT_TRUE(Button(*dialog, "1003")->isEnabled());
        EXPECT_EQ(VisibleInterfaceWindows().size(), 1u);
    }
}

// Direct-show mode through the application object, as the program runs it.
class DirectShowTest : public ShowWindowTest
{
protected:
    int Run(const QString& windowId)
    {
        // Run names the application; later suites must not inherit that name.
        const QString organization = QCoreApplication::organizationName();
        const QString application = QCoreApplication::applicationName();
        CShownWindowFactory factory([]() -> const CResourceLocator* {
            const CTessaryDlg* dialog = CTessaryApp::MainDialog();
            return dialog != nullptr ? dialog->Locator() : nullptr;
        });
        CTessaryApp app(m_ui, &factory);
        const int code = app.Run({QStringLiteral("tessary"), QStringLiteral("/InterfaceFile=") + m_path,
                                  QStringLiteral("/WindowId=") + windowId});
        QCoreApplication::setOrganizationName(organization);
        QCoreApplication::setApplicationName(application);
        return code;
    }
};

TEST_F(DirectShowTest, TheProgramEndsWhenTheWindowCloses)
{
    // Once the event loop runs, the window shown is closed with its own
    // Escape key; should it not be there, the loop is ended all the same so
    // that the test fails instead of hanging.
    std::vector<QString> shownIds;
    QTimer::singleShot(0, [&shownIds] {
        const std::vector<CInterfaceWindow*> windows = VisibleInterfaceWindows();
        for (CInterfaceWindow* window : windows)
            shownIds.push_back(window->Definition().Id);
        if (windows.size() == 1)
            SendEscape(*windows.front());
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (CTessaryDlg* dialog = CTessaryApp::MainDialog())
            emit dialog->DirectWindowClosed();
    });
    watchdog.start(10000);

    EXPECT_EQ(Run(QStringLiteral("Fixed")), kExitSuccess);
    EXPECT_TRUE(watchdog.isActive()) << "the window's closing ended the program";
    EXPECT_EQ(shownIds, std::vector<QString>{QStringLiteral("Fixed")});
    EXPECT_EQ(m_ui.Beeps, 0);
    RunPostedEvents();
    EXPECT_TRUE(VisibleInterfaceWindows().empty());
}

TEST_F(DirectShowTest, AnUnknownWindowBeepsAndEnds)
{
    EXPECT_EQ(Run(QStringLiteral("Nope")), kExitWindowNotShown);
    EXPECT_EQ(m_ui.Beeps, 1);
    EXPECT_TRUE(m_ui.Messages.empty());
    EXPECT_TRUE(VisibleInterfaceWindows().empty());
}

} // namespace
