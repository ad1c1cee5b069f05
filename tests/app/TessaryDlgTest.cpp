/*
 * Drives the main dialog, the About box and the application object against fakes for the user
 * interface and for shown windows, so that message boxes, file choices and window lifetimes can be
 * read back as plain data. Most tests write an interface file into a test installation, queue its
 * path as the file chooser's answer, call the dialog's slots and then read its child widgets by
 * object name. A fake window deletes itself when closed, so what happened to it is recorded in its
 * factory, which has to outlive it. The start-up tests instead look at the outcome and exit code
 * that Initialise or Run returns for a given installation and command line.
 */
#include "app/AboutDlg.h"
#include "app/TessaryApp.h"
#include "app/TessaryDlg.h"
#include "resources/ResourceLocator.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <deque>
#include <vector>

using TestSupport::CTestInstallation;
using TestSupport::WriteBytes;
using TestSupport::WriteUtf16File;

namespace {

// Records what the dialog asks of the user instead of showing it.
class CFakeUi : public ITesterUi
{
public:
    void ShowMessage(QWidget*, const CMessageText& message) override { Messages.push_back(message); }
    QString ChooseInterfaceFile(QWidget*, const QString& startFolder) override
    {
        // The folder is recorded before the queue is looked at, so a cancelled choice is recorded
        // too.
        StartFolders.push_back(startFolder);
        // An empty queue stands for a user who cancels: the null string is the answer, and a test
        // that wants a file has to queue one path for each expected question.
        if (FilesToChoose.empty())
            return QString();
        const QString file = FilesToChoose.front();
        FilesToChoose.pop_front();
        return file;
    }
    void ShowAbout(QWidget*) override { ++AboutBoxes; }
    void Beep() override { ++Beeps; }

    std::vector<CMessageText> Messages;
    std::vector<QString> StartFolders;
    // Answers for the file chooser, taken from the front, one per call. A path that was not asked
    // for stays queued and would answer the next question.
    std::deque<QString> FilesToChoose;
    int AboutBoxes = 0;
    int Beeps = 0;
};

// Declared ahead because the two classes need each other: the window keeps a reference to the
// factory and the factory constructs windows. For the same reason the window's members that touch
// the factory are defined below both classes.
class CFakeWindowFactory;

// A shown window that only records what the dialog does with it. Like the
// real one it deletes itself when closed and notifies while it goes away.
class CFakeWindow : public IShownWindow
{
public:
    CFakeWindow(CFakeWindowFactory& factory, CInterfaceWindowInfoPtr definition);
    ~CFakeWindow() override;

    QString WindowId() const override { return m_definition->Id; }
    bool Create(QWidget* owner, unsigned options) override;
    // A later notification replaces an earlier one, and an empty one is allowed, since the
    // destructor tests it before the call.
    void SetClosedNotification(ClosedNotification notification) override { m_notification = std::move(notification); }
    void CloseNow(int resultCode) override;
    QRect ScreenRect() const override { return m_rect; }
    void ShowAt(const QRect& rect, bool withSize) override;
    void TakeFocus() override {}

private:
    // Receives the window's records. It is a reference, so the factory must live longer than the
    // window; in the tests the factory is a fixture member and the dialogs are locals of the test
    // body, which go first.
    CFakeWindowFactory& m_factory;
    CInterfaceWindowInfoPtr m_definition;
    ClosedNotification m_notification;
    // A fixed position that nothing here changes, not even ShowAt. It gives a refresh something
    // definite to carry over to the new window.
    QRect m_rect{100, 100, 300, 200};
};

// Makes the fake windows and keeps their records, because a window that has deleted itself can no
// longer be asked. A test sets the two success switches to force a failure, and clears the record
// vectors when it wants to see only the calls of its next step.
class CFakeWindowFactory : public IShownWindowFactory
{
public:
    std::unique_ptr<IShownWindow> LoadDefinition(const CInterfaceWindowInfoPtr& definition) override
    {
        // Recorded before the switch is tested, so a refused definition counts as loaded as well.
        Loaded.push_back(definition);
        if (!LoadSucceeds)
            return nullptr;
        auto window = std::make_unique<CFakeWindow>(*this, definition);
        // Ownership goes to the caller while this raw pointer stays behind. As CloseNow deletes
        // the window, the caller has to release its unique_ptr before the window is closed that
        // way, or the window would be deleted twice.
        LastWindow = window.get();
        return window;
    }

    // The window made last; only valid while LiveWindows says it lives.
    IShownWindow* LastWindow = nullptr;

    // When false, LoadDefinition gives back null and no window comes into being. CreateSucceeds
    // fails one step later, when a window already exists and has to be disposed of.
    bool LoadSucceeds = true;
    bool CreateSucceeds = true;
    // Raised by the window's constructor and lowered by its destructor, so 0 proves that nothing
    // leaked and 1 after a refresh proves that the old window went.
    int LiveWindows = 0;
    std::vector<CInterfaceWindowInfoPtr> Loaded;
    std::vector<unsigned> CreateOptions;
    std::vector<int> CloseCodes;
    std::vector<std::pair<QRect, bool>> ShownAt;
};

CFakeWindow::CFakeWindow(CFakeWindowFactory& factory, CInterfaceWindowInfoPtr definition)
    : m_factory(factory), m_definition(std::move(definition))
{
    ++m_factory.LiveWindows;
}

CFakeWindow::~CFakeWindow()
{
    // The count drops before the notification runs, so whoever is notified already sees the window
    // as gone. The pointer passed on belongs to an object under destruction and serves to identify
    // it, not to be used later.
    --m_factory.LiveWindows;
    if (m_notification)
        m_notification(this);
}

bool CFakeWindow::Create(QWidget*, unsigned options)
{
    m_factory.CreateOptions.push_back(options);
    return m_factory.CreateSucceeds;
}

void CFakeWindow::CloseNow(int resultCode)
{
    // The code has to be recorded first: after the delete below, m_factory may no longer be read
    // through this object, and no statement may follow it that touches a member.
    m_factory.CloseCodes.push_back(resultCode);
    delete this;
}

void CFakeWindow::ShowAt(const QRect& rect, bool withSize)
{
    // Keeps the rectangle together with the flag, so that a test can tell a window that is only
    // moved back from one that also gets its old size.
    m_factory.ShownAt.emplace_back(rect, withSize);
}

QString InterfaceText(const QString& rootAttributes, const QString& windows)
{
    // Both values go in with a single call of arg, which fills the two places in one pass. With
    // two chained calls, a percent sign and digit inside the first text could be taken for a place
    // to fill. The declared encoding fits WriteUtf16File, through which the fixture writes this
    // text.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Interfaces %1>\n%2</Interfaces>\n")
        .arg(rootAttributes, windows);
}

// A readable window: a window needs its size. `positionExtra` goes inside
// its Position, `children` after it.
QString WindowText(const QString& id, const QString& description = {}, const QString& positionExtra = {},
                   const QString& children = {})
{
    // The attribute is left out altogether when there is no description, so a plain window and one
    // with an empty attribute are not confused.
    const QString descriptionAttribute =
        description.isEmpty() ? QString() : QStringLiteral(" Description=\"%1\"").arg(description);
    // The texts are inserted without XML escaping, so callers pass ready markup. WindowText("a",
    // "First window") gives a Window with Id "a", Description "First window" and an empty Position
    // of 120 by 80.
    return QStringLiteral("  <Window Id=\"%1\"%2><Position Width=\"120\" Height=\"80\">%3</Position>%4"
                          "</Window>\n")
        .arg(id, descriptionAttribute, positionExtra, children);
}

// Meant for the positionExtra argument of WindowText, as Resizeable belongs inside Position.
const char* const kResizeableBoth =
    "<Resizeable Allowed=\"BothSides\"><MinWidth>50</MinWidth><MinHeight>40</MinHeight></Resizeable>";
// Meant for the children argument of WindowText, as Attributes stands beside Position in the
// Window.
const char* const kNoLockOnClick = "<Attributes><LockOnClick>false</LockOnClick></Attributes>";

bool HasMessage(const CMessageText& actual, const char* text, const char* title, EMessageIcon icon)
{
    // Compares text, title and icon exactly, line breaks included. The details of a message are
    // left out of the comparison.
    return actual.Text == QString::fromUtf8(text) && actual.Title == QString::fromUtf8(title) && actual.Icon == icon;
}

class TessaryDlgTest : public ::testing::Test
{
protected:
    // A fatal failure here makes googletest skip the test body, so the tests can rely on a usable
    // installation.
    void SetUp() override { ASSERT_TRUE(m_installation.IsValid()); }

