// List boxes on a live window made from
// tests/data/render/combolist_controls/input.xml (whose boxes at rest are
// the render golden of that folder), driven by real mouse and key events:
// items in `Id` order or sorted, single and multiple selection, a read-only
// box that selects nothing, the custom frame, sorting by the locale, and
// sample items.

#include "controls/InterfaceListBoxCtrl.h"
#include "loader/InterfaceLoader.h"
#include "platform/FontMetrics.h"
#include "platform/FontTable.h"
#include "tests/TestSupport.h"
#include "window/InterfaceWindow.h"

#include <QApplication>
#include <QListWidget>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks a list box through the QListWidget inside it: a test opens a window from XML, finds a
// control by its Id, sends clicks or keys to the list, then compares the texts and the selection
// that result. The helpers share one window, which Open fills and Control searches, so Open or
// OpenLists has to run before any lookup. Tests of what the shared data file does not hold write a
// small XML file into a temporary folder and open that instead.
class ListBoxControl : public ::testing::Test
{
protected:
    // Runs ahead of each test body, so the fonts are registered before a window is built and
    // before a line height is measured.
    void SetUp() override { RegisterFonts(); }
    void Open(const QString& file, const QString& id)
    {
        // The helper reports by text: an empty string means the window is open, and anything else
        // is the reason printed with the failure.
        const QString failure = TestSupport::OpenLiveWindow(file, id, window);
        // A fatal assertion leaves the function by a plain return, which is why Open has to return
        // void.
        ASSERT_TRUE(failure.isEmpty()) << qPrintable(failure);
    }
    void OpenLists()
    {
        Open(QStringLiteral(TESSARY_TEST_DATA "/render/combolist_controls/input.xml"), QStringLiteral("Lists"));
    }
    CInterfaceListBoxCtrl& Control(const char* id)
    {
        // The cast gives null both when no control has this Id and when the control is of another
        // type. The lookup searches the current window on each call, so a test that opens another
        // window has to ask again.
        auto* control = dynamic_cast<CInterfaceListBoxCtrl*>(window->FindControl(QLatin1String(id)).get());
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }
    static QStringList Texts(const QListWidget* list)
    {
        // Reads the items by row, so the result shows the order the list holds them in and not
        // just which items are there.
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    static void ClickItem(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The click goes to the viewport because that is the widget of a Qt item view that takes
        // mouse events, and visualItemRect is given in its coordinates. Rows count from 0.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(list->item(row)).center());
        QApplication::processEvents();
    }

    // Empty until Open runs. Each test gets a fixture of its own, so no selection carries over
    // from one test to the next.
    std::unique_ptr<CInterfaceWindow> window;
};

TEST_F(ListBoxControl, ItemsComeInIdOrderOrSortedByText)
{
    OpenLists();
    EXPECT_EQ(Texts(Control("Ordered").List()), (QStringList{"Apple", "Banana", "cherry"}))
        << "the second item of the Id a is dropped";
    EXPECT_EQ(Control("Ordered").ItemId(0), QStringLiteral("a"));
    // The mixed case tells the two orders apart: by character codes "Bravo" (B is 66) would come
    // before "alpha" (a is 97).
    EXPECT_EQ(Texts(Control("Sorted").List()), (QStringList{"alpha", "Bravo", "Charlie", "delta"}));
    EXPECT_TRUE(Control("Ordered").HasCustomFrame());
    EXPECT_FALSE(Control("NoBorder").HasCustomFrame());
    EXPECT_EQ(Control("ReadOnly").AccentColor(), CArgb(0xFF1E781Eu)) << "the frame takes the border colour";
    EXPECT_FALSE(Control("ListOff").Widget()->isEnabled());
    // Items are as tall as a line of the dialog font as the platform
    // measures it: 13 pixels at 96 dpi, where Qt's metrics give 11 and cut
    // the dots of accented capitals off.
    QListWidget* list = Control("Ordered").List();
    EXPECT_EQ(FontLineHeight(list->font()), 13);
    // Measures from the top of one row to the top of the next, so a gap between rows would fail
    // here even if the font height above is right.
    EXPECT_EQ(list->visualItemRect(list->item(1)).top() - list->visualItemRect(list->item(0)).top(), 13);
}

// A box that sorts keeps its items in the order of the user's locale
// ignoring case, as the platform's sorted lists do: accented words among
// the others, the Swedish "Ö" after "Z"; a locale of no language (C) sorts
// in the neutral order rather than by character codes.
TEST_F(ListBoxControl, AutoSortFollowsTheLocale)
{
    // No expected order matches the Id order of the file (Zebra, éclair, Öl, apple, Banana) or the
    // order of character codes (Banana, Zebra, apple, Öl, éclair, from 66, 90, 97, 214 and 233),
    // so a box that does not sort, or sorts by codes, fails in each row.
    struct CRow
    {
        const char* Locale;
        QStringList Expected;
    } const rows[] = {
        {"C", {"apple", "Banana", "éclair", "Öl", "Zebra"}},
        {"de_DE", {"apple", "Banana", "éclair", "Öl", "Zebra"}},
        {"sv_SE", {"apple", "Banana", "éclair", "Zebra", "Öl"}},
    };
    // Deletes itself and the file at the end of the test, so it has to outlive the last Open in
    // the loop.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sorted.xml"));
    ASSERT_TRUE(TestSupport::WriteUtf16File(
        path, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><Interfaces Name=\"T\" Version=\"1\">"
                             "<Window Id=\"W\"><WindowTmpl><Borders Type=\"None\"/></WindowTmpl>"
                             "<Position Width=\"200\" Height=\"200\"><IsAbsolute>true</IsAbsolute></Position>"
                             "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                             "<Control xsi:type=\"ListBoxControl\" Id=\"Sorted\"><Position Left=\"10\" Top=\"10\" "
                             "Width=\"150\" Height=\"100\"><Units>AllPixels</Units></Position>"
                             "<Attributes><AutoSort>true</AutoSort></Attributes><Items><Item Id=\"1\">Zebra</Item>"
                             "<Item Id=\"2\">éclair</Item><Item Id=\"3\">Öl</Item><Item Id=\"4\">apple</Item>"
                             "<Item Id=\"5\">Banana</Item></Items></Control>"
                             "</Controls></Window></Interfaces>")));
    // The default locale belongs to the whole process, so it is kept here and put back after the
    // loop; otherwise later tests would run under the Swedish one.
    const QLocale before;
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Locale);
        // Set before Open, so that the window is built and its items are sorted under the locale
        // being tested.
        QLocale::setDefault(QLocale(QLatin1String(row.Locale)));
        Open(path, QStringLiteral("W"));
        EXPECT_EQ(Texts(Control("Sorted").List()), row.Expected);
    }
    QLocale::setDefault(before);
}

