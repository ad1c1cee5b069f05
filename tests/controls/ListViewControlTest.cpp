// List views on a live window (the window "Lists" of
// tests/data/render/listview_controls/input.xml), driven by real events
// where a user meets them: the widget each view makes, the options it
// carries, the column widths that follow a live resize of the window, the
// grid lines, the custom frame, group view with its groups inserted once,
// the sample rows, and activation by one click with hot tracking.

#include "controls/InterfaceListViewCtrl.h"
#include "controls/ListViewColumns.h"
#include "controls/ListViewWidgets.h"
#include "loader/InterfaceLoader.h"
#include "platform/FontMetrics.h"
#include "platform/FontTable.h"
#include "platform/SystemMetrics.h"
#include "resources/ResourceLocator.h"
#include "window/InterfaceWindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolTip>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

void Click(QWidget* widget, QPoint at)
{
    const QPointF point(at);
    QMouseEvent press(QEvent::MouseButtonPress, point, widget->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, widget->mapToGlobal(point), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// The window "Lists", made with the window options given.
std::unique_ptr<CInterfaceWindow> OpenLists(int options)
{
    // The pictures come from the sample installation, as in the render.
    CResourceLocator locator(QStringLiteral(TESSARY_SOURCE_DIR "/samples/interfaces"), nullptr);
    CInterfaceLoader loader(&locator);
    EXPECT_TRUE(loader.LoadFile(QStringLiteral(TESSARY_TEST_DATA "/render/listview_controls/input.xml")))
        << qPrintable(loader.GetParseErrorText());
    auto definition = std::make_shared<CInterfaceWindowInfo>();
    if (!loader.ReadWindowById(QStringLiteral("Lists"), *definition))
        return nullptr;
    auto window = std::make_unique<CInterfaceWindow>(nullptr, true, CArgb{0xFF83C0D9u});
    if (!window->LoadDefinition(definition))
        return nullptr;
    const bool created = window->Create(nullptr, CInterfaceWindow::kOptionStandAlone | options, false);
    EXPECT_TRUE(created) << qPrintable(window->Diagnostics().join(u'\n'));
    if (!created)
        return nullptr;
    window->activateWindow();
    QApplication::processEvents();
    return window;
}

class ListViewControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterFonts();
        window = OpenLists(0);
        ASSERT_NE(window, nullptr);
    }

    CInterfaceListViewCtrl& Control(const char* id)
    {
        auto* control = dynamic_cast<CInterfaceListViewCtrl*>(window->FindControl(QLatin1String(id)).get());
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }
    QTreeWidget& Report(const char* id)
    {
        QTreeWidget* tree = Control(id).ReportWidget();
        EXPECT_NE(tree, nullptr) << id;
        return *tree;
    }
    std::vector<int> SectionSizes(const char* id)
    {
        std::vector<int> sizes;
        const QHeaderView* header = Report(id).header();
        for (int i = 0; i < header->count(); ++i)
            sizes.push_back(header->sectionSize(i));
        return sizes;
    }
    void GrowWindow(int dx)
    {
        window->resize(window->width() + dx, window->height());
        QApplication::processEvents();
    }

    std::unique_ptr<CInterfaceWindow> window;
};

