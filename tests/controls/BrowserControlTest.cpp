// Browsers on a live window made from an interface file, driven by real key
// and mouse events on the page: the blank page and the messages that report
// it, a page that never navigates whatever it is given, the find bar and
// the print dialog with their permissions, an owner that keeps the find bar
// shut, the editing keys, Tab and Enter, the context menu over a selection
// only, the frame and the page following resizes, and a border derived from
// the window colour following a change of that colour, a transparent
// border drawn opaque, and the find bar of a narrow browser, which keeps a
// field to type in. The browsers at rest are the render goldens of
// tests/data/render/browser_border and browser_border_alpha.

#include "controls/BrowserFindBar.h"
#include "controls/BrowserPage.h"
#include "controls/InterfaceBrowserCtrl.h"
#include "loader/InterfaceLoader.h"
#include "tests/AnsweringWindow.h"
#include "tests/DesktopCatcher.h"
#include "tests/TestSupport.h"
#include "window/InterfaceWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

const QString kBrowsersXml = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
    "<Interfaces Name=\"Browsers\" Version=\"1\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "<Window Id=\"Live\"><WindowTmpl><Corners Shape=\"Rectangular\"/><Borders Type=\"None\"/></WindowTmpl>"
    "<Position Width=\"440\" Height=\"300\"><IsAbsolute>true</IsAbsolute></Position><Controls>\n"
    "<Control xsi:type=\"BrowserControl\" Id=\"Full\"><Position Left=\"10\" Top=\"10\" Width=\"200\" Height=\"120\">"
    "<Units>AllPixels</Units></Position></Control>\n"
    "<Control xsi:type=\"BrowserControl\" Id=\"Locked\"><Position Left=\"220\" Top=\"10\" Width=\"200\" Height=\"120\">"
    "<Units>AllPixels</Units></Position><Attributes><HasBorder>false</HasBorder><AllowFindText>false</AllowFindText>"
    "<AllowPrint>false</AllowPrint></Attributes></Control>\n"
    "<Control xsi:type=\"BrowserControl\" Id=\"Addressed\"><Position Left=\"10\" Top=\"140\" Width=\"200\" Height=\"60\">"
    "<Units>AllPixels</Units></Position><StartAddress>%1</StartAddress><Address>%1</Address></Control>\n"
    "<Control xsi:type=\"BrowserControl\" Id=\"Anchored\"><Position Left=\"220\" Top=\"140\" Width=\"200\" Height=\"60\">"
    "<Units>AllPixels</Units><Anchor Horizontal='LeftRightFixed' Vertical='TopBottomFixed'/></Position></Control>\n"
    "<Control xsi:type=\"BrowserControl\" Id=\"NoHeight\"><Position Left=\"10\" Top=\"210\" Width=\"200\">"
    "<Units>AllPixels</Units></Position></Control>\n"
    "<Control xsi:type=\"ButtonControl\" Id=\"Ok\"><Position Left=\"340\" Top=\"260\" Width=\"80\" Height=\"24\">"
    "<Units>AllPixels</Units><Anchor Horizontal='RightFixed' Vertical='BottomFixed'/></Position>"
    "<Attributes><IsDefault>true</IsDefault></Attributes><Caption>OK</Caption></Control>\n"
    "</Controls></Window></Interfaces>\n");

struct CMessage
{
    QString ControlId;
    int Message = 0;
    QVariant First;
    QVariant Second;
};

using TestSupport::CAnsweringWindow;

class BrowserControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A real file that a page must never show or load.
        secret = folder.filePath(QStringLiteral("secret.html"));
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<p>secret contents</p>");
        file.close();
        const QString path = folder.filePath(QStringLiteral("browsers.xml"));
        ASSERT_TRUE(TestSupport::WriteUtf16File(path, kBrowsersXml.arg(QUrl::fromLocalFile(secret).toString())));

        CInterfaceLoader loader(nullptr);
        loader.SetDiagnostics(&diagnostics);
        ASSERT_TRUE(loader.LoadFile(path)) << qPrintable(loader.GetParseErrorText());
        auto definition = std::make_shared<CInterfaceWindowInfo>();
        ASSERT_TRUE(loader.ReadWindowById(QStringLiteral("Live"), *definition));
        window = std::make_unique<CAnsweringWindow>(nullptr, true, CArgb{0xFF83C0D9u});
        ASSERT_TRUE(window->LoadDefinition(definition));
        // Connected before Create: the pages report themselves from the
        // event loop right after it.
        QObject::connect(window.get(), &CInterfaceWindow::MessageReported, window.get(),
                         [this](const QString& id, EControlKind kind, int message, const QVariant& first,
                                const QVariant& second) {
                             EXPECT_EQ(kind, EControlKind::Browser);
                             messages.push_back({id, message, first, second});
                         });
        QObject::connect(window.get(), &CInterfaceWindow::CommandReported, window.get(),
                         [this](const QString& id, EControlKind, int) { commands << id; });
        ASSERT_TRUE(window->Create(nullptr, CInterfaceWindow::kOptionStandAlone, false))
            << qPrintable(window->Diagnostics().join(u'\n'));
        window->activateWindow();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CInterfaceBrowserCtrl& Control(const char* id)
    {
        auto* control = dynamic_cast<CInterfaceBrowserCtrl*>(window->FindControl(QLatin1String(id)).get());
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }
    CBrowserPage& Page(const char* id) { return *Control(id).Page(); }

    // Gives the page the focus as a click would and presses a key on it.
    static void Press(CBrowserPage& page, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        page.setFocus(Qt::MouseFocusReason);
        QTest::keyClick(&page, key, modifiers);
        QApplication::processEvents();
    }

    // The middle of the character at `position` in the page's viewport.
    static QPoint CharacterCentre(const CBrowserPage& page, int position)
    {
        QTextCursor cursor(page.document());
        cursor.setPosition(position);
        const QRect left = page.cursorRect(cursor);
        cursor.setPosition(position + 1);
        const QRect right = page.cursorRect(cursor);
        return QPoint((left.center().x() + right.center().x()) / 2, left.center().y());
    }

    // A right click as the platform delivers it, through the window, so
    // that Qt makes the context menu event itself.
    void RightClick(CBrowserPage& page, QPoint viewportPoint)
    {
        const QPoint inWindow = page.viewport()->mapTo(window.get(), viewportPoint);
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier, inWindow);
        QApplication::processEvents();
    }

    static QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    static bool FindBarOpen(CInterfaceBrowserCtrl& control) { return control.View()->FindBar()->isVisible(); }

    QTemporaryDir folder;
    QString secret;
    TestSupport::CCollectedDiagnostics diagnostics;
    std::unique_ptr<CAnsweringWindow> window;
    std::vector<CMessage> messages;
    QStringList commands;
};

TEST_F(BrowserControl, EachPageIsBlankAndReportsItsCompletion)
{
    for (const char* id : {"Full", "Locked", "Addressed", "Anchored"}) {
        SCOPED_TRACE(id);
        CInterfaceBrowserCtrl& control = Control(id);
        EXPECT_EQ(control.Page()->Address(), QStringLiteral("about:blank"));
        EXPECT_EQ(control.Definition().StartAddress, QStringLiteral("about:blank"));
        EXPECT_TRUE(control.Page()->toPlainText().isEmpty());
        EXPECT_TRUE(control.Page()->isReadOnly());
        EXPECT_EQ(control.Page()->viewport()->palette().color(QPalette::Base), QColor(Qt::white));
        EXPECT_EQ(control.GetClassName(), QStringLiteral("STATIC"));
        // The download completes, then the document at the blank page.
        std::vector<CMessage> mine;
        for (const CMessage& message : messages) {
            if (message.ControlId == QLatin1String(id))
                mine.push_back(message);
        }
        ASSERT_EQ(mine.size(), 2u);
        EXPECT_EQ(mine[0].Message, 0x81EF);
        EXPECT_EQ(mine[0].First.toInt(), 0);
        EXPECT_EQ(mine[0].Second.toInt(), 0);
        EXPECT_EQ(mine[1].Message, 0x81DD);
        EXPECT_EQ(mine[1].First.toString(), QLatin1String(id));
        EXPECT_EQ(mine[1].Second.toString(), QStringLiteral("about:blank"));
    }
    EXPECT_EQ(messages.size(), 8u);
}

