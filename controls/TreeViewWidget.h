#pragma once

// The widget of a tree view: a tree without header that draws its branches
// as the platform's tree view does (dotted connecting lines and plus/minus
// buttons, each only when asked for), keeps the selection visible without
// the focus or hides it then, underlines the item under the mouse when hot
// tracking, and can keep a single branch open.

#include <QPersistentModelIndex>
#include <QTreeWidget>

struct CTreeViewOptions
{
    bool HasButtons = true;
    bool HasLines = true;
    bool LinesAtRoot = true;
    bool AlwaysShowSelection = true;
    bool HotTrack = false;
    bool SingleExpand = false;
    bool AllowEditText = false;
};

class CTreeViewWidget : public QTreeWidget
{
    Q_OBJECT

public:
    // The indentation of one level, as the platform's tree view has it.
    static constexpr int kIndentation = 19;
    // The side of a plus/minus button.
    static constexpr int kButtonSide = 9;

    CTreeViewWidget(const CTreeViewOptions& options, QWidget* parent);

    const CTreeViewOptions& Options() const { return m_options; }
    // The item under the mouse while hot tracking; invalid otherwise.
    QModelIndex HotIndex() const { return m_hot; }
    // Whether the selection is drawn now: always, or only with the focus.
    bool ShowsSelection() const;

protected:
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetHot(const QModelIndex& index);
    void CollapseSiblings(QTreeWidgetItem* item);

    CTreeViewOptions m_options;
    QPersistentModelIndex m_hot;
};
