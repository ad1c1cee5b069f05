#pragma once

// The popup menu of a menu button: a QMenu built from a menu definition,
// whose items are measured and drawn by the menu button's item painter
// (controls/MenuButtonPainter) through a style of its own, shown modally
// next to its button, and which tells the window it serves while it is
// open.

#include "controls/MenuButtonInfo.h"
#include "controls/MenuButtonLayout.h"

#include <QHash>
#include <QMenu>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IControlHost;
class CMenuItemStyle;

class CInterfaceMenu : public QMenu, public CInterfaceMenuDefinition
{
public:
    // The menu numbers its entries from `firstCommandId` on.
    explicit CInterfaceMenu(int firstCommandId = kFirstCommandId);
    ~CInterfaceMenu() override;

    // Builds the menu and its submenus from the definition, replacing what
    // was built before: each entry gets the next command id, depth first.
    void Build(const CMenuDefinition& definition);

    // The copies of the items the menu was built from.
    const std::vector<CMenuItemInfo>& Items() const { return m_items; }
    // The `Id` of the entry with a command id; empty when there is none.
    QString ItemIdForCommand(int commandId) const;
    // The action of the entry with a command id, or null.
    QAction* CommandAction(int commandId) const;
    // How many entries got a command id.
    int CommandCount() const { return int(m_commandActions.size()); }

    // Asks about the state of every entry, in the order of their commands,
    // with its `Id` and a state holding only its command id; an entry
    // whose answer is true takes on what the answer filled in.
    using CItemStateQuery = std::function<bool(const QString& itemId, CMenuItemState& state)>;
    void AskItemStates(const CItemStateQuery& ask);

    // What showing the menu came to: whether it was shown at all and, when
    // an entry was chosen, its command id.
    struct CTrackResult
    {
        bool Shown = false;
        std::optional<int> Command;
    };
    // Shows the menu at the placement for `owner` and runs it until it
    // closes: the window `served` hears that a menu is open first. A menu
    // that cannot be shown closes again at once; otherwise the caller
    // closes it (Close) once it has seen the result.
    CTrackResult Track(QWidget* owner, const CMenuPlacement& placement, IControlHost* served);
    // Tells the served window that no menu is open any more and forgets the
    // owner. Does nothing while no menu was shown.
    void Close();
    // The widget the menu is shown for, while it is open.
    QWidget* Owner() const { return m_owner; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Appends one item (and a submenu's items) to `menu`.
    void AppendItem(QMenu& menu, const CMenuItemInfo& item);
    // A new submenu with the menu's looks.
    QMenu* MakeSubMenu(const QString& label);
    // What every menu and submenu of this menu shares: the item style, the
    // font and the flat window.
    void Prepare(QMenu& menu) const;

    std::unique_ptr<CMenuItemStyle> m_style;
    std::vector<CMenuItemInfo> m_items;
    int m_firstCommandId;
    int m_nextCommandId;
    QHash<int, QString> m_commands;
    std::vector<QAction*> m_commandActions;
    std::vector<QMenu*> m_subMenus;
    QPointer<QWidget> m_owner;
    IControlHost* m_served = nullptr;
    bool m_open = false;
    bool m_shown = false;
};