    // A dialog after start-up without command-line arguments.
    std::unique_ptr<CTessaryDlg> StartDialog(bool withFactory = true, bool schemaAvailable = true)
    {
        // Without a factory the dialog gets null, which is how the tests stand for a program that
        // cannot show windows.
        auto dialog = std::make_unique<CTessaryDlg>(m_ui, withFactory ? &m_windows : nullptr);
        // The probe is replaced before Initialise runs, so the state of the check box follows the
        // argument and not the machine the test runs on.
        dialog->SetSchemaProbe([schemaAvailable] { return schemaAvailable; });
        const CStartupResult startup = dialog->Initialise({QStringLiteral("tessary")});
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_EQ(startup.Outcome, EStartupOutcome::OpenDialog);
        return dialog;
    }

    QString WriteInterface(const QString& path, const QString& text)
    {
        // Returns the path it was given, so that a test can nest writing and loading in one call.
        // A failed write is reported but does not stop the test.
        EXPECT_TRUE(WriteUtf16File(path, text));
        return path;
    }

    QString InterfacePath(const QString& name) const { return m_installation.InterfacesDir() + u'/' + name; }

    // Loads through the Load button with the file chooser answering `path`.
    void Load(CTessaryDlg& dialog, const QString& path)
    {
        // Exactly one answer is queued for the one question that OnLoad is expected to ask.
        m_ui.FilesToChoose.push_back(path);
        dialog.OnLoad();
    }

    // The status line and the description are found by the object names "1029" and "1028". These
    // finders return null for an unknown name and most callers use the result at once, so a
    // renamed control must be renamed here too.
    static QString Status(const CTessaryDlg& dialog) { return Label(dialog, "1029")->text(); }
    static QString Description(const CTessaryDlg& dialog) { return Label(dialog, "1028")->text(); }
    static QLabel* Label(const CTessaryDlg& dialog, const char* id) { return dialog.findChild<QLabel*>(id); }
    // Takes any widget rather than the dialog class, because the About box is searched with it as
    // well.
    static QPushButton* Button(const QWidget& dialog, const char* id) { return dialog.findChild<QPushButton*>(id); }
    static QComboBox* List(const CTessaryDlg& dialog) { return dialog.findChild<QComboBox*>("1026"); }
    static QCheckBox* Validate(const CTessaryDlg& dialog) { return dialog.findChild<QCheckBox*>("1005"); }

    static QStringList Items(const CTessaryDlg& dialog)
    {
        // Keeps the order of the list, so comparing the result checks the sorting as well as the
        // contents.
        QStringList items;
        for (int i = 0; i < List(dialog)->count(); ++i)
            items << List(dialog)->itemText(i);
        return items;
    }

    static void Select(const CTessaryDlg& dialog, const QString& itemText)
    {
        // The item is looked up by its visible text, "ID: " and the window's Id. A failed ASSERT
        // leaves only this helper, not the calling test. Choosing the item that is already current
        // changes no index, so a test that needs a change of selection has to start from another
        // one.
        const int index = List(dialog)->findText(itemText);
        ASSERT_GE(index, 0) << itemText.toStdString();
        List(dialog)->setCurrentIndex(index);
    }

    // The Show button's text and state, and Refresh's state.
    static void ExpectButtons(const CTessaryDlg& dialog, const char* showText, bool showEnabled, bool refreshEnabled)
    {
        // The ampersand is part of the expected text, since the button returns its text with the
        // shortcut mark.
        EXPECT_EQ(Button(dialog, "1002")->text(), QString::fromLatin1(showText));
        EXPECT_EQ(Button(dialog, "1002")->isEnabled(), showEnabled);
        EXPECT_EQ(Button(dialog, "1003")->isEnabled(), refreshEnabled);
    }

    CTestInstallation m_installation;
    CFakeUi m_ui;
    CFakeWindowFactory m_windows;
};

bool DialogFontIsTahoma()
{
    // Looks for one fixed file. Where it is missing, the pixel checks are left out instead of
    // failing, because another font gives other dialog units.
    return QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
}

TEST_F(TessaryDlgTest, LayoutFollowsTheTemplateInTahomaDialogUnits)
{
    // Must come before the pixel checks. With base units 6 x 13, a horizontal unit is 6/4 pixel
    // and a vertical one 13/8 pixel, so 276 units of width make 276 * 6 / 4 = 414 pixels, while
    // another font would change each of those numbers.
    if (!DialogFontIsTahoma())
        GTEST_SKIP() << "Tahoma is not installed; dialog units differ";
    const auto dialog = StartDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Quillmate - Tessary"));
    // 276 x 130 units of the template, a 12-unit row for the events line,
    // a row for the author's tools and the collapsed Problems pane's header,
    // at base units 6 x 13.
    EXPECT_EQ(dialog->size(), QSize(414, 280));
    EXPECT_FALSE(dialog->windowIcon().isNull());

    struct CControlRow
    {
        const char* Id;
        const char* Text;
        QRect Pixels;
        bool Enabled;
    };
    // Rectangles are in pixels, already converted. The Exit button is 50 x 16 units, which gives
    // 50 * 6 / 4 = 75 by 16 * 13 / 8 = 26, and the events line starts at 128 units, 128 * 13 / 8 =
    // 208. Show and Refresh are disabled because nothing has been loaded.
    const CControlRow rows[] = {
        {"1", "&Exit", QRect(321, 166, 75, 26), true},
        {"1000", "&Load...", QRect(21, 76, 75, 23), true},
        {"1002", "&Show", QRect(221, 125, 74, 24), false},
        {"1003", "&Refresh", QRect(297, 125, 74, 24), false},
        {"1029", "No interface is currently loaded", QRect(23, 111, 366, 13), true},
        {"1028", "", QRect(21, 159, 278, 37), true},
        {"1005", "&Validate with Schema", QRect(110, 81, 270, 16), true},
        {"events", "", QRect(11, 208, 393, 13), true},
        {"reloadOnSave", "Reload on sa&ve", QRect(11, 231, 180, 16), true},
        {"baseColor", "Setting", QRect(321, 228, 83, 23), true},
    };
    for (const CControlRow& row : rows) {
        SCOPED_TRACE(row.Id);
        const QWidget* control = dialog->findChild<QWidget*>(row.Id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), row.Pixels);
        EXPECT_EQ(control->isEnabled(), row.Enabled);
        // Push buttons and check boxes share QAbstractButton; a control that is not one is taken
        // to be a label. A row for any other kind of widget would give a null pointer in the
        // branch below, so such a control needs checks of its own.
        if (auto* button = qobject_cast<const QAbstractButton*>(control))
            EXPECT_EQ(button->text(), QString::fromLatin1(row.Text));
        else
            EXPECT_EQ(qobject_cast<const QLabel*>(control)->text(), QString::fromLatin1(row.Text));
    }
    EXPECT_TRUE(Button(*dialog, "1")->isDefault());
    EXPECT_FALSE(Validate(*dialog)->isChecked());
    // The combo box is checked apart from the table because it has no single text to compare. Its
    // height is not checked.
    EXPECT_EQ(List(*dialog)->geometry().topLeft(), QPoint(21, 127));
    EXPECT_EQ(List(*dialog)->width(), 195);
    EXPECT_EQ(List(*dialog)->count(), 0);
    // QFontInfo names the font that is really in use after matching, whereas the dialog's font
    // object would only name the one asked for.
    EXPECT_EQ(QFontInfo(dialog->font()).family(), QStringLiteral("Tahoma"));
}

