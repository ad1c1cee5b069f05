// The menu button on a real window, driven by real mouse and key events: a
// click opens the menu where its placement says, with the window's menu
// flag up meanwhile; a chosen entry reaches the window's CommandReported
// signal with its command id once the click is over; a click right after
// the menu closed does not reopen it; the hot face is tinted in the accent
// colour. Pictures of each
// placement with its menu open must match tests/data/menus/<placement>.png
// (TESSARY_UPDATE_GOLDEN=1 rewrites them; a mismatch is kept beside the
// build's other golden output).

#include "controls/ButtonInfo.h"
#include "controls/InterfaceMenu.h"
#include "controls/InterfaceMenuButtonCtrl.h"
#include "resources/DefaultFont.h"
#include "tests/AnsweringWindow.h"
#include "tests/TestSupport.h"
#include "window/InterfaceWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using C = CInterfaceMenuButtonCtrl;
using CMenuItemInfo = CInterfaceMenu::CMenuItemInfo;
using TestSupport::CAnsweringWindow;
using TestSupport::PixelPlacement;

// The windows in these tests are created with this base colour, and
// HotFaceIsFaintOverStrongInTheAccentColour expects the accent colour computed from it.
constexpr CArgb kBaseColor{0xFF83C0D9u};
constexpr CArgb kBackground{0xFFE8EEF2u};

// The kind is left at its default, an ordinary entry; SubMenu builds on this and then overwrites
// the kind. Ids and labels are read as Latin-1.
CMenuItemInfo Entry(const char* id, const char* label)
{
    CMenuItemInfo item;
    item.Id = QLatin1String(id);
    item.Label = QLatin1String(label);
    return item;
}

// A separator takes no command id, so in SampleItems the numbering runs from Open (2450) past it
// to Copy (2451).
CMenuItemInfo Separator()
{
    CMenuItemInfo item;
    item.Kind = CInterfaceMenu::kItemSeparator;
    return item;
}

// A submenu's own id gets no command id; only the entries inside it are numbered. That is why
// Close, which follows More and Deeper, is 2453 and not 2455.
CMenuItemInfo SubMenu(const char* id, const char* label, std::vector<CMenuItemInfo> items)
{
    CMenuItemInfo item = Entry(id, label);
    item.Kind = CInterfaceMenu::kItemSubMenu;
    item.Items = std::move(items);
    return item;
}

// Open (2450), a separator, More > Copy (2451), More > Deeper > Paste
// (2452), Close (2453), an entry without id (2454), one without label (2455).
std::vector<CMenuItemInfo> SampleItems()
{
    // Command ids follow from the position in this list, depth first. Adding, removing or moving
    // an entry shifts the numbers that the tests below spell out, and changes the pictures.
    return {Entry("Open", "&Open"),
            Separator(),
            SubMenu("More", "More", {Entry("Copy", "Copy"), SubMenu("Deeper", "Deeper", {Entry("Paste", "Paste")})}),
            Entry("Close", "Close"),
            Entry("", "No id"),
            Entry("Blank", "")};
}

std::vector<CMenuItemInfo> ManyItems(int count)
{
    // Entry number n gets the command id 2449 + n, so the 101st is 2550.
    std::vector<CMenuItemInfo> items;
    items.reserve(std::size_t(count));
    for (int i = 1; i <= count; ++i) {
        CMenuItemInfo item;
        item.Id = QStringLiteral("E%1").arg(i);
        item.Label = QStringLiteral("Entry %1").arg(i);
        items.push_back(std::move(item));
    }
    return items;
}

void Send(QWidget* widget, QEvent& event)
{
    // Delivery is synchronous: the widget has handled the event when this returns. If the handler
    // runs a menu's event loop, this call lasts until that menu has closed.
    QApplication::sendEvent(widget, &event);
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at)
{
    // Qt reports the button that caused the event apart from the buttons held after it. A move
    // therefore has no causing button, a press has the left one in both, and a release names the
    // left one as cause but holds none.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    Send(widget, event);
}

