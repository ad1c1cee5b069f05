/*
 * Shows a definition's rows and columns in one of two Qt item widgets: a tree widget for the
 * report view, a list widget for the other views. The definition comes first, since CreateWidget
 * picks the widget from it; Initialize then builds the image lists, which the view set-up and the
 * row icons read. Rows live in m_rows, apart from the widget: FillSampleItems fills them, and
 * ShowRows clears the widget and builds its items anew from them, also when EnableGroupView turns
 * groups on or off. Column widths are set once at start and fitted again after a layout or a
 * resize.
 */
#include "controls/InterfaceListViewCtrl.h"

#include "controls/ItemRowDelegate.h"
#include "controls/ListViewColumns.h"
#include "controls/ListViewWidgets.h"
#include "platform/Collation.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QPixmap>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

namespace {

// How many rows the sample fill adds.
constexpr int kSampleRows = 4;
// The icon sizes of the platform's lists without an image list.
constexpr QSize kDefaultLargeIcon(32, 32);
constexpr QSize kDefaultSmallIcon(16, 16);

// Any value other than centre or right counts as left, so the result is a usable alignment for
// columns and group headers alike.
Qt::Alignment ColumnAlignment(int align)
{
    switch (align) {
    case CInterfaceTextElmt::kAlignCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case CInterfaceTextElmt::kAlignRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The picture at a list index as an icon; a null icon outside the list.
QIcon ListIcon(const CImageList& list, int index)
{
    const QImage picture = list.Image(index);
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

QSize IconSize(const CImageList& list, QSize fallback)
{
    return list.IsEmpty() ? fallback : list.ImageSize;
}

// What a sample row calls a column: its label, else its `ColumnId`, else
// its number.
QString SampleColumnName(const CListViewDefinition::CColumn& column, std::size_t index)
{
    // simplified() trims the ends and joins runs of white space, so a label of blanks alone counts
    // as empty and the next name is tried. With neither a label nor a `ColumnId`, the column at
    // index 1 is called "Column 2".
    QString name = column.Label.simplified();
    if (name.isEmpty())
        name = column.ColumnId.simplified();
    if (name.isEmpty())
        name = QStringLiteral("Column %1").arg(index + 1);
    return name;
}

} // namespace

// The kind is checked before the cast, because the cast itself checks nothing. A record of another
// kind leaves m_info as it was; one of the right kind is copied first and completed in place, so
// the copy stays even when CompleteDefinition answers false.
bool CInterfaceListViewCtrl::SetDefinition(const CControlInfo& info)
{
    if (info.Kind != CListViewInfo::kKind)
        return false;
    m_info = static_cast<const CListViewInfo&>(info);
    return CompleteDefinition(m_info);
}

// The view chosen here settles which of ReportWidget and IconWidget answers later. The other one
// gives null, and that is how the set-up and ShowRows tell the two cases apart.
QWidget* CInterfaceListViewCtrl::CreateWidget(QWidget* parent)
{
    CListViewLook look;
    look.FullRowSelect = m_info.FullRowSelect;
    look.HotTrack = m_info.HotTrack;
    look.UnderlineHot = m_info.UnderlineMode == kUnderlineHot;
    look.AutoTip = m_info.AutoTip;
    look.EditLabels = m_info.AllowEditText;
    look.GridLines = m_info.ShowGridLines;
    if (m_info.View == kViewReport)
        return new CListViewReportWidget(look, parent);
    return new CListViewIconWidget(look, parent);
}

quint32 CInterfaceListViewCtrl::GetStyle(IControlHost& /*window*/)
{
    return kStyleGroup | kStyleTabStop;
}

quint32 CInterfaceListViewCtrl::GetExStyle(IControlHost& /*window*/)
{
    return m_info.HasBorder ? kExStyleClientEdge : 0u;
}

QTreeWidget* CInterfaceListViewCtrl::ReportWidget() const
{
    return qobject_cast<QTreeWidget*>(Widget());
}

QListWidget* CInterfaceListViewCtrl::IconWidget() const
{
    return qobject_cast<QListWidget*>(Widget());
}

int CInterfaceListViewCtrl::Initialize()
{
    if (CInterfaceControl::Initialize() == -1)
        return -1;
    auto* view = qobject_cast<QAbstractItemView*>(Widget());
    if (view == nullptr)
        return -1;
    // The list view always lets the widget animate.
    m_info.DwmAnimations = true;

    // The lists must exist before the view is set up: SetUpReportView and SetUpIconView take their
    // icon sizes from them, and the header images and RowIcon take their pictures from them.
    m_normalImages = BuildImageList(m_info.LargeIcons, true);
    m_smallImages = BuildImageList(m_info.SmallIcons, true);
    m_stateImages = BuildImageList(m_info.StateIcons, false);
    for (const auto& [list, name] : {std::pair{&m_normalImages, "large icons"}, std::pair{&m_smallImages, "small icons"},
                                     std::pair{&m_stateImages, "state icons"}}) {
        const QString leftOut =
            list->LeftOutMessage(QStringLiteral("the %1 of the list view \"%2\"").arg(QLatin1String(name), m_info.Id));
        if (!leftOut.isEmpty() && Window() != nullptr)
            Window()->DiagnoseLayout(*this, leftOut);
    }

    view->setSelectionMode(m_info.MultipleSel ? QAbstractItemView::ExtendedSelection
                                              : QAbstractItemView::SingleSelection);
    view->setAcceptDrops(m_info.AcceptFiles);
    // Drops over the items land on the viewport, a child widget of its own, so it gets the same
    // setting as the view around it.
    view->viewport()->setAcceptDrops(m_info.AcceptFiles);
    if (!m_info.AlwaysShowSelection) {
        // Without the focus the selection is not shown.
        QPalette palette = view->palette();
        // The selection is hidden by its colours only: its inactive background and text become
        // those of plain rows. The items stay selected, and the active colours are not touched.
        palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Inactive, QPalette::Base));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Inactive, QPalette::Text));
        view->setPalette(palette);
    }
    if (QTreeWidget* tree = ReportWidget())
        SetUpReportView(*tree);
    else if (QListWidget* list = IconWidget())
        SetUpIconView(*list);

    const bool iconView = m_info.View == kViewLargeIcon || m_info.View == kViewSmallIcon;
    // The frame's insets and colour are set in any case; only a definition with a border goes on
    // to adopt the frame.
    SetFrame(m_info.BorderColor, iconView ? CFrameInsets{1, 2, -2, -1} : CFrameInsets{2, 2, -2, -2});
    if (m_info.HasBorder)
        AdoptFrame();
    return 0;
}

