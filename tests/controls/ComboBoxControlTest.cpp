// Combo boxes on a live window made from
// tests/data/render/combolist_controls/input.xml (whose closed boxes are the
// render golden of that folder), driven by real mouse and key events: the
// items in `Id` order, the list that drops down to the bottom of the
// 300-pixel extent, the self-drawn items with their image column (open.png
// beside the render golden), the image marker, the background a disabled box
// takes and gives back when enabled again, sorted and owner-drawn boxes,
// sample items, and bad input: a very long item list and an image whose
// picture is missing.

#include "controls/InterfaceComboBoxCtrl.h"
#include "definitions/LoaderDiagnostics.h"
#include "loader/InterfaceLoader.h"
#include "platform/FontMetrics.h"
#include "platform/FontTable.h"
#include "resources/DefaultFont.h"
#include "resources/ResourceLocator.h"
#include "tests/TestSupport.h"
#include "window/InterfaceWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The tests open a window from XML, fetch a combo box by its `Id`, send it events and compare its
// state, geometry or pixels. `OpenLists` uses the stored file and `OpenControls` writes a new one
// around the controls a test gives; both go through `Open`, which must run before `Control`
// because it creates the window searched there. Loader messages gather in the fixture, where a
// test can read them after loading. Clicks are followed by `processEvents`, so that the list has
// opened before it is examined. `TearDown` closes open lists and then destroys the window.
const char* const kRenderData = TESSARY_TEST_DATA "/render/combolist_controls";
// The pictures the files name come from the sample installation, as in the
// render goldens.
const char* const kSampleInterfaces = TESSARY_SOURCE_DIR "/samples/interfaces";

using TestSupport::CCollectedDiagnostics;

// Compares a picture with the stored one of that name. With TESSARY_UPDATE_GOLDEN set to 1 it
// overwrites the stored picture and compares nothing, so such a run says nothing about the
// drawing.
void ExpectGolden(const QImage& actual, const char* name)
{
    const QString expectedPath = QDir(QString::fromLatin1(kRenderData)).filePath(QLatin1String(name));
    if (qEnvironmentVariableIntValue("TESSARY_UPDATE_GOLDEN") == 1) {
        ASSERT_TRUE(actual.save(expectedPath, "PNG"));
        return;
    }
    // The share is a fraction of the pixels, not a percentage: 0.02 is reported as 2 %. A share
    // equal to the tolerance still passes.
    const double share = TestSupport::DifferingShare(QImage(expectedPath, "PNG"), actual);
    if (share > TestSupport::kGoldenDifferingShare) {
        const QString actualPath =
            TestSupport::GoldenActualPath(expectedPath, QStringLiteral("actual-") + QLatin1String(name));
        actual.save(actualPath, "PNG");
        ADD_FAILURE() << "the picture differs from " << expectedPath.toStdString() << " (kept as "
                      << actualPath.toStdString() << "): " << share * 100.0 << " % of the pixels differ";
    }
}

// The picture of the top widget above the second one, on black.
QImage Stack(const QImage& upper, const QImage& lower)
{
    QImage sheet(std::max(upper.width(), lower.width()), upper.height() + lower.height(), QImage::Format_ARGB32);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    painter.drawImage(0, 0, upper);
    painter.drawImage(0, upper.height(), lower);
    painter.end();
    return sheet;
}

// A point on the drop-down arrow of a closed combo box.
QPoint ArrowPoint(const QWidget* combo)
{
    // The point is in the widget's own coordinates, as `QTest::mouseClick` expects: a box 150
    // pixels wide is clicked at x = 142, halfway down.
    return QPoint(combo->width() - 8, combo->height() / 2);
}

class ComboBoxControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterFonts();
        CDefaultFont::Create();
        ASSERT_TRUE(m_folder.isValid());
    }

    // Makes the window `id` of an interface file; false with the reason in a
    // failure when it cannot be shown.
    void Open(const QString& file, const QString& id)
    {
        CInterfaceLoader loader(&m_locator);
        // The loader is local but reports into the fixture's collector, so the messages outlive
        // it.
        loader.SetDiagnostics(&diagnostics);
        ASSERT_TRUE(loader.LoadFile(file)) << qPrintable(loader.GetParseErrorText());
        auto definition = std::make_shared<CInterfaceWindowInfo>();
        ASSERT_TRUE(loader.ReadWindowById(id, *definition));
        window = std::make_unique<CInterfaceWindow>(&m_locator, true, CArgb{0xFF83C0D9u});
        ASSERT_TRUE(window->LoadDefinition(definition));
        ASSERT_TRUE(window->Create(nullptr, CInterfaceWindow::kOptionStandAlone, false))
            << qPrintable(window->Diagnostics().join(u'\n'));
        // Pending window events are handled here, so that a test sends its first click or key to a
        // window that has already processed its activation.
        window->activateWindow();
        QApplication::processEvents();
    }
    void OpenLists() { Open(QDir(QString::fromLatin1(kRenderData)).filePath(QStringLiteral("input.xml")), QStringLiteral("Lists")); }
    // Writes a window "W" with the controls given and opens it.
    void OpenControls(const QString& controls)
    {
        // The file name is fixed, so a second call in one test replaces the first file. The folder
        // belongs to the fixture, which keeps tests apart and removes it afterwards.
        const QString path = m_folder.filePath(QStringLiteral("controls.xml"));
        ASSERT_TRUE(TestSupport::WriteUtf16File(
            path, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><Interfaces Name=\"T\" Version=\"1\">"
                                 "<Window Id=\"W\"><WindowTmpl><Borders Type=\"None\"/></WindowTmpl>"
                                 "<Position Width=\"300\" Height=\"400\"><IsAbsolute>true</IsAbsolute></Position>"
                                 "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">")
                      + controls + QStringLiteral("</Controls></Window></Interfaces>")));
        Open(path, QStringLiteral("W"));
    }

    CInterfaceComboBoxCtrl& Control(const char* id)
    {
        // The cast gives null both for an unknown `Id` and for a control of another type; the
        // failure names the `Id`. The reference returned must not be used once the window is gone.
        auto* control = dynamic_cast<CInterfaceComboBoxCtrl*>(window->FindControl(QLatin1String(id)).get());
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }
    // The view's top-level widget is the frame that appears on screen, so its geometry is that of
    // the whole list. Asking Qt for the view also builds it, so a check that no list exists yet
    // must come before this call.
    static QWidget* Popup(const CInterfaceComboBoxCtrl& control) { return control.Combo()->view()->window(); }

    void TearDown() override
    {
        // The window is null when `Open` failed before making it, and `TearDown` runs even then.
        if (window) {
            for (CInterfaceControl* control : window->ControlsInOrder()) {
                if (auto* combo = qobject_cast<QComboBox*>(control->Widget()))
                    combo->hidePopup();
            }
        }
        // Members are destroyed in reverse order of declaration, so `m_locator` would go before
        // `window`, which was given a pointer to it. Resetting the window here ends it first.
        window.reset();
    }

    CCollectedDiagnostics diagnostics;
    std::unique_ptr<CInterfaceWindow> window;

private:
    CResourceLocator m_locator{QString::fromLatin1(kSampleInterfaces), nullptr};
    QTemporaryDir m_folder;
};

TEST_F(ComboBoxControl, ItemsComeInIdOrderWithoutRepeatsAndNoneIsChosen)
{
    OpenLists();
    CInterfaceComboBoxCtrl& plain = Control("Plain");
    QComboBox* combo = plain.Combo();
    // The count is a fatal check because the item texts below are read by index.
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Apple"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Banana"));
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Cherry"));
    EXPECT_EQ(plain.ItemId(0), QStringLiteral("a"));
    // -1 is Qt's index for no current item; a box that chose its first row on filling would give
    // 0.
    EXPECT_EQ(combo->currentIndex(), -1) << "the closed box starts empty, as the add-on's does";
    EXPECT_FALSE(combo->isEditable());
    EXPECT_TRUE(Control("Editable").Combo()->isEditable());
    EXPECT_TRUE(Control("Editable").Combo()->currentText().isEmpty());
    EXPECT_TRUE(plain.HasCustomFrame());
    EXPECT_TRUE(plain.IsSelfDrawn());
}

