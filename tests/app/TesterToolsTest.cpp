// The author's tools of the tester's dialog, driven as an author uses them:
// the Problems pane with the loader's and the shown window's diagnostics and
// its way into the editor, reloading a file when it is saved, and the window
// colour button. The windows are the real live windows; the editor is never
// started (the pane's launcher only records the command).

#include "app/ProblemsPane.h"
#include "app/ShownWindow.h"
#include "app/TessaryDlg.h"
#include "platform/FontMetrics.h"
#include "platform/FontTable.h"
#include "tests/TestSupport.h"
#include "tests/app/SilentTesterUi.h"
#include "window/HostBaseColor.h"
#include "window/InterfaceWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

using TestSupport::WriteUtf16File;

namespace {

using TestSupport::CSilentUi;

// The real window factory, counting the windows it makes.
class CCountingFactory : public IShownWindowFactory
{
public:
    // The locator is handed on as a callable, not as a pointer, because the fixture builds this
    // factory before the dialog that owns the locator exists.
    explicit CCountingFactory(std::function<const CResourceLocator*()> locator) : m_inner(std::move(locator)) {}
    std::unique_ptr<IShownWindow> LoadDefinition(const CInterfaceWindowInfoPtr& definition) override
    {
        // Counted before the inner factory is asked, so a definition that fails to build still
        // adds one. ABrokenSaveKeepsTheWindowAndReportsInThePane relies on that: its third row
        // moves the count from 1 to 2 although no new window appears.
        ++Made;
        return m_inner.LoadDefinition(definition);
    }
    void UseBaseColor(std::optional<CArgb> color) override { m_inner.UseBaseColor(color); }

    int Made = 0;

private:
    CShownWindowFactory m_inner;
};

// Spliced into the fragments below wherever they use `xsi:type`; without the declaration the
// prefix would be unbound.
const char* const kControls = "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";

// An interface file whose window "Main" carries `mainBody` and has the
// description given; the window "Plain" has a title and nothing else.
QString InterfaceText(const QString& description, const QString& mainBody = {})
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
                          "<Interfaces Name=\"Tools\">\n"
                          "<Window Id=\"Main\" Description=\"%1\"><WindowTmpl/>"
                          "<Position Width=\"200\" Height=\"100\"/>%2</Window>\n"
                          "<Window Id=\"Plain\"><WindowTmpl/><TitleBar><Title><Text>Colours</Text></Title></TitleBar>"
                          "<Position Width=\"160\" Height=\"90\"/></Window>\n"
                          "</Interfaces>\n")
        .arg(description, mainBody);
}

// Line 3 of the file holds the window "Main": the dropped element is
// reported there.
QString WithWarnings()
{
    // Two mistakes that come to light at different times: the unknown element type is reported on
    // loading, the range with its minimum 10 above its maximum 5 once the window is shown. The
    // single `arg` fills both places marked `%1`.
    return QStringLiteral("<Elements %1><Element xsi:type=\"Bogus\" Id=\"Gone\"/></Elements>"
                          "<Controls %1><Control xsi:type=\"ProgressControl\" Id=\"Bar\">"
                          "<Position Left=\"10\" Top=\"10\" Width=\"100\" Height=\"12\"/>"
                          "<Range><Minimum>10</Minimum><Maximum>5</Maximum></Range></Control></Controls>")
        .arg(QLatin1String(kControls));
}

QString WithPicture()
{
    // The position is in pixels. An 8 x 8 picture at 4, 4 covers 4 to 11 both ways, which is why
    // SavingAPictureOfTheFileReloadsIt samples the point 8, 8.
    return QStringLiteral("<Elements %1><Element xsi:type=\"ImageElement\" Id=\"Logo\">"
                          "<Position Left=\"4\" Top=\"4\"><Units>AllPixels</Units></Position>"
                          "<Image><Name>Logo</Name></Image></Element></Elements>")
        .arg(QLatin1String(kControls));
}

// Items for the inspector, one per line (the window "Main" starts on line
// 3): a figure at line 5, a group at line 7 with a member at line 8, and a
// button at line 10 in dialog units, anchored to the right and the bottom,
// whose `StaticCtrlIDLeft` names itself (a warning at that line).
QString WithInspectedItems()
{
    // The fill makes the figures visible in a grab of the window; it goes in at both `%2` markers,
    // for "Panel" and for "Dot".
    const QString red = QStringLiteral("<Fill><PlainColor><Red>200</Red><Green>30</Green><Blue>30</Blue></PlainColor></Fill>");
    return QStringLiteral("\n<Elements %1>\n"
                          "<Element xsi:type=\"FigureElement\" Id=\"Panel\"><Position Left=\"20\" Top=\"30\" Width=\"60\" "
                          "Height=\"40\"><Units>AllPixels</Units></Position><Figure><Rectangle/></Figure>%2</Element>\n"
                          "</Elements><ElementGroups>\n"
                          "<ElementGroup Id=\"Badge\"><Position Left=\"120\" Top=\"30\" Width=\"40\" Height=\"40\">"
                          "<Units>AllPixels</Units></Position><Elements>\n"
                          "<Element xsi:type=\"FigureElement\" Id=\"Dot\"><Position Left=\"10\" Top=\"10\" Width=\"10\" "
                          "Height=\"10\"><Units>AllPixels</Units></Position><Figure><Rectangle/></Figure>%2</Element>\n"
                          "</Elements></ElementGroup></ElementGroups><Controls %1>\n"
                          "<Control xsi:type=\"ButtonControl\" Id=\"Apply\"><Position Left=\"10\" Top=\"50\" Width=\"40\" "
                          "Height=\"14\"><Anchor Horizontal=\"RightFixed\" Vertical=\"BottomFixed\"/><TranslationAdjust>"
                          "<StaticCtrlIDLeft>Apply</StaticCtrlIDLeft></TranslationAdjust></Position></Control>\n"
                          "</Controls>")
        .arg(QLatin1String(kControls), red);
}