TEST_F(TessaryDlgTest, AboutBoxLayoutAndHowItIsReached)
{
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Tessary..."));
    // Only the pixel sizes depend on the font, so the remaining checks of this test run without
    // Tahoma too.
    if (DialogFontIsTahoma()) {
        EXPECT_EQ(about.size(), QSize(353, 68));
        EXPECT_EQ(Button(about, "1")->geometry(), QRect(267, 31, 75, 26));
    }
    EXPECT_EQ(Button(about, "1")->text(), QStringLiteral("OK"));
    EXPECT_TRUE(Button(about, "1")->isDefault());
    QStringList texts;
    // Collects the texts first, so the checks below do not depend on the order or the object names
    // of the labels.
    for (const QLabel* label : about.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Quillmate - Tessary")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Created by Brannock")));
    // The About box names the version tessary-cli reports.
    const TestSupport::CCliResult cliVersion = TestSupport::RunCli({QStringLiteral("--version")});
    // Has to hold before the prefix is cut off below, as the cut is made by length alone.
    ASSERT_TRUE(cliVersion.Out.startsWith(QStringLiteral("tessary-cli "))) << cliVersion.Out.toStdString();
    // The prefix "tessary-cli " is 12 characters long, so mid(12) leaves the version, and trimmed
    // removes the line end of the program's output.
    EXPECT_EQ(about.findChild<QLabel*>("version")->text(),
              QStringLiteral("Version ") + cliVersion.Out.mid(12).trimmed());
    Button(about, "1")->click();
    EXPECT_EQ(about.result(), QDialog::Accepted);

    // The main dialog offers it in its context menu and on F1.
    const auto dialog = StartDialog();
    // With this policy Qt builds the context menu from the widget's own actions, so finding the
    // action in that list shows that the menu offers it.
    EXPECT_EQ(dialog->contextMenuPolicy(), Qt::ActionsContextMenu);
    QAction* action = nullptr;
    for (QAction* candidate : dialog->actions()) {
        if (candidate->text() == QStringLiteral("About Tessary..."))
            action = candidate;
    }
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::Key_F1));
    // Triggering the action reaches ShowAbout of the fake, which counts the call instead of
    // opening a box that would wait for a user.
    action->trigger();
    EXPECT_EQ(m_ui.AboutBoxes, 1);
}