TEST_F(ComboBoxControl, SortedAndOwnerDrawnBoxes)
{
    OpenControls(QStringLiteral(
        "<Control xsi:type=\"ComboBoxControl\" Id=\"Sorted\"><Position Left=\"10\" Top=\"10\" Width=\"150\">"
        "<Units>AllPixels</Units></Position><Attributes><AutoSort>true</AutoSort></Attributes><Items>"
        "<Item Id=\"1\">delta</Item><Item Id=\"2\">Bravo</Item><Item Id=\"3\">alpha</Item><Item Id=\"4\">Zebra</Item>"
        "<Item Id=\"5\">éclair</Item><Item Id=\"6\">Öl</Item></Items></Control>"
        "<Control xsi:type=\"ComboBoxControl\" Id=\"Owner\"><Position Left=\"170\" Top=\"10\" Width=\"100\">"
        "<Units>AllPixels</Units></Position><Attributes><OwnerDraw>Fixed</OwnerDraw></Attributes><Items>"
        "<Item Id=\"1\">One</Item><Item Id=\"2\">Two</Item></Items></Control>"));
    // Sorted as the platform's lists sort, by the locale ignoring case, not
    // by character codes.
    QComboBox* sorted = Control("Sorted").Combo();
    QStringList texts;
    for (int i = 0; i < sorted->count(); ++i)
        texts << sorted->itemText(i);
    EXPECT_EQ(texts, (QStringList{"alpha", "Bravo", "delta", "éclair", "Öl", "Zebra"}));

    CInterfaceComboBoxCtrl& owner = Control("Owner");
    EXPECT_FALSE(owner.IsSelfDrawn());
    QTest::mouseClick(owner.Widget(), Qt::LeftButton, Qt::NoModifier, ArrowPoint(owner.Widget()));
    QApplication::processEvents();
    EXPECT_TRUE(Popup(owner)->isVisible()) << "an owner-drawn box still drops its list down";
}

TEST_F(ComboBoxControl, TheListIsBuiltWhenFirstOpenedWithTheBoxsFontAndItemDrawing)
{
    OpenControls(QStringLiteral(
        "<Control xsi:type=\"ComboBoxControl\" Id=\"Self\"><Position Left=\"10\" Top=\"10\" Width=\"150\">"
        "<Units>AllPixels</Units></Position><Items><Item Id=\"1\">One</Item><Item Id=\"2\">Two</Item></Items>"
        "</Control>"
        "<Control xsi:type=\"ComboBoxControl\" Id=\"Owner\"><Position Left=\"170\" Top=\"10\" Width=\"100\">"
        "<Units>AllPixels</Units></Position><Attributes><OwnerDraw>Fixed</OwnerDraw></Attributes><Items>"
        "<Item Id=\"1\">One</Item><Item Id=\"2\">Two</Item></Items></Control>"));
    for (const char* id : {"Self", "Owner"}) {
        SCOPED_TRACE(id);
        CInterfaceComboBoxCtrl& control = Control(id);
        QComboBox* combo = control.Combo();
        // This must stay ahead of the click and of any call to `view()` or `Popup`, since each of
        // them builds the list.
        EXPECT_TRUE(combo->findChildren<QAbstractItemView*>().isEmpty()) << "no list is built before it is needed";
        // A font set after the box was made still reaches the list.
        QFont font = combo->font();
        // The list doesn't exist yet, so the view can match this size only if the box's font is
        // taken over when the list is built.
        font.setPointSize(20);
        combo->setFont(font);

        QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, ArrowPoint(combo));
        QApplication::processEvents();
        ASSERT_TRUE(Popup(control)->isVisible());
        QAbstractItemView* view = combo->view();
        EXPECT_EQ(view->font(), font);
        // The row height tells who draws: the control's drawing gives exactly `ItemHeight`, while
        // Qt's own depends on the style and is only known to fit the 20-point text.
        if (control.IsSelfDrawn())
            EXPECT_EQ(view->sizeHintForRow(0), control.ItemHeight()) << "the control draws the list's items";
        else
            EXPECT_GE(view->sizeHintForRow(0), QFontMetrics(font).height()) << "Qt draws an owner-drawn box's items";
        // The list is closed before the loop clicks the other box, so that one list is open at a
        // time.
        combo->hidePopup();
    }
}

