#pragma once

#include "definitions/ControlInfo.h"

#include <QImage>
#include <memory>
#include <vector>

// The popup menu of a menu button. This header holds its definition
// records; the native menu itself comes with the live control.
class CInterfaceMenu
{
public:
    enum EItemKind : int
    {
        kItemEntry = 0,
        kItemSeparator = 1,
        kItemSubMenu = 2,
    };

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
        CInterfaceMenu::CMenuDefinition Menu;
        bool AlwaysDisplayBorder = false;
        bool AdjustArrowPos = false;
        QString Caption;
        CSharedColorPtr TextColor;
        std::shared_ptr<QImage> Image;
        // Pixels between the image and the caption.
        int ImageMargin = 2;
    };
};

QJsonObject DescribeMenuItem(const CInterfaceMenu::CMenuItemInfo& item);