TEST_F(TessaryDlgTest, ExitAndEscapeCloseTheDialog)
{
    const auto dialog = StartDialog();
    // The dialog must be visible first, otherwise the check that Escape hides it would hold
    // without any key.
    dialog->show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key at once, so the result can be read without running an event loop.
    // Visibility carries the proof here, since Rejected is also the result of a dialog that has
    // not finished.
    QApplication::sendEvent(dialog.get(), &escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    dialog->show();
    Button(*dialog, "1")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(TessaryDlgTest, StatusTextAfterLoading)
{
    struct CStatusRow
    {
        const char* RootAttributes;
        const char* Status;
    };
    // The version is shown with two decimals, so "1.5" becomes 1.50 and "2" becomes 2.00. A
    // version of 0 is treated like a missing one, and a missing name is replaced by "(no name)".
    const CStatusRow rows[] = {
        {"Name=\"Sample\"", "Loaded: Sample"},
        {"Name=\"Sample\" Version=\"1.5\"", "Loaded: Sample 1.50"},
        {"Name=\"Sample\" Version=\"0\"", "Loaded: Sample"},
        {"Version=\"2\"", "Loaded: (no name) 2.00"},
        {"", "Loaded: (no name)"},
    };
    const auto dialog = StartDialog();
    for (const CStatusRow& row : rows) {
        SCOPED_TRACE(row.RootAttributes);
        // Every row overwrites the same file and loads it into the same dialog, so a text left
        // over from the row before would be noticed.
        Load(*dialog, WriteInterface(InterfacePath("status.xml"), InterfaceText(row.RootAttributes, {})));
        EXPECT_EQ(Status(*dialog), QString::fromLatin1(row.Status));
        // A file without windows leaves the list empty and Show disabled.
        EXPECT_EQ(List(*dialog)->count(), 0);
        ExpectButtons(*dialog, "&Show", false, false);
    }
    EXPECT_TRUE(m_ui.Messages.empty());
}

TEST_F(TessaryDlgTest, FileDialogStartsInTheInterfacesFolderOnlyTheFirstTime)
{
    const auto dialog = StartDialog();
    dialog->OnLoad(); // cancelled
    EXPECT_EQ(Status(*dialog), QStringLiteral("No interface is currently loaded"));
    dialog->OnLoad();
    ASSERT_EQ(m_ui.StartFolders.size(), 2u);
    // The first question gets the interfaces folder even though it is cancelled, and that already
    // counts as the first time: the second question gets an empty start folder.
    EXPECT_EQ(m_ui.StartFolders[0], m_installation.InterfacesDir());
    EXPECT_EQ(m_ui.StartFolders[1], QString());
}

TEST_F(TessaryDlgTest, ListsWindowsInCodeUnitOrderWithoutSelection)
{
    const auto dialog = StartDialog();
    Load(*dialog, WriteInterface(InterfacePath("order.xml"),
                                 InterfaceText("Name=\"Order\"", WindowText("b") + WindowText("B") +
                                                                     WindowText("a", "First window") +
                                                                     WindowText("_x"))));
    // The order follows the character codes: B is 0x42, the underscore 0x5F, a 0x61 and b 0x62.
    // Sorting by language rules or without regard to case would put the items in another order.
    EXPECT_EQ(Items(*dialog), (QStringList{"ID: B", "ID: _x", "ID: a", "ID: b"}));
    // A QComboBox normally makes its first item current when it is filled, so -1 has to be brought
    // about by the dialog.
    EXPECT_EQ(List(*dialog)->currentIndex(), -1);
    EXPECT_EQ(Description(*dialog), QString());
    ExpectButtons(*dialog, "&Show", false, false);

    Select(*dialog, "ID: a");
    EXPECT_EQ(Description(*dialog), QStringLiteral("Window ID: a. First window"));
    ExpectButtons(*dialog, "&Show", true, false);
    Select(*dialog, "ID: b");
    EXPECT_EQ(Description(*dialog), QStringLiteral("Window ID: b"));

    // Loading again empties the list and the description.
    Load(*dialog, WriteInterface(InterfacePath("empty.xml"), InterfaceText("Name=\"Empty\"", {})));
    EXPECT_EQ(List(*dialog)->count(), 0);
    EXPECT_EQ(Description(*dialog), QString());
    ExpectButtons(*dialog, "&Show", false, false);
}

TEST_F(TessaryDlgTest, WithoutWindowFactoryShowStaysDisabled)
{
    const auto dialog = StartDialog(false);
    Load(*dialog, WriteInterface(InterfacePath("one.xml"), InterfaceText("Name=\"One\"", WindowText("Main"))));
    Select(*dialog, "ID: Main");
    EXPECT_EQ(Description(*dialog), QStringLiteral("Window ID: Main"));
    ExpectButtons(*dialog, "&Show", false, false);
    // Calls the slot directly, past the disabled button, to show that it does nothing and reports
    // nothing when there is no factory.
    dialog->OnShow();
    EXPECT_EQ(dialog->ShownWindow(), nullptr);
    EXPECT_TRUE(m_ui.Messages.empty());
}

// "Show sample items" is off by default, so a shown window is what the
// add-on shows; ticked, the shown window is made again with sample items,
// and Show and Refresh keep asking for them.
TEST_F(TessaryDlgTest, SampleItemsAreAnOptInThatShowsTheWindowAgain)
{
    const auto dialog = StartDialog();
    auto* check = dialog->findChild<QCheckBox*>(QStringLiteral("sampleItems"));
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(check->text(), QStringLiteral("Show sa&mple items"));
    Load(*dialog, WriteInterface(InterfacePath("one.xml"), InterfaceText("Name=\"One\"", WindowText("One"))));
    Select(*dialog, "ID: One");
    dialog->OnShow();
    ASSERT_NE(dialog->ShownWindow(), nullptr);
    // A plain Show passes 16. The numbers below differ from it in two bits, which the test follows
    // separately.
    EXPECT_EQ(m_windows.CreateOptions, (std::vector<unsigned>{16}));

    m_windows.CreateOptions.clear();
    check->click();
    ASSERT_NE(dialog->ShownWindow(), nullptr) << "the window is shown again, not closed";
    EXPECT_EQ(m_windows.LiveWindows, 1);
    // 0x100 | 17 is 273: the 17 that a refresh passes, with 0x100 added for the ticked box. One
    // single entry also shows that ticking creates the window just once.
    EXPECT_EQ(m_windows.CreateOptions, (std::vector<unsigned>{0x100u | 17u}));

    m_windows.CreateOptions.clear();
    // The window is still shown, so this call closes it and adds nothing to CreateOptions.
    dialog->OnShow();
    EXPECT_EQ(dialog->ShownWindow(), nullptr);
    // A refresh leaves the list without a selection, as RefreshReshowsTheWindowWhereItWas checks,
    // so the item is selected again to give Show a window to work on.
    Select(*dialog, "ID: One");
    dialog->OnShow();
    // Show keeps its own 16 and gains only the 0x100 of the ticked box, which makes 272.
    EXPECT_EQ(m_windows.CreateOptions, (std::vector<unsigned>{0x100u | 16u}));
}

TEST_F(TessaryDlgTest, ShowCloseAndSelectionKeepOneWindow)
{
    const auto dialog = StartDialog();
    Load(*dialog, WriteInterface(InterfacePath("two.xml"),
                                 InterfaceText("Name=\"Two\"", WindowText("One", {}, {}, kNoLockOnClick) +
                                                                   WindowText("Two"))));
    // Establishes the value read from the file, so that the true found after Show is known to be
    // the dialog's doing.
    ASSERT_FALSE(dialog->WindowIndex().at("One")->LockOnClick);
    Select(*dialog, "ID: One");
    dialog->OnShow();
    ASSERT_NE(dialog->ShownWindow(), nullptr);
    // The factory was given the very definition held in the index, not another one with the same
    // content. LockOnClick, which was false above, has therefore changed in the index itself.
    EXPECT_EQ(m_windows.Loaded.back(), dialog->WindowIndex().at("One"));
    EXPECT_TRUE(m_windows.Loaded.back()->LockOnClick);
    EXPECT_EQ(m_windows.CreateOptions, (std::vector<unsigned>{16}));
    ExpectButtons(*dialog, "&Close", true, true);

    // Another selection closes it; the window's own notification updates the buttons.
    Select(*dialog, "ID: Two");
    EXPECT_EQ(dialog->ShownWindow(), nullptr);
    EXPECT_EQ(m_windows.LiveWindows, 0);
    // Compared here, before the later steps close more windows and add their own codes.
    EXPECT_EQ(m_windows.CloseCodes, (std::vector<int>{2}));
    ExpectButtons(*dialog, "&Show", true, false);

    // Show then Show again (reading "&Close") closes the window.
    dialog->OnShow();
    ExpectButtons(*dialog, "&Close", true, true);
    // The slot works as a switch: with a window shown it closes it, otherwise it shows the
    // selected one. The selection survives this, so Show stays enabled afterwards.
    dialog->OnShow();
    EXPECT_EQ(dialog->ShownWindow(), nullptr);
    EXPECT_EQ(m_windows.LiveWindows, 0);
    ExpectButtons(*dialog, "&Show", true, false);

    // A window that closes itself (its close button) is forgotten the same way.
    dialog->OnShow();
    // Goes past the dialog's own closing path, so the notification is what tells the dialog. The
    // window is deleted within this call, and its pointer must not be used again.
    dialog->ShownWindow()->CloseNow(1);
    EXPECT_EQ(dialog->ShownWindow(), nullptr);
    ExpectButtons(*dialog, "&Show", true, false);

    // Loading a file closes the shown window.
    dialog->OnShow();
    // The file is still on disk from the start of the test. Loading it again empties the
    // selection, which is why Show ends up disabled although the list has items.
    Load(*dialog, InterfacePath("two.xml"));
    EXPECT_EQ(m_windows.LiveWindows, 0);
    ExpectButtons(*dialog, "&Show", false, false);
}

TEST_F(TessaryDlgTest, ShowFailuresReportAndLeaveNoWindow)
{
    const auto dialog = StartDialog();
    Load(*dialog, WriteInterface(InterfacePath("one.xml"), InterfaceText("Name=\"One\"", WindowText("Main"))));
    Select(*dialog, "ID: Main");

    // First no window comes into being, then one does but its Create fails. The switch is set back
    // in between, otherwise the second Show would fail at the first step again.
    m_windows.LoadSucceeds = false;
    dialog->OnShow();
    m_windows.LoadSucceeds = true;
    m_windows.CreateSucceeds = false;
    dialog->OnShow();

    ASSERT_EQ(m_ui.Messages.size(), 2u);
    EXPECT_TRUE(HasMessage(m_ui.Messages[0], "An error occured while loading the template.", "Error",
                           EMessageIcon::Warning));
    EXPECT_TRUE(HasMessage(m_ui.Messages[1], "An error occured while creating the window.", "Error",
                           EMessageIcon::Warning));
    EXPECT_EQ(dialog->ShownWindow(), nullptr);
    // In the second case a fake window had been constructed, so 0 shows that the dialog destroyed
    // it after the failed Create.
    EXPECT_EQ(m_windows.LiveWindows, 0);
    // The selection is kept after a failure, so the user can try again at once.
    ExpectButtons(*dialog, "&Show", true, false);
}

TEST_F(TessaryDlgTest, RefreshReshowsTheWindowWhereItWas)
{
    const auto dialog = StartDialog();
    const QString path = InterfacePath("refresh.xml");
    WriteInterface(path, InterfaceText("Name=\"R\"", WindowText("Fixed") + WindowText("Sized", {}, kResizeableBoth)));
    Load(*dialog, path);

    struct CRefreshRow
    {
        const char* Item;
        bool WithSize;
    };
    // Both windows are moved back to their old place, but only the resizeable one takes its old
    // size. The size of a fixed window comes from the file.
    for (const CRefreshRow& row : {CRefreshRow{"ID: Fixed", false}, CRefreshRow{"ID: Sized", true}}) {
        SCOPED_TRACE(row.Item);
        Select(*dialog, row.Item);
        dialog->OnShow();
        // Copied before the refresh, because the window it is read from is deleted there.
        const QRect rect = dialog->ShownWindow()->ScreenRect();
        // Show has already added its entry, so the records are emptied to leave just those made by
        // the refresh.
        m_windows.CreateOptions.clear();
        m_windows.ShownAt.clear();

        dialog->OnRefresh();
        ASSERT_NE(dialog->ShownWindow(), nullptr);
        EXPECT_EQ(m_windows.LiveWindows, 1);
        EXPECT_EQ(m_windows.CreateOptions, (std::vector<unsigned>{17}));
        ASSERT_EQ(m_windows.ShownAt.size(), 1u);
        EXPECT_EQ(m_windows.ShownAt[0].first, rect);
        EXPECT_EQ(m_windows.ShownAt[0].second, row.WithSize);
        // The list has no selection while the window is shown.
        EXPECT_EQ(List(*dialog)->currentIndex(), -1);
        ExpectButtons(*dialog, "&Close", true, true);
        // Closes the window, so that the next row starts without one.
        dialog->OnShow();
    }
}

TEST_F(TessaryDlgTest, RefreshDropsWindowsThatLeftTheFile)
{
    const auto dialog = StartDialog();
    const QString path = InterfacePath("shrink.xml");
    WriteInterface(path, InterfaceText("Name=\"S\"", WindowText("Gone") + WindowText("Kept")));
    Load(*dialog, path);
    Select(*dialog, "ID: Gone");
    dialog->OnShow();

    WriteInterface(path, InterfaceText("Name=\"S\"", WindowText("Kept")));
    // The dialog reads the file again from the path it remembers; the chooser is not asked, and
    // nothing is queued for it. "Gone" was shown but is no longer in the file, so its window is
    // closed and none takes its place.
    dialog->OnRefresh();
    EXPECT_EQ(Items(*dialog), QStringList{"ID: Kept"});
    EXPECT_EQ(dialog->ShownWindow(), nullptr);
    EXPECT_EQ(m_windows.LiveWindows, 0);
    ExpectButtons(*dialog, "&Show", false, false);

    // A file that no longer loads is not shown from what it held before.
    Select(*dialog, "ID: Kept");
    dialog->OnShow();
    // Removed while the window is open, so the refresh has to close the window and also fail to
    // load.
    QFile::remove(path);
    dialog->OnRefresh();
    EXPECT_EQ(dialog->ShownWindow(), nullptr);
    EXPECT_EQ(List(*dialog)->count(), 0);
    EXPECT_EQ(Status(*dialog), QStringLiteral("No interface is currently loaded"));
    // One message in all: the refresh that merely lost a window reported nothing, and only the
    // missing file did.
    ASSERT_EQ(m_ui.Messages.size(), 1u);
    EXPECT_EQ(m_ui.Messages[0].Title, QStringLiteral("Parse Error"));
}

TEST_F(TessaryDlgTest, LoadFailuresShowTheParseErrorMessage)
{
    const auto dialog = StartDialog();
    // Without the byte-order mark the file is refused before parsing: no parser text.
    const QString utf8 = InterfacePath("utf8.xml");
    // WriteBytes puts the text down as it is, in single bytes, while the other tests go through
    // WriteUtf16File.
    ASSERT_TRUE(WriteBytes(utf8, "<Interfaces Name=\"U\"/>"));
    Load(*dialog, utf8);
    ASSERT_EQ(m_ui.Messages.size(), 1u);
    EXPECT_TRUE(HasMessage(m_ui.Messages[0], "An error occured while loading the XML file.", "Parse Error",
                           EMessageIcon::Warning));
    EXPECT_EQ(Status(*dialog), QStringLiteral("No interface is currently loaded"));

    // A malformed document carries the parser's reason after a blank line.
    Load(*dialog, WriteInterface(InterfacePath("broken.xml"), QStringLiteral("<Interfaces Name=\"B\"><Window>")));
    ASSERT_EQ(m_ui.Messages.size(), 2u);
    // Refers into the vector, so no further load may take place while it is used: a new message
    // could move the elements.
    const CMessageText& parseError = m_ui.Messages[1];
    EXPECT_TRUE(parseError.Text.startsWith(QStringLiteral("An error occured while loading the XML file.\n\n")));
    // Being longer than the fixed opening shows that a reason follows. Its wording belongs to the
    // parser and is not checked.
    EXPECT_GT(parseError.Text.size(), QStringLiteral("An error occured while loading the XML file.\n\n").size());
    EXPECT_EQ(parseError.Title, QStringLiteral("Parse Error"));
    EXPECT_EQ(parseError.Icon, EMessageIcon::Warning);
    EXPECT_EQ(List(*dialog)->count(), 0);
    ExpectButtons(*dialog, "&Show", false, false);
}

TEST_F(TessaryDlgTest, ValidateCheckBoxTurnsTheSchemaPassOn)
{
    const auto dialog = StartDialog();
    // The schema only allows the root attribute Name; the document also has Version.
    ASSERT_TRUE(WriteBytes(m_installation.InterfacesDir() + QStringLiteral("/strict.xsd"),
                           "<?xml version=\"1.0\"?>\n"
                           "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
                           "  <xs:element name=\"Interfaces\"><xs:complexType>\n"
                           "    <xs:attribute name=\"Name\" type=\"xs:string\"/>\n"
                           "  </xs:complexType></xs:element>\n"
                           "</xs:schema>\n"));
    // Attributes such as xsi:noNamespaceSchemaLocation are allowed by the schema language itself,
    // and there are no windows inside, so Version is the single thing that breaks the schema. The
    // schema is named by a relative location and lies in the same folder.
    const QString path = WriteInterface(
        InterfacePath("strict.xml"),
        InterfaceText("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                      "xsi:noNamespaceSchemaLocation=\"strict.xsd\" Name=\"Strict\" Version=\"1\"",
                      {}));

    // Loading without the check first proves that the document is otherwise sound, so the later
    // refusal can only come from the schema.
    Load(*dialog, path);
    EXPECT_EQ(Status(*dialog), QStringLiteral("Loaded: Strict 1.00"));
    EXPECT_TRUE(m_ui.Messages.empty());

    Validate(*dialog)->setChecked(true);
    // The same file is loaded again. Its failure also takes away the interface loaded before, as
    // the status line shows.
    Load(*dialog, path);
    EXPECT_EQ(Status(*dialog), QStringLiteral("No interface is currently loaded"));
    ASSERT_EQ(m_ui.Messages.size(), 1u);
    EXPECT_EQ(m_ui.Messages[0].Title, QStringLiteral("Parse Error"));
    EXPECT_TRUE(m_ui.Messages[0].Text.startsWith(QStringLiteral("An error occured while loading the XML file.\n\n")));
}

TEST_F(TessaryDlgTest, PicturesComeFromTheFilesFolderOnlyInsideScriptsOrSkins)
{
    const auto dialog = StartDialog();
    // Before any file is loaded, pictures already come from the interfaces folder.
    EXPECT_EQ(dialog->Locator()->BaseFolder(), m_installation.InterfacesDir());
    const QString body = InterfaceText("Name=\"P\"", {});
    // A subfolder of the scripts folder counts as inside it, and the base folder is then that
    // subfolder, not the scripts folder itself.
    Load(*dialog, WriteInterface(m_installation.ScriptsDir() + QStringLiteral("/Mine/a.xml"), body));
    EXPECT_EQ(dialog->Locator()->BaseFolder(), m_installation.ScriptsDir() + QStringLiteral("/Mine"));
    Load(*dialog, WriteInterface(m_installation.SkinsDir() + QStringLiteral("/b.xml"), body));
    EXPECT_EQ(dialog->Locator()->BaseFolder(), m_installation.SkinsDir());
    // Neither in scripts nor in skins, so the base folder goes back to the interfaces folder
    // instead of staying at the skins folder of the load before.
    Load(*dialog, WriteInterface(m_installation.Root() + QStringLiteral("/Elsewhere/c.xml"), body));
    EXPECT_EQ(dialog->Locator()->BaseFolder(), m_installation.InterfacesDir());
    // The locator reaches the installation's resource library.
    EXPECT_NE(dialog->Locator()->LoadInterfaceImage(QStringLiteral("LibraryPicture"), kImagePng), nullptr);
}

TEST_F(TessaryDlgTest, SchemaProbeDecidesTheCheckBox)
{
    // Both dialogs exist side by side with different probes, so the answer belongs to one dialog
    // and is not shared.
    const auto withParser = StartDialog(true, true);
    EXPECT_TRUE(Validate(*withParser)->isEnabled());
    EXPECT_EQ(Validate(*withParser)->text(), QStringLiteral("&Validate with Schema"));

    const auto withoutParser = StartDialog(true, false);
    EXPECT_FALSE(Validate(*withoutParser)->isEnabled());
    EXPECT_EQ(Validate(*withoutParser)->text(), QStringLiteral("&Validate with Schema (needs MSXML5 or above)"));
}

// What start-up does with an incomplete installation.
struct CInstallationRow
{
    // Becomes part of the test's name, so it has to be unique among the rows and made of letters
    // and digits.
    const char* Name;
    // Settings values to leave out, and folders or files to delete.
    std::vector<const char*> MissingValues;
    // Relative to the root of the installation. Files and folders may be mixed.
    std::vector<const char*> DeletedPaths;
    bool Installed;
};

// googletest finds this function through the type's namespace and uses it in its messages. Without
// it, a row would be printed as raw bytes.
void PrintTo(const CInstallationRow& row, std::ostream* out)
{
    *out << row.Name;
}

class TessaryStartupTest : public ::testing::TestWithParam<CInstallationRow>
{
};

TEST_P(TessaryStartupTest, RefusesToRunWithoutTheAddOn)
{
    const CInstallationRow& row = GetParam();
    CTestInstallation installation;
    ASSERT_TRUE(installation.IsValid());
    std::map<QString, QString> values = installation.DefaultSettings();
    for (const char* name : row.MissingValues)
        values.erase(QString::fromLatin1(name));
    // Written before the deletions below, so that the row which deletes "Settings" really leaves
    // no settings behind.
    ASSERT_TRUE(installation.WriteSettings(values));
    for (const char* relative : row.DeletedPaths) {
        const QString path = installation.Root() + u'/' + QString::fromLatin1(relative);
        // A path that does not exist is not a folder, so it goes to QFile::remove, which fails. A
        // misspelt entry in the table therefore stops the test instead of quietly testing a
        // complete installation.
        ASSERT_TRUE(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path)) << relative;
    }

    CFakeUi ui;
    // No factory is passed, as these rows end at the outcome of Initialise and show no window.
    CTessaryDlg dialog(ui);
    const CStartupResult startup = dialog.Initialise({QStringLiteral("tessary")});
    if (row.Installed) {
        EXPECT_EQ(startup.Outcome, EStartupOutcome::OpenDialog);
        EXPECT_TRUE(ui.Messages.empty());
        EXPECT_NE(dialog.Locator(), nullptr);
        return;
    }
    EXPECT_EQ(startup.Outcome, EStartupOutcome::Exit);
    EXPECT_EQ(startup.ExitCode, kExitStartupFailed);
    ASSERT_EQ(ui.Messages.size(), 1u);
    EXPECT_TRUE(HasMessage(ui.Messages[0],
                           "Quillmate doesn't seem to be properly installed on this computer.\n\n"
                           "This application will now exit.",
                           "Quillmate", EMessageIcon::Warning));
}

// Only the skins folder may be missing, whether as a setting or on disk. Scripts, interfaces, the
// application folder and the library file are each required, and one row at a time removes one of
// them.
const CInstallationRow kInstallationRows[] = {
    {"Complete", {}, {}, true},
    {"NoSkinsValue", {"SkinsDir"}, {}, true},
    {"NoSkinsFolder", {}, {"Skins"}, true},
    {"NoScriptsValue", {"ScriptsDir"}, {}, false},
    {"NoScriptsFolder", {}, {"Scripts"}, false},
    {"NoInterfacesFolder", {}, {"Interfaces"}, false},
    {"NoAppDirValue", {"AppDir"}, {}, false},
    {"NoLibraryFile", {}, {"App/Resources.rcc"}, false},
    {"NoSettingsAtAll", {}, {"Settings"}, false},
};

// Uses the row's name as the last part of the test name, as in
// Installations/TessaryStartupTest.RefusesToRunWithoutTheAddOn/NoSkinsValue, so one row can be run
// by a filter.
INSTANTIATE_TEST_SUITE_P(Installations, TessaryStartupTest, ::testing::ValuesIn(kInstallationRows),
                         [](const ::testing::TestParamInfo<CInstallationRow>& info) { return info.param.Name; });

// Without any settings of the add-on the tester runs on the sample
// installation installed beside it; settings that exist always win, also
// when they describe a broken installation.
TEST(TessaryBundledInstallation, StandsInOnlyWhenTheAddOnHasNoSettings)
{
    struct CRow
    {
        const char* Name;
        bool KeepSettings;
        // Null deletes nothing, while the empty string means the whole folder. The two must not be
        // mixed up.
        const char* DeletedPath; // inside the bundled folder
        bool Installed;
    };
    const CRow rows[] = {
        {"NoSettingsBundledComplete", false, nullptr, true},
        {"NoSettingsNoBundledFolder", false, "", false},
        {"NoSettingsBundledWithoutLibrary", false, "resources.rcc", false},
        {"NoSettingsBundledWithoutScripts", false, "scripts", false},
        {"BrokenSettingsWin", true, nullptr, false},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CTestInstallation installation;
        ASSERT_TRUE(installation.IsValid());
        const QString bundled = installation.Root() + QStringLiteral("/share/tessary/samples");
        // The folders come first, because the library file made next is placed in their parent.
        for (const char* folder : {"interfaces", "scripts", "skins"})
            ASSERT_TRUE(QDir().mkpath(bundled + u'/' + QString::fromLatin1(folder)));
        ASSERT_TRUE(TestSupport::MakeRccBundle(bundled + QStringLiteral("/resources.rcc"),
                                               {{QStringLiteral("PNG/IMG_X"), TestSupport::MakePngBytes(2, 2, 0xFF0000FFu)}}));
        if (row.KeepSettings) {
            std::map<QString, QString> values = installation.DefaultSettings();
            // Leaves settings that exist but lack a required value, the same case as the row
            // "NoScriptsValue". The bundled folder is complete here, so the refusal shows that it
            // is not used as a way out.
            values.erase(QStringLiteral("ScriptsDir"));
            ASSERT_TRUE(installation.WriteSettings(values));
        } else {
            ASSERT_TRUE(QDir(installation.SettingsDir()).removeRecursively());
        }
        if (row.DeletedPath != nullptr) {
            const QString path = bundled + u'/' + QString::fromLatin1(row.DeletedPath);
            // For the empty string the path is the bundled folder followed by a slash, which is a
            // folder, so everything under it is removed at once.
            ASSERT_TRUE(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path)) << path.toStdString();
        }

        CFakeUi ui;
        CTessaryDlg dialog(ui);
        // The folder as the installed program finds it from its own "bin".
        dialog.SetBundledInstallation(BundledInstallationFolder(installation.Root() + QStringLiteral("/bin")));
        // The bundled folder has to be set by now, since this call decides which installation is
        // used.
        const CStartupResult startup = dialog.Initialise({QStringLiteral("tessary")});
        if (row.Installed) {
            EXPECT_EQ(startup.Outcome, EStartupOutcome::OpenDialog);
            EXPECT_TRUE(ui.Messages.empty());
            EXPECT_EQ(dialog.InterfacesDir(), bundled + QStringLiteral("/interfaces"));
            ASSERT_NE(dialog.Locator(), nullptr);
            EXPECT_EQ(dialog.Locator()->BaseFolder(), bundled + QStringLiteral("/interfaces"));
        } else {
            EXPECT_EQ(startup.Outcome, EStartupOutcome::Exit);
            EXPECT_EQ(startup.ExitCode, kExitStartupFailed);
            EXPECT_EQ(ui.Messages.size(), 1u);
        }
    }
}

