#pragma once

#include "definitions/ControlInfo.h"

#include <QImage>
#include <QMetaType>
#include <memory>
#include <optional>
#include <vector>

class IDefinitionReader;
class CXmlNode;

// The popup menu of a menu button: its vocabulary, records and reader,
// without widgets. The menu object CInterfaceMenu takes these names from it.
struct CInterfaceMenuDefinition
{
    enum EItemKind : int
    {
        kItemEntry = 0,
        kItemSeparator = 1,
        kItemSubMenu = 2,
    };

    // Entries are numbered from this command id on, in document order and
    // depth first; only the commands up to kLastReportedCommandId (the first
    // 101 entries) are passed on to the window.
    static constexpr int kFirstCommandId = 2450;
    static constexpr int kLastReportedCommandId = 2550;

    // Before its menu shows, a menu button sends its window this private
    // message once for every entry, in the order of their commands, with
    // the entry's `Id` and a CMenuItemState to fill in. A window that
    // answers other than 0 has filled it in, and the entry takes it on.
    static constexpr int kItemStateMessage = 0x81D7;

    // The state of one entry as a window may set it before the menu shows;
    // what it leaves empty stays as it is. It travels with the message as a
    // pointer, valid only while the message is being sent.
    struct CMenuItemState
    {
        // The command of the entry asked about; the window only reads it.
        int CommandId = 0;
        // Drawn with a check mark, or without one.
        std::optional<bool> Checked;
        // False: greyed, and cannot be chosen.
        std::optional<bool> Enabled;
        std::optional<QString> Label;
    };

    // The deepest nesting read: the menu itself is level 1 and each
    // `SubMenu` opens one level more. Every level is a popup of its own,
    // placed beside the one it opens from, so 32 levels of even the
    // narrowest popups (about 60 pixels) already cross a screen 1920 pixels
    // wide; no menu meant for people comes near. The limit also bounds how
    // deep building, describing and releasing a menu's records go, so a
    // hostile file cannot exhaust the stack with nested submenus.
    static constexpr int kMaxMenuLevels = 32;

    // One menu item. A submenu holds its entries by value, so copying an
    // item copies its whole branch.
    struct CMenuItemInfo
    {
        int Kind = kItemEntry;
        // Empty for separators.
        QString Id;
        // The text shown, translated and with its escapes replaced.
        QString Label;
        // The entries of a submenu; empty otherwise.
        std::vector<CMenuItemInfo> Items;
    };

    // A `Menu` element: its `Id` and its top-level items.
    struct CMenuDefinition
    {
        QString Id;
        std::vector<CMenuItemInfo> Items;
    };

    // Appends the items among the children of `node` (`MenuEntry`,
    // `Separator` and `SubMenu`, names ignoring case; other children are
    // skipped) to `items`, submenus with their own items. A submenu that
    // would open below kMaxMenuLevels is left out, with its items, and
    // diagnosed. Reading never fails.
    static void ReadMenuItems(const IDefinitionReader& reader, const CXmlNode& node,
                              std::vector<CMenuItemInfo>& items);
};

// A push button that opens a popup menu described in the interface file.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceMenuButtonCtrl takes these names from it.
struct CMenuButtonDefinition
{
    enum EMenuHPos : int
    {
        kMenuLeft = 0,
        kMenuCenterLeft = 1,
        kMenuCenterRight = 2,
        kMenuRight = 3,
    };
    enum EMenuVPos : int
    {
        kMenuTop = 0,
        kMenuBottom = 1,
    };

    struct CMenuButtonInfo : CControlInfoOf<EControlKind::MenuButton>
    {
        void DescribeKind(QJsonObject& out) const override;

        // `Menu` attribute `HPos`.
        int HPos = kMenuCenterLeft;
        // `Menu` attribute `VPos`.
        int VPos = kMenuTop;
        CInterfaceMenuDefinition::CMenuDefinition Menu;
        bool AlwaysDisplayBorder = false;
        bool AdjustArrowPos = false;
        QString Caption;
        CSharedColorPtr TextColor;
        std::shared_ptr<QImage> Image;
        // Pixels between the image and the caption.
        int ImageMargin = 2;
    };

    // Reads the menu button's own children of a `Control` node, whose
    // common fields are already read: `Attributes`, `Menu` with its items,
    // `Image`, `TextColor` and `Caption`. Never fails: reading a menu
    // always succeeds.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CMenuButtonInfo& info);
};

QJsonObject DescribeMenuItem(const CInterfaceMenuDefinition::CMenuItemInfo& item);

Q_DECLARE_METATYPE(CInterfaceMenuDefinition::CMenuItemState*)