// The file defines no items: each view shows its empty area, the report
// views their header with the columns.
TEST_F(ListViewControl, EachViewMakesItsWidgetWithoutItems)
{
    QTreeWidget& report = Report("Report");
    EXPECT_EQ(report.topLevelItemCount(), 0);
    EXPECT_FALSE(report.rootIsDecorated());
    EXPECT_FALSE(report.isHeaderHidden());
    ASSERT_EQ(report.columnCount(), 2);
    EXPECT_EQ(report.headerItem()->text(0), QStringLiteral("Name"));
    EXPECT_EQ(report.headerItem()->text(1), QStringLiteral("Status"));
    EXPECT_FALSE(report.headerItem()->icon(0).isNull()) << "the small icon named by HeaderImage";
    EXPECT_FALSE(report.headerItem()->icon(1).isNull());
    const auto* header = dynamic_cast<const CListViewHeader*>(report.header());
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(header->IsImageOnRight(0));
    EXPECT_TRUE(header->IsImageOnRight(1)) << "HeaderImage Align Right";
    EXPECT_EQ(report.headerItem()->textAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(Report("Absolute").headerItem()->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(Report("Absolute").headerItem()->textAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(Report("Plain").isHeaderHidden()) << "ColumnHeader false";

    struct CRow
    {
        const char* Id;
        QListView::ViewMode Mode;
        QListView::Flow Flow;
        QSize IconSize;
    };
    const CRow rows[] = {
        {"Large", QListView::IconMode, QListView::LeftToRight, QSize(18, 18)},
        {"Small", QListView::ListMode, QListView::TopToBottom, QSize(16, 16)},
        {"List", QListView::ListMode, QListView::TopToBottom, QSize(16, 16)},
        {"Tile", QListView::ListMode, QListView::LeftToRight, QSize(32, 32)},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Id);
        EXPECT_EQ(Control(row.Id).ReportWidget(), nullptr);
        QListWidget* list = Control(row.Id).IconWidget();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 0);
        EXPECT_EQ(list->viewMode(), row.Mode);
        EXPECT_EQ(list->flow(), row.Flow);
        EXPECT_EQ(list->iconSize(), row.IconSize);
        EXPECT_TRUE(list->isWrapping());
        EXPECT_TRUE(list->isVisible());
    }
}

// Relative widths take the scroll bar's width off the control's and follow
// every resize of the window; in absolute mode only the last column without
// a width follows.
TEST_F(ListViewControl, ColumnWidthsFollowALiveResize)
{
    ASSERT_EQ(Report("Report").width(), 320);
    EXPECT_EQ(SectionSizes("Report"), (std::vector<int>{90, 212}));
    EXPECT_EQ(SectionSizes("Absolute"), (std::vector<int>{100, 50, 153}));
    EXPECT_EQ(Control("Report").AvailableWidth(), 303);
    EXPECT_EQ(Report("Report").verticalScrollBar()->sizeHint().width(), SystemScrollBarWidth())
        << "the scroll bar takes the width the columns leave for it";

    GrowWindow(100);
    ASSERT_EQ(Report("Report").width(), 420);
    EXPECT_EQ(SectionSizes("Report"), (std::vector<int>{120, 282}));
    EXPECT_EQ(SectionSizes("Absolute"), (std::vector<int>{100, 50, 253}));
    EXPECT_EQ(SectionSizes("Plain"), (std::vector<int>{403}));

    GrowWindow(-100);
    EXPECT_EQ(SectionSizes("Report"), (std::vector<int>{90, 212}));
    EXPECT_EQ(SectionSizes("Absolute"), (std::vector<int>{100, 50, 153}));

    // Without the automatic widths a resize leaves the columns alone.
    Control("Report").SetAutoColumnWidths(false);
    GrowWindow(100);
    EXPECT_EQ(SectionSizes("Report"), (std::vector<int>{90, 212}));
}

// The options reach the widgets: selection, header, hot tracking (a single
// click activates), editing, drops.
TEST_F(ListViewControl, OptionsReachTheWidgets)
{
    QTreeWidget& report = Report("Report");
    QTreeWidget& absolute = Report("Absolute");
    EXPECT_EQ(report.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(absolute.selectionMode(), QAbstractItemView::ExtendedSelection) << "MultipleSel";
    EXPECT_FALSE(report.header()->sectionsClickable()) << "no SortColHeader";
    EXPECT_FALSE(report.header()->sectionsMovable()) << "no HeaderDragDrop";
    EXPECT_TRUE(report.allColumnsShowFocus()) << "FullRowSelect";
    EXPECT_FALSE(absolute.allColumnsShowFocus());
    EXPECT_EQ(report.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(report.acceptDrops());
    EXPECT_TRUE(report.hasMouseTracking()) << "hot tracking follows the mouse";
    EXPECT_FALSE(absolute.hasMouseTracking());
    EXPECT_EQ(report.style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, &report), 1);
    EXPECT_EQ(absolute.style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, &absolute), 0);
    EXPECT_EQ(report.focusPolicy() & Qt::TabFocus, Qt::TabFocus);
}

// With hot tracking one click on a row activates it and the hand shows
// over rows; without, a click only selects.
TEST_F(ListViewControl, HotTrackingActivatesWithOneClick)
{
    for (const char* id : {"Report", "Absolute"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(Control(id).FillSampleItems());
    }
    QApplication::processEvents();
    QTreeWidget& report = Report("Report");
    QTreeWidget& absolute = Report("Absolute");
    // The rows of "Report" sit under their group headers; the first row is
    // the second item from the top.
    const QTreeWidgetItem* firstRow = report.topLevelItem(0)->child(0);
    ASSERT_NE(firstRow, nullptr);
    const QPoint onReportRow = report.visualItemRect(firstRow).center();
    const QPoint onAbsoluteRow = absolute.visualItemRect(absolute.topLevelItem(0)).center();

    QSignalSpy reportActivated(&report, &QAbstractItemView::activated);
    QSignalSpy absoluteActivated(&absolute, &QAbstractItemView::activated);
    Click(report.viewport(), onReportRow);
    Click(absolute.viewport(), onAbsoluteRow);
    EXPECT_EQ(reportActivated.count(), 1);
    EXPECT_EQ(absoluteActivated.count(), 0);
    EXPECT_TRUE(absolute.topLevelItem(0)->isSelected());

    QMouseEvent move(QEvent::MouseMove, QPointF(onReportRow), report.viewport()->mapToGlobal(QPointF(onReportRow)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(report.viewport(), &move);
    EXPECT_EQ(report.viewport()->cursor().shape(), Qt::PointingHandCursor);
}

// Grid lines cover the whole list, with or without rows: a line at the
// right edge of each column.
TEST_F(ListViewControl, GridLinesShowInTheEmptyList)
{
    const auto gridPixels = [this](const char* id) {
        QTreeWidget& tree = Report(id);
        const QImage image = tree.viewport()->grab().toImage();
        const int x = tree.header()->sectionSize(0) - 1;
        int grey = 0;
        for (int y = 0; y < image.height(); ++y)
            grey += image.pixelColor(x, y) == QColor(0xE3, 0xE3, 0xE3) ? 1 : 0;
        return std::make_pair(grey, image.height());
    };
    const auto [withLines, height] = gridPixels("Report");
    EXPECT_EQ(withLines, height) << "a full-height line at the first column's edge";
    EXPECT_EQ(gridPixels("Absolute").first, 0) << "no ShowGridLines, no lines";
}

// The custom frame: two pixels all round in report and list views, the
// icon views' own insets, a fixed colour or the accent; none without border.
TEST_F(ListViewControl, CustomFrame)
{
    struct CRow
    {
        const char* Id;
        bool Custom;
        CFrameInsets Insets;
    };
    const CRow rows[] = {
        {"Report", true, {2, 2, -2, -2}},
        {"Large", true, {1, 2, -2, -1}},
        {"Small", true, {1, 2, -2, -1}},
        {"List", true, {2, 2, -2, -2}},
        {"Tile", true, {2, 2, -2, -2}},
        {"Plain", false, {2, 2, -2, -2}},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Id);
        CInterfaceListViewCtrl& control = Control(row.Id);
        EXPECT_EQ(control.HasCustomFrame(), row.Custom);
        const CFrameInsets insets = control.FrameInsets();
        EXPECT_EQ(insets.Left, row.Insets.Left);
        EXPECT_EQ(insets.Top, row.Insets.Top);
        EXPECT_EQ(insets.Right, row.Insets.Right);
        EXPECT_EQ(insets.Bottom, row.Insets.Bottom);
    }
    EXPECT_TRUE(Control("Report").AccentFollowsWindowColor());
    EXPECT_FALSE(Control("Absolute").AccentFollowsWindowColor());
    EXPECT_EQ(Control("Absolute").AccentColor(), CArgb(0xFFC82828u));
    // The frame's line is drawn in that colour at the control's edge.
    const QImage absolute = Report("Absolute").grab().toImage();
    EXPECT_EQ(absolute.pixelColor(0, absolute.height() / 2), QColor(0xC8, 0x28, 0x28));
}

// Groups are inserted the first time group view goes on, once; an empty
// group shows no header, and rows show under their group.
TEST_F(ListViewControl, GroupsAreInsertedOnceWhenGroupViewGoesOn)
{
    CInterfaceListViewCtrl& control = Control("Report");
    QTreeWidget& report = Report("Report");
    EXPECT_FALSE(control.GroupsInserted());
    EXPECT_EQ(control.EnableGroupView(true), 1);
    EXPECT_TRUE(control.GroupsInserted());
    EXPECT_EQ(control.EnableGroupView(true), 0) << "already on";
    ASSERT_EQ(report.topLevelItemCount(), 2) << "one header per group, inserted once";
    EXPECT_TRUE(report.topLevelItem(0)->isHidden()) << "a group without rows shows no header";

    ASSERT_TRUE(control.FillSampleItems());
    ASSERT_EQ(report.topLevelItemCount(), 2);
    const QTreeWidgetItem* online = report.topLevelItem(0);
    const QTreeWidgetItem* away = report.topLevelItem(1);
    EXPECT_EQ(online->text(0), QStringLiteral("Online"));
    EXPECT_EQ(away->text(0), QStringLiteral("Away"));
    EXPECT_FALSE(online->isHidden());
    ASSERT_EQ(online->childCount(), 2);
    ASSERT_EQ(away->childCount(), 2);
    EXPECT_EQ(online->child(0)->text(0), QStringLiteral("Name 1"));
    EXPECT_EQ(online->child(0)->text(1), QStringLiteral("Status 1"));
    EXPECT_EQ(away->child(0)->text(0), QStringLiteral("Name 2"));
    EXPECT_TRUE(online->isExpanded());

    // Off, the rows stand on their own; on again, the same two groups.
    EXPECT_EQ(control.EnableGroupView(false), 1);
    EXPECT_EQ(report.topLevelItemCount(), 4);
    EXPECT_EQ(control.EnableGroupView(true), 1);
    EXPECT_EQ(report.topLevelItemCount(), 2);
}

// Sample rows: named after the columns in report view and after the `Id`
// elsewhere, sorted as the list sorts, with check boxes where the list has
// them; a list that has rows gets no more.
TEST_F(ListViewControl, SampleItems)
{
    for (const char* id : {"Report", "Absolute", "Plain", "Large", "Small", "List", "Tile"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Control(id).FillSampleItems());
        EXPECT_FALSE(Control(id).FillSampleItems()) << "the list has rows now";
    }
    QTreeWidget& absolute = Report("Absolute");
    ASSERT_EQ(absolute.topLevelItemCount(), 4);
    EXPECT_EQ(absolute.topLevelItem(0)->text(0), QStringLiteral("File 4")) << "AutoSort Descending";
    EXPECT_EQ(absolute.topLevelItem(0)->text(2), QStringLiteral("Kind 4"));
    EXPECT_EQ(absolute.topLevelItem(3)->text(0), QStringLiteral("File 1"));
    EXPECT_EQ(absolute.topLevelItem(0)->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    QListWidget* small = Control("Small").IconWidget();
    ASSERT_EQ(small->count(), 4);
    EXPECT_EQ(small->item(0)->text(), QStringLiteral("Small item 1"));
    EXPECT_FALSE(small->item(0)->icon().isNull());
    QListWidget* list = Control("List").IconWidget();
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked) << "HasCheckboxes";
    EXPECT_EQ(Report("Report").topLevelItem(0)->child(0)->checkState(0), Qt::Unchecked);

    // The tile view's group shows as a header before its rows.
    QListWidget* tile = Control("Tile").IconWidget();
    ASSERT_EQ(tile->count(), 5);
    EXPECT_EQ(tile->item(0)->text(), QStringLiteral("All tiles"));
    EXPECT_EQ(tile->item(0)->flags() & Qt::ItemIsSelectable, Qt::ItemFlags());
}

// Rows are as tall as a line of the dialog font as the platform measures
// it, 13 pixels at 96 dpi where Qt's metrics give 11; with group view on,
// the group headers come first, and every row, header or not, still takes
// the room of its icon and check box, so that no icon is cut.
TEST_F(ListViewControl, RowsTakeTheLineAndTheirPicture)
{
    ASSERT_TRUE(Control("Plain").FillSampleItems());
    ASSERT_TRUE(Control("Report").FillSampleItems());
    QApplication::processEvents();
    QTreeWidget& plain = Report("Plain");
    EXPECT_EQ(FontLineHeight(plain.font()), 13);
    EXPECT_EQ(plain.visualItemRect(plain.topLevelItem(1)).top() - plain.visualItemRect(plain.topLevelItem(0)).top(), 13);

    QTreeWidget& report = Report("Report");
    ASSERT_TRUE(Control("Report").IsGroupViewEnabled());
    const QTreeWidgetItem* header = report.topLevelItem(0);
    const QTreeWidgetItem* row = header->child(0);
    ASSERT_NE(row, nullptr);
    const QRect rowRect = report.visualItemRect(row);
    EXPECT_EQ(report.visualItemRect(header).height(), rowRect.height());
    EXPECT_GE(rowRect.height(), report.iconSize().height());
    // The icon the style places in the row lies wholly inside it.
    QStyleOptionViewItem option;
    option.initFrom(&report);
    option.rect = rowRect;
    option.features |= QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator;
    option.decorationSize = report.iconSize();
    option.icon = row->icon(0);
    const QRect icon = report.style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, &report);
    EXPECT_TRUE(rowRect.contains(icon)) << icon.top() << " in " << rowRect.top() << " to " << rowRect.bottom();
}

// In the icon views a group's header is a band across the view, and the
// group's items start on a row of their own below it.
TEST_F(ListViewControl, GroupHeadersOfIconViewsSpanTheView)
{
    ASSERT_TRUE(Control("Tile").FillSampleItems());
    QApplication::processEvents();
    QListWidget* tile = Control("Tile").IconWidget();
    ASSERT_EQ(tile->count(), 5);
    const QRect header = tile->visualItemRect(tile->item(0));
    const QRect first = tile->visualItemRect(tile->item(1));
    EXPECT_GE(header.width(), tile->viewport()->width() - 2 * tile->spacing());
    EXPECT_GE(first.top(), header.bottom()) << "the first tile starts below its header";
    EXPECT_EQ(first.left(), header.left());
}

} // namespace


// A label cut by its column shows in full as a tip when the mouse rests on
// it (AutoTip); a label that fits shows none.
TEST_F(ListViewControl, CutLabelsShowTheirTextAsATip)
{
    ASSERT_TRUE(Control("Report").FillSampleItems());
    QApplication::processEvents();
    QTreeWidget& report = Report("Report");
    const QTreeWidgetItem* row = report.topLevelItem(0)->child(0);
    ASSERT_NE(row, nullptr);
    // The first column narrowed as a user drags its header's edge, so that
    // the label is cut whatever the font.
    report.header()->resizeSection(0, 48);
    const auto restOn = [&report, row](int column) {
        QToolTip::hideText();
        const QPoint at = report.visualItemRect(row).topLeft()
            + QPoint(report.header()->sectionViewportPosition(column) + report.header()->sectionSize(column) - 4, 4);
        QHelpEvent help(QEvent::ToolTip, at, report.viewport()->mapToGlobal(at));
        QApplication::sendEvent(report.viewport(), &help);
        // A list that shows no tip leaves the help event unaccepted.
        return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(restOn(0), QStringLiteral("Name 1")) << "cut to fit 48 pixels with its check box and icon";
    EXPECT_EQ(restOn(1), QString()) << "fits its column";
    QToolTip::hideText();
}

// A window made with sample items asks every list view for its rows: the
// list views show rows, the report view under its groups.
TEST(ListViewSampleItems, TheWindowOptionFillsEveryListView)
{
    const std::unique_ptr<CInterfaceWindow> window = OpenLists(CInterfaceWindow::kOptionSampleItems);
    ASSERT_NE(window, nullptr);
    const auto control = [&window](const char* id) {
        return dynamic_cast<CInterfaceListViewCtrl*>(window->FindControl(QLatin1String(id)).get());
    };
    ASSERT_NE(control("Report"), nullptr);
    QTreeWidget* report = control("Report")->ReportWidget();
    EXPECT_TRUE(control("Report")->IsGroupViewEnabled());
    ASSERT_EQ(report->topLevelItemCount(), 2);
    EXPECT_EQ(report->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(control("Plain")->ReportWidget()->topLevelItem(0)->text(0), QStringLiteral("Only 1"));
    EXPECT_EQ(control("Large")->IconWidget()->item(0)->text(), QStringLiteral("Large item 1"));
    EXPECT_FALSE(control("Large")->IconWidget()->item(0)->icon().isNull()) << "the first large icon";
}