// A file manager starts the tester with the file as the only argument: the
// dialog opens with that file loaded, as if it had been chosen with Load.
TEST_F(TessaryDlgTest, CommandLineFileAloneOpensTheDialogWithTheFileLoaded)
{
    // The space in the file name shows that the argument is taken whole, and the skins folder
    // makes a base folder that differs from the default.
    const QString path = WriteInterface(m_installation.SkinsDir() + QStringLiteral("/opened file.xml"),
                                        InterfaceText("Name=\"Opened\"", WindowText("Main") + WindowText("Other")));
    CTessaryDlg dialog(m_ui, &m_windows);
    const CStartupResult startup = dialog.Initialise({QStringLiteral("tessary"), path});
    EXPECT_EQ(startup.Outcome, EStartupOutcome::OpenDialog);
    EXPECT_EQ(dialog.CurrentFile(), path);
    EXPECT_EQ(Status(dialog), QStringLiteral("Loaded: Opened"));
    EXPECT_EQ(Items(dialog), (QStringList{QStringLiteral("ID: Main"), QStringLiteral("ID: Other")}));
    // Like Load, a file in the skins folder takes its pictures from its own folder.
    EXPECT_EQ(dialog.Locator()->BaseFolder(), m_installation.SkinsDir());
    EXPECT_TRUE(m_ui.Messages.empty());
    // Opening a file this way fills the list but shows no window.
    EXPECT_TRUE(m_windows.Loaded.empty());

    // A file that does not load opens the dialog with Load's message box.
    CFakeUi ui;
    // Gets a user interface of its own, so its message is not counted together with those of the
    // first dialog.
    CTessaryDlg missing(ui, &m_windows);
    const CStartupResult failed = missing.Initialise({QStringLiteral("tessary"), InterfacePath("none.xml")});
    EXPECT_EQ(failed.Outcome, EStartupOutcome::OpenDialog);
    EXPECT_EQ(ui.Messages.size(), 1u);
    EXPECT_TRUE(Items(missing).isEmpty());
}

