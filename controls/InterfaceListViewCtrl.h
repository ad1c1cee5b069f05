#pragma once

#include "controls/ImageList.h"
#include "controls/InterfaceControl.h"
#include "controls/ListViewInfo.h"

#include <QListView>
#include <QSize>
#include <QStringList>
#include <vector>

class QAbstractItemView;
class QListWidget;
class QTreeWidget;

// A list view with its view mode, options, image lists, columns and groups.
// The file defines no items, so the list shows its columns, its header and
// an empty area; whoever drives the window adds items and switches group
// view on. The report view is a tree widget with a header and rows without
// root decoration; the other views are a list widget in the matching mode.
// In report view the column widths follow every resize of the control.
class CInterfaceListViewCtrl : public CInterfaceControl, public CListViewDefinition
{
public:
    // Copies a list view definition; false for another kind's record and
    // for a definition without a height, which a list view has no default for.
    bool SetDefinition(const CControlInfo& info) override;
    CControlInfo& GetInfo() override { return m_info; }
    const CListViewInfo& Definition() const { return m_info; }
    QString GetClassName() const override { return QStringLiteral("SysListView32"); }
    QWidget* CreateWidget(QWidget* parent) override;
    // A tab stop that starts a group.
    quint32 GetStyle(IControlHost& window) override;
    // The sunken frame of `HasBorder`, which Initialize turns into the custom frame.
    quint32 GetExStyle(IControlHost& window) override;
    // Applies the options, builds the image lists, inserts the columns with
    // their widths and sets the custom frame.
    int Initialize() override;
    // After the window moved its controls, the report view's columns take
    // their widths for the control's new width.
    void OnLayout(bool starting) override;
    // Adds a few sample rows when the list has none, spread over the groups
    // with group view on when the file defines groups.
    bool FillSampleItems() override;

    // Switches group view on or off, as the driver of the window does. The
    // groups are inserted the first time it goes on, and only then. Returns
    // 1 when the state changed and 0 when it was already so.
    int EnableGroupView(bool enable);
    bool IsGroupViewEnabled() const { return m_groupView; }
    bool GroupsInserted() const { return m_groupsInserted; }
    // The automatic column widths; the window sets it for every list view.
    void SetAutoColumnWidths(bool on) { m_autoColumnWidths = on; }
    // The available width the columns were last computed for.
    int AvailableWidth() const { return m_availableWidth; }

    // The report view's widget, or null in the other views.
    QTreeWidget* ReportWidget() const;
    // The other views' widget, or null in report view.
    QListWidget* IconWidget() const;
    const CImageList& NormalImages() const { return m_normalImages; }
    const CImageList& SmallImages() const { return m_smallImages; }
    const CImageList& StateImages() const { return m_stateImages; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct CRow
    {
        QStringList Texts;
        int Group = -1;
    };

    void SetUpReportView(QTreeWidget& tree);
    void SetUpIconView(QListWidget& list);
    void ApplyColumnWidths(bool initial);
    // Rebuilds the items from the rows, under their group headers while
    // group view is on and the groups are inserted.
    void ShowRows();
    QIcon RowIcon() const;

    CListViewInfo m_info;
    bool m_autoColumnWidths = true;
    bool m_groupsInserted = false;
    bool m_groupView = false;
    int m_availableWidth = 0;
    // The flow of the icon views' items, and the size of a tile (invalid
    // in the other views).
    QListView::Flow m_flow = QListView::LeftToRight;
    QSize m_tileSize;
    CImageList m_normalImages;
    CImageList m_smallImages;
    CImageList m_stateImages;
    std::vector<CRow> m_rows;
};
