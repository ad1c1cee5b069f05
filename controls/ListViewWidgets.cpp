#include "controls/ListViewWidgets.h"

#include "controls/ListViewColumns.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QToolTip>
#include <algorithm>

namespace {

// The colour of the grid lines: the light grey of the platform's lists.
const QColor kGridLineColor(0xE3, 0xE3, 0xE3);

// With hot tracking the hand shows over items, which one click activates.
void FollowHotItem(QAbstractItemView& view, const CListViewLook& look, QEvent* event)
{
    if (!look.HotTrack || event->type() != QEvent::MouseMove)
        return;
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    const QModelIndex index = view.indexAt(at);
    if (index.isValid() && !index.data(kListViewGroupRole).toBool())
        view.viewport()->setCursor(Qt::PointingHandCursor);
    else
        view.viewport()->unsetCursor();
}

void SetUpView(QAbstractItemView& view, const CListViewLook& look)
{
    view.setStyle(CListViewStyle::Shared(look.HotTrack));
    view.verticalScrollBar()->setStyle(view.style());
    view.horizontalScrollBar()->setStyle(view.style());
    view.setItemDelegate(new CListViewDelegate(look, &view));
    // Hot tracking needs to know which item is under the mouse.
    view.setMouseTracking(look.HotTrack);
    view.viewport()->setAttribute(Qt::WA_Hover, look.HotTrack);
    view.setEditTriggers(look.EditLabels ? QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked
                                         : QAbstractItemView::NoEditTriggers);
}

} // namespace

CListViewStyle* CListViewStyle::Shared(bool singleClickActivation)
{
    static QPointer<CListViewStyle> styles[2];
    QPointer<CListViewStyle>& style = styles[singleClickActivation ? 1 : 0];
    if (!style) {
        style = new CListViewStyle(singleClickActivation);
        style->setParent(qApp);
    }
    return style;
}

// The proxy wraps its own instance of the application's style, so that the
// list views look like every other widget of the window.
CListViewStyle::CListViewStyle(bool singleClickActivation)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), m_singleClick(singleClickActivation)
{
}

int CListViewStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_ScrollBarExtent)
        return kListViewScrollBarWidth;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int CListViewStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                              QStyleHintReturn* returnData) const
{
    if (hint == SH_ItemView_ActivateItemOnSingleClick)
        return m_singleClick ? 1 : 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

CListViewDelegate::CListViewDelegate(const CListViewLook& look, QObject* parent)
    : QStyledItemDelegate(parent), m_look(look)
{
}

QWidget* CListViewDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    if (!m_look.EditLabels || index.column() != 0 || index.data(kListViewGroupRole).toBool())
        return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void CListViewDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(kListViewGroupRole).toBool()) {
        // A group header is a title, never selected or hot.
        option->state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
        option->font.setBold(true);
        option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Link));
        return;
    }
    // Without full-row selection only the label shows that its row is selected.
    if (!m_look.FullRowSelect && index.column() > 0)
        option->state &= ~QStyle::State_Selected;
    if (m_look.HotTrack) {
        const bool hot = (option->state & QStyle::State_MouseOver) != 0;
        option->font.setUnderline(m_look.UnderlineHot ? hot : !hot);
        if (hot)
            option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Link));
    }
}

bool CListViewDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index)
{
    // A label that does not fit shows in full as a tip.
    if (m_look.AutoTip && event != nullptr && view != nullptr && event->type() == QEvent::ToolTip && index.isValid()
        && !index.data(Qt::ToolTipRole).isValid()) {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QRect textRect = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.isEmpty() && QFontMetrics(item.font).horizontalAdvance(text) > textRect.width()) {
            QToolTip::showText(event->globalPos(), text, view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

CListViewHeader::CListViewHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void CListViewHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (m_imageOnRight.contains(logicalIndex))
        option->iconAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

CListViewReportWidget::CListViewReportWidget(const CListViewLook& look, QWidget* parent)
    : QTreeWidget(parent), m_look(look)
{
    setHeader(new CListViewHeader(this));
    SetUpView(*this, look);
    header()->setStyle(style());
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(look.FullRowSelect);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

int CListViewReportWidget::RowHeight() const
{
    if (topLevelItemCount() > 0) {
        const int height = visualItemRect(topLevelItem(0)).height();
        if (height > 0)
            return height;
    }
    return fontMetrics().height() + 4;
}

CListViewHeader* CListViewReportWidget::Header() const
{
    return static_cast<CListViewHeader*>(header());
}

void CListViewReportWidget::paintEvent(QPaintEvent* event)
{
    QTreeWidget::paintEvent(event);
    if (!m_look.GridLines)
        return;
    // The grid covers the whole list, rows or not: a line under every row
    // and one at the right edge of every column.
    QPainter painter(viewport());
    painter.setPen(kGridLineColor);
    const int rowHeight = std::max(1, RowHeight());
    const int width = viewport()->width();
    const int height = viewport()->height();
    int top = 0;
    if (topLevelItemCount() > 0)
        top = visualItemRect(topLevelItem(0)).top();
    for (int y = top + rowHeight - 1; y < height; y += rowHeight) {
        if (y >= 0)
            painter.drawLine(0, y, width, y);
    }
    const QHeaderView* head = header();
    for (int visual = 0; visual < head->count(); ++visual) {
        const int logical = head->logicalIndex(visual);
        if (head->isSectionHidden(logical))
            continue;
        const int x = head->sectionViewportPosition(logical) + head->sectionSize(logical) - 1;
        if (x >= width)
            break;
        if (x >= 0)
            painter.drawLine(x, 0, x, height);
    }
}

bool CListViewReportWidget::viewportEvent(QEvent* event)
{
    FollowHotItem(*this, m_look, event);
    return QTreeWidget::viewportEvent(event);
}

CListViewIconWidget::CListViewIconWidget(const CListViewLook& look, QWidget* parent)
    : QListWidget(parent), m_look(look)
{
    SetUpView(*this, look);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWrapping(true);
}

bool CListViewIconWidget::viewportEvent(QEvent* event)
{
    FollowHotItem(*this, m_look, event);
    return QListWidget::viewportEvent(event);
}