// Each test starts with a temporary installation, a two-window file already loaded in a real
// dialog, and no window shown. Tests change the file through SaveInPlace or SaveByReplacing, then
// either call OnLoad themselves or let the dialog notice the save and wait in SettleAfterReloads.
class TesterToolsTest : public ::testing::Test
{
protected:
    // The order counts: the file must exist before OnLoad reads it, and the launcher must be
    // replaced before a test can open the editor. With the program name as the sole argument,
    // Initialise answers OpenDialog, and the silent user interface then supplies `File` where
    // OnLoad would ask for one.
    void SetUp() override
    {
        ASSERT_TRUE(m_installation.IsValid());
        RegisterFonts();
        File = m_installation.InterfacesDir() + QStringLiteral("/tools.xml");
        ASSERT_TRUE(WriteUtf16File(File, InterfaceText(QStringLiteral("First"))));
        Dialog = std::make_unique<CTessaryDlg>(Ui, &Factory);
        ASSERT_EQ(Dialog->Initialise({QStringLiteral("tessary")}).Outcome, EStartupOutcome::OpenDialog);
        Pane()->SetLauncher([this](const CEditorCommand& command) { Launched.push_back(command); });
        Ui.FileToChoose = File;
        Dialog->OnLoad();
    }

    // This and the next lookups find widgets by object name, so the names are a contract with the
    // dialog. Header() and Description() use the result without a check, so a renamed widget has
    // to be renamed here too.
    CProblemsPane* Pane() const { return Dialog->findChild<CProblemsPane*>(QStringLiteral("problems")); }
    QTreeWidget* Rows() const { return Dialog->findChild<QTreeWidget*>(QStringLiteral("problemsList")); }
    QString Header() const { return Dialog->findChild<QLabel*>(QStringLiteral("problemsHeader"))->text(); }
    QComboBox* List() const { return Dialog->findChild<QComboBox*>(QStringLiteral("1026")); }
    QString Description() const { return Dialog->findChild<QLabel*>(QStringLiteral("1028"))->text(); }
    QStringList Messages() const
    {
        QStringList messages;
        for (const CDiagnostic& diagnostic : Pane()->Diagnostics())
            messages << diagnostic.Message;
        return messages;
    }

    // Null both when nothing is shown and when the shown window is of another type. A successful
    // reload puts a new window in place, so tests ask again after a reload instead of keeping the
    // pointer.
    CInterfaceWindow* Shown() const { return dynamic_cast<CInterfaceWindow*>(Dialog->ShownWindow()); }

    // Selects the window in the list and shows it; null when it did not show.
    CInterfaceWindow* Show(const QString& id)
    {
        // OnShow is a toggle: with a window already shown it closes that window. Call this while
        // none is shown, or the result is null. An id missing from the list gives index -1, which
        // clears the selection.
        List()->setCurrentIndex(List()->findData(id));
        Dialog->OnShow();
        return Shown();
    }

    // Saves as editors do: a new file renamed over the old one.
    void SaveByReplacing(const QString& text) const
    {
        // The temporary file lies beside the target, so the rename stays within one file system
        // and swaps the file in one step. The dialog then faces a different file under the same
        // path, unlike SaveInPlace, which keeps the file and changes its contents.
        const QString temporary = File + QStringLiteral(".new");
        ASSERT_TRUE(WriteUtf16File(temporary, text));
        ASSERT_EQ(std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(File).constData()), 0);
    }
    // Saves into the file itself.
    void SaveInPlace(const QString& text) const { ASSERT_TRUE(WriteUtf16File(File, text)); }

    // Runs the event loop until `count` reloads happened, and then long
    // enough (several quiet periods) for a reload too many to show.
    void SettleAfterReloads(int count) const
    {
        // `count` is the running total since the dialog was made, not the number for the latest
        // save: a test that saves twice passes 1 and then 2. The wait ends as soon as the total is
        // reached and gives up after 5 seconds. Because it accepts a higher total, callers that
        // need exactly one reload compare LiveReloads() themselves afterwards.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Dialog->LiveReloads() >= count; }, 5000))
            << "reloads: " << Dialog->LiveReloads();
        QTest::qWait(600);
    }

    QAction* MenuAction(const char* name) const { return Dialog->findChild<QAction*>(QString::fromLatin1(name)); }

    // Clicks the colour button and, in the menu it opens, the entry.
    void ChooseFromColorButton(const char* entry)
    {
        // The button and the menu are driven with real mouse events, so the dialog has to be on
        // screen first; a second call in the same test finds it visible and skips that. Afterwards
        // the chosen action has already taken effect, because the click on the button returns when
        // the menu has closed.
        auto* button = Dialog->findChild<QToolButton*>(QStringLiteral("baseColor"));
        ASSERT_NE(button, nullptr);
        QAction* action = MenuAction(entry);
        ASSERT_NE(action, nullptr);
        if (!Dialog->isVisible()) {
            Dialog->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(Dialog.get()));
        }
        // The timer is set before the button is clicked, since that click does not return while
        // the menu is open; code placed after it would come too late to choose an entry. If no
        // popup is active when the timer fires, the flag stays false and the expectation at the
        // end reports it.
        bool clicked = false;
        // The menu runs its own event loop: the entry is clicked from there.
        QTimer::singleShot(0, Dialog.get(), [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
            clicked = true;
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(clicked) << "the colour button opened no menu";
    }

    // Stands in for the person at the dialog: it gives the file and colour to choose, and collects
    // message boxes and offered colours for the tests to check.
    CSilentUi Ui;
    QString File;
    std::vector<CEditorCommand> Launched;
    TestSupport::CTestInstallation m_installation;
    // Reads `Dialog` at the time of the call, because the factory is constructed first. Until
    // SetUp has assigned the dialog the answer is null. A second dialog given this same factory
    // still gets the locator of the fixture's dialog, not its own.
    CCountingFactory Factory{[this]() -> const CResourceLocator* {
        return Dialog != nullptr ? Dialog->Locator() : nullptr;
    }};
    // Declared last so that it is destroyed first: the dialog was given `Ui` and `Factory`, and
    // its file lies in `m_installation`, so those must outlive it.
    std::unique_ptr<CTessaryDlg> Dialog;
};