TEST_F(ComboBoxControl, TheListDropsDownToTheBottomOfTheExtent)
{
    // Many items: the list is as long as the extent allows. A file height of
    // 20 pixels changes nothing.
    QString items;
    // The `Id` is padded to three digits, "000" to "059", so that sorting as text keeps the
    // numeric order; unpadded, "10" would come before "2".
    for (int i = 0; i < 60; ++i)
        items += QStringLiteral("<Item Id=\"%1\">Item %2</Item>").arg(i, 3, 10, QChar(u'0')).arg(i);
    OpenControls(QStringLiteral("<Control xsi:type=\"ComboBoxControl\" Id=\"Long\"><Position Left=\"10\" Top=\"10\" "
                                "Width=\"150\" Height=\"20\"><Units>AllPixels</Units></Position><Items>%1</Items></Control>"
                                "<Control xsi:type=\"ComboBoxControl\" Id=\"Short\"><Position Left=\"170\" Top=\"10\" "
                                "Width=\"100\"><Units>AllPixels</Units></Position><Items><Item Id=\"1\">One</Item>"
                                "<Item Id=\"2\">Two</Item></Items></Control>")
                     .arg(items));
    CInterfaceComboBoxCtrl& longCombo = Control("Long");
    QWidget* widget = longCombo.Widget();
    // The file's `Height` of 20 neither shortens the extent nor sets the closed height, which
    // follows from the item height.
    EXPECT_EQ(longCombo.DropDownExtent(), 300);
    EXPECT_EQ(widget->height(), longCombo.ClosedHeight()) << "the closed box is as tall as an item and its frame";
    EXPECT_LT(widget->height(), 30);

    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, ArrowPoint(widget));
    QApplication::processEvents();
    QWidget* popup = Popup(longCombo);
    ASSERT_TRUE(popup->isVisible()) << "a click on the arrow drops the list down";
    const QPoint top = widget->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(popup->geometry().top(), top.y() + widget->height()) << "the list opens below the box";
    // `QRect::bottom()` is the last row inside the rectangle, hence the 1. With the box's top at y
    // = 100 and a list ending in row 399, 399 + 1 - 100 gives 300.
    EXPECT_EQ(popup->geometry().bottom() + 1 - top.y(), 300) << "box and list together span the extent";
    longCombo.Combo()->hidePopup();

    // A few items: the list takes the room they need and no more.
    CInterfaceComboBoxCtrl& shortCombo = Control("Short");
    QTest::mouseClick(shortCombo.Widget(), Qt::LeftButton, Qt::NoModifier, ArrowPoint(shortCombo.Widget()));
    QApplication::processEvents();
    ASSERT_TRUE(Popup(shortCombo)->isVisible());
    // Two rows must fit, with less than one more row and 10 pixels for the frame. At 16 pixels an
    // item, heights from 32 to 57 pass.
    EXPECT_LT(Popup(shortCombo)->height(), 3 * shortCombo.ItemHeight() + 10);
    EXPECT_GE(Popup(shortCombo)->height(), 2 * shortCombo.ItemHeight());
}