TEST_F(TessaryDlgTest, CommandLineHelpBox)
{
    CTessaryDlg dialog(m_ui, &m_windows);
    // The dialog does not open: the message box is the whole run, and it ends with success.
    const CStartupResult startup = dialog.Initialise({QStringLiteral("tessary"), QStringLiteral("/?")});
    EXPECT_EQ(startup.Outcome, EStartupOutcome::Exit);
    EXPECT_EQ(startup.ExitCode, kExitSuccess);
    ASSERT_EQ(m_ui.Messages.size(), 1u);
    EXPECT_TRUE(HasMessage(m_ui.Messages[0],
                           "Accepted Command Line Arguments:\n"
                           "   /InterfaceFile=XML interface file\n"
                           "   /WindowId=ID of the window to display",
                           "Quillmate", EMessageIcon::Information));
}

TEST_F(TessaryDlgTest, CommandLineShowsOneWindowDirectly)
{
    // The file lies in the scripts folder, yet direct-show mode keeps the
    // first loader, whose pictures come from the interfaces folder.
    const QString path = WriteInterface(m_installation.ScriptsDir() + QStringLiteral("/direct.xml"),
                                        InterfaceText("Name=\"D\"", WindowText("Main") + WindowText("Other")));
    CTessaryDlg dialog(m_ui, &m_windows);
    // Mixes both ways of writing a switch, with a slash and with a dash, and writes the second
    // one's name and value in lower case. The window found is still "Main", so neither depends on
    // case.
    const CStartupResult startup = dialog.Initialise(
        {QStringLiteral("tessary"), QStringLiteral("/InterfaceFile=") + path, QStringLiteral("-windowid=main")});
    EXPECT_EQ(startup.Outcome, EStartupOutcome::RunShownWindow);
    ASSERT_EQ(m_windows.Loaded.size(), 1u);
    EXPECT_EQ(m_windows.Loaded[0]->Id, QStringLiteral("Main"));
    EXPECT_EQ(m_windows.CreateOptions, (std::vector<unsigned>{16}));
    EXPECT_EQ(m_windows.LiveWindows, 1);
    EXPECT_EQ(dialog.Locator()->BaseFolder(), m_installation.InterfacesDir());
    EXPECT_EQ(m_ui.Beeps, 0);
    EXPECT_TRUE(m_ui.Messages.empty());

    // Closing the window is what ends the program.
    int closedSignals = 0;
    // Connected before the window is closed, because the signal comes while CloseNow is running
    // and would otherwise be missed.
    QObject::connect(&dialog, &CTessaryDlg::DirectWindowClosed, [&closedSignals] { ++closedSignals; });
    // LastWindow may be used here because the check above found one window alive.
    m_windows.LastWindow->CloseNow(1);
    EXPECT_EQ(closedSignals, 1);
    EXPECT_EQ(m_windows.LiveWindows, 0);
}

