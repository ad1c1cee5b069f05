#include "controls/ItemRowDelegate.h"

#include "platform/FontMetrics.h"

#include <algorithm>

QSize CItemRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The rows of a list share the list's font; bold or underlined items
    // of it have the same line.
    size.setHeight(std::max({size.height(), FontLineHeight(option.font), m_minimumRowHeight}));
    return size;
}