// An item is as tall as the text "Ap" plus 2 pixels, the text as tall as a
// line of the dialog font as the platform measures it (13 pixels at 96
// dpi): 15 pixels; the closed box adds its frame and a pixel above and
// below the item: 21 pixels.
TEST_F(ComboBoxControl, ItemsAndTheClosedBoxTakeThePlatformsLine)
{
    OpenLists();
    CInterfaceComboBoxCtrl& plain = Control("Plain");
    EXPECT_EQ(FontLineHeight(CDefaultFont::Instance()->Font()), 13);
    EXPECT_EQ(plain.ItemHeight(), 15);
    EXPECT_EQ(plain.ClosedHeight(), 21);
    EXPECT_EQ(plain.Widget()->height(), 21);
}

// The window of a combo box is as tall as its drop-down extent: anchored to
// the top and the bottom, a taller window makes the extent taller and
// leaves the closed box as it was.
TEST_F(ComboBoxControl, AnchoredToBothEdgesTheExtentFollowsTheWindow)
{
    OpenControls(QStringLiteral(
        "<Control xsi:type=\"ComboBoxControl\" Id=\"Stretched\"><Position Left=\"10\" Top=\"10\" Width=\"150\">"
        "<Units>AllPixels</Units><Anchor Vertical=\"TopBottomFixed\"/></Position><Items><Item Id=\"1\">One</Item>"
        "</Items></Control>"));
    CInterfaceComboBoxCtrl& combo = Control("Stretched");
    const QRect closed = combo.Widget()->geometry();
    ASSERT_EQ(combo.DropDownExtent(), 300);
    window->resize(window->width(), window->height() + 100);
    QApplication::processEvents();
    EXPECT_EQ(combo.Widget()->geometry(), closed);
    EXPECT_EQ(combo.DropDownExtent(), 400);
    window->resize(window->width(), window->height() - 150);
    QApplication::processEvents();
    EXPECT_EQ(combo.Widget()->geometry(), closed);
    EXPECT_EQ(combo.DropDownExtent(), 250);
}

