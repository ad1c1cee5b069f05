// Tree views on a live window made from an interface file, driven by real
// mouse and focus events: the options reach the tree (header, lines at the
// root, editing, drops, the custom frame in its colour), the selection
// stays visible without the focus unless the file says otherwise, lines
// and buttons are drawn only when asked for and the buttons open and close
// branches, a single-expand tree keeps one branch open, hot tracking
// follows the mouse, the icon lists reach the items, a missing picture
// leaves the tree shown, and the sample tree. The whole window with sample
// items is compared with a golden picture (sample.png beside the render
// golden of tests/data/render/treeview_controls; TESSARY_UPDATE_GOLDEN=1
// rewrites it).

#include "controls/InterfaceTreeViewCtrl.h"
#include "controls/TreeViewWidget.h"
#include "definitions/LoaderDiagnostics.h"
#include "loader/InterfaceLoader.h"
#include "platform/ColorMath.h"
#include "platform/FontMetrics.h"
#include "platform/FontTable.h"
#include "resources/DefaultFont.h"
#include "resources/ResourceLocator.h"
#include "tests/TestSupport.h"
#include "window/InterfaceWindow.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Only the golden test at the end reads this folder; the fixture writes its own interface file and
// pictures into a temporary folder. The macro must expand to a string literal, because the path is
// joined to it at compile time.
const char* const kTreeData = TESSARY_TEST_DATA "/render/treeview_controls";

using TestSupport::CCollectedDiagnostics;

// Builds one tree view element. `children` goes in after the Position, so options, colours and
// icon lists are passed as ready XML. A height of 0 or less leaves the Height attribute out
// altogether instead of writing a zero, which is how the "NoHeight" case is made.
QString TreeXml(const char* id, int left, int top, const QString& children, int height = 110)
{
    const QString size = height > 0 ? QStringLiteral(" Height=\"%1\"").arg(height) : QString();
    // The first three calls each fill the lowest marker left, so their order must follow %1, %2,
    // %3. The last call fills %4 and %5 in one pass, so a percent sign with a digit inside
    // `children` is not taken for a marker.
    return QStringLiteral("<Control xsi:type=\"TreeViewControl\" Id=\"%1\"><Position Left=\"%2\" Top=\"%3\" "
                          "Width=\"150\"%4><Units>AllPixels</Units></Position>%5</Control>\n")
        .arg(QLatin1String(id))
        .arg(left)
        .arg(top)
        .arg(size, children);
}

// Wraps the controls in a window named "Live", the id that SetUp asks the loader for. The xsi
// prefix is declared on Controls because each control inside uses xsi:type, and the declared
// encoding means the text must be written to disk as UTF-16.
QString WindowXml(const QString& controls)
{
    // 500 by 290 holds the grid SetUp lays out: columns at 10, 170 and 330, each 150 wide, end at
    // 480, and rows at 40 and 160, each 110 high, end at 270. A control placed beyond that would
    // need a larger window here.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
               "<Interfaces Name=\"Trees\" Version=\"1\">\n"
               "<Window Id=\"Live\"><WindowTmpl><Corners Shape=\"Rectangular\"/><Borders Type=\"Simple\"/>"
               "</WindowTmpl><Position Width=\"500\" Height=\"290\"><IsAbsolute>true</IsAbsolute></Position>\n"
               "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n%1</Controls>"
               "</Window></Interfaces>\n")
        .arg(controls);
}

// Equal to the BorderColor given to the "Single" tree: 192 is 0xC0, with no green or blue and full
// alpha.
constexpr QRgb kRed = 0xFFC00000u;
const QColor kUnfocusedSelection(217, 217, 217);

// Colours as a style draws them: a selection may be shaded by a step.
bool Near(const QColor& a, const QColor& b)
{
    // Each channel may be off by up to 3, so 217 matches 214 to 220. Alpha is not compared.
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3
           && std::abs(a.blue() - b.blue()) <= 3;
}

