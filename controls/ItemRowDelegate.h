#pragma once

// The item delegate of the string lists and list views: rows as tall as the
// platform makes them. The platform's list box and list view give a row
// the height of a line of their font as the platform measures it (13
// pixels for the dialog font, where Qt's metrics give 11 and cut off the
// accents of capitals and the tails of descenders), and never less than
// the room a list asks for all its rows (its pictures and check boxes), so
// that every row is as tall as the others, group headers included.

#include <QStyledItemDelegate>

class CItemRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The least height of every row, beside the font's line (0: none).
    void SetMinimumRowHeight(int height) { m_minimumRowHeight = height; }
    int MinimumRowHeight() const { return m_minimumRowHeight; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_minimumRowHeight = 0;
};
