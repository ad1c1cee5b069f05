// A code editor in a window shown by the tester: typing in it puts the
// private message of each reported character on the tester's events line,
// and a character the editor does not report leaves the line alone.

#include "app/ShownWindow.h"
#include "app/TessaryDlg.h"
#include "platform/FontMetrics.h"
#include "tests/TestSupport.h"
#include "window/InterfaceWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Shows nothing: what the dialog would ask of the user is only counted.
class CSilentUi : public ITesterUi
{
public:
    // Keeps the text, so a failed step can print what the dialog had to say and the test can
    // demand at its end that nothing was said.
    void ShowMessage(QWidget*, const CMessageText& message) override { Messages << message.Text; }
    QString ChooseInterfaceFile(QWidget*, const QString&) override { return FileToChoose; }
    void ShowAbout(QWidget*) override {}
    void Beep() override {}

    // Has to be set before `OnLoad`, which gets its path from here instead of from a file dialog.
    QString FileToChoose;
    QStringList Messages;
};

// One window with one code editor. The text is plain ASCII and is widened before it is written, so
// the UTF-16 named in its first line matches the bytes in the file.
const char* const kInterface =
    "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Interfaces Name=\"Code\">\n"
    "<Window Id=\"Code\"><WindowTmpl/><Position Width=\"200\" Height=\"100\"/>"
    "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
    "<Control xsi:type=\"CodeEditControl\" Id=\"Script\"><Position Left=\"10\" Top=\"10\" Width=\"150\" "
    "Height=\"60\"/></Control>"
    "</Controls></Window>\n</Interfaces>\n";

TEST(CodeEditEvents, TypedCharactersShowOnTheEventsLine)
{
    // Declared first and so destroyed last, after the dialog that works with its folders.
    TestSupport::CTestInstallation installation;
    ASSERT_TRUE(installation.IsValid());
    RegisterDialogFonts();
    const QString path = installation.InterfacesDir() + QStringLiteral("/code.xml");
    ASSERT_TRUE(TestSupport::WriteUtf16File(path, QString::fromLatin1(kInterface)));

    CSilentUi ui;
    CTessaryDlg* current = nullptr;
    // The dialog needs the factory when it is constructed, and the factory needs the dialog's
    // locator later. The lambda captures `current` by reference to break that circle: it yields
    // null until the dialog exists and is assigned below.
    CShownWindowFactory factory([&current]() -> const CResourceLocator* {
        return current != nullptr ? current->Locator() : nullptr;
    });
    // The dialog keeps working with `ui` and `factory`, which are declared before it and therefore
    // outlive it.
    auto dialog = std::make_unique<CTessaryDlg>(ui, &factory);
    current = dialog.get();
    ASSERT_EQ(dialog->Initialise({QStringLiteral("tessary")}).Outcome, EStartupOutcome::OpenDialog);
    ui.FileToChoose = path;
    dialog->OnLoad();
    auto* list = dialog->findChild<QComboBox*>(QStringLiteral("1026"));
    ASSERT_NE(list, nullptr);
    // Looks the entry up by its item data, the window's Id, not by the text shown. An Id that is
    // not found gives index -1, which clears the selection.
    list->setCurrentIndex(list->findData(QStringLiteral("Code")));
    dialog->OnShow();
    auto* window = dynamic_cast<CInterfaceWindow*>(dialog->ShownWindow());
    ASSERT_NE(window, nullptr) << qPrintable(ui.Messages.join(u'\n'));
    auto* events = dialog->findChild<QLabel*>(QStringLiteral("events"));
    ASSERT_NE(events, nullptr);

    const CInterfaceControlPtr script = window->FindControl(QStringLiteral("Script"));
    ASSERT_TRUE(script && script->Widget());
    QWidget* editor = script->Widget();
    editor->setFocus();
    // The whole events line for one reported character, with the character code as the first
    // parameter: '.' is 46 and 'Q' is 81.
    const auto line = [](int character) {
        return QRegularExpression(
            QStringLiteral("^Message 0x81C8 \\(%1, 0\\) from code editor Script$").arg(character));
    };
    // Taken after the window is shown, so whatever the line says by then does not matter; only a
    // change through typing counts.
    const QString before = events->text();
    QTest::keyClicks(editor, QStringLiteral("a"));
    EXPECT_EQ(events->text(), before) << "a lower-case letter other than t is not reported";
    QTest::keyClicks(editor, QStringLiteral("."));
    EXPECT_TRUE(line(46).match(events->text()).hasMatch()) << qPrintable(events->text());
    QTest::keyClicks(editor, QStringLiteral("Q"));
    EXPECT_TRUE(line(81).match(events->text()).hasMatch()) << qPrintable(events->text());
    // The line must still show the 81 of the "Q" before it; a reported "b" would have replaced it
    // with 98.
    QTest::keyClicks(editor, QStringLiteral("b"));
    EXPECT_TRUE(line(81).match(events->text()).hasMatch()) << qPrintable(events->text());
    EXPECT_TRUE(ui.Messages.isEmpty());
}

} // namespace
