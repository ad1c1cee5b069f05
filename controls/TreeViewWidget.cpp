#include "controls/TreeViewWidget.h"

#include "controls/PlatformStyle.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The colours of the platform's tree view: grey dotted lines, and buttons
// with a grey box on white and a black sign.
const QColor kLineColor(160, 160, 160);
const QColor kButtonBorderColor(145, 145, 145);
const QColor kButtonSignColor(0, 0, 0);
// The selection of a tree without the focus.
const QColor kUnfocusedSelectionColor(217, 217, 217);
// The colour of a hot item's text.
const QColor kHotColor(0, 102, 204);

// Draws the items: without their selection while the tree hides it, and
// the hot item underlined in the hot colour.
class CTreeViewDelegate : public QStyledItemDelegate
{
public:
    explicit CTreeViewDelegate(CTreeViewWidget& tree) : QStyledItemDelegate(&tree), m_tree(tree) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem shown(option);
        if (!m_tree.ShowsSelection())
            shown.state &= ~QStyle::State_Selected;
        // The platform draws the selection of a tree without the focus in
        // its own colours, so the selection does not look as if typing went
        // there.
        if ((shown.state & QStyle::State_Selected) && !m_tree.hasFocus()) {
            const QColor text = shown.palette.color(QPalette::Active, QPalette::Text);
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                shown.palette.setColor(group, QPalette::Highlight, kUnfocusedSelectionColor);
                shown.palette.setColor(group, QPalette::HighlightedText, text);
            }
        }
        shown.state &= ~QStyle::State_MouseOver;
        // The dotted focus mark of the current item belongs to a tree with
        // the focus only.
        if (!m_tree.hasFocus())
            shown.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, shown, index);
    }

    // Rows as high as the platform's: the font's line plus three pixels,
    // and never less than what the style needs for the item's picture.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), QFontMetrics(option.font).height() + 3));
        return size;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_tree.Options().HotTrack && index.isValid() && index == m_tree.HotIndex()) {
            option->font.setUnderline(true);
            option->palette.setColor(QPalette::Text, kHotColor);
        }
    }

private:
    CTreeViewWidget& m_tree;
};

// The platform's tree view marks the selection on the item alone, never in
// the indentation left of it, whatever the style would do.
class CTreeViewStyle : public CPlatformStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ItemView_ShowDecorationSelected)
            return 0;
        return CPlatformStyle::styleHint(hint, option, widget, returnData);
    }
};

bool HasNextSibling(const QModelIndex& index)
{
    return index.model()->rowCount(index.parent()) > index.row() + 1;
}

// One dotted line, its dots on the pixels whose coordinates add up to an
// even number, so that lines of neighbouring rows and the horizontal and
// vertical pieces meet without gaps or doubled dots.
void DrawDottedLine(QPainter& painter, QPoint from, QPoint to)
{
    if (from.x() == to.x()) {
        for (int y = std::min(from.y(), to.y()); y <= std::max(from.y(), to.y()); ++y) {
            if (((from.x() + y) & 1) == 0)
                painter.drawPoint(from.x(), y);
        }
    } else {
        for (int x = std::min(from.x(), to.x()); x <= std::max(from.x(), to.x()); ++x) {
            if (((x + from.y()) & 1) == 0)
                painter.drawPoint(x, from.y());
        }
    }
}

void DrawButton(QPainter& painter, QPoint centre, bool expanded)
{
    const int half = CTreeViewWidget::kButtonSide / 2;
    const QRect box(centre.x() - half, centre.y() - half, CTreeViewWidget::kButtonSide, CTreeViewWidget::kButtonSide);
    painter.fillRect(box, Qt::white);
    painter.setPen(kButtonBorderColor);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(kButtonSignColor);
    painter.drawLine(centre.x() - 2, centre.y(), centre.x() + 2, centre.y());
    if (!expanded)
        painter.drawLine(centre.x(), centre.y() - 2, centre.x(), centre.y() + 2);
}

} // namespace