// Checks how the two editor variables become a program and its arguments. The first variable wins
// unless it is blank, quotes group words, the line goes in as `+N`, and the path comes last as one
// argument.
TEST(EditorCommand, SplitsTheVariableAndKeepsThePathWhole)
{
    // Spaces, an apostrophe and double quotes, the characters that would break the path apart if
    // it were joined to the command and split with it.
    const QString spaced = QStringLiteral("/home/ann/My Skins/it's \"one\".xml");
    struct Row
    {
        const char* visual;
        const char* editor;
        int line;
        const char* program;
        QStringList arguments;
    };
    // Taking the fifth row: the quoted first word gives the program `/opt/My Editor/ed`, then
    // follow `-n`, `two words` without its quotes, `+1` for the line, and the path. In the fourth
    // row the first variable holds just spaces, so `nano` from the second is used.
    const Row rows[] = {
        {"vim", "", 12, "vim", {QStringLiteral("+12"), spaced}},
        {"", "code --wait", 3, "code", {QStringLiteral("--wait"), QStringLiteral("+3"), spaced}},
        {"gvim -f", "nano", 7, "gvim", {QStringLiteral("-f"), QStringLiteral("+7"), spaced}},
        {"   ", "nano", 7, "nano", {QStringLiteral("+7"), spaced}},
        {"\"/opt/My Editor/ed\" -n \"two words\"", "", 1, "/opt/My Editor/ed",
         {QStringLiteral("-n"), QStringLiteral("two words"), QStringLiteral("+1"), spaced}},
        // Nothing a shell would act on is acted on: the words stay words.
        {"vi; rm -rf ~", "", 2, "vi;",
         {QStringLiteral("rm"), QStringLiteral("-rf"), QStringLiteral("~"), QStringLiteral("+2"), spaced}},
        // An unknown line opens the file at its start.
        {"vim", "", 0, "vim", {spaced}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.visual);
        const CEditorCommand command =
            MakeEditorCommand(QString::fromUtf8(row.visual), QString::fromUtf8(row.editor), spaced, row.line);
        EXPECT_FALSE(command.UseDesktop);
        EXPECT_EQ(command.Program, QString::fromUtf8(row.program));
        EXPECT_EQ(command.Arguments, row.arguments);
    }

    // A pair of quotes with nothing between them names no program either, so it counts as unset
    // like the blank strings. The command then asks for the desktop's own handler and carries the
    // file separately, with no program.
    for (const char* empty : {"", "  ", "\"\""}) {
        SCOPED_TRACE(empty);
        const CEditorCommand command = MakeEditorCommand(QString(), QString::fromLatin1(empty), spaced, 4);
        EXPECT_TRUE(command.UseDesktop);
        EXPECT_EQ(command.File, spaced);
        EXPECT_TRUE(command.Program.isEmpty());
    }
}

