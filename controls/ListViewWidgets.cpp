#include "controls/ListViewWidgets.h"

#include "platform/FontMetrics.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QScrollBar>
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

CListViewStyle::CListViewStyle(bool singleClickActivation) : m_singleClick(singleClickActivation) {}

int CListViewStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                              QStyleHintReturn* returnData) const
{
    if (hint == SH_ItemView_ActivateItemOnSingleClick)
        return m_singleClick ? 1 : 0;
    return CPlatformStyle::styleHint(hint, option, widget, returnData);
}

CListViewDelegate::CListViewDelegate(const CListViewLook& look, QObject* parent)
    : CItemRowDelegate(parent), m_look(look)
{
}

QSize CListViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = CItemRowDelegate::sizeHint(option, index);
    if (!index.data(kListViewGroupRole).toBool())
        return size;
    // The band fills the width the view lays its items out in.
    if (const auto* list = qobject_cast<const QListView*>(option.widget))
        size.setWidth(std::max(size.width(), list->viewport()->width() - 2 * list->spacing()));
    return size;
}

QWidget* CListViewDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    if (!m_look.EditLabels || index.column() != 0 || index.data(kListViewGroupRole).toBool())
        return nullptr;
    return CItemRowDelegate::createEditor(parent, option, index);
}

void CListViewDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    CItemRowDelegate::initStyleOption(option, index);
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
        // The style keeps a margin on each side of the text, as it paints it.
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.isEmpty() && QFontMetrics(item.font).horizontalAdvance(text) > textRect.width() - 2 * margin) {
            QToolTip::showText(event->globalPos(), text, view);
            return true;
        }
    }
    return CItemRowDelegate::helpEvent(event, view, option, index);
}

CListViewHeader::CListViewHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void CListViewHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // The style would put the image before the label; paintSection draws it after.
    if (m_imageOnRight.contains(logicalIndex))
        option->icon = QIcon();
}

void CListViewHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    if (!m_imageOnRight.contains(logicalIndex) || model() == nullptr || !rect.isValid())
        return;
    const QIcon icon = model()->headerData(logicalIndex, orientation(), Qt::DecorationRole).value<QIcon>();
    if (icon.isNull())
        return;
    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    const int textWidth = option.fontMetrics.horizontalAdvance(option.text);
    int textLeft = label.left();
    if (option.textAlignment & Qt::AlignHCenter)
        textLeft = label.left() + (label.width() - textWidth) / 2;
    else if (option.textAlignment & Qt::AlignRight)
        textLeft = label.right() + 1 - textWidth;
    const int extent = style()->pixelMetric(QStyle::PM_SmallIconSize, &option, this);
    const int x = std::min(textLeft + textWidth + 4, rect.right() - extent - 2);
    // The base's painting can leave the painter clipped short of where the
    // image goes; the image is clipped to its section instead.
    painter->save();
    painter->setClipRect(rect);
    icon.paint(painter, QRect(x, rect.top() + (rect.height() - extent) / 2, extent, extent));
    painter->restore();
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
    // A row takes a line of the font, or the room the list asks of every
    // row for its pictures and check boxes.
    int height = FontLineHeight(font());
    if (const auto* delegate = dynamic_cast<const CItemRowDelegate*>(itemDelegate()))
        height = std::max(height, delegate->MinimumRowHeight());
    return height;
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
    const int width = viewport()->width();
    const int height = viewport()->height();
    // A line under each row shown, whatever its height, and then on at the
    // last row's height into the empty area.
    int step = std::max(1, RowHeight());
    int y = step - 1;
    QModelIndex index = indexAt(QPoint(1, 1));
    if (index.isValid())
        index = index.siblingAtColumn(0);
    for (; index.isValid(); index = indexBelow(index)) {
        const QRect row = visualRect(index);
        if (row.top() >= height)
            break;
        if (row.height() > 0) {
            painter.drawLine(0, row.bottom(), width, row.bottom());
            step = row.height();
            y = row.bottom() + step;
        }
    }
    for (; y < height; y += step) {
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