// Moves onto the point, presses and releases the left button there.
void ClickAt(QWidget* widget, QPoint at)
{
    // The move comes first so that the widget learns where the pointer is before the press, as it
    // would from a real mouse.
    SendMouse(widget, QEvent::MouseMove, at);
    SendMouse(widget, QEvent::MouseButtonPress, at);
    SendMouse(widget, QEvent::MouseButtonRelease, at);
}

void SendKeys(QWidget* widget, const std::vector<int>& keys)
{
    // Only presses are sent, without releases or text, and each one goes to the same widget, even
    // if an earlier key has closed it.
    for (int key : keys) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        Send(widget, press);
    }
}

// Runs `act` on the menu once it has opened, from inside the menu's own
// event loop, exactly once.
void OnceShown(QMenu& menu, std::function<void(QMenu&)> act)
{
    // The lambda needs the handle of its own connection, which exists only after connect returns.
    // Sharing it through a pointer lets the lambda capture it before it is filled in. The
    // connection is queued because aboutToShow is emitted before the menu is on the screen; `act`
    // then finds it open with its final geometry.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
        &menu, &QMenu::aboutToShow, &menu,
        [&menu, act, connection] {
            // Disconnected before `act` runs, so that another opening, even one caused by `act`,
            // does not run it again.
            QObject::disconnect(*connection);
            act(menu);
        },
        Qt::QueuedConnection);
}

// The menu the action was added to.
QMenu* MenuOf(QAction* action)
{
    // An action can be added to other objects than menus, and these are skipped. A top menu's own
    // action lies in no menu and gives null, which ends the walk in ChooseWithMouse.
    for (QObject* object : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(object))
            return menu;
    }
    return nullptr;
}

// Clicks the actions of the path one menu after the other, each once its
// menu is open.
void ClickPath(QMenu& menu, const std::shared_ptr<std::vector<QAction*>>& path, std::size_t index)
{
    QAction* next = (*path)[index];
    // The callback for the submenu must be in place before the click that opens it, or its
    // aboutToShow would be missed. The last action on the path has no menu, which ends the
    // recursion and keeps the index in range.
    if (next->menu() != nullptr)
        OnceShown(*next->menu(), [path, index](QMenu& inner) { ClickPath(inner, path, index + 1); });
    ClickAt(&menu, menu.actionGeometry(next).center());
}

// Chooses the action with the mouse once the menu opens, opening the
// submenus on its way.
void ChooseWithMouse(QMenu& top, QAction* action)
{
    // Built from the chosen entry upwards, each submenu's action going to the front. For Paste the
    // path grows from {Paste} to {Deeper, Paste} to {More, Deeper, Paste}. It is shared because
    // the callbacks that read it run after this function has returned.
    auto path = std::make_shared<std::vector<QAction*>>(1, action);
    for (QMenu* menu = MenuOf(action); menu != nullptr && menu != &top; menu = MenuOf(menu->menuAction()))
        path->insert(path->begin(), menu->menuAction());
    OnceShown(top, [path](QMenu& menu) { ClickPath(menu, path, 0); });
}

// The defaulted comparison lets the tests compare whole lists, so a missing, additional or
// misplaced report fails as well as a wrong one.
struct CReport
{
    QString ControlId;
    int CommandId = 0;
    bool operator==(const CReport&) const = default;
};

class MenuButtonControl : public ::testing::Test
{
protected:
    void SetUp() override { CDefaultFont::Create(); }