TEST_F(TesterToolsTest, ProblemsPaneCollapsesWhenEmptyAndListsTheLoadAndTheShownWindow)
{
    // A file without problems: the pane is only its header.
    EXPECT_EQ(Header(), QStringLiteral("Problems (0)"));
    EXPECT_TRUE(Rows()->isHidden());
    // Kept for comparison after the next load, when the list opens and the dialog has to become
    // taller.
    const int collapsedHeight = Dialog->height();

    // OnLoad is called directly after the save, so the test need not wait for the dialog to notice
    // the change.
    SaveInPlace(InterfaceText(QStringLiteral("First"), WithWarnings()));
    Dialog->OnLoad();
    // One row, not two: the progress bar's reversed range is not found until the control is made.
    ASSERT_EQ(Pane()->Diagnostics().size(), 1) << qPrintable(Messages().join(u'\n'));
    // A copy, because showing the window changes the pane's list and this row is compared again
    // further down.
    const CDiagnostic dropped = Pane()->Diagnostics().front();
    EXPECT_EQ(dropped.File, File);
    EXPECT_EQ(dropped.Line, 3);
    EXPECT_EQ(dropped.Message, QStringLiteral("An element of the unknown type \"Bogus\" was dropped"));
    EXPECT_EQ(Header(), QStringLiteral("Problems (1)"));
    EXPECT_FALSE(Rows()->isHidden());
    EXPECT_GT(Dialog->height(), collapsedHeight) << "the dialog grows to show the list";
    ASSERT_EQ(Rows()->topLevelItemCount(), 1);
    EXPECT_EQ(Rows()->topLevelItem(0)->text(0), SeverityWord(dropped.Severity));
    EXPECT_EQ(Rows()->topLevelItem(0)->text(1), DiagnosticPlaceText(dropped));
    EXPECT_EQ(Rows()->topLevelItem(0)->text(2), dropped.Message);

    // Showing the window adds what its controls had to correct.
    CInterfaceWindow* window = Show(QStringLiteral("Main"));
    ASSERT_NE(window, nullptr) << qPrintable(Ui.Messages.join(u'\n'));
    ASSERT_EQ(Pane()->Diagnostics().size(), 2) << qPrintable(Messages().join(u'\n'));
    EXPECT_EQ(Header(), QStringLiteral("Problems (2)"));
    EXPECT_TRUE(window->Diagnostics().contains(Messages().at(1)));
    EXPECT_TRUE(Messages().at(1).contains(QStringLiteral("minimum 10 above its maximum 5")));
    // It is placed at the progress bar's definition, like the loader's rows.
    const CDiagnostic corrected = Pane()->Diagnostics().at(1);
    EXPECT_EQ(corrected.File, File);
    EXPECT_EQ(corrected.Line, 3);
    EXPECT_GT(corrected.Column, dropped.Column);

    // Closing it takes them away again.
    Dialog->OnShow();
    EXPECT_EQ(Dialog->ShownWindow(), nullptr);
    EXPECT_EQ(Header(), QStringLiteral("Problems (1)"));
    EXPECT_TRUE(Ui.Messages.isEmpty());
}