// Fills a header item column by column, hands it to the tree, and sizes the columns last, once the
// header has a section for each of them.
void CInterfaceListViewCtrl::SetUpReportView(QTreeWidget& tree)
{
    const std::vector<CColumn>& columns = m_info.Columns;
    // It has no parent yet and grows as texts are set on it; setHeaderItem below passes its
    // ownership to the tree.
    auto* headerItem = new QTreeWidgetItem;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const CColumn& column = columns[i];
        const int at = int(i);
        headerItem->setText(at, column.Label);
        headerItem->setTextAlignment(at, ColumnAlignment(column.Align));
        if (!column.HeaderImageId.isEmpty()) {
            // The header image is the small icon with that `Id`.
            const auto found = m_info.SmallIcons.find(column.HeaderImageId);
            // An `Id` that is not among the small icons leaves the column without an image. The
            // side of the image is still noted below.
            if (found != m_info.SmallIcons.end())
                headerItem->setIcon(at, ListIcon(m_smallImages, found->second.ImageListIndex));
            if (auto* report = dynamic_cast<CListViewReportWidget*>(&tree);
                report != nullptr && column.HeaderImageAlign == kHeaderImageRight)
                report->Header()->SetImageOnRight(at);
        }
    }
    tree.setColumnCount(int(columns.size()));
    tree.setHeaderItem(headerItem);
    tree.setIconSize(IconSize(m_smallImages, kDefaultSmallIcon));
    // Every row is as tall as the room its picture and check box take, a
    // group header too: the rows are of one height, that of the first row.
    if (auto* delegate = dynamic_cast<CItemRowDelegate*>(tree.itemDelegate())) {
        // The larger of the two heights wins: with an icon of 16 pixels and a check box of 13 the
        // minimum is 16, and without either it stays 0.
        int room = RowIcon().isNull() ? 0 : tree.iconSize().height();
        if (m_info.HasCheckboxes)
            room = std::max(room, tree.style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, &tree));
        delegate->SetMinimumRowHeight(room);
    }

    QHeaderView* header = tree.header();
    tree.setHeaderHidden(!m_info.ColumnHeader);
    header->setSectionsClickable(m_info.SortColHeader);
    header->setSectionsMovable(m_info.HeaderDragDrop);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(false);
    // A stretched last section would take up the remaining width and override the one
    // ApplyColumnWidths computes for it.
    header->setStretchLastSection(false);
    // Otherwise the header keeps the style's default minimum, which may be wider than the width a
    // column is given.
    header->setMinimumSectionSize(0);
    // In this mode the user can drag the columns and resizeSection takes effect; the stretching
    // and fit-to-contents modes would set the widths themselves.
    header->setSectionResizeMode(QHeaderView::Interactive);
    ApplyColumnWidths(true);
}