    // A window of 240 x 120 pixels at (300, 240) on the screen holding the
    // menu buttons, each 60 x 20 pixels at (90, 50) unless said otherwise.
    void Make(std::vector<std::shared_ptr<C::CMenuButtonInfo>> buttons)
    {
        auto definition = TestSupport::PlainWindowDefinition(240, 120, true);
        definition->BackgroundColor = kBackground;
        for (auto& button : buttons)
            definition->Controls.push_back(button);
        window = std::make_unique<CAnsweringWindow>(nullptr, true, kBaseColor);
        ASSERT_TRUE(window->LoadDefinition(definition));
        ASSERT_TRUE(window->Create(nullptr, CInterfaceWindow::kOptionStandAlone, false));
        // PlacementRows makes no allowance for a menu pushed back by a screen edge, so the window
        // stands where a menu has room on each side of a button.
        window->move(300, 240);
        window->show();
        QObject::connect(window.get(), &CInterfaceWindow::CommandReported, window.get(),
                         [this](const QString& id, EControlKind kind, int commandId) {
                             // Reports of other control kinds, and those whose command id lies
                             // below the menu range, are not the choice of an entry and are left
                             // out.
                             if (kind == EControlKind::MenuButton && commandId >= CInterfaceMenu::kFirstCommandId)
                                 reports.push_back({id, commandId});
                         });
    }

    static std::shared_ptr<C::CMenuButtonInfo> Button(const char* id, std::vector<CMenuItemInfo> items,
                                                      int hpos = C::kMenuCenterLeft, int vpos = C::kMenuTop)
    {
        auto info = std::make_shared<C::CMenuButtonInfo>();
        info->Id = QLatin1String(id);
        // The four numbers are edges, not a size: 150 - 90 = 60 pixels wide and 70 - 50 = 20 high.
        info->Placement = PixelPlacement(90, 50, 150, 70);
        info->HPos = hpos;
        info->VPos = vpos;
        info->Menu.Items = std::move(items);
        return info;
    }

    // The id must be that of a button given to Make, as the result of the cast is used directly.
    // The reference is good only as long as the window keeps the control.
    C& Control(const char* id) { return *dynamic_cast<C*>(window->FindControl(QLatin1String(id)).get()); }

    // Events go straight to the widget, so buttons lying on top of each other can still be clicked
    // one by one. When the click opens the menu, this returns only after the menu has closed;
    // whatever is to close it must be arranged beforehand with OnceShown or a connection.
    static void ClickButton(C& control) { ClickAt(control.Widget(), control.Widget()->rect().center()); }

    std::unique_ptr<CAnsweringWindow> window;
    // Filled by the connection made in Make, in order of arrival. A test that clicks several times
    // has to clear it in between.
    std::vector<CReport> reports;
};

struct CPlacementRow
{
    // Serves as the control's id and as the picture's file name too, so it must be unique, and
    // renaming a row means renaming its picture.
    const char* Name;
    int HPos;
    int VPos;
    // The menu's rectangle from the button's (edges exclusive on the right
    // and bottom) and the menu's size.
    std::function<QRect(const QRect&, const QSize&)> Expected;
};