TEST_F(ComboBoxControl, TheOpenListAndTheChosenItemShowTheirImages)
{
    OpenLists();
    CInterfaceComboBoxCtrl& images = Control("Images");
    QWidget* widget = images.Widget();
    ASSERT_TRUE(images.HasImages());
    EXPECT_EQ(images.ItemHeight(), std::max(FontLineHeight(CDefaultFont::Instance()->Font()) + 2, 18) + 1)
        << "an item is as tall as the first image (18 pixels) when that is taller than the text";

    // The file's items carry no image; the host adds items that show one,
    // through the extended combo box's insertion.
    ASSERT_EQ(images.InsertItemWithImage(QStringLiteral("Logo"), 0), 4);
    ASSERT_EQ(images.InsertItemWithImage(QStringLiteral("Stripes"), 1), 5);

    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, ArrowPoint(widget));
    QApplication::processEvents();
    QWidget* popup = Popup(images);
    ASSERT_TRUE(popup->isVisible());
    // The keys move the highlight to the item with the logo.
    QAbstractItemView* view = images.Combo()->view();
    for (int i = 0; i < 10 && view->currentIndex().row() != 4; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    ASSERT_EQ(view->currentIndex().row(), 4);
    QApplication::processEvents();
    const QImage open = popup->grab().toImage();

    // Return chooses it; the closed box shows it with its image.
    QTest::keyClick(view, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(images.Combo()->currentIndex(), 4);
    EXPECT_EQ(images.Combo()->currentText(), QStringLiteral("Logo")) << "the marker and number are not shown";
    window->setFocus();
    QApplication::processEvents();
    const QImage closed = widget->grab().toImage();
    ExpectGolden(Stack(open, closed), "open.png");
}

TEST_F(ComboBoxControl, AnItemAddedWithAnImageKeepsTheNumberBehindTheMarker)
{
    OpenLists();
    CInterfaceComboBoxCtrl& images = Control("Images");
    const int index = images.InsertItemWithImage(QStringLiteral("Added"), 1);
    ASSERT_GE(index, 0);
    // `ItemText` keeps the whole text, marker and number included, while the Qt item holds just
    // the visible part. Code that needs the image number can't get it from `itemText`.
    EXPECT_EQ(images.ItemText(index), QStringLiteral("Added") + QChar(CComboBoxDefinition::kImageMarker) + u'1');
    EXPECT_EQ(images.Combo()->itemText(index), QStringLiteral("Added"));
    // The refusal is shown by -1 in place of an index, so a caller must check the result before
    // using it.
    EXPECT_EQ(Control("Plain").InsertItemWithImage(QStringLiteral("Added"), 1), -1)
        << "only a combo box with images takes items with images";

    // The image of the item shows in the image column: the 8-pixel stripes
    // picture (number 1) differs from the 18-pixel logo (number 0).
    QImage withImage(150, images.ItemHeight(), QImage::Format_ARGB32);
    QImage withLogo(withImage.size(), QImage::Format_ARGB32);
    // This item has the same text as the first and differs in its image number alone, so any
    // difference between the two drawings comes from the image.
    const int logo = images.InsertItemWithImage(QStringLiteral("Added"), 0);
    {
        // The inner block ends the painter before the picture is read or copied below.
        QPainter painter(&withImage);
        images.DrawItem(painter, withImage.rect(), index, false);
    }
    {
        QPainter painter(&withLogo);
        images.DrawItem(painter, withLogo.rect(), logo, false);
    }
    // The first comparison covers x = 0 to 21, within the image column. The text part starts at 18
    // + 5 = 23 and takes the remaining 127 of the 150 pixels; it must match although the second
    // image is just 8 pixels wide, so the column's width does not follow the item's own image.
    EXPECT_NE(withImage.copy(0, 0, 22, withImage.height()), withLogo.copy(0, 0, 22, withLogo.height()));
    EXPECT_EQ(withImage.copy(23, 0, 127, withImage.height()), withLogo.copy(23, 0, 127, withLogo.height()))
        << "the text starts after the image column, as wide as the first image plus 5 pixels, for both";
}

TEST_F(ComboBoxControl, ADisabledBoxTakesTheWindowColourAndGivesItBackWhenEnabled)
{
    OpenLists();
    CInterfaceComboBoxCtrl& off = Control("Off");
    // `LastRect` places the box in the window's picture. Ten pixels in and halfway down, the point
    // is clear of the frame.
    const QPoint inside = off.LastRect().topLeft() + QPoint(10, off.Widget()->height() / 2);
    const QRgb windowColour = ToQColor(window->ControlBackgroundColor()).rgb();
    // Each check renders the window anew, since a kept picture would show the earlier state. Going
    // through `QColor` makes both values opaque, so alpha plays no part in the comparison.
    EXPECT_EQ(QColor(window->RenderToImage(true).pixel(inside)).rgb(), windowColour);

    off.Widget()->setEnabled(true);
    const QRgb enabled = QColor(window->RenderToImage(true).pixel(inside)).rgb();
    EXPECT_NE(enabled, windowColour) << "an enabled box shows its own background again";
    // Differing from the window's colour is not enough: the pixel must be the base colour of the
    // box's active palette.
    EXPECT_EQ(enabled, off.Widget()->palette().color(QPalette::Active, QPalette::Base).rgb());

    // Disabling it a second time shows that the change of colour works on every switch and not
    // just for the state the file gave.
    off.Widget()->setEnabled(false);
    EXPECT_EQ(QColor(window->RenderToImage(true).pixel(inside)).rgb(), windowColour);
}

TEST_F(ComboBoxControl, SampleItemsOnlyFillAnEmptyBox)
{
    OpenLists();
    CInterfaceComboBoxCtrl& red = Control("Red");
    // The box has to start empty, or the call below would refuse to fill it and return false.
    ASSERT_EQ(red.Combo()->count(), 0);
    EXPECT_TRUE(red.FillSampleItems());
    ASSERT_EQ(red.Combo()->count(), 3);
    EXPECT_EQ(red.Combo()->itemText(0), QStringLiteral("Red item 1"));
    EXPECT_EQ(red.Combo()->itemText(2), QStringLiteral("Red item 3"));
    EXPECT_EQ(red.Combo()->currentIndex(), 0) << "the closed box shows the first sample row";
    // The second call finds the three rows the first one added, so sample rows count as items like
    // any others.
    EXPECT_FALSE(red.FillSampleItems()) << "a box with items keeps them";
    EXPECT_FALSE(Control("Plain").FillSampleItems());
    EXPECT_EQ(Control("Plain").Combo()->count(), 3);
}

TEST_F(ComboBoxControl, BadInputLoadsWithASensibleResult)
{
    // 100,000 items (their loading time is measured in bench/) and an image
    // whose picture is missing beside one that exists.
    QString items;
    // An entry takes 32 to 36 characters, for instance 10 before the `Id`, 6 for it, 8 up to the
    // number, 1 to 5 digits and 7 for the end tag. Room for 40 each means the string never has to
    // grow in the loop.
    items.reserve(100000 * 40);
    // Six padded digits keep text order and numeric order the same, which the check of index 99999
    // relies on.
    for (int i = 0; i < 100000; ++i)
        items += QStringLiteral("<Item Id=\"%1\">Entry %2</Item>").arg(i, 6, 10, QChar(u'0')).arg(i);
    OpenControls(QStringLiteral("<Control xsi:type=\"ComboBoxControl\" Id=\"Huge\"><Position Left=\"10\" Top=\"10\" "
                                "Width=\"150\"><Units>AllPixels</Units></Position><Items>%1</Items></Control>"
                                "<Control xsi:type=\"ComboBoxControl\" Id=\"Missing\"><Position Left=\"170\" Top=\"10\" "
                                "Width=\"100\"><Units>AllPixels</Units></Position><Images>"
                                "<Image Id=\"a\"><Name>NoSuchPicture</Name><Format>png</Format></Image>"
                                "<Image Id=\"b\"><Name>Stripes</Name><Format>png</Format></Image></Images>"
                                "<Items><Item Id=\"1\">One</Item></Items></Control>")
                     .arg(items));
    CInterfaceComboBoxCtrl& huge = Control("Huge");
    ASSERT_EQ(huge.Combo()->count(), 100000);
    EXPECT_EQ(huge.Combo()->itemText(99999), QStringLiteral("Entry 99999"));
    QTest::mouseClick(huge.Widget(), Qt::LeftButton, Qt::NoModifier, ArrowPoint(huge.Widget()));
    QApplication::processEvents();
    // Loading is not enough: the list must also open with all the items in it.
    EXPECT_TRUE(Popup(huge)->isVisible());
    huge.Combo()->hidePopup();

    CInterfaceComboBoxCtrl& missing = Control("Missing");
    // The check is fatal because the lines below dereference `begin()`, which an empty map does
    // not allow.
    ASSERT_EQ(missing.Definition().Images.size(), 1u);
    EXPECT_EQ(missing.Definition().Images.begin()->first, QStringLiteral("b"));
    // "b" stands second in the file but gets number 0, because the entry without a picture is
    // dropped and takes no number. Items refer to images by these numbers, so a gap would shift
    // them.
    EXPECT_EQ(missing.Definition().Images.begin()->second.ImageNumber, 0) << "the images left are numbered from 0";
    EXPECT_EQ(missing.Combo()->count(), 1);
    bool named = false;
    // A single message must name both the control and the image; two messages with one name each
    // would not do. Other messages may stand beside it.
    for (const QString& message : diagnostics.Messages)
        named = named || (message.contains(QStringLiteral("\"Missing\"")) && message.contains(QStringLiteral("\"a\"")));
    EXPECT_TRUE(named) << qPrintable(diagnostics.Messages.join(u'\n'));
}

} // namespace