// The flow is kept in m_flow as well as set on the list, because ShowRows changes the list's flow
// while groups show and has to restore it afterwards.
void CInterfaceListViewCtrl::SetUpIconView(QListWidget& list)
{
    // Items align along the top (in rows) or the left edge (in columns).
    const QListView::Flow alignedFlow =
        m_info.ItemsAlign == kItemsAlignLeft ? QListView::TopToBottom : QListView::LeftToRight;
    switch (m_info.View) {
    case kViewLargeIcon:
        list.setViewMode(QListView::IconMode);
        m_flow = alignedFlow;
        list.setIconSize(IconSize(m_normalImages, kDefaultLargeIcon));
        list.setWordWrap(m_info.WrapText);
        break;
    case kViewSmallIcon:
        list.setViewMode(QListView::ListMode);
        m_flow = alignedFlow;
        list.setIconSize(IconSize(m_smallImages, kDefaultSmallIcon));
        list.setWordWrap(m_info.WrapText);
        break;
    case kViewList:
        list.setViewMode(QListView::ListMode);
        m_flow = QListView::TopToBottom;
        list.setIconSize(IconSize(m_smallImages, kDefaultSmallIcon));
        break;
    case kViewTile:
    default: {
        // Tiles: a large icon with the label beside it, in rows. Each tile
        // is given its size rather than the view a grid, in which a group
        // header could not take a band of its own.
        list.setViewMode(QListView::ListMode);
        m_flow = QListView::LeftToRight;
        const QSize icon = IconSize(m_normalImages, kDefaultLargeIcon);
        list.setIconSize(icon);
        // With the default icon of 32 by 32 a tile is 192 by 40 pixels. The valid size is also
        // what makes ShowRows give its items a size hint.
        m_tileSize = QSize(icon.width() + 160, icon.height() + 8);
        break;
    }
    }
    list.setFlow(m_flow);
    // List mode does not wrap by itself; without this the items would run on in a single row or
    // column.
    list.setWrapping(true);
}

// Works in two ways. The initial call sets the width of every column and reports those that were
// cut; later calls change only the columns for which ResizedColumnWidths gives a width. Without a
// report widget it does nothing.
void CInterfaceListViewCtrl::ApplyColumnWidths(bool initial)
{
    QTreeWidget* tree = ReportWidget();
    if (tree == nullptr)
        return;
    std::vector<int> given;
    given.reserve(m_info.Columns.size());
    for (const CColumn& column : m_info.Columns)
        given.push_back(column.Width);
    // Measured from the width of the whole widget, not from its viewport.
    m_availableWidth = AvailableColumnWidth(tree->width());
    QHeaderView* header = tree->header();
    if (initial) {
        const CColumnWidths widths = InitialColumnWidths(given, m_info.RelativeWidths, m_availableWidth);
        for (std::size_t i = 0; i < widths.Widths.size(); ++i)
            header->resizeSection(int(i), widths.Widths[i]);
        if (widths.Cut && Window() != nullptr)
            Window()->DiagnoseLayout(*this, QStringLiteral("The list view \"%1\" has columns wider than it can show; each is "
                                                    "cut to %2 pixels at most")
                                         .arg(m_info.Id)
                                         .arg(kMaxColumnWidth));
        return;
    }
    const std::vector<std::optional<int>> widths = ResizedColumnWidths(given, m_info.RelativeWidths, m_availableWidth);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // An empty entry leaves the column at its present width, which the user may have dragged.
        // A column that already has the wanted width is skipped, so a second call for the same
        // resize, from OnLayout and from eventFilter, changes nothing.
        if (widths[i] && header->sectionSize(int(i)) != *widths[i])
            header->resizeSection(int(i), *widths[i]);
    }
}