std::vector<CPlacementRow> PlacementRows()
{
    // QRect::right() is the last pixel inside, one less than the exclusive edge wanted here: a
    // button with left 90 and width 60 gives 150, not 149. The same holds for `bottom` below.
    const auto r = [](const QRect& b) { return b.left() + b.width(); };
    const auto bottom = [](const QRect& b) { return b.top() + b.height(); };
    // Left and Right put the menu beside the button, 2 pixels away; the two Center values put it
    // below or above with one side aligned. For a button at (90, 50) of 60 x 20 and a menu of 100
    // x 80, BottomRight gives (152, 50) and BottomCenterRight (50, 72).
    return {
        {"BottomLeft", C::kMenuLeft, C::kMenuBottom,
         [](const QRect& b, const QSize& m) { return QRect(QPoint(b.left() - 2 - m.width(), b.top()), m); }},
        {"BottomRight", C::kMenuRight, C::kMenuBottom,
         [r](const QRect& b, const QSize& m) { return QRect(QPoint(r(b) + 2, b.top()), m); }},
        {"BottomCenterLeft", C::kMenuCenterLeft, C::kMenuBottom,
         [bottom](const QRect& b, const QSize& m) { return QRect(QPoint(b.left(), bottom(b) + 2), m); }},
        {"BottomCenterRight", C::kMenuCenterRight, C::kMenuBottom,
         [r, bottom](const QRect& b, const QSize& m) { return QRect(QPoint(r(b) - m.width(), bottom(b) + 2), m); }},
        {"TopLeft", C::kMenuLeft, C::kMenuTop,
         [bottom](const QRect& b, const QSize& m) {
             // Beside the button, Top means that the bottom edges line up and the menu grows
             // upwards: with a button bottom of 70 and a menu 80 high, the menu's top is at -10.
             return QRect(QPoint(b.left() - 2 - m.width(), bottom(b) - m.height()), m);
         }},
        {"TopRight", C::kMenuRight, C::kMenuTop,
         [r, bottom](const QRect& b, const QSize& m) { return QRect(QPoint(r(b) + 2, bottom(b) - m.height()), m); }},
        // The default: the menu's bottom-left corner 2 pixels above the button's top-left corner.
        {"TopCenterLeft", C::kMenuCenterLeft, C::kMenuTop,
         [](const QRect& b, const QSize& m) { return QRect(QPoint(b.left(), b.top() - 2 - m.height()), m); }},
        {"TopCenterRight", C::kMenuCenterRight, C::kMenuTop,
         [r](const QRect& b, const QSize& m) { return QRect(QPoint(r(b) - m.width(), b.top() - 2 - m.height()), m); }},
    };
}

TEST_F(MenuButtonControl, MenuOpensWhereItsPlacementSays)
{
    std::vector<std::shared_ptr<C::CMenuButtonInfo>> buttons;
    const std::vector<CPlacementRow> rows = PlacementRows();
    // All eight buttons share one window and the same spot; only their ids and placements differ.
    for (const CPlacementRow& row : rows)
        buttons.push_back(Button(row.Name, SampleItems(), row.HPos, row.VPos));
    Make(buttons);
    for (const CPlacementRow& row : rows) {
        SCOPED_TRACE(row.Name);
        C& control = Control(row.Name);
        // A menu is a window of its own with its geometry in screen coordinates, so the button's
        // rectangle is mapped to the screen before comparing.
        const QRect button(control.Widget()->mapToGlobal(QPoint(0, 0)), control.Widget()->size());
        QRect opened;
        bool flagWhileOpen = false;
        int checkWhileOpen = 0;
        // Capturing the locals by reference works because ClickButton does not return before the
        // menu, and with it this callback, is done.
        OnceShown(control.Menu(), [&](QMenu& menu) {
            opened = menu.geometry();
            flagWhileOpen = window->IsMenuOpen();
            checkWhileOpen = control.CheckState();
            // Without this key the menu would stay open and ClickButton would not return.
            SendKeys(&menu, {Qt::Key_Escape});
        });
        ClickButton(control);
        ASSERT_FALSE(opened.isNull()) << "the click opened the menu";
        EXPECT_EQ(opened, row.Expected(button, opened.size()));
        EXPECT_TRUE(flagWhileOpen) << "the window knows a menu is open";
        EXPECT_EQ(checkWhileOpen, 1);
        EXPECT_FALSE(window->IsMenuOpen()) << "and that it closed";
        EXPECT_EQ(control.CheckState(), 0);
        // Keep the next button's click clear of this one's guard.
        control.SetClock([] { return qint64(1) << 40; });
    }
    EXPECT_TRUE(reports.empty()) << "a dismissed menu reports nothing";
}

struct CChoiceRow
{
    const char* Name;
    // The entry to choose by its command id, with the mouse, or keys to
    // press in the menu instead.
    int Command = 0;
    std::vector<int> Keys;
    // Empty means that the window must hear nothing of the choice.
    std::optional<CReport> Expected;
    // The menu: SampleItems, or this many numbered entries.
    int ManyEntries = 0;
};