TEST_F(BrowserControl, ABrowserWithoutHeightIsLeftOutAndReported)
{
    EXPECT_EQ(window->FindControl(QStringLiteral("NoHeight")), nullptr);
    EXPECT_TRUE(diagnostics.Messages.contains(
        QStringLiteral("The browser \"NoHeight\" has no Height and will be left out of its window")))
        << qPrintable(diagnostics.All());
    // The tester's command line tells the author as well, and still draws the window.
    const QString picture = folder.filePath(QStringLiteral("live.png"));
    const TestSupport::CCliResult result = TestSupport::RunCli(
        {QStringLiteral("render"), folder.filePath(QStringLiteral("browsers.xml")), QStringLiteral("Live"), picture});
    ASSERT_EQ(result.ExitCode, 0) << qPrintable(result.Out + result.Err);
    EXPECT_TRUE(result.Err.contains(QStringLiteral("\"NoHeight\" has no Height"))) << qPrintable(result.Err);
    EXPECT_FALSE(QImage(picture).isNull());
}

TEST_F(BrowserControl, ThePageNeverNavigatesNorLoadsAnything)
{
    TestSupport::CDesktopCatcher desktop;
    CBrowserPage& page = Page("Addressed");
    const QUrl secretUrl = QUrl::fromLocalFile(secret);
    // Text put into the page from outside: a link and a picture that name
    // the local file.
    page.setHtml(QStringLiteral("<p><a href=\"%1\">open the secret</a></p><p><img src=\"%1\"></p>")
                     .arg(secretUrl.toString()));
    const QString shown = page.toPlainText();
    ASSERT_TRUE(shown.contains(QStringLiteral("open the secret")));
    EXPECT_TRUE(page.document()->resource(QTextDocument::ImageResource, secretUrl).toByteArray().isEmpty())
        << "the picture's file was read";

    // A click on the link, and the keyboard's way of following it.
    std::vector<QUrl> clicked;
    QObject::connect(&page, &QTextBrowser::anchorClicked, &page, [&clicked](const QUrl& url) { clicked.push_back(url); });
    QTest::mouseClick(page.viewport(), Qt::LeftButton, Qt::NoModifier, CharacterCentre(page, 2));
    QApplication::processEvents();
    EXPECT_EQ(clicked.size(), 1u) << "the click reached the link";
    // Asking the page itself to go somewhere, or back, forward and home.
    page.setSource(secretUrl);
    page.backward();
    page.forward();
    page.home();
    page.reload();
    QApplication::processEvents();
    EXPECT_EQ(page.toPlainText(), shown);
    EXPECT_FALSE(page.toPlainText().contains(QStringLiteral("secret contents")));
    EXPECT_EQ(page.Address(), QStringLiteral("about:blank"));
    EXPECT_TRUE(desktop.Urls.isEmpty());
}

