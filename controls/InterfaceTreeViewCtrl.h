#pragma once

#include "controls/ImageList.h"
#include "controls/InterfaceControl.h"
#include "controls/TreeViewInfo.h"

class CTreeViewWidget;
class QTreeWidgetItem;

// A tree view with its options, border colour and two image lists. The
// file defines no items: a tree view shows an empty box until whoever
// drives the window adds some, or the author asks for sample items.
class CInterfaceTreeViewCtrl : public CInterfaceControl, public CTreeViewDefinition
{
public:
    // Copies a tree view definition; false for another kind's record and
    // for a tree view without a height.
    bool SetDefinition(const CControlInfo& info) override;
    CControlInfo& GetInfo() override { return m_info; }
    const CTreeViewInfo& Definition() const { return m_info; }
    QString GetClassName() const override { return QStringLiteral("SysTreeView32"); }
    QWidget* CreateWidget(QWidget* parent) override;
    // Starts a group and is a tab stop.
    quint32 GetStyle(IControlHost& window) override;
    // The native border (`HasBorder`) that becomes the custom frame.
    quint32 GetExStyle(IControlHost& window) override;
    // Builds the two image lists, then the custom frame in the border colour.
    int Initialize() override;
    // A small nested tree named after the control's `Id` when it has no
    // items.
    bool FillSampleItems() override;

    CTreeViewWidget* Tree() const;
    // The lists made from the normal and the state icons; empty while the
    // definition has none.
    const CImageList& NormalImageList() const { return m_normalImages; }
    const CImageList& StateImageList() const { return m_stateImages; }
    // The picture an item shows for a normal image index and a state image
    // index (either -1 for none): the state picture left of the normal one,
    // as the platform places them.
    QIcon ItemIcon(int normalIndex, int stateIndex) const;
    // The size of those pictures: the room of both lists' pictures side by
    // side, which every item takes; empty while both lists are.
    QSize IconRoom() const;

private:
    QTreeWidgetItem* AddSampleItem(QTreeWidgetItem* parent, const QString& text, int number);

    CTreeViewInfo m_info;
    CImageList m_normalImages;
    CImageList m_stateImages;
};