// GoogleTest makes a new fixture for each test, so every test starts with a freshly loaded window
// and empty trees. Item, and the clicks that rely on it, work only after the test has called
// FillSampleItems on that tree.
class TreeViewControl : public ::testing::Test
{
protected:
    // A failed ASSERT here ends the set-up and GoogleTest then skips the test body, so the tests
    // may rely on `window` being created and shown.
    void SetUp() override
    {
        QDir(folder.path()).mkpath(QStringLiteral("Images"));
        // Red and Blue are the only pictures written. The icon named "Missing" further down has no
        // file on purpose, so that the loader has something to report.
        ASSERT_TRUE(TestSupport::WriteBytes(folder.filePath(QStringLiteral("Images/Red.png")),
                                            TestSupport::MakePngBytes(16, 16, 0xFFFF0000u)));
        ASSERT_TRUE(TestSupport::WriteBytes(folder.filePath(QStringLiteral("Images/Blue.png")),
                                            TestSupport::MakePngBytes(16, 16, 0xFF0000FFu)));
        QString controls;
        // No attributes at all: this tree shows what the defaults are, and the tests use it as the
        // counterpart to each option set on the others.
        controls += TreeXml("Plain", 10, 40, QString());
        controls +=
            TreeXml("Hidden", 170, 40,
                    QStringLiteral("<Attributes><AlwaysShowSelection>false</AlwaysShowSelection></Attributes>"));
        controls +=
            TreeXml("Bare", 330, 40,
                    QStringLiteral("<Attributes><HasBorder>false</HasBorder><HasButtons>false</HasButtons>"
                                   "<HasLines LineAtRoot=\"false\">false</HasLines><AllowEditText>true</AllowEditText>"
                                   "<AcceptFiles>true</AcceptFiles></Attributes>"));
        // Single expand and hot tracking share this tree, and its lines are on but not at the
        // root, so its root items have no indentation. The border colour is the one kRed stands
        // for.
        controls += TreeXml("Single", 10, 160,
                            QStringLiteral("<Attributes><SingleExpand>true</SingleExpand><HotTrack>true</HotTrack>"
                                           "<HasLines LineAtRoot=\"false\">true</HasLines></Attributes>"
                                           "<BorderColor><Red>192</Red><Green>0</Green><Blue>0</Blue></BorderColor>"));
        // "b" is listed before "a" so that the icon test can tell sorting by id from file order.
        // "lost" names a picture that does not exist and must be dropped without taking the tree
        // with it.
        controls +=
            TreeXml("Icons", 170, 160,
                    QStringLiteral("<Attributes><HasCheckboxes>true</HasCheckboxes></Attributes><Images><NormalIcons>"
                                   "<Image Id=\"b\" IsOverlay=\"true\"><Name>Blue</Name><Format>png</Format></Image>"
                                   "<Image Id=\"a\" IsOverlay=\"true\"><Name>Red</Name><Format>png</Format></Image>"
                                   "<Image Id=\"lost\"><Name>Missing</Name><Format>png</Format></Image>"
                                   "</NormalIcons></Images>"));
        controls += TreeXml("NoHeight", 330, 160, QString(), 0);
        // Somewhere else for the focus to go: FocusOther clicks this edit control. It is not a
        // tree view, so the count of trees passes over it.
        controls += QStringLiteral("<Control xsi:type=\"EditControl\" Id=\"Other\"><Position Left=\"330\" Top=\"240\" "
                                   "Width=\"150\"><Units>AllPixels</Units></Position></Control>\n");

        const QString path = folder.filePath(QStringLiteral("trees.xml"));
        ASSERT_TRUE(TestSupport::WriteUtf16File(path, WindowXml(controls)));
        locator = std::make_unique<CResourceLocator>(folder.path(), nullptr);
        CInterfaceLoader loader(locator.get());
        // Has to be set before the file is loaded and the window read, since tests look in
        // `diagnostics` for messages about "NoHeight" and the lost icon.
        loader.SetDiagnostics(&diagnostics);
        ASSERT_TRUE(loader.LoadFile(path)) << qPrintable(loader.GetParseErrorText());
        auto definition = std::make_shared<CInterfaceWindowInfo>();
        ASSERT_TRUE(loader.ReadWindowById(QStringLiteral("Live"), *definition));
        window = std::make_unique<CInterfaceWindow>(locator.get(), true, CArgb{0xFF83C0D9u});
        ASSERT_TRUE(window->LoadDefinition(definition));
        ASSERT_TRUE(window->Create(nullptr, CInterfaceWindow::kOptionStandAlone, false))
            << qPrintable(window->Diagnostics().join(u'\n'));
        window->show();
        // Qt gives keyboard focus only within the active window, and several tests check focus or
        // the colours that depend on it. Handling the pending events lets the showing and
        // activation take effect before the test body starts.
        window->activateWindow();
        QApplication::processEvents();
    }