TEST_F(TesterToolsTest, DoubleClickingARowOpensTheEditorAtItsLine)
{
    SaveInPlace(InterfaceText(QStringLiteral("First"), WithWarnings()));
    Dialog->OnLoad();
    ASSERT_EQ(Rows()->topLevelItemCount(), 1);
    // The list needs a layout on screen before a row has a rectangle to click on.
    Dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Dialog.get()));

    // Set after the dialog was made and the file loaded, so the test also shows that the variable
    // is read when the editor is asked for. The former value returns at the end of the scope.
    const TestSupport::CScopedEnvironmentVariable visual("VISUAL", "\"my editor\" --line-mode");
    // The rectangle is in the coordinates of the list's viewport, so the clicks below go to the
    // viewport and not to the list.
    const QRect row = Rows()->visualItemRect(Rows()->topLevelItem(0));
    ASSERT_FALSE(row.isEmpty());
    // A double-click arrives as a click followed by the double-click.
    QTest::mouseClick(Rows()->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::mouseDClick(Rows()->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    // Exactly one command from the click and double-click together, so the two events do not open
    // the editor twice.
    ASSERT_EQ(Launched.size(), 1u);
    EXPECT_FALSE(Launched[0].UseDesktop);
    EXPECT_EQ(Launched[0].Program, QStringLiteral("my editor"));
    EXPECT_EQ(Launched[0].Arguments, (QStringList{QStringLiteral("--line-mode"), QStringLiteral("+3"), File}));
}

TEST_F(TesterToolsTest, EachSaveReloadsOnceAndTheWindowKeepsItsPlace)
{
    ASSERT_NE(Show(QStringLiteral("Main")), nullptr) << qPrintable(Ui.Messages.join(u'\n'));
    // An unusual spot, so that a new window opening at a default position would be noticed. The
    // geometry is read back afterwards instead of assumed, since the window system may adjust it.
    Shown()->move(57, 63);
    const QRect place = Shown()->geometry();
    ASSERT_EQ(Factory.Made, 1);

    SaveByReplacing(InterfaceText(QStringLiteral("Second")));
    SettleAfterReloads(1);
    EXPECT_EQ(Dialog->LiveReloads(), 1);
    // One more window than before the save: the reload built a replacement once, and did not make
    // it again for the several file changes a rename can cause.
    EXPECT_EQ(Factory.Made, 2);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_TRUE(Shown()->isVisible());
    EXPECT_EQ(Shown()->geometry(), place);
    EXPECT_EQ(List()->currentData().toString(), QStringLiteral("Main"));
    EXPECT_EQ(Description(), QStringLiteral("Window ID: Main. Second"));

    // The file was replaced, not written: it is still watched.
    SaveInPlace(InterfaceText(QStringLiteral("Third")));
    SettleAfterReloads(2);
    EXPECT_EQ(Dialog->LiveReloads(), 2);
    EXPECT_EQ(Factory.Made, 3);
    EXPECT_EQ(Shown()->geometry(), place);
    EXPECT_EQ(Description(), QStringLiteral("Window ID: Main. Third"));
    EXPECT_TRUE(Ui.Messages.isEmpty());
}

TEST_F(TesterToolsTest, AStormOfSavesReloadsOnceAtTheEnd)
{
    ASSERT_NE(Show(QStringLiteral("Main")), nullptr);
    // A long quiet period keeps a slow machine from pausing between two of the hundred saves for
    // long enough to start a reload halfway.
    Dialog->SetReloadQuietPeriod(2000);
    for (int i = 0; i < 100; ++i) {
        SaveInPlace(InterfaceText(QStringLiteral("Save %1").arg(i)));
        // Lets the change notices arrive between the saves. Without it they would pile up until
        // the loop is over, and the test would not show that saves in progress hold the reload
        // back.
        QApplication::processEvents();
    }
    SettleAfterReloads(1);
    EXPECT_EQ(Dialog->LiveReloads(), 1);
    // The first window and one replacement. The description below must be that of the last save,
    // number 99, so the one reload read the final text.
    EXPECT_EQ(Factory.Made, 2);
    EXPECT_EQ(Description(), QStringLiteral("Window ID: Main. Save 99"));
}

TEST_F(TesterToolsTest, ABrokenSaveKeepsTheWindowAndReportsInThePane)
{
    CInterfaceWindow* window = Show(QStringLiteral("Main"));
    ASSERT_NE(window, nullptr);
    const QRect place = window->geometry();

    struct Row
    {
        const char* what;
        QString text;
        QString error;
    };
    // The rows fail one stage further on each time: the file cannot be parsed, it parses but lacks
    // the window's id, and the window is there but cannot be built. The replacement in the second
    // row matches the quoted `"Main"`, so "Plain" is left alone.
    const Row rows[] = {
        {"a parse error",
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Interfaces>\n<Window Id=\"Main\">"),
         QStringLiteral("An error occured while loading the XML file.")},
        {"the window is gone",
         InterfaceText(QStringLiteral("First")).replace(QStringLiteral("\"Main\""), QStringLiteral("\"Renamed\"")),
         QStringLiteral("The shown window \"Main\" is no longer in the file")},
        // A neutral title may carry no text: such a window cannot be made.
        {"the window no longer builds",
         InterfaceText(QStringLiteral("First"),
                       QStringLiteral("<TitleBar><Title><Prefix>Neutral</Prefix>"
                                      "<Text>Not allowed</Text></Title></TitleBar>")),
         QStringLiteral("The window \"Main\" could not be made again")},
    };
    int reloads = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SaveByReplacing(row.text);
        // Failed reloads count as well, and the helper wants the running total, so the counter
        // rises before each wait: 1, 2, 3, and 4 for the repaired file.
        SettleAfterReloads(++reloads);
        EXPECT_EQ(Shown(), window) << "the last good window stays";
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->geometry(), place);
        EXPECT_TRUE(Ui.Messages.isEmpty()) << "no message box: " << qPrintable(Ui.Messages.join(u'\n'));
        // Exactly one row each time: the error of a failed reload takes the place of the one
        // before it and does not add to it.
        ASSERT_EQ(Pane()->Diagnostics().size(), 1) << qPrintable(Messages().join(u'\n'));
        EXPECT_EQ(Pane()->Diagnostics()[0].Severity, EDiagnosticSeverity::Error);
        // Compared by its beginning, which leaves room for details after the fixed wording.
        EXPECT_TRUE(Messages()[0].startsWith(row.error)) << qPrintable(Messages()[0]);
        // "Main" and "Plain" from the load in SetUp. This holds for the second row too, where the
        // file on disk names "Renamed" instead.
        EXPECT_EQ(List()->count(), 2) << "the windows of the last good load stay listed";
        EXPECT_EQ(List()->currentData().toString(), QStringLiteral("Main"));
    }
    EXPECT_EQ(Factory.Made, 2) << "only the window that no longer builds was tried";

    // Fixing the file brings the new window and clears the error.
    SaveByReplacing(InterfaceText(QStringLiteral("Fixed")));
    SettleAfterReloads(++reloads);
    ASSERT_NE(Shown(), nullptr);
    // The reload has replaced the old window, so `window` serves here just as an address to
    // compare and must not be used otherwise.
    EXPECT_NE(Shown(), window);
    EXPECT_EQ(Factory.Made, 3);
    EXPECT_EQ(Description(), QStringLiteral("Window ID: Main. Fixed"));
    EXPECT_EQ(Header(), QStringLiteral("Problems (0)"));
}

