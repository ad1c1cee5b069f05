#pragma once

// The Qt widgets under a live list view: a tree widget for the report view
// and a list widget for the icon, small-icon, list and tile views, with
// the item delegate and the style that give them the list view's options
// that Qt's item views do not have themselves (grid lines, selection of the
// first column only, underlined hot tracking, activation by one click, tips
// for cut labels, scroll bars as wide as the platform's).

#include "controls/ItemRowDelegate.h"
#include "controls/PlatformStyle.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QSet>
#include <QListWidget>
#include <QTreeWidget>

// The options of the list view that its items show.
struct CListViewLook
{
    bool FullRowSelect = true;
    bool HotTrack = false;
    // Hot tracking underlines the item under the mouse (true) or every
    // other item (false).
    bool UnderlineHot = false;
    bool AutoTip = true;
    // Only the label (the first column) can be edited.
    bool EditLabels = false;
    bool GridLines = false;
};

// The data role that marks a group header among the items.
inline constexpr int kListViewGroupRole = Qt::UserRole + 1;

// The style of a list view's widgets: the platform style, and, for hot
// tracking, activation with a single click. One instance of each kind
// serves every list view.
class CListViewStyle : public CPlatformStyle
{
public:
    // The shared style; it lives as long as the application.
    static CListViewStyle* Shared(bool singleClickActivation);

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    explicit CListViewStyle(bool singleClickActivation);

    bool m_singleClick;
};

// Draws the items with the list view's options. Rows are as tall as the
// platform's (see CItemRowDelegate), and in the icon views a group header
// is a band across the whole view, so that its group's items start on a
// row of their own below it.
class CListViewDelegate : public CItemRowDelegate
{
public:
    CListViewDelegate(const CListViewLook& look, QObject* parent);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    CListViewLook m_look;
};

// The report view's header, which can show a column's header image on the
// right of its label, just after the text.
class CListViewHeader : public QHeaderView
{
public:
    explicit CListViewHeader(QWidget* parent);

    void SetImageOnRight(int logicalIndex) { m_imageOnRight.insert(logicalIndex); }
    bool IsImageOnRight(int logicalIndex) const { return m_imageOnRight.contains(logicalIndex); }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QSet<int> m_imageOnRight;
};

// The report view: rows without a root decoration under a header.
class CListViewReportWidget : public QTreeWidget
{
public:
    CListViewReportWidget(const CListViewLook& look, QWidget* parent);

    // The height of one row: the first row's, or what a row would take
    // while there is none.
    int RowHeight() const;
    CListViewHeader* Header() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    CListViewLook m_look;
};

// The icon, small-icon, list and tile views.
class CListViewIconWidget : public QListWidget
{
public:
    CListViewIconWidget(const CListViewLook& look, QWidget* parent);

protected:
    bool viewportEvent(QEvent* event) override;

private:
    CListViewLook m_look;
};