TEST_F(MenuButtonControl, ChosenEntryIsReportedToTheWindow)
{
    // An entry without an id is not reported, while one without a label is, so the id decides. The
    // last two rows mark the end of the reported range: End and Up reach the 101st entry, 2450 +
    // 100 = 2550, which is reported; the 102nd would be 2551 and is not.
    const CChoiceRow rows[] = {
        {"first entry", 2450, {}, CReport{"Sample", 2450}},
        {"entry of a submenu", 2451, {}, CReport{"Sample", 2451}},
        {"entry two submenus down", 2452, {}, CReport{"Sample", 2452}},
        {"entry after the submenus", 2453, {}, CReport{"Sample", 2453}},
        {"entry without id", 2454, {}, std::nullopt},
        {"entry without label", 2455, {}, CReport{"Sample", 2455}},
        {"dismissed with Escape", 0, {Qt::Key_Escape}, std::nullopt},
        {"101st entry", 0, {Qt::Key_End, Qt::Key_Up, Qt::Key_Return}, CReport{"Many", 2550}, 102},
        {"102nd entry", 0, {Qt::Key_End, Qt::Key_Return}, std::nullopt, 102},
    };
    Make({Button("Sample", SampleItems()), Button("Many", ManyItems(102))});
    qint64 now = 0;
    for (const CChoiceRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // A row's ManyEntries only selects the button. The length of that menu is fixed by the
        // call to Make above and has to agree with it.
        C& control = Control(row.ManyEntries != 0 ? "Many" : "Sample");
        // Each row starts 1000 ms after the previous one, beyond the 250 ms during which a click
        // after closing is ignored. The clock captures the value by copy and so stands still
        // within a row.
        now += 1000;
        control.SetClock([now] { return now; });
        reports.clear();
        bool opened = false;
        if (row.Command != 0) {
            QAction* action = control.Menu().CommandAction(row.Command);
            ASSERT_NE(action, nullptr);
            // Connected ahead of ChooseWithMouse, so the flag is set before the click on the entry
            // closes the menu.
            OnceShown(control.Menu(), [&opened](QMenu&) { opened = true; });
            ChooseWithMouse(control.Menu(), action);
        } else {
            OnceShown(control.Menu(), [&opened, &row](QMenu& menu) {
                opened = true;
                SendKeys(&menu, row.Keys);
            });
        }
        ClickButton(control);
        EXPECT_TRUE(opened);
        EXPECT_FALSE(window->IsMenuOpen());
        // The entry is a command of its own, which arrives once the click
        // that opened the menu is over.
        EXPECT_TRUE(reports.empty());
        // The report is waiting in the event queue; it reaches the window only when the queue is
        // run here.
        QCoreApplication::processEvents();
        if (row.Expected)
            EXPECT_EQ(reports, (std::vector<CReport>{*row.Expected}));
        else
            EXPECT_TRUE(reports.empty());
    }
}