// The DTD beside a file is found when the file is named by a path relative
// to the working directory or lies in a folder whose name has "#" or "?".
TEST_F(TessaryDlgTest, CommandLineFindsTheDtdBesideTheFile)
{
    struct CRow
    {
        const char* Folder;
        bool Relative;
    };
    // Relative paths start in the interfaces folder while the test runs.
    const TestSupport::CScopedCurrentFolder current(m_installation.InterfacesDir());
    // The relative row depends on this folder change, so the object has to stay alive until the
    // loop has ended.
    ASSERT_TRUE(current.IsValid());
    // In a URL, "#" starts the fragment and "?" the query. A path turned into one without encoding
    // these would be cut off there, and "i.dtd" would be sought in the wrong folder.
    for (const CRow& row : {CRow{"dtd", true}, CRow{"hash#folder", false}, CRow{"question?folder", false}}) {
        SCOPED_TRACE(row.Folder);
        const QString folder = QString::fromLatin1(row.Folder);
        ASSERT_TRUE(WriteBytes(InterfacePath(folder + QStringLiteral("/i.dtd")),
                               "<!ELEMENT Interfaces (Window*)>\n"
                               "<!ATTLIST Interfaces Name CDATA #IMPLIED>\n"
                               "<!ELEMENT Window (Position)>\n"
                               "<!ATTLIST Window Id CDATA #REQUIRED>\n"
                               "<!ELEMENT Position EMPTY>\n"
                               "<!ATTLIST Position Width CDATA #IMPLIED Height CDATA #IMPLIED>\n"));
        WriteInterface(InterfacePath(folder + QStringLiteral("/direct.xml")),
                       QStringLiteral("<!DOCTYPE Interfaces SYSTEM \"i.dtd\">\n<Interfaces Name=\"D\">\n")
                           + WindowText("Main") + QStringLiteral("</Interfaces>\n"));
        // The relative row passes "dtd/direct.xml", which leads to the file only from the
        // interfaces folder.
        const QString path = row.Relative ? folder + QStringLiteral("/direct.xml")
                                          : InterfacePath(folder + QStringLiteral("/direct.xml"));
        CFakeUi ui;
        CTessaryDlg dialog(ui, &m_windows);
        const CStartupResult startup = dialog.Initialise(
            {QStringLiteral("tessary"), QStringLiteral("/InterfaceFile=") + path, QStringLiteral("/WindowId=Main")});
        EXPECT_EQ(startup.Outcome, EStartupOutcome::RunShownWindow);
        EXPECT_EQ(ui.Beeps, 0);
        QStringList loadedIds;
        // The ids are gathered into a list rather than read by index, so a row in which nothing
        // was loaded fails the comparison instead of reading past the end.
        for (const CInterfaceWindowInfoPtr& definition : m_windows.Loaded)
            loadedIds << definition->Id;
        EXPECT_EQ(loadedIds, QStringList{QStringLiteral("Main")});
        m_windows.Loaded.clear();
        // Closes the window while this row's dialog still exists and gives the next row a count of
        // 0. The condition is for a row that failed: LastWindow may then be null or point to a
        // window already deleted.
        if (m_windows.LiveWindows > 0)
            m_windows.LastWindow->CloseNow(1);
    }
}