TEST_F(BrowserControl, CtrlFOpensTheFindBarOnlyWhereFindingIsAllowed)
{
    CInterfaceBrowserCtrl& locked = Control("Locked");
    Press(*locked.Page(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(FindBarOpen(locked));
    EXPECT_EQ(QApplication::focusWidget(), locked.Page());

    CInterfaceBrowserCtrl& full = Control("Full");
    CBrowserPage& page = *full.Page();
    page.setPlainText(QStringLiteral("alpha beta\nALPHA gamma"));
    Press(page, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(FindBarOpen(full));
    QLineEdit* field = full.View()->FindBar()->Field();
    EXPECT_EQ(QApplication::focusWidget(), field);
    // The bar sits along the bottom inside the frame and the page above it.
    const QRect bar = full.View()->FindBar()->geometry();
    EXPECT_EQ(bar.bottom(), full.View()->height() - 2);
    EXPECT_EQ(page.geometry().bottom(), bar.top() - 1);

    // Enter finds the next match, round the page and ignoring case; Shift
    // goes back. Neither presses the window's default button.
    QTest::keyClicks(field, QStringLiteral("alpha"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(page.textCursor().selectionStart(), 0);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(page.textCursor().selectedText(), QStringLiteral("ALPHA"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(page.textCursor().selectionStart(), 0) << "after the last match the search starts over";
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(page.textCursor().selectedText(), QStringLiteral("ALPHA"));
    EXPECT_FALSE(full.View()->FindBar()->NotFound());
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("delta"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(full.View()->FindBar()->NotFound());
    EXPECT_TRUE(commands.isEmpty()) << "Enter in the find bar pressed " << qPrintable(commands.join(u','));

    // Escape closes the bar, not the window, and the page has the focus again.
    QTest::keyClick(field, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(FindBarOpen(full));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &page);
    EXPECT_EQ(page.geometry(), full.View()->rect().adjusted(1, 1, -1, -1));
}

TEST_F(BrowserControl, AnOwnerAnsweringCtrlShiftFKeepsTheFindBarShut)
{
    CInterfaceBrowserCtrl& full = Control("Full");
    const auto findMessages = [this]() {
        return std::count_if(messages.begin(), messages.end(),
                             [](const CMessage& message) { return message.Message == 0x81C9; });
    };
    // An answer of 1 keeps the find bar shut.
    window->Answer = [](int message, const QVariant&, const QVariant&) -> qint64 {
        return message == CInterfaceBrowserCtrl::kFindShortcutMessage ? 1 : 0;
    };
    Press(*full.Page(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(findMessages(), 1);
    EXPECT_FALSE(FindBarOpen(full));
    // Ctrl+F alone does not ask.
    Press(*full.Page(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(findMessages(), 1);
    EXPECT_TRUE(FindBarOpen(full));
    full.View()->CloseFindBar();

    window->Answer = nullptr;
    Press(*full.Page(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(findMessages(), 2);
    EXPECT_TRUE(FindBarOpen(full));
    // A browser that may not find still asks its owner first.
    Press(*Control("Locked").Page(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(findMessages(), 3);
    EXPECT_FALSE(FindBarOpen(Control("Locked")));
}

TEST_F(BrowserControl, CtrlPOpensThePrintDialogOnlyWherePrintingIsAllowed)
{
    CInterfaceBrowserCtrl& locked = Control("Locked");
    Press(*locked.Page(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(locked.PrintDialog(), nullptr);

    CInterfaceBrowserCtrl& full = Control("Full");
    Press(*full.Page(), Qt::Key_P, Qt::ControlModifier);
    QPointer<QPrintDialog> dialog = full.PrintDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->parentWidget()->window(), window.get()) << "the dialog belongs to the window";
    // A second Ctrl+P while it is open opens no second dialog.
    QTest::keyClick(full.Page(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(full.PrintDialog(), dialog.data());
    EXPECT_EQ(window->findChildren<QPrintDialog*>().size(), 1);

    dialog->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull()) << "a closed dialog goes away";
    EXPECT_EQ(full.PrintDialog(), nullptr);
    EXPECT_TRUE(window->isVisible());

    // Accepting prints the page. Without a printer on this machine the
    // dialog prints to the file named in its file name field.
    full.Page()->setPlainText(QStringLiteral("printed words"));
    Press(*full.Page(), Qt::Key_P, Qt::ControlModifier);
    dialog = full.PrintDialog();
    ASSERT_NE(dialog, nullptr);
    auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (fileName == nullptr || !fileName->isVisible())
        GTEST_SKIP() << "this print dialog offers no printing to a file";
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    fileName->selectAll();
    QTest::keyClicks(fileName, pdf);
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly)) << "nothing was printed";
    EXPECT_TRUE(printed.read(5).startsWith("%PDF"));
}

TEST_F(BrowserControl, TabBeepsAndKeepsTheFocusAndEnterDoesNothing)
{
    CInterfaceBrowserCtrl& full = Control("Full");
    CBrowserPage& page = *full.Page();
    Press(page, Qt::Key_Tab);
    EXPECT_EQ(full.Beeps(), 1);
    EXPECT_EQ(QApplication::focusWidget(), &page);
    QTest::keyClick(&page, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(full.Beeps(), 2);
    EXPECT_EQ(QApplication::focusWidget(), &page);

    // Enter and the keypad's Enter on the page never press the default button.
    QTest::keyClick(&page, Qt::Key_Return);
    QTest::keyClick(&page, Qt::Key_Enter, Qt::KeypadModifier);
    QApplication::processEvents();
    EXPECT_TRUE(commands.isEmpty()) << qPrintable(commands.join(u','));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(full.Beeps(), 2);

    // The keyboard reaches a page from the next control back.
    QWidget* ok = window->FindControl(QStringLiteral("Ok"))->Widget();
    ok->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ok, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Control("Anchored").Page());
}

TEST_F(BrowserControl, EditingKeysCopyButLeaveTheReadOnlyPageAlone)
{
    CBrowserPage& page = Page("Full");
    page.setPlainText(QStringLiteral("copy me please"));
    // A real double click selects a word.
    QTest::mouseDClick(page.viewport(), Qt::LeftButton, Qt::NoModifier, CharacterCentre(page, 1));
    QApplication::processEvents();
    ASSERT_EQ(page.textCursor().selectedText(), QStringLiteral("copy"));

    QApplication::clipboard()->setText(QStringLiteral("before"));
    Press(page, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("copy"));
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    for (Qt::Key key : {Qt::Key_X, Qt::Key_V, Qt::Key_Z, Qt::Key_Y})
        Press(page, key, Qt::ControlModifier);
    Press(page, Qt::Key_Delete);
    EXPECT_EQ(page.toPlainText(), QStringLiteral("copy me please"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("pasted")) << "a read-only page cuts nothing";
    EXPECT_EQ(page.textCursor().selectedText(), QStringLiteral("copy"));
}

TEST_F(BrowserControl, OnlyARightClickOverSelectedTextOpensAMenu)
{
    CBrowserPage& page = Page("Full");
    page.setPlainText(QStringLiteral("pick this word"));
    RightClick(page, CharacterCentre(page, 6));
    EXPECT_EQ(OpenMenu(), nullptr) << "nothing is selected";

    QTextCursor cursor(page.document());
    cursor.setPosition(5);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    page.setTextCursor(cursor);
    ASSERT_EQ(page.textCursor().selectedText(), QStringLiteral("this"));
    // Over unselected text and below the text: no menu.
    RightClick(page, CharacterCentre(page, 11));
    EXPECT_EQ(OpenMenu(), nullptr);
    RightClick(page, QPoint(20, page.viewport()->height() - 5));
    EXPECT_EQ(OpenMenu(), nullptr);

    // Over the selection: the standard menu, with copying in it.
    RightClick(page, CharacterCentre(page, 6));
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    bool canCopy = false;
    for (const QAction* action : menu->actions())
        canCopy = canCopy || (action->isEnabled() && action->text().contains(QStringLiteral("Copy")));
    EXPECT_TRUE(canCopy);
    EXPECT_EQ(page.textCursor().selectedText(), QStringLiteral("this")) << "the right click kept the selection";
    menu->close();
}

TEST_F(BrowserControl, TheFrameHoldsThePageAndFollowsResizes)
{
    CInterfaceBrowserCtrl& bordered = Control("Anchored");
    EXPECT_EQ(bordered.View()->FrameColor(), QColor(0xAD, 0xAC, 0xA4)) << "the default border colour";
    EXPECT_EQ(bordered.Page()->geometry(), bordered.View()->rect().adjusted(1, 1, -1, -1));
    CInterfaceBrowserCtrl& plain = Control("Locked");
    EXPECT_EQ(plain.Page()->geometry(), plain.View()->rect());

    // The window grows; the anchored browser stretches and its page with it.
    window->resize(window->width() + 60, window->height() + 40);
    QApplication::processEvents();
    EXPECT_EQ(bordered.View()->size(), QSize(260, 100));
    EXPECT_EQ(bordered.Page()->geometry(), bordered.View()->rect().adjusted(1, 1, -1, -1));

    // The control's focus goes to its page.
    bordered.View()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), bordered.Page());
}

// A window built in one colour and switched to another draws its derived
// border like a window built in the second colour.
TEST(BrowserBaseColor, ADerivedBorderFollowsTheWindowColour)
{
    const QString file = QStringLiteral(TESSARY_TEST_DATA "/render/browser_border/input.xml");
    const CArgb first{0xFFC04020u};
    const CArgb second{0xFF2080C0u};
    const auto build = [&file](CArgb color) {
        CInterfaceLoader loader(nullptr);
        EXPECT_TRUE(loader.LoadFile(file));
        auto definition = std::make_shared<CInterfaceWindowInfo>();
        EXPECT_TRUE(loader.ReadWindowById(QStringLiteral("Browsers"), *definition));
        auto window = std::make_unique<CInterfaceWindow>(nullptr, true, color);
        EXPECT_TRUE(window->LoadDefinition(definition));
        EXPECT_TRUE(window->Create(nullptr, CInterfaceWindow::kOptionHidden, false));
        return window;
    };
    const auto borderPixel = [](CInterfaceWindow& window) {
        const QImage picture = window.RenderToImage();
        const QRect area = window.FindControl(QStringLiteral("Derived"))->Widget()->geometry();
        return picture.pixelColor(area.center().x(), area.top());
    };
    const auto reference = build(second);
    const QImage expected = reference->RenderToImage();
    const QColor expectedBorder = borderPixel(*reference);

    const auto switched = build(first);
    EXPECT_NE(borderPixel(*switched), expectedBorder) << "the colours must tell apart for the test to mean anything";
    switched->SetBaseColor(second);
    EXPECT_EQ(borderPixel(*switched), expectedBorder);
    EXPECT_LE(TestSupport::DifferingShare(expected, switched->RenderToImage()), TestSupport::kGoldenDifferingShare);
    // A border of its own colour stays as it is.
    const auto* red = dynamic_cast<CInterfaceBrowserCtrl*>(switched->FindControl(QStringLiteral("Red")).get());
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->View()->FrameColor(), QColor(200, 0, 0));
}

// A border colour with an alpha below 255 is drawn opaque, as the add-on's
// pen draws it (the render golden browser_border_alpha shows it), and the
// check tells the author that the alpha is not used.
TEST(BrowserBorderAlpha, ATransparentBorderIsDrawnOpaqueAndReported)
{
    const QString folder = QStringLiteral(TESSARY_TEST_DATA "/render/browser_border_alpha");
    const TestSupport::CCliResult result =
        TestSupport::RunCli({QStringLiteral("check"), QStringLiteral("input.xml")}, folder);
    EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    const QString message =
        QStringLiteral("warning: The browser \"%1\" draws its frame opaque: the alpha 0 of its \"BorderColor\" is not used");
    EXPECT_EQ(result.Out.split(u'\n', Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("input.xml:15:7: ") + message.arg(QStringLiteral("ClearGreen")),
                           QStringLiteral("input.xml:16:7: ") + message.arg(QStringLiteral("ClearDerived"))}))
        << result.Out.toStdString();

    std::unique_ptr<CInterfaceWindow> window;
    const QString failure = TestSupport::OpenLiveWindow(folder + QStringLiteral("/input.xml"),
                                                        QStringLiteral("Browsers"), window);
    ASSERT_TRUE(failure.isEmpty()) << qPrintable(failure);
    const auto* green = dynamic_cast<CInterfaceBrowserCtrl*>(window->FindControl(QStringLiteral("ClearGreen")).get());
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->View()->FrameColor(), QColor(0, 160, 0, 255));
}

// Which buttons of the find bar fit beside a field of at least its minimum
// width: Previous is left out first, then Next, and Close last.
TEST(BrowserFindBarFit, LeavesButtonsOutBeforeTheFieldGetsTooNarrow)
{
    struct CRow
    {
        const char* Name;
        int Width;
        std::array<bool, 3> Shown;
    };
    // Margins 4, spacing 2, a field of at least 60 and buttons of 30, 50
    // and 35 pixels: everything needs 4 + 60 + 32 + 52 + 37 = 185 pixels.
    const CRow rows[] = {
        {"room for all", 185, {true, true, true}},
        {"one pixel short", 184, {true, false, true}},
        {"without Previous", 133, {true, false, true}},
        {"without Previous and Next", 132, {false, false, true}},
        {"only the field and Close", 101, {false, false, true}},
        {"the field alone", 100, {false, false, false}},
        {"narrower than the field", 20, {false, false, false}},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CFindBarFit fit;
        fit.Width = row.Width;
        fit.Margins = 4;
        fit.Spacing = 2;
        fit.FieldMinimum = 60;
        fit.ButtonWidths = {30, 50, 35};
        EXPECT_EQ(FindBarButtonsShown(fit), row.Shown);
    }
}

// In a narrow browser the find bar keeps a field to type in: buttons that
// do not fit are left out, and those shown do not cover the field. A wide
// browser shows them all.
TEST(BrowserFindBarFit, ANarrowBrowserKeepsAFieldToTypeIn)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("narrow.xml"));
    ASSERT_TRUE(TestSupport::WriteUtf16File(
        file, QStringLiteral("<Interfaces Name='Narrow' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>"
                             "<Window Id='W'><Position Width='820' Height='200'><IsAbsolute>true</IsAbsolute>"
                             "</Position><Controls>"
                             "<Control xsi:type='BrowserControl' Id='Narrow'><Position Left='5' Top='5' Width='90' "
                             "Height='100'><Units>AllPixels</Units></Position></Control>"
                             "<Control xsi:type='BrowserControl' Id='Wide'><Position Left='100' Top='5' Width='700' "
                             "Height='100'><Units>AllPixels</Units></Position></Control>"
                             "</Controls></Window></Interfaces>")));
    std::unique_ptr<CInterfaceWindow> window;
    const QString failure = TestSupport::OpenLiveWindow(file, QStringLiteral("W"), window);
    ASSERT_TRUE(failure.isEmpty()) << qPrintable(failure);
    for (const char* id : {"Narrow", "Wide"}) {
        SCOPED_TRACE(id);
        auto* control = dynamic_cast<CInterfaceBrowserCtrl*>(window->FindControl(QLatin1String(id)).get());
        ASSERT_NE(control, nullptr);
        control->Page()->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(control->Page(), Qt::Key_F, Qt::ControlModifier);
        QApplication::processEvents();
        CBrowserFindBar* bar = control->View()->FindBar();
        ASSERT_TRUE(bar->isVisible());
        const QRect field = bar->Field()->geometry();
        EXPECT_GE(field.width(), std::min(bar->FieldMinimumWidth(), bar->layout()->contentsRect().width()));
        int shown = 0;
        for (const QToolButton* button : bar->findChildren<QToolButton*>()) {
            if (!button->isVisible())
                continue;
            ++shown;
            EXPECT_FALSE(button->geometry().intersects(field)) << qPrintable(button->text());
            EXPECT_TRUE(bar->rect().contains(button->geometry())) << qPrintable(button->text());
        }
        if (QLatin1String(id) == QLatin1String("Wide"))
            EXPECT_EQ(shown, 3);
        else
            EXPECT_LT(shown, 3);
    }
}

} // namespace