void CInterfaceListViewCtrl::OnLayout(bool starting)
{
    // The fit waits for the end of the layout, when the widget has its new width.
    if (!starting && m_autoColumnWidths && m_info.View == kViewReport)
        ApplyColumnWidths(false);
}

bool CInterfaceListViewCtrl::eventFilter(QObject* watched, QEvent* event)
{
    // A control resized otherwise than by the window's layout keeps its
    // columns fitted as well.
    if (watched == Widget() && watched != nullptr && event->type() == QEvent::Resize && m_autoColumnWidths
        && m_info.View == kViewReport)
        ApplyColumnWidths(false);
    return CInterfaceControl::eventFilter(watched, event);
}

// Returns 1 when the state changed and 0 when it was already as asked. A change rebuilds all
// items, so the selection and the check marks do not outlast it.
int CInterfaceListViewCtrl::EnableGroupView(bool enable)
{
    if (enable == m_groupView)
        return 0;
    m_groupView = enable;
    // Turning the group view off does not clear this flag; m_groupView alone then makes ShowRows
    // go back to the flat list.
    if (enable && !m_groupsInserted)
        m_groupsInserted = true;
    ShowRows();
    return 1;
}

QIcon CInterfaceListViewCtrl::RowIcon() const
{
    const bool large = m_info.View == kViewLargeIcon || m_info.View == kViewTile;
    const CImageList& list = large ? m_normalImages : m_smallImages;
    // Every row gets the same picture, the first of the list that fits the view.
    if (!list.IsEmpty())
        return ListIcon(list, 0);
    // A report view without small icons shows no icon; the other views
    // show a plain document so that their rows look like items.
    if (m_info.View == kViewReport || Widget() == nullptr)
        return {};
    return Widget()->style()->standardIcon(QStyle::SP_FileIcon);
}

