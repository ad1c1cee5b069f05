#pragma once

#include "controls/InterfaceControl.h"
#include "controls/ListBoxInfo.h"

#include <QString>

class QListWidget;

// A string list shown in a box, on a QListWidget with the custom one-pixel
// frame: single or multiple selection, or no selection at all when read
// only, with its items in `Id` order or sorted by text.
class CInterfaceListBoxCtrl : public CInterfaceControl, public CListBoxDefinition
{
public:
    // Copies a list box definition; false for another kind's record and for
    // a list box without a height, which has no default one.
    bool SetDefinition(const CControlInfo& info) override;
    CControlInfo& GetInfo() override { return m_info; }
    const CListBoxInfo& Definition() const { return m_info; }
    QString GetClassName() const override { return QStringLiteral("LISTBOX"); }
    QWidget* CreateWidget(QWidget* parent) override;
    // Starts a group and is a tab stop.
    quint32 GetStyle(IControlHost& window) override;
    // The native border (`HasBorder`) that becomes the custom frame.
    quint32 GetExStyle(IControlHost& window) override;
    // Sets the selection mode, the frame and the items.
    int Initialize() override;
    // Adds "<Id> item 1" to "<Id> item 3" to a list box without items.
    bool FillSampleItems() override;

    QListWidget* List() const;
    // The `Id` an item was added with; empty for items added otherwise.
    QString ItemId(int index) const;

private:
    void AddItems(const CStringItemList& items);

    CListBoxInfo m_info;
};