// Before the menu shows, the window is asked about every entry, submenus'
// entries included, in the order of their commands; an entry takes on what
// an answer other than 0 filled in, and keeps it.
TEST_F(MenuButtonControl, EntriesTakeTheStatesTheWindowFillsIn)
{
    Make({Button("Sample", SampleItems())});
    C& control = Control("Sample");
    using CState = CInterfaceMenu::CMenuItemState;
    struct CAsked
    {
        QString ItemId;
        int CommandId = 0;
        bool operator==(const CAsked&) const = default;
    };
    // Collects each question in the order asked. Comparing the whole list below also shows that
    // one opening asks about an entry only once.
    std::vector<CAsked> asked;
    // The first argument is the entry's id, the second a pointer to the state that the window may
    // change in place. Any other message, or one without a state, is answered with 0.
    window->Answer = [&asked](int message, const QVariant& first, const QVariant& second) -> qint64 {
        if (message != CInterfaceMenu::kItemStateMessage)
            return 0;
        CState* state = second.value<CState*>();
        if (state == nullptr)
            return 0;
        asked.push_back({first.toString(), state->CommandId});
        const QString id = first.toString();
        if (id == QLatin1String("Open"))
            state->Checked = true;
        else if (id == QLatin1String("Copy"))
            state->Enabled = false;
        else if (id == QLatin1String("Close"))
            state->Label = QStringLiteral("Quit");
        // Filled in, but the answer says it was not.
        else if (id == QLatin1String("Paste"))
            state->Enabled = false;
        // Paste's state was changed just above, yet the answer is 0. This checks that the menu
        // goes by the answer and discards the change.
        return id == QLatin1String("Paste") ? 0 : 1;
    };
    const auto entry = [&control](int command) { return control.Menu().CommandAction(command); };
    bool checkedWhileOpen = false;
    bool copyEnabledWhileOpen = true;
    QString closeLabelWhileOpen;
    OnceShown(control.Menu(), [&](QMenu& menu) {
        // The state has to be read while the menu is open, to show that the answers were applied
        // before it appeared and not after.
        checkedWhileOpen = entry(2450)->isCheckable() && entry(2450)->isChecked();
        copyEnabledWhileOpen = entry(2451)->isEnabled();
        closeLabelWhileOpen = entry(2453)->text();
        SendKeys(&menu, {Qt::Key_Escape});
    });
    ClickButton(control);
    // The separator, More and Deeper are absent: the window is asked about entries with a command
    // only.
    const std::vector<CAsked> expected = {{"Open", 2450},  {"Copy", 2451}, {"Paste", 2452},
                                          {"Close", 2453}, {"", 2454},     {"Blank", 2455}};
    EXPECT_EQ(asked, expected);
    EXPECT_TRUE(checkedWhileOpen) << "Open has a check mark";
    EXPECT_FALSE(copyEnabledWhileOpen) << "Copy is greyed";
    EXPECT_EQ(closeLabelWhileOpen, QStringLiteral("Quit"));
    EXPECT_TRUE(entry(2452)->isEnabled()) << "an answer of 0 changes nothing";
    EXPECT_FALSE(entry(2454)->isCheckable()) << "what the window left empty stays as built";
}

TEST_F(MenuButtonControl, ClickRightAfterTheMenuClosedDoesNotReopenIt)
{
    Make({Button("Guard", SampleItems())});
    C& control = Control("Guard");
    qint64 now = 5000;
    // Captured by reference, unlike in the other tests, so that advancing `now` between two clicks
    // also advances the control's clock.
    control.SetClock([&now] { return now; });
    int opened = 0;
    // A lasting connection instead of OnceShown, as every opening has to be counted and closed.
    // Escape is queued so that it arrives once the menu is running its event loop; sent directly,
    // it would come before the menu is shown.
    QObject::connect(&control.Menu(), &QMenu::aboutToShow, &control.Menu(), [&opened, &control] {
        ++opened;
        QMetaObject::invokeMethod(
            &control.Menu(), [&control] { SendKeys(&control.Menu(), {Qt::Key_Escape}); }, Qt::QueuedConnection);
    });
    struct CRow
    {
        qint64 Elapsed;
        bool Reopens;
    };
    // The rows sit on both sides of the limit: 250 ms after closing a click is still ignored, at
    // 251 ms it opens the menu again. In the third row the menu closes at 305100 and the click at
    // 305350 leaves it closed.
    for (const CRow& row : {CRow{0, false}, CRow{100, false}, CRow{250, false}, CRow{251, true}, CRow{2000, true}}) {
        SCOPED_TRACE(row.Elapsed);
        // Puts the row's first click far beyond the last close of the previous row, so that it is
        // sure to open the menu.
        now += 100000;
        const int before = opened;
        ClickButton(control);
        ASSERT_EQ(opened, before + 1) << "a click long after the last close opens the menu";
        now += row.Elapsed;
        ClickButton(control);
        EXPECT_EQ(opened, before + 1 + (row.Reopens ? 1 : 0));
        EXPECT_EQ(control.CheckState(), 0);
        EXPECT_FALSE(window->IsMenuOpen());
    }
}