// Discards the widget's items and creates them again from m_rows, either flat or under group
// headers. It only reads m_rows, so it can be called as often as needed.
void CInterfaceListViewCtrl::ShowRows()
{
    // A group view without any defined group falls back to the flat list; otherwise no row would
    // have a header to go under and none would show.
    const bool grouped = m_groupView && m_groupsInserted && !m_info.Groups.empty();
    const QIcon icon = RowIcon();
    Qt::ItemFlags rowFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_info.AllowEditText)
        rowFlags |= Qt::ItemIsEditable;
    if (m_info.HasCheckboxes)
        rowFlags |= Qt::ItemIsUserCheckable;

    if (QTreeWidget* tree = ReportWidget()) {
        // Deletes the rows but keeps the header item, so the columns set up by SetUpReportView
        // remain.
        tree->clear();
        const auto addRow = [&](const CRow& row, QTreeWidgetItem* group) {
            // The parent given to the constructor both places the item at the end and owns it, so
            // nothing here deletes items.
            auto* item = group != nullptr ? new QTreeWidgetItem(group, row.Texts) : new QTreeWidgetItem(tree, row.Texts);
            item->setFlags(rowFlags);
            // Stops at the shorter of the two, as a row may have more texts than there are
            // columns, or fewer.
            for (int i = 0; i < row.Texts.size() && std::size_t(i) < m_info.Columns.size(); ++i)
                item->setTextAlignment(i, ColumnAlignment(m_info.Columns[std::size_t(i)].Align));
            if (!icon.isNull())
                item->setIcon(0, icon);
            // The flag only lets the user change the check mark; the box appears once a state has
            // been set.
            if (m_info.HasCheckboxes)
                item->setCheckState(0, Qt::Unchecked);
        };
        if (!grouped) {
            for (const CRow& row : m_rows)
                addRow(row, nullptr);
            return;
        }
        for (std::size_t k = 0; k < m_info.Groups.size(); ++k) {
            const CGroup& group = m_info.Groups[k];
            auto* header = new QTreeWidgetItem(tree, QStringList{group.Label});
            header->setData(0, kListViewGroupRole, true);
            // Enabled and nothing more: a header cannot be selected, edited or checked as a row
            // can.
            header->setFlags(Qt::ItemIsEnabled);
            header->setTextAlignment(0, ColumnAlignment(group.Align));
            // Spanning, hiding and expanding are kept by the tree, so they take effect only
            // because the header was created inside it.
            header->setFirstColumnSpanned(true);
            // In group view only the rows of a group show; an empty group
            // shows no header.
            for (const CRow& row : m_rows) {
                // A row whose group number matches no defined group is not shown while groups are
                // on.
                if (row.Group == int(k))
                    addRow(row, header);
            }
            // This has to follow the loop, since it counts the rows that were just added.
            header->setHidden(header->childCount() == 0);
            // Items start collapsed, which would leave the group's rows out of sight.
            header->setExpanded(true);
        }
        return;
    }
    QListWidget* list = IconWidget();
    if (list == nullptr)
        return;
    list->clear();
    // Groups are bands one below the other, each with its items in rows, so
    // while they show the items flow along the rows whatever their alignment.
    list->setFlow(grouped ? QListView::LeftToRight : m_flow);
    const auto addRow = [&](const CRow& row) {
        // value(0) gives an empty label for a row without texts, where indexing would fail.
        auto* item = new QListWidgetItem(icon, row.Texts.value(0), list);
        item->setFlags(rowFlags);
        if (m_tileSize.isValid())
            item->setSizeHint(m_tileSize);
        if (m_info.HasCheckboxes)
            item->setCheckState(Qt::Unchecked);
    };
    if (!grouped) {
        for (const CRow& row : m_rows)
            addRow(row);
        return;
    }
    for (std::size_t k = 0; k < m_info.Groups.size(); ++k) {
        const auto inGroup = [k](const CRow& row) { return row.Group == int(k); };
        // The list has no parent and child items, so an empty group is found before its header is
        // made, and the header and its rows follow one another as plain items.
        if (std::none_of(m_rows.begin(), m_rows.end(), inGroup))
            continue;
        auto* header = new QListWidgetItem(m_info.Groups[k].Label, list);
        header->setData(kListViewGroupRole, true);
        header->setFlags(Qt::ItemIsEnabled);
        header->setTextAlignment(ColumnAlignment(m_info.Groups[k].Align));
        for (const CRow& row : m_rows) {
            if (inGroup(row))
                addRow(row);
        }
    }
}

// Builds the rows in m_rows, sorts them if the definition asks for it, and shows them. It answers
// false and changes nothing when there is no widget or there are rows already, so a second call
// adds none.
bool CInterfaceListViewCtrl::FillSampleItems()
{
    if (Widget() == nullptr || !m_rows.empty())
        return false;
    for (int r = 1; r <= kSampleRows; ++r) {
        CRow row;
        if (m_info.View == kViewReport) {
            for (std::size_t i = 0; i < m_info.Columns.size(); ++i)
                row.Texts << QStringLiteral("%1 %2").arg(SampleColumnName(m_info.Columns[i], i)).arg(r);
        } else {
            row.Texts << QStringLiteral("%1 item %2").arg(m_info.Id).arg(r);
        }
        // Deals the rows out to the groups in turn: with three groups, rows 1 to 4 go to groups 0,
        // 1, 2 and 0.
        if (!m_info.Groups.empty())
            row.Group = (r - 1) % int(m_info.Groups.size());
        m_rows.push_back(std::move(row));
    }
    // A sorting list keeps its rows in the order of their labels.
    if (m_info.Sort != kSortNone) {
        const bool descending = m_info.Sort == kSortDescending;
        const QCollator collator = SortedListCollator();
        // The whole row moves, so it keeps the group it was dealt. Both directions compare
        // strictly, as the sort requires, and rows with equal labels stay in the order they were
        // added.
        std::stable_sort(m_rows.begin(), m_rows.end(), [descending, &collator](const CRow& a, const CRow& b) {
            const int order = collator.compare(a.Texts.value(0), b.Texts.value(0));
            return descending ? order > 0 : order < 0;
        });
    }
    // The sample shows the groups the file defines.
    if (!m_info.Groups.empty() && EnableGroupView(true) == 1)
        return true;
    // Reached without groups, or when the group view was already on and EnableGroupView therefore
    // did not rebuild the items; a result of 1 above means the rows are already shown.
    ShowRows();
    return true;
}