TEST_F(ListBoxControl, AClickSelectsOneItem)
{
    OpenLists();
    QListWidget* list = Control("Ordered").List();
    ClickItem(list, 1);
    // Fatal, because the next line reads element 0, which an empty selection does not have.
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems()[0]->text(), QStringLiteral("Banana"));
    ClickItem(list, 2);
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems()[0]->text(), QStringLiteral("cherry"));
    // The last click left row 2 current, so Up moves to row 1 and the selection goes with it.
    QTest::keyClick(list, Qt::Key_Up);
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems()[0]->text(), QStringLiteral("Banana"));
}

TEST_F(ListBoxControl, AReadOnlyBoxSelectsNothingByClickOrKeys)
{
    OpenLists();
    QListWidget* list = Control("ReadOnly").List();
    ClickItem(list, 0);
    // Control is held because in Qt's extended selection such a click toggles an item, a different
    // path from the plain click above.
    ClickItem(list, 1, Qt::ControlModifier);
    // Checked before any key is sent, so a failure here points to the clicks alone.
    EXPECT_TRUE(list->selectedItems().isEmpty());
    list->setFocus();
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Space, Qt::Key_End}) {
        QTest::keyClick(list, key);
        // Shift with a movement key extends a selection in Qt's item views, so each key is tried
        // both ways.
        QTest::keyClick(list, key, Qt::ShiftModifier);
    }
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(list->selectedItems().isEmpty());
}