    // The id must name a tree view that was really created, which rules out "NoHeight" and
    // "Other".
    CInterfaceTreeViewCtrl& Control(const char* id)
    {
        auto* control = dynamic_cast<CInterfaceTreeViewCtrl*>(window->FindControl(QLatin1String(id)).get());
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }
    CTreeViewWidget& Tree(const char* id) { return *Control(id).Tree(); }
    // Finds a sample item by its full text: for "Plain" and "1.1" that is "Plain item 1.1". The
    // exact match keeps "1" from also finding "1.1" and "1.2", and the recursive flag reaches
    // children, even in closed branches. With no match the result is null and the failure is
    // recorded.
    QTreeWidgetItem* Item(const char* id, const QString& suffix)
    {
        const auto found = Tree(id).findItems(QLatin1String(id) + QStringLiteral(" item ") + suffix,
                                              Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << id << " " << qPrintable(suffix);
        return found.value(0);
    }
    // The tree as the screen shows it, with its frame.
    QImage Shown(const char* id)
    {
        // Pending repaints and state changes are handled first so that the picture shows the
        // result of the last click or key. The fixed format lets tests compare pixels with plain
        // ARGB values.
        QApplication::processEvents();
        return Tree(id).grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // A point of an item's row in the tree widget's coordinates.
    QPoint InWidget(const char* id, const QPoint& inViewport)
    {
        // Item rectangles are relative to the viewport while Shown pictures the whole widget with
        // its frame. A point must be converted here before it is looked up in that picture.
        return Tree(id).viewport()->mapTo(&Tree(id), inViewport);
    }
    void Click(const char* id, const QPoint& inViewport)
    {
        // Item views take their mouse input through the viewport, so the click goes there, and the
        // point needs no mapping when it comes from visualItemRect.
        QTest::mouseClick(Tree(id).viewport(), Qt::LeftButton, Qt::NoModifier, inViewport);
        QApplication::processEvents();
    }
    void FocusOther()
    {
        // Moves the focus by a real click, as a user would. The ASSERT at the end leaves only this
        // helper; the calling test carries on with the failure recorded.
        QWidget* other = window->FindControl(QStringLiteral("Other"))->Widget();
        QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, other->rect().center());
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), other);
    }

    // Members are destroyed from the last to the first, so the window goes before the locator it
    // was given as a plain pointer, and the temporary folder goes last. Keep this order when
    // adding members.
    QTemporaryDir folder;
    std::unique_ptr<CResourceLocator> locator;
    CCollectedDiagnostics diagnostics;
    std::unique_ptr<CInterfaceWindow> window;
};

