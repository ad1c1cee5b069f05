// Links in a window shown by the tester: a link to a web address reaches the
// desktop and the events line shows its command; a link the tester refuses
// to open starts nothing, and the events line and the window's diagnostics
// say which link, which address and why. The desktop is intercepted for
// every scheme a wrong link could reach, so nothing is ever launched.

#include "app/ShownWindow.h"
#include "app/TessaryDlg.h"
#include "platform/FontMetrics.h"
#include "tests/DesktopCatcher.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Shows nothing: what the dialog would ask of the user is only counted.
class CSilentUi : public ITesterUi
{
public:
    void ShowMessage(QWidget*, const CMessageText& message) override { Messages << message.Text; }
    QString ChooseInterfaceFile(QWidget*, const QString&) override { return FileToChoose; }
    void ShowAbout(QWidget*) override {}
    void Beep() override {}

    QString FileToChoose;
    QStringList Messages;
};

const char* const kInterface =
    "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Interfaces Name=\"Links\">\n"
    "<Window Id=\"Links\"><WindowTmpl/><Position Width=\"200\" Height=\"80\"/>"
    "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
    "<Control xsi:type=\"LinkControl\" Id=\"Web\"><Position Left=\"10\" Top=\"10\" Width=\"120\"/>"
    "<Caption>https://example.org</Caption></Control>"
    "<Control xsi:type=\"LinkControl\" Id=\"Secrets\"><Position Left=\"10\" Top=\"30\" Width=\"120\"/>"
    "<Caption>file:///etc/passwd</Caption></Control>"
    "</Controls></Window>\n</Interfaces>\n";

void Click(QWidget& widget)
{
    const QPointF centre = QRectF(widget.rect()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, centre, widget.mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
}

TEST(LinkEvents, TheEventsLineShowsOpenedAndRefusedLinks)
{
    TestSupport::CTestInstallation installation;
    ASSERT_TRUE(installation.IsValid());
    RegisterDialogFonts();
    const QString path = installation.InterfacesDir() + QStringLiteral("/links.xml");
    ASSERT_TRUE(TestSupport::WriteUtf16File(path, QString::fromLatin1(kInterface)));
    TestSupport::CDesktopCatcher desktop;

    CSilentUi ui;
    CTessaryDlg* current = nullptr;
    CShownWindowFactory factory([&current]() -> const CResourceLocator* {
        return current != nullptr ? current->Locator() : nullptr;
    });
    auto dialog = std::make_unique<CTessaryDlg>(ui, &factory);
    current = dialog.get();
    ASSERT_EQ(dialog->Initialise({QStringLiteral("tessary")}).Outcome, EStartupOutcome::OpenDialog);
    ui.FileToChoose = path;
    dialog->OnLoad();
    auto* list = dialog->findChild<QComboBox*>(QStringLiteral("1026"));
    ASSERT_NE(list, nullptr);
    list->setCurrentIndex(list->findData(QStringLiteral("Links")));
    dialog->OnShow();
    auto* window = dynamic_cast<CInterfaceWindow*>(dialog->ShownWindow());
    ASSERT_NE(window, nullptr) << qPrintable(ui.Messages.join(u'\n'));
    auto* events = dialog->findChild<QLabel*>(QStringLiteral("events"));
    ASSERT_NE(events, nullptr);

    const CInterfaceControlPtr secrets = window->FindControl(QStringLiteral("Secrets"));
    ASSERT_TRUE(secrets && secrets->Widget());
    Click(*secrets->Widget());
    const QString refusal =
        QStringLiteral("Link Secrets: refused to open \"file:///etc/passwd\": only web and mail addresses are opened");
    EXPECT_EQ(events->text(), refusal);
    EXPECT_TRUE(window->Diagnostics().contains(refusal));
    EXPECT_TRUE(desktop.Urls.isEmpty());

    const CInterfaceControlPtr web = window->FindControl(QStringLiteral("Web"));
    ASSERT_TRUE(web && web->Widget());
    Click(*web->Widget());
    EXPECT_EQ(events->text(),
              QStringLiteral("Command %1 from link Web").arg(window->ControlNumericId(QStringLiteral("Web"), false)));
    ASSERT_EQ(desktop.Urls.size(), 1);
    EXPECT_EQ(desktop.Urls[0], QUrl(QStringLiteral("https://example.org")));
    EXPECT_TRUE(ui.Messages.isEmpty());
}

} // namespace