TEST_F(TesterToolsTest, AFolderInPlaceOfTheFileIsAFailedReload)
{
    CInterfaceWindow* window = Show(QStringLiteral("Main"));
    ASSERT_NE(window, nullptr);
    // The path still exists after these two steps but can no longer be read as a file. Removing
    // and creating are two separate changes, so the test does not insist on an exact number of
    // reloads.
    ASSERT_TRUE(QFile::remove(File));
    ASSERT_TRUE(QDir().mkdir(File));

    SettleAfterReloads(1);
    EXPECT_EQ(Shown(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Ui.Messages.isEmpty());
    ASSERT_EQ(Pane()->Diagnostics().size(), 1);
    EXPECT_EQ(Pane()->Diagnostics()[0].Severity, EDiagnosticSeverity::Error);
    EXPECT_EQ(Pane()->Diagnostics()[0].File, File);
}

TEST_F(TesterToolsTest, SavingAPictureOfTheFileReloadsIt)
{
    const QString picture = m_installation.InterfacesDir() + QStringLiteral("/Images/Logo.png");
    // Opaque red, written before the load so that the picture is found and the list of problems
    // stays empty.
    ASSERT_TRUE(TestSupport::WriteBytes(picture, TestSupport::MakePngBytes(8, 8, 0xFFFF0000u)));
    SaveInPlace(InterfaceText(QStringLiteral("First"), WithPicture()));
    Dialog->OnLoad();
    ASSERT_TRUE(Messages().isEmpty()) << qPrintable(Messages().join(u'\n'));
    ASSERT_NE(Show(QStringLiteral("Main")), nullptr);
    // The rendered image covers the whole window, so the sample point is counted from the
    // content's origin. It lies inside the picture, which starts at 4, 4 and is 8 pixels wide and
    // high.
    const QRgb before = Shown()->RenderToImage().pixel(Shown()->ContentOrigin() + QPoint(8, 8));

    // Opaque blue, and the interface file itself stays untouched, so the reload can come from
    // nothing but the picture.
    ASSERT_TRUE(TestSupport::WriteBytes(picture, TestSupport::MakePngBytes(8, 8, 0xFF0000FFu)));
    SettleAfterReloads(1);
    EXPECT_EQ(Dialog->LiveReloads(), 1);
    ASSERT_NE(Shown(), nullptr);
    const QRgb after = Shown()->RenderToImage().pixel(Shown()->ContentOrigin() + QPoint(8, 8));
    EXPECT_NE(before, after);
    EXPECT_EQ(qBlue(after), 255);
}

TEST_F(TesterToolsTest, ReloadOnSaveCanBeTurnedOff)
{
    auto* reload = Dialog->findChild<QCheckBox*>(QStringLiteral("reloadOnSave"));
    ASSERT_NE(reload, nullptr);
    EXPECT_TRUE(reload->isChecked()) << "on by default";
    Dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Dialog.get()));
    QTest::mouseClick(reload, Qt::LeftButton);
    EXPECT_FALSE(reload->isChecked());

    SaveInPlace(InterfaceText(QStringLiteral("Unseen")));
    // There is no event to wait for when nothing should happen, so the test waits as long as
    // SettleAfterReloads does for a surplus reload.
    QTest::qWait(600);
    EXPECT_EQ(Dialog->LiveReloads(), 0);
}

TEST_F(TesterToolsTest, ThePickedColourTintsTheShownWindowLikeARenderInThatColour)
{
    CInterfaceWindow* window = Show(QStringLiteral("Plain"));
    ASSERT_NE(window, nullptr) << qPrintable(Ui.Messages.join(u'\n'));
    // The same colour as the `E57399` given to the command line below, with full opacity in front.
    // The check after it makes sure the window does not have this colour already.
    const CArgb rose = CArgb{0xFFE57399u};
    ASSERT_NE(window->BaseColor(), rose);

    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString rendered = out.filePath(QStringLiteral("Plain.png"));
    const TestSupport::CCliResult result = TestSupport::RunCli(
        {QStringLiteral("render"), File, QStringLiteral("Plain"), rendered, QStringLiteral("--base-color"),
         QStringLiteral("E57399")});
    ASSERT_EQ(result.ExitCode, 0) << qPrintable(result.Err);
    const QImage expected(rendered);
    ASSERT_FALSE(expected.isNull());
    // The same limit is used both ways: before the choice the images must differ by more than it,
    // afterwards by no more. Without this first half, two images that looked alike from the start
    // would pass.
    EXPECT_GT(TestSupport::DifferingShare(expected, window->RenderToImage()), TestSupport::kGoldenDifferingShare)
        << "the colours must tell apart for the test to mean anything";

    ChooseFromColorButton("presetRose");
    EXPECT_EQ(Shown(), window) << "the colour changes live, without a new window";
    EXPECT_EQ(window->BaseColor(), rose);
    EXPECT_LE(TestSupport::DifferingShare(expected, window->RenderToImage()), TestSupport::kGoldenDifferingShare);
}

TEST_F(TesterToolsTest, TheChosenColourStaysForLaterWindowsUntilReset)
{
    const CArgb chosen = CArgb{0xFF336699u};
    Ui.ColorToChoose = chosen;
    ASSERT_NE(Show(QStringLiteral("Main")), nullptr);
    ChooseFromColorButton("otherColor");
    ASSERT_EQ(Ui.ColorsOffered.size(), 1u);
    EXPECT_EQ(Ui.ColorsOffered[0], ReadHostBaseColor()) << "the dialog starts from the colour in use";
    EXPECT_EQ(Shown()->BaseColor(), chosen);
    EXPECT_EQ(Dialog->ChosenBaseColor(), chosen);

    // A cancelled colour dialog changes nothing.
    Ui.ColorToChoose.reset();
    ChooseFromColorButton("otherColor");
    EXPECT_EQ(Shown()->BaseColor(), chosen);

    // The next window, and the one a save reloads, come in that colour.
    Dialog->OnShow();
    ASSERT_EQ(Dialog->ShownWindow(), nullptr);
    ASSERT_NE(Show(QStringLiteral("Plain")), nullptr);
    EXPECT_EQ(Shown()->BaseColor(), chosen);
    // The new description belongs to "Main", but a change anywhere in the file makes the dialog
    // reload and build the shown "Plain" again.
    SaveInPlace(InterfaceText(QStringLiteral("Again")));
    SettleAfterReloads(1);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->BaseColor(), chosen);

    // Reset returns the shown window and later ones to the messenger's setting.
    ChooseFromColorButton("resetColor");
    // No colour chosen, which is not the same as choosing the host's colour: windows follow the
    // setting again.
    EXPECT_EQ(Dialog->ChosenBaseColor(), std::nullopt);
    EXPECT_EQ(Shown()->BaseColor(), ReadHostBaseColor());
    Dialog->OnShow();
    ASSERT_NE(Show(QStringLiteral("Main")), nullptr);
    EXPECT_EQ(Shown()->BaseColor(), ReadHostBaseColor());
}