TEST_F(TreeViewControl, TheFileOptionsReachTheTree)
{
    // Plain, Hidden, Bare, Single and Icons make five. The cast yields null for the edit control,
    // which therefore adds nothing.
    int trees = 0;
    for (const CInterfaceControlPtr& control : window->Controls())
        trees += dynamic_cast<CInterfaceTreeViewCtrl*>(control.get()) != nullptr ? 1 : 0;
    EXPECT_EQ(trees, 5) << "the tree without a height is left out";
    EXPECT_EQ(window->FindControl(QStringLiteral("NoHeight")), nullptr);
    EXPECT_TRUE(
        diagnostics.Messages.contains(QStringLiteral("The tree view \"NoHeight\" has no Height and will not be shown")))
        << qPrintable(diagnostics.Messages.join(u'\n'));

    CTreeViewWidget& plain = Tree("Plain");
    EXPECT_TRUE(plain.isHeaderHidden());
    EXPECT_TRUE(plain.rootIsDecorated());
    EXPECT_EQ(plain.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(plain.acceptDrops());
    EXPECT_TRUE(plain.focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(Control("Plain").HasCustomFrame());
    const CFrameInsets insets = Control("Plain").FrameInsets();
    // QRect serves only to compare four numbers at once; it is no real rectangle. Right and bottom
    // are negative because those insets move the edge inwards, to the left and up.
    EXPECT_EQ(QRect(insets.Left, insets.Top, insets.Right, insets.Bottom), QRect(2, 2, -2, -2));

    CTreeViewWidget& bare = Tree("Bare");
    EXPECT_FALSE(bare.rootIsDecorated());
    EXPECT_NE(bare.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(bare.acceptDrops());
    EXPECT_FALSE(Control("Bare").HasCustomFrame()) << "no border asked for, none shown";
    EXPECT_FALSE(Tree("Single").rootIsDecorated()) << "lines kept, but not at the root";

    // The border colour of the file, and the accent colour of the window
    // for a tree without one.
    EXPECT_EQ(Shown("Single").pixel(0, 50), kRed);
    EXPECT_EQ(Shown("Plain").pixel(0, 50), ToQColor(Control("Plain").AccentColor()).rgba());
    // Shows that the two colour checks above differ: if the accent were the same red, a tree
    // ignoring its own border colour would still pass.
    EXPECT_NE(Control("Plain").AccentColor(), CArgb(kRed));
}

TEST_F(TreeViewControl, TheSelectionStaysVisibleWithoutTheFocusUnlessTheFileSaysOtherwise)
{
    for (const char* id : {"Plain", "Hidden"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(Control(id).FillSampleItems());
        // A child of the first branch, which the sample tree leaves open, so the row is on screen
        // and can be clicked.
        QTreeWidgetItem* item = Item(id, QStringLiteral("1.1"));
        ASSERT_NE(item, nullptr);
        const QRect row = Tree(id).visualItemRect(item);
        Click(id, row.center());
        EXPECT_TRUE(item->isSelected());
        EXPECT_TRUE(Tree(id).hasFocus());
        // A point of the selected row beside its text.
        const QPoint probe = InWidget(id, QPoint(row.right() - 1, row.center().y()));
        const QColor focused = Shown(id).pixelColor(probe);
        EXPECT_TRUE(Near(focused, Tree(id).palette().color(QPalette::Active, QPalette::Highlight)))
            << qPrintable(focused.name());

        FocusOther();
        EXPECT_TRUE(item->isSelected()) << "losing the focus keeps the selection";
        const QColor unfocused = Shown(id).pixelColor(probe);
        if (QLatin1String(id) == QLatin1String("Plain"))
            EXPECT_TRUE(Near(unfocused, kUnfocusedSelection))
                << "the selection is shown in the colour of an unfocused tree: " << qPrintable(unfocused.name());
        else
            EXPECT_EQ(unfocused, Tree(id).palette().color(QPalette::Base))
                << "the selection is hidden without the focus: " << qPrintable(unfocused.name());

        // It comes back with the focus.
        Click(id, row.center());
        // Compared exactly, without Near: the same row in the same state must be drawn in the same
        // colour as the first time.
        EXPECT_EQ(Shown(id).pixelColor(probe), focused);
    }
}

// Whether the column left of an item's text holds any pixel of the line
// colour or a button's box.
int GreyPixelsBeside(CTreeViewWidget& tree, QTreeWidgetItem* item, const QImage& shown)
{
    // The rectangle starts where the item's own content starts, so everything left of it is
    // indentation, where lines and buttons are drawn. For a root item in a tree without root
    // decoration the left edge is 0, the loop does not run and the count is 0.
    const QRect row = tree.visualItemRect(item);
    int count = 0;
    for (int x = 0; x < row.left(); ++x) {
        for (int y = row.top(); y <= row.bottom(); ++y) {
            const QPoint at = tree.viewport()->mapTo(&tree, QPoint(x, y));
            const QColor colour = shown.pixelColor(at);
            // Only exact matches with the two greys count; a pixel blended with the background is
            // passed over.
            if (colour == QColor(160, 160, 160) || colour == QColor(145, 145, 145))
                ++count;
        }
    }
    return count;
}

TEST_F(TreeViewControl, LinesAndButtonsAreDrawnOnlyWhenAskedFor)
{
    // All three trees are filled before any picture is taken, because the pictures are reused for
    // several items below.
    for (const char* id : {"Plain", "Bare", "Single"})
        ASSERT_TRUE(Control(id).FillSampleItems());
    const QImage plain = Shown("Plain");
    const QImage bare = Shown("Bare");
    const QImage single = Shown("Single");
    // More than 8 pixels are asked for, so a few stray grey ones do not pass for a line. The trees
    // without lines must have none at all.
    EXPECT_GT(GreyPixelsBeside(Tree("Plain"), Item("Plain", QStringLiteral("1.1")), plain), 8) << "a line to a leaf";
    EXPECT_GT(GreyPixelsBeside(Tree("Plain"), Item("Plain", QStringLiteral("1")), plain), 8)
        << "a root with lines and a button";
    EXPECT_EQ(GreyPixelsBeside(Tree("Bare"), Item("Bare", QStringLiteral("1.1")), bare), 0);
    EXPECT_EQ(GreyPixelsBeside(Tree("Bare"), Item("Bare", QStringLiteral("1")), bare), 0);
    // Lines, but not at the root: the root items start at the left edge.
    EXPECT_EQ(Tree("Single").visualItemRect(Item("Single", QStringLiteral("1"))).left(), 0);
    // A child is measured here because the root items of this tree have no indentation in which a
    // line could be counted.
    EXPECT_GT(GreyPixelsBeside(Tree("Single"), Item("Single", QStringLiteral("1.1")), single), 8);
}

TEST_F(TreeViewControl, ButtonsOpenAndCloseBranchesAndASingleExpandTreeKeepsOneOpen)
{
    ASSERT_TRUE(Control("Plain").FillSampleItems());
    QTreeWidgetItem* second = Item("Plain", QStringLiteral("2"));
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->isExpanded());
    const QRect row = Tree("Plain").visualItemRect(second);
    // Half an indentation left of the content is the middle of the button's column. With an
    // indentation of 20 and content starting at 20, for example, the click would land at x = 10.
    const QPoint button(row.left() - CTreeViewWidget::kIndentation / 2, row.center().y());
    Click("Plain", button);
    EXPECT_TRUE(second->isExpanded());
    EXPECT_TRUE(Item("Plain", QStringLiteral("1"))->isExpanded()) << "an ordinary tree keeps other branches open";
    // The same point works again because opening a branch adds rows below it and leaves its own
    // row in place.
    Click("Plain", button);
    EXPECT_FALSE(second->isExpanded());

    ASSERT_TRUE(Control("Single").FillSampleItems());
    QTreeWidgetItem* first = Item("Single", QStringLiteral("1"));
    QTreeWidgetItem* other = Item("Single", QStringLiteral("2"));
    // Without an open first branch, the later check that it was closed would prove nothing.
    ASSERT_TRUE(first->isExpanded());
    // Clicking the closed branch's text selects and opens it, closing the other.
    Click("Single", Tree("Single").visualItemRect(other).center());
    EXPECT_TRUE(other->isSelected());
    EXPECT_TRUE(other->isExpanded());
    EXPECT_FALSE(first->isExpanded());
}

TEST_F(TreeViewControl, LabelsAreEditedOnlyWhenTheFileAllowsIt)
{
    for (const char* id : {"Bare", "Plain"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(Control(id).FillSampleItems());
        QTreeWidgetItem* item = Item(id, QStringLiteral("3"));
        ASSERT_NE(item, nullptr);
        // F2 edits the current item, so the click must come first to make this one current.
        Click(id, Tree(id).visualItemRect(item).center());
        ASSERT_TRUE(item->isSelected());
        QTest::keyClick(&Tree(id), Qt::Key_F2);
        QApplication::processEvents();
        // An opened editor takes the focus from the tree, which is how it is recognised. In
        // "Plain" the focus stays on the tree, the block is skipped and the label must keep its
        // sample text.
        if (QWidget* editor = QApplication::focusWidget(); editor != nullptr && editor != &Tree(id)) {
            // Selects the whole old label so that the typing replaces it instead of adding to it;
            // Return then commits the new text to the item.
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, QStringLiteral("Renamed"));
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
        }
        const QString expected =
            QLatin1String(id) == QLatin1String("Bare") ? QStringLiteral("Renamed") : QStringLiteral("Plain item 3");
        EXPECT_EQ(item->text(0), expected);
    }
}

TEST_F(TreeViewControl, HotTrackingFollowsTheMouse)
{
    ASSERT_TRUE(Control("Single").FillSampleItems());
    ASSERT_TRUE(Control("Plain").FillSampleItems());
    QTreeWidgetItem* item = Item("Single", QStringLiteral("3"));
    const QRect row = Tree("Single").visualItemRect(item);
    // Only the pointer moves, with no click, so the item becomes hot without being selected, and a
    // selection colour cannot interfere with the search for the hot colour.
    QTest::mouseMove(Tree("Single").viewport(), row.center());
    QApplication::processEvents();
    EXPECT_EQ(Tree("Single").HotIndex(), Tree("Single").indexFromItem(item));
    // The hot item's text takes the hot colour.
    const QImage shown = Shown("Single");
    // Smoothed letters blend with the background at their edges, so the search covers the whole
    // row and is content with one pixel of the pure hot colour. Both loops stop as soon as it is
    // found.
    bool hotColour = false;
    for (int x = row.left(); x <= row.right() && !hotColour; ++x) {
        for (int y = row.top(); y <= row.bottom() && !hotColour; ++y)
            hotColour = shown.pixelColor(InWidget("Single", QPoint(x, y))) == QColor(0, 102, 204);
    }
    EXPECT_TRUE(hotColour);

    QTreeWidgetItem* plainItem = Item("Plain", QStringLiteral("3"));
    QTest::mouseMove(Tree("Plain").viewport(), Tree("Plain").visualItemRect(plainItem).center());
    QApplication::processEvents();
    EXPECT_FALSE(Tree("Plain").HotIndex().isValid()) << "without hot tracking no item is hot";
}

TEST_F(TreeViewControl, IconListsReachTheItemsAndAMissingPictureLeavesTheTreeShown)
{
    CInterfaceTreeViewCtrl& icons = Control("Icons");
    EXPECT_TRUE(icons.Widget()->isVisible());
    EXPECT_TRUE(diagnostics.Messages.contains(
        QStringLiteral("The tree view \"Icons\" leaves out one of its normal icons: its picture could not be read")))
        << qPrintable(diagnostics.Messages.join(u'\n'));
    // "a" before "b", both overlays in that order.
    const CImageList& normal = icons.NormalImageList();
    // Three icons are in the file; the one without a picture takes no place in the list, so the
    // indices of the others stay 0 and 1.
    ASSERT_EQ(normal.Images.size(), 2u);
    EXPECT_EQ(icons.Definition().NormalIcons.at("a").ImageListIndex, 0);
    EXPECT_EQ(icons.Definition().NormalIcons.at("b").ImageListIndex, 1);
    // Overlay numbers start at 1 while positions in the image list start at 0: overlay 1 is the
    // image at 0, "a", and overlay 2 the image at 1, "b".
    EXPECT_EQ(normal.OverlayIndex(1), 0);
    EXPECT_EQ(normal.OverlayIndex(2), 1);
    EXPECT_TRUE(icons.StateImageList().IsEmpty());

    ASSERT_TRUE(icons.FillSampleItems());
    // The second call must return false and add nothing. Doubled items would also break Item,
    // which expects exactly one match for each text.
    EXPECT_FALSE(icons.FillSampleItems()) << "a tree with items is left as it is";
    QTreeWidgetItem* first = Item("Icons", QStringLiteral("1"));
    QTreeWidgetItem* leaf = Item("Icons", QStringLiteral("1.1"));
    EXPECT_EQ(first->checkState(0), Qt::Unchecked) << "check boxes were asked for";
    // (8, 8) is the middle of the 16 by 16 picture. The root item has the red icon "a", list
    // position 0, and the leaf the blue icon "b", position 1.
    EXPECT_EQ(first->icon(0).pixmap(16, 16).toImage().pixel(8, 8), 0xFFFF0000u);
    EXPECT_EQ(leaf->icon(0).pixmap(16, 16).toImage().pixel(8, 8), 0xFF0000FFu);
    // The red icon shows on screen left of the first item's text.
    const QImage shown = Shown("Icons");
    const QRect row = Tree("Icons").visualItemRect(first);
    int red = 0;
    // Counts red along the middle line of the row, which crosses the icon. The limit keeps x
    // inside the viewport when the row reaches further right. The icon is 16 pixels wide, and at
    // least 10 of them must be seen.
    for (int x = row.left(); x <= std::min(row.right(), Tree("Icons").viewport()->width() - 1); ++x)
        red += shown.pixel(InWidget("Icons", QPoint(x, row.center().y()))) == 0xFFFF0000u ? 1 : 0;
    EXPECT_GE(red, 10);
}

TEST_F(TreeViewControl, TheSampleTreeIsNamedAfterTheControl)
{
    CInterfaceTreeViewCtrl& plain = Control("Plain");
    EXPECT_EQ(plain.Tree()->topLevelItemCount(), 0) << "the file defines no items";
    ASSERT_TRUE(plain.FillSampleItems());
    QStringList texts;
    // The iterator visits a parent before its children and does not skip closed branches, so "2.1"
    // is listed although branch 2 is shut.
    for (QTreeWidgetItemIterator it(plain.Tree()); *it; ++it)
        texts << (*it)->text(0);
    EXPECT_EQ(texts, (QStringList{"Plain item 1", "Plain item 1.1", "Plain item 1.2", "Plain item 2", "Plain item 2.1",
                                  "Plain item 3"}));
    // The mouse tests above depend on this starting state: they click children of the open branch
    // 1 and open the closed branch 2.
    EXPECT_TRUE(Item("Plain", QStringLiteral("1"))->isExpanded());
    EXPECT_FALSE(Item("Plain", QStringLiteral("2"))->isExpanded());
}

// The golden window: each tree of the render golden's file with its sample
// items; a leaf is selected in the first tree, which has the focus as the
// window's first control, in the third, which shows its selection without
// the focus, and in the last, which hides it then.
TEST(TreeViewGolden, SampleTreesWithEveryOption)
{
    // This test does not use the fixture and prepares the fonts itself, before the window is made.
    // The golden contains text, so another font would change the picture.
    RegisterFonts();
    CDefaultFont::Create();
    const QDir data(QString::fromLatin1(kTreeData));
    // Two folders are in play: the locator is rooted at the sample interfaces, while the interface
    // file and the golden come from the test data.
    CResourceLocator samples(QStringLiteral(TESSARY_SOURCE_DIR "/samples/interfaces"), nullptr);
    CInterfaceLoader loader(&samples);
    ASSERT_TRUE(loader.LoadFile(data.filePath(QStringLiteral("input.xml")))) << qPrintable(loader.GetParseErrorText());
    auto definition = std::make_shared<CInterfaceWindowInfo>();
    ASSERT_TRUE(loader.ReadWindowById(QStringLiteral("Trees"), *definition));
    CInterfaceWindow window(&samples, true, CArgb{0xFF83C0D9u});
    ASSERT_TRUE(window.LoadDefinition(definition));
    // Created hidden, so that the items and selections are in place before the window is first
    // shown.
    ASSERT_TRUE(window.Create(nullptr, CInterfaceWindow::kOptionStandAlone | CInterfaceWindow::kOptionHidden, false));
    std::vector<CInterfaceTreeViewCtrl*> trees;
    for (const CInterfaceControlPtr& control : window.Controls()) {
        if (auto* tree = dynamic_cast<CInterfaceTreeViewCtrl*>(control.get())) {
            EXPECT_TRUE(tree->FillSampleItems()) << qPrintable(tree->GetInfo().Id);
            trees.push_back(tree);
        }
    }
    // Stops the test before the indexing below, which reaches up to trees[7].
    ASSERT_EQ(trees.size(), 8u);
    for (CInterfaceTreeViewCtrl* tree : {trees[0], trees[2], trees[7]}) {
        const auto found = tree->Tree()->findItems(tree->GetInfo().Id + QStringLiteral(" item 1.2"),
                                                   Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        // Selects the leaf without a click, so the focus is not drawn to each of these trees in
        // turn and stays with the window's first control.
        found.front()->setSelected(true);
    }
    window.show();
    QApplication::processEvents();
    // Repainting draws at once instead of waiting for a scheduled update, and the events before
    // and after it are handled so that layout and painting have settled when the picture is taken.
    window.repaint();
    QApplication::processEvents();
    const QImage actual = window.RenderToImage();

    const QString expectedPath = data.filePath(QStringLiteral("sample.png"));
    // An unset variable reads as 0, so the comparison is the normal path. With 1 the golden is
    // rewritten and the test returns without comparing.
    if (qEnvironmentVariableIntValue("TESSARY_UPDATE_GOLDEN") == 1) {
        ASSERT_TRUE(actual.save(expectedPath, "PNG"));
        return;
    }
    // The share is a fraction, turned into a percentage only for the message: 0.02 is reported as
    // 2 %. A share exactly at the limit still passes.
    const double share = TestSupport::DifferingShare(QImage(expectedPath, "PNG"), actual);
    if (share > TestSupport::kGoldenDifferingShare) {
        const QString actualPath = TestSupport::GoldenActualPath(expectedPath, QStringLiteral("actual-sample.png"));
        // Saved under a name of its own, so a failing run leaves the golden untouched and both
        // pictures can be compared.
        actual.save(actualPath, "PNG");
        ADD_FAILURE() << "the picture differs from " << expectedPath.toStdString() << " (kept as "
                      << actualPath.toStdString() << "): " << share * 100.0 << " % of the pixels differ";
    }
}

} // namespace