CTreeViewWidget::CTreeViewWidget(const CTreeViewOptions& options, QWidget* parent)
    : QTreeWidget(parent), m_options(options)
{
    setHeaderHidden(true);
    setColumnCount(1);
    // An item is as wide as its text, as on the platform, and a wider tree
    // than the control scrolls sideways.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setIndentation(kIndentation);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(options.LinesAtRoot);
    setItemsExpandable(true);
    setExpandsOnDoubleClick(true);
    setAllColumnsShowFocus(false);
    setEditTriggers(options.AllowEditText ? QAbstractItemView::EditTriggers(QAbstractItemView::SelectedClicked
                                                                            | QAbstractItemView::EditKeyPressed)
                                          : QAbstractItemView::NoEditTriggers);
    setItemDelegate(new CTreeViewDelegate(*this));
    auto* style = new CTreeViewStyle;
    style->setParent(this);
    setStyle(style);
    if (options.HotTrack)
        setMouseTracking(true);
    if (options.SingleExpand) {
        connect(this, &QTreeWidget::itemExpanded, this, &CTreeViewWidget::CollapseSiblings);
        // Selecting an item opens it and closes the other branches of its level.
        connect(this, &QTreeWidget::itemClicked, this, [](QTreeWidgetItem* item) {
            if (item != nullptr && item->childCount() > 0)
                item->setExpanded(true);
        });
    }
}

bool CTreeViewWidget::ShowsSelection() const
{
    return m_options.AlwaysShowSelection || hasFocus();
}

void CTreeViewWidget::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    if (!index.isValid() || rect.width() <= 0)
        return;
    painter->save();
    const int indent = indentation();
    const int centreY = rect.top() + rect.height() / 2;
    // From the item's own column leftwards, one column per ancestor: the
    // rectangle holds exactly the columns the tree shows for this row.
    int left = rect.right() + 1 - indent;
    bool own = true;
    for (QModelIndex level = index; level.isValid() && left >= rect.left(); level = level.parent(), left -= indent) {
        const int centreX = left + indent / 2;
        const bool next = HasNextSibling(level);
        if (m_options.HasLines) {
            painter->setPen(kLineColor);
            if (own) {
                const bool firstOfAll = !level.parent().isValid() && level.row() == 0;
                const int top = firstOfAll ? centreY : rect.top();
                DrawDottedLine(*painter, QPoint(centreX, top), QPoint(centreX, next ? rect.bottom() : centreY));
                DrawDottedLine(*painter, QPoint(centreX, centreY), QPoint(left + indent - 1, centreY));
            } else if (next) {
                DrawDottedLine(*painter, QPoint(centreX, rect.top()), QPoint(centreX, rect.bottom()));
            }
        }
        if (own && m_options.HasButtons && model()->hasChildren(level))
            DrawButton(*painter, QPoint(centreX, centreY), isExpanded(level));
        own = false;
    }
    painter->restore();
}

void CTreeViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_options.HotTrack)
        SetHot(indexAt(event->position().toPoint()));
    QTreeWidget::mouseMoveEvent(event);
}

void CTreeViewWidget::leaveEvent(QEvent* event)
{
    SetHot(QModelIndex());
    QTreeWidget::leaveEvent(event);
}

void CTreeViewWidget::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    viewport()->update();
}

void CTreeViewWidget::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    viewport()->update();
}

void CTreeViewWidget::SetHot(const QModelIndex& index)
{
    if (index == QModelIndex(m_hot))
        return;
    m_hot = index;
    viewport()->update();
}

void CTreeViewWidget::CollapseSiblings(QTreeWidgetItem* item)
{
    if (item == nullptr)
        return;
    QTreeWidgetItem* parent = item->parent();
    const int count = parent != nullptr ? parent->childCount() : topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* sibling = parent != nullptr ? parent->child(i) : topLevelItem(i);
        if (sibling != item)
            sibling->setExpanded(false);
    }
}