TEST_F(MenuButtonControl, HotFaceIsFaintOverStrongInTheAccentColour)
{
    Make({Button("Hot", SampleItems())});
    C& control = Control("Hot");
    QWidget* widget = control.Widget();
    // The window's picture beneath the button's face, used as the backdrop for the expected
    // colours. Both this and the grabbed images are converted to one format so that their pixels
    // can be compared.
    const QImage surface = window->ComposedSurface().convertToFormat(QImage::Format_ARGB32);
    // The surface is in window coordinates while the test points are relative to the button;
    // adding this corner converts them.
    const QPoint corner = widget->mapTo(window.get(), QPoint(0, 0));
    const CArgb accent = control.AccentColor();
    EXPECT_EQ(accent, CInterfaceControl::ComputeAccentColor(kBaseColor));
    // What the face shows over the window: white alpha 71 under a border,
    // then the accent colour at the gradient's alpha.
    const auto over = [](int top, int alpha, int bottom) { return (top * alpha + bottom * (255 - alpha)) / 255; };
    // Computes each channel in two steps. A backdrop value of 232 first becomes (255 * 71 + 232 *
    // 184) / 255 = 238 under the white, and the accent is then laid over that 238 at the given
    // alpha.
    const auto expected = [&](QPoint at, int alpha) {
        const QRgb under = surface.pixel(corner + at);
        const auto channel = [&](int accentChannel, int underChannel) {
            return over(accentChannel, alpha, over(255, 71, underChannel));
        };
        return qRgb(channel(qRed(accent.Value), qRed(under)), channel(qGreen(accent.Value), qGreen(under)),
                    channel(qBlue(accent.Value), qBlue(under)));
    };
    // Allows 3 steps per channel, as the integer divisions above and the painter may round
    // differently. Alpha is not compared.
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 3 && std::abs(qGreen(a) - qGreen(b)) <= 3
            && std::abs(qBlue(a) - qBlue(b)) <= 3;
    };
    // One point in each half of the 20 pixel high face, away from the border, where the accent is
    // expected faint (alpha 21) and strong (alpha 103).
    const QPoint top(20, 4);
    const QPoint low(20, 15);
    const auto grab = [widget] { return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32); };

    const QImage rest = grab();
    EXPECT_EQ(rest.pixel(top), surface.pixel(corner + top)) << "at rest the face lets the window show";

    const QPointF inside(20, 10);
    // Sent by hand so that the face turns hot wherever the real pointer is.
    QEnterEvent enter(inside, inside, widget->mapToGlobal(inside));
    Send(widget, enter);
    EXPECT_EQ(control.PaintState().State, CButtonDefinition::kStateHot);
    const QImage hot = grab();
    EXPECT_TRUE(near(hot.pixel(top), expected(top, 21))) << std::hex << hot.pixel(top) << " " << expected(top, 21);
    EXPECT_TRUE(near(hot.pixel(low), expected(low, 103))) << std::hex << hot.pixel(low) << " " << expected(low, 103);
    EXPECT_TRUE(near(hot.pixel(30, 0), accent.Value | 0xFF000000u)) << "the border is the accent colour";
}

TEST_F(MenuButtonControl, TenThousandEntriesOpenAndChoose)
{
    Make({Button("Huge", ManyItems(10000), C::kMenuCenterLeft, C::kMenuBottom)});
    C& control = Control("Huge");
    // Every entry gets a command, although only those up to 2550 are reported when chosen, as
    // ChosenEntryIsReportedToTheWindow shows.
    EXPECT_EQ(control.Menu().CommandCount(), 10000);
    QRect opened;
    OnceShown(control.Menu(), [&opened](QMenu& menu) { opened = menu.geometry(); });
    // The first entry is in view without scrolling, so a click at its geometry lands on it.
    ChooseWithMouse(control.Menu(), control.Menu().CommandAction(2450));
    ClickButton(control);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(screen.contains(opened)) << "the menu scrolls rather than leaving the screen";
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, (std::vector<CReport>{CReport{"Huge", 2450}}));
}