TEST_F(TessaryDlgTest, CommandLineFailuresOnlyBeepAndEnd)
{
    const QString path =
        WriteInterface(InterfacePath("direct.xml"), InterfaceText("Name=\"D\"", WindowText("Main")));
    struct CDirectRow
    {
        const char* Name;
        QString File;
        QString WindowId;
        bool WithFactory;
    };
    // Three causes, one for each step: the file, the window in it, and the means to show it. They
    // end alike, with one beep, no message box and the same exit code, unlike the dialog mode,
    // where a missing file brings up a message.
    const CDirectRow rows[] = {
        {"MissingFile", InterfacePath("none.xml"), "Main", true},
        {"UnknownWindow", path, "Nope", true},
        {"NoWindowEngine", path, "Main", false},
    };
    for (const CDirectRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CFakeUi ui;
        CTessaryDlg dialog(ui, row.WithFactory ? &m_windows : nullptr);
        const CStartupResult startup = dialog.Initialise({QStringLiteral("tessary"),
                                                          QStringLiteral("/InterfaceFile=") + row.File,
                                                          QStringLiteral("/WindowId=") + row.WindowId});
        EXPECT_EQ(startup.Outcome, EStartupOutcome::Exit);
        EXPECT_EQ(startup.ExitCode, kExitWindowNotShown);
        EXPECT_EQ(ui.Beeps, 1);
        EXPECT_TRUE(ui.Messages.empty());
    }
    EXPECT_EQ(m_windows.LiveWindows, 0);
}

TEST_F(TessaryDlgTest, ApplicationEndsWithTheStartupExitCode)
{
    // Run names the application; later suites must not inherit that name
    // (it would show up in their default temporary folder names).
    struct CNameRestorer
    {
        QString Organization = QCoreApplication::organizationName();
        QString Application = QCoreApplication::applicationName();
        // Restoring in a destructor also covers an ASSERT that leaves the test early.
        ~CNameRestorer()
        {
            QCoreApplication::setOrganizationName(Organization);
            QCoreApplication::setApplicationName(Application);
        }
    } restorer;

    CTessaryApp help(m_ui, &m_windows);
    EXPECT_EQ(help.Run({QStringLiteral("tessary"), QStringLiteral("-?")}), kExitSuccess);
    // No main dialog remains registered once Run has returned.
    EXPECT_EQ(CTessaryApp::MainDialog(), nullptr);
    ASSERT_EQ(m_ui.Messages.size(), 1u);
    EXPECT_EQ(m_ui.Messages[0].Icon, EMessageIcon::Information);

    // Takes the settings away only after the first run, so the second application meets an
    // installation without values.
    ASSERT_TRUE(m_installation.WriteSettings({}));
    CTessaryApp broken(m_ui, &m_windows);
    EXPECT_EQ(broken.Run({QStringLiteral("tessary")}), kExitStartupFailed);
    // Both applications share one user interface, so the second run's message is added behind the
    // first and is found at index 1.
    ASSERT_EQ(m_ui.Messages.size(), 2u);
    EXPECT_EQ(m_ui.Messages[1].Title, QStringLiteral("Quillmate"));
}

} // namespace