TEST_F(ListBoxControl, MultipleSelectionTogglesItemsByClick)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("multi.xml"));
    ASSERT_TRUE(TestSupport::WriteUtf16File(
        path, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><Interfaces Name=\"T\" Version=\"1\">"
                             "<Window Id=\"W\"><WindowTmpl><Borders Type=\"None\"/></WindowTmpl>"
                             "<Position Width=\"200\" Height=\"200\"><IsAbsolute>true</IsAbsolute></Position>"
                             "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                             "<Control xsi:type=\"ListBoxControl\" Id=\"Multi\"><Position Left=\"10\" Top=\"10\" "
                             "Width=\"150\" Height=\"100\"><Units>AllPixels</Units></Position>"
                             "<Attributes><MultipleSel>true</MultipleSel></Attributes><Items><Item Id=\"1\">One</Item>"
                             "<Item Id=\"2\">Two</Item><Item Id=\"3\">Three</Item></Items></Control>"
                             "<Control xsi:type=\"ListBoxControl\" Id=\"NoHeight\"><Position Left=\"10\" Top=\"120\" "
                             "Width=\"150\"><Units>AllPixels</Units></Position></Control>"
                             "</Controls></Window></Interfaces>")));
    Open(path, QStringLiteral("W"));
    EXPECT_EQ(window->FindControl(QStringLiteral("NoHeight")), nullptr) << "a list box without a height is left out";
    QListWidget* list = Control("Multi").List();
    // No modifier is held. The selected rows go from {0} to {0, 2} and, after the second click on
    // row 0, to {2}, which is the item with Id 3.
    ClickItem(list, 0);
    ClickItem(list, 2);
    EXPECT_EQ(list->selectedItems().size(), 2) << "each click adds an item";
    ClickItem(list, 0);
    ASSERT_EQ(list->selectedItems().size(), 1) << "a second click takes it away again";
    EXPECT_EQ(list->selectedItems()[0]->text(), QStringLiteral("Three"));
}

TEST_F(ListBoxControl, SampleItemsOnlyFillAnEmptyBox)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("empty.xml"));
    ASSERT_TRUE(TestSupport::WriteUtf16File(
        path, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><Interfaces Name=\"T\" Version=\"1\">"
                             "<Window Id=\"W\"><WindowTmpl><Borders Type=\"None\"/></WindowTmpl>"
                             "<Position Width=\"200\" Height=\"200\"><IsAbsolute>true</IsAbsolute></Position>"
                             "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                             "<Control xsi:type=\"ListBoxControl\" Id=\"Empty\"><Position Left=\"10\" Top=\"10\" "
                             "Width=\"150\" Height=\"100\"><Units>AllPixels</Units></Position></Control>"
                             "</Controls></Window></Interfaces>")));
    Open(path, QStringLiteral("W"));
    CInterfaceListBoxCtrl& empty = Control("Empty");
    EXPECT_EQ(empty.List()->count(), 0);
    // The result tells whether items were added: true for the empty box, false for the second
    // call, which leaves the count at 3 instead of raising it to 6.
    EXPECT_TRUE(empty.FillSampleItems());
    EXPECT_EQ(Texts(empty.List()), (QStringList{"Empty item 1", "Empty item 2", "Empty item 3"}));
    EXPECT_FALSE(empty.FillSampleItems());
    EXPECT_EQ(empty.List()->count(), 3);
}

} // namespace