// The inspector, driven as an author drives it: pointer moves and clicks
// through the window system with Ctrl and Shift held, the tooltip read back.
class InspectorTest : public TesterToolsTest
{
protected:
    // The base fixture loads its plain file first; this one overwrites it and loads again. The
    // window must be exposed before a test starts, because the pointer events are sent to its
    // native window handle.
    void SetUp() override
    {
        TesterToolsTest::SetUp();
        SaveInPlace(InterfaceText(QStringLiteral("Inspected"), WithInspectedItems()));
        Dialog->OnLoad();
        Window = Show(QStringLiteral("Main"));
        ASSERT_NE(Window, nullptr) << qPrintable(Ui.Messages.join(u'\n'));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window));
    }

    // Moves the pointer to a point of the window, with the keys given held.
    void MoveTo(QPoint clientPoint, Qt::KeyboardModifiers keys) const
    {
        // Sent to the native window and not to a widget, so Qt works out what lies under the
        // pointer, as it does for a real one.
        QTest::mouseEvent(QTest::MouseMove, Window->windowHandle(), Qt::NoButton, keys, clientPoint);
    }
    // The centre of an element, a group's member or a control, in client coordinates.
    QPoint CentreOf(const QString& id) const
    {
        // Controls are tried first, then free elements. Whatever is left is taken to be the first
        // member of "Badge" without comparing the id, so in these tests that means "Dot". A
        // member's bounds count from its group's corner, hence the shift: 10, 10 in a group at
        // 120, 30 becomes 130, 40.
        if (const CInterfaceControlPtr control = Window->FindControl(id))
            return control->Widget()->geometry().center();
        if (const CInterfaceElementPtr element = Window->FindElement(id))
            return element->Bounds().center();
        const CInterfaceElementGroupPtr group = Window->FindGroup(QStringLiteral("Badge"));
        return group->GetInfo().Elements.front()->Bounds().translated(group->Rect().topLeft()).center();
    }
    QWidget* Outline() const { return Window->findChild<QWidget*>(QStringLiteral("inspectorOutline")); }
    // A missing outline widget counts as not outlined, the same as a hidden one.
    bool Outlined() const { return Outline() != nullptr && Outline()->isVisible(); }
    // The text the tooltip must show, pixels first and dialog units after. Each `arg` fills the
    // lowest marker left, so the order of the calls is the order of the figures.
    QString RectLine(const QRect& pixels, const QRect& units) const
    {
        return QStringLiteral("Rect: %1, %2, %3 x %4 px; %5, %6, %7 x %8 DLU")
            .arg(pixels.left()).arg(pixels.top()).arg(pixels.width()).arg(pixels.height())
            .arg(units.left()).arg(units.top()).arg(units.width()).arg(units.height());
    }

    CInterfaceWindow* Window = nullptr;
};

TEST_F(InspectorTest, HoveringWithCtrlShiftDescribesTheElementGroupMemberAndControl)
{
    const Qt::KeyboardModifiers keys = Qt::ControlModifier | Qt::ShiftModifier;
    const QPoint origin = Window->ContentOrigin();

    MoveTo(CentreOf(QStringLiteral("Panel")), keys);
    EXPECT_TRUE(Outlined());
    // "Panel" is defined in pixels, so its dialog units are worked out here: each of the four
    // figures is divided by the scale of its own direction and rounded by itself.
    EXPECT_EQ(QToolTip::text(),
              QStringLiteral("Id: Panel\nKind: FigureElement\n") +
                  RectLine(QRect(20, 30, 60, 40),
                           QRect(qRound(20 / Window->DialogUnits().ScaleX()), qRound(30 / Window->DialogUnits().ScaleY()),
                                 qRound(60 / Window->DialogUnits().ScaleX()), qRound(40 / Window->DialogUnits().ScaleY()))) +
                  QStringLiteral("\nAnchors: left, top\nDefined at line 5, column 1"));

    MoveTo(CentreOf(QStringLiteral("Dot")), keys);
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Id: Dot\nKind: FigureElement in group Badge\n")))
        << qPrintable(QToolTip::text());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Rect: 130, 40, 10 x 10 px"))) << qPrintable(QToolTip::text());

    // Over the group but beside its member, the group itself.
    const CInterfaceElementGroupPtr badge = Window->FindGroup(QStringLiteral("Badge"));
    // Two pixels in from the group's corner, while "Dot" begins ten pixels in, so the group is hit
    // and not its member.
    MoveTo(badge->Rect().topLeft() + QPoint(2, 2), keys);
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Id: Badge\nKind: ElementGroup\nRect: 120, 30, 40 x 40 px")))
        << qPrintable(QToolTip::text());

    // The button is placed in dialog units: the rectangle reads back as
    // the definition gives it, and its pixels are where the widget is.
    const CInterfaceControlPtr apply = Window->FindControl(QStringLiteral("Apply"));
    MoveTo(CentreOf(QStringLiteral("Apply")), keys);
    // The widget's geometry counts from the window's corner and the tooltip from the content's
    // origin, so the origin is taken off before comparing.
    const QRect pixels = apply->Widget()->geometry().translated(-origin);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Id: Apply\nKind: ButtonControl\n") +
                                    RectLine(pixels, QRect(10, 50, 40, 14)) +
                                    QStringLiteral("\nAnchors: right, bottom\nDefined at line 10, column 1"));
    EXPECT_EQ(Outline()->geometry(), Window->rect()) << "the outline lies over the whole window";

    // Moving on without the keys takes the outline and the tooltip away.
    MoveTo(CentreOf(QStringLiteral("Apply")) + QPoint(1, 0), Qt::NoModifier);
    EXPECT_FALSE(Outlined());
    // A tooltip fades out over a moment.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