// ---- Pictures --------------------------------------------------------------

TEST_F(MenuButtonControl, PictureOfEachPlacementWithItsMenuOpen)
{
    const QDir folder(QStringLiteral(TESSARY_TEST_DATA "/menus"));
    std::vector<std::shared_ptr<C::CMenuButtonInfo>> buttons;
    const std::vector<CPlacementRow> rows = PlacementRows();
    for (const CPlacementRow& row : rows) {
        auto info = Button(row.Name, SampleItems(), row.HPos, row.VPos);
        info->Caption = QStringLiteral("&Menu");
        // The buttons share one spot, so all start hidden and each is shown for its own picture
        // only; otherwise they would be drawn over each other.
        info->Placement.Visible = false;
        buttons.push_back(info);
    }
    Make(buttons);
    for (const CPlacementRow& row : rows) {
        SCOPED_TRACE(row.Name);
        C& control = Control(row.Name);
        control.Widget()->show();
        QImage actual;
        OnceShown(control.Menu(), [&](QMenu& menu) {
            // The first entry under the mouse, drawn selected.
            SendMouse(&menu, QEvent::MouseMove, menu.actionGeometry(control.Menu().CommandAction(2450)).center());
            const QRect frame = window->geometry();
            const QRect popup = menu.geometry();
            // The smallest rectangle holding both window and menu, plus a margin of 4 pixels on
            // each side. The picture therefore also records where the menu lies relative to the
            // window.
            const QRect area = frame.united(popup).adjusted(-4, -4, 4, 4);
            actual = QImage(area.size(), QImage::Format_ARGB32);
            // Fills what neither window nor menu covers, so the picture does not depend on the
            // desktop behind them.
            actual.fill(QColor(64, 64, 64));
            QPainter painter(&actual);
            painter.drawImage(frame.topLeft() - area.topLeft(), window->grab().toImage());
            // Drawn after the window, so the menu lies on top where the two overlap. Both
            // positions are made relative to the corner of `area`.
            painter.drawImage(popup.topLeft() - area.topLeft(), menu.grab().toImage());
            painter.end();
            SendKeys(&menu, {Qt::Key_Escape});
        });
        ClickButton(control);
        control.Widget()->hide();
        control.SetClock([] { return qint64(1) << 40; });
        // Still null if the menu did not open, in which case there is nothing to compare or save.
        ASSERT_FALSE(actual.isNull());

        const QString expectedPath = folder.filePath(QLatin1String(row.Name) + QStringLiteral(".png"));
        // In this mode the picture just taken becomes the expected one and nothing is compared, so
        // the new files have to be looked at by eye.
        if (qEnvironmentVariableIntValue("TESSARY_UPDATE_GOLDEN") == 1) {
            QDir().mkpath(folder.path());
            ASSERT_TRUE(actual.save(expectedPath, "PNG"));
            continue;
        }
        const double share = TestSupport::DifferingShare(QImage(expectedPath, "PNG"), actual);
        // A small share of differing pixels is tolerated; only above the limit is the picture kept
        // and the row failed.
        if (share > TestSupport::kGoldenDifferingShare) {
            const QString actualPath =
                TestSupport::GoldenActualPath(expectedPath, QLatin1String(row.Name) + QStringLiteral(".actual.png"));
            actual.save(actualPath, "PNG");
            // Not a fatal failure, so the remaining placements are still drawn and compared.
            ADD_FAILURE() << "the picture differs from " << expectedPath.toStdString() << " (kept as "
                          << actualPath.toStdString() << "): " << share * 100.0 << " % of the pixels differ";
        }
    }
}

} // namespace