TEST_F(InspectorTest, WithoutTheKeysTheWindowDrawsAndBehavesAsBefore)
{
    // The reference for exact comparisons below: a single changed pixel would fail them.
    const QImage before = Window->grab().toImage();
    MoveTo(CentreOf(QStringLiteral("Panel")), Qt::ControlModifier);
    MoveTo(CentreOf(QStringLiteral("Panel")) + QPoint(1, 1), Qt::ShiftModifier);
    EXPECT_FALSE(Outlined());
    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_EQ(Window->grab().toImage(), before);

    // With both keys the window shows the outline; let go, it looks as before.
    MoveTo(CentreOf(QStringLiteral("Panel")), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NE(Window->grab().toImage(), before);
    // The pointer does not move here, so the key event alone has to take the outline away.
    QTest::keyRelease(Window, Qt::Key_Shift, Qt::ControlModifier);
    EXPECT_FALSE(Outlined());
    EXPECT_EQ(Window->grab().toImage(), before);

    // Pressing the keys while the pointer rests over an item inspects it.
    QTest::keyPress(Window, Qt::Key_Shift, Qt::ControlModifier);
    EXPECT_TRUE(Outlined());
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Id: Panel\n"))) << qPrintable(QToolTip::text());
    QTest::keyRelease(Window, Qt::Key_Shift, Qt::ControlModifier);
}

TEST_F(InspectorTest, ClickingWithCtrlShiftLeadsToTheDefinitionAndPressesNothing)
{
    const TestSupport::CScopedEnvironmentVariable visual("VISUAL", "edit");
    const auto* eventsLine = Dialog->findChild<QLabel*>(QStringLiteral("events"));
    ASSERT_NE(eventsLine, nullptr);
    const Qt::KeyboardModifiers keys = Qt::ControlModifier | Qt::ShiftModifier;

    // The button has a warning at its line: its row is selected, no editor opens.
    ASSERT_EQ(Pane()->SelectedRow(), -1);
    QTest::mouseClick(Window->windowHandle(), Qt::LeftButton, keys, CentreOf(QStringLiteral("Apply")));
    ASSERT_GE(Pane()->SelectedRow(), 0);
    EXPECT_EQ(Pane()->Diagnostics().at(Pane()->SelectedRow()).Line, 10);
    EXPECT_TRUE(Launched.empty());
    // The label is where the window's events are shown; it stays empty as long as no control has
    // reported one.
    EXPECT_EQ(eventsLine->text(), QString()) << "the click must not reach the button";

    // The figure has none: the editor opens at its definition.
    QTest::mouseClick(Window->windowHandle(), Qt::LeftButton, keys, CentreOf(QStringLiteral("Panel")));
    // One command after two inspecting clicks: the first led to a row in the pane, the second to
    // the editor.
    ASSERT_EQ(Launched.size(), 1u);
    EXPECT_EQ(Launched[0].Program, QStringLiteral("edit"));
    EXPECT_EQ(Launched[0].Arguments, (QStringList{QStringLiteral("+5"), File}));

    // A plain click still presses the button.
    QTest::mouseClick(Window->windowHandle(), Qt::LeftButton, Qt::NoModifier, CentreOf(QStringLiteral("Apply")));
    // Shows that the button does report a command when it is pressed, which gives the empty label
    // after the inspecting click its meaning.
    EXPECT_TRUE(eventsLine->text().startsWith(QStringLiteral("Command"))) << qPrintable(eventsLine->text());
    EXPECT_EQ(Launched.size(), 1u);
}

TEST_F(InspectorTest, AWindowShownFromTheCommandLineOpensTheEditorAtTheDefinition)
{
    const TestSupport::CScopedEnvironmentVariable visual("VISUAL", "edit");
    // A second dialog beside the fixture's, with its own launcher and list, set before Initialise
    // shows the window. The fixture's launcher would not see commands from this one.
    CTessaryDlg direct(Ui, &Factory);
    std::vector<CEditorCommand> launched;
    direct.findChild<CProblemsPane*>(QStringLiteral("problems"))->SetLauncher([&](const CEditorCommand& command) {
        launched.push_back(command);
    });
    ASSERT_EQ(direct.Initialise({QStringLiteral("tessary"), QStringLiteral("/InterfaceFile=") + File,
                                 QStringLiteral("/WindowId=Main")})
                  .Outcome,
              EStartupOutcome::RunShownWindow);
    CInterfaceWindow* shown = nullptr;
    // The window is found among the application's top-level widgets. The fixture's own window is
    // of the same type and also visible, so it has to be left out by its address.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* candidate = dynamic_cast<CInterfaceWindow*>(widget);
        if (candidate != nullptr && candidate != Window && candidate->isVisible())
            shown = candidate;
    }
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));

    const QPoint panel = shown->FindElement(QStringLiteral("Panel"))->Bounds().center();
    QTest::mouseClick(shown->windowHandle(), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, panel);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].Arguments, (QStringList{QStringLiteral("+5"), QFileInfo(File).absoluteFilePath()}));
}

} // namespace
