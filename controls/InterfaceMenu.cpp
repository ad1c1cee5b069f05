#include "controls/InterfaceMenu.h"

#include "controls/InterfaceControl.h"
#include "controls/MenuButtonPainter.h"
#include "platform/Graphics.h"
#include "resources/DefaultFont.h"
#include "resources/HostHelpers.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <climits>

namespace {

// The menu's outline and the white band inside it, as flat menus have.
constexpr CArgb kMenuFrameColor{0xFFA0A0A0u};
constexpr int kMenuFrameWidth = 1;
constexpr int kMenuMargin = 2;

QFont MenuFont()
{
    if (const CDefaultFont* host = CDefaultFont::Instance())
        return host->Font();
    return QFont(QString::fromLatin1(kDialogFaceName));
}

int ItemKind(const QStyleOptionMenuItem& option)
{
    switch (option.menuItemType) {
    case QStyleOptionMenuItem::Separator:
        return CInterfaceMenuDefinition::kItemSeparator;
    case QStyleOptionMenuItem::SubMenu:
        return CInterfaceMenuDefinition::kItemSubMenu;
    default:
        return CInterfaceMenuDefinition::kItemEntry;
    }
}

} // namespace

// The style of the menu and its submenus: items are measured and drawn by
// the menu item painter, on a white panel with a flat one-pixel frame and
// no fading; everything else (scroll arrows of a menu taller than the
// screen, timings) stays the application style's. Menus too long for the
// screen scroll, as they do on the platform the files were made for,
// instead of breaking into columns.
class CMenuItemStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_MenuPanelWidth:
            return kMenuFrameWidth;
        case PM_MenuHMargin:
        case PM_MenuVMargin:
            return kMenuMargin;
        case PM_MenuDesktopFrameWidth:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        switch (hint) {
        case SH_Menu_Scrollable:
            return 1;
        case SH_Menu_FadeOutOnHide:
        case SH_Menu_AllowActiveAndDisabled:
        case SH_Menu_SupportsSections:
        case SH_Menu_FillScreenWithScroll:
            return 0;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type != CT_MenuItem || item == nullptr)
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        // The menu lays out every item whenever it is shown or changes, so
        // each label is measured once: a menu of thousands of entries
        // opens without measuring them all again. The menus of one style
        // all use the menu font.
        const int kind = ItemKind(*item);
        const QString key = QString::number(kind) + u'|' + item->text;
        if (const auto known = m_sizes.constFind(key); known != m_sizes.constEnd())
            return *known;
        const QSize measured = MeasureMenuItem(kind, item->text, widget != nullptr ? widget->font() : MenuFont());
        m_sizes.insert(key, measured);
        return measured;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_PanelMenu) {
            painter->fillRect(option->rect, ToQColor(kMenuBackground));
            return;
        }
        if (element == PE_FrameMenu) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing, false);
            painter->setPen(ToQColor(kMenuFrameColor));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            painter->restore();
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_MenuEmptyArea) {
            painter->fillRect(option->rect, ToQColor(kMenuBackground));
            return;
        }
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuItem || item == nullptr) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The item painter draws like the platform's item drawing, into a
        // picture of the item that then goes onto the menu.
        QImage canvas(option->rect.size(), QImage::Format_ARGB32_Premultiplied);
        if (canvas.isNull())
            return;
        canvas.fill(ToQColor(kMenuBackground));
        {
            CGraphics graphics(canvas);
            CMenuItemLook look;
            look.Kind = ItemKind(*item);
            look.Label = item->text;
            look.Selected = (item->state & State_Selected) != 0;
            look.Checked = item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked;
            look.Greyed = (item->state & State_Enabled) == 0;
            DrawMenuItem(graphics, canvas.rect(), look, widget != nullptr ? widget->font() : MenuFont());
        }
        painter->drawImage(option->rect.topLeft(), canvas);
    }

private:
    // Measured item sizes by kind and label.
    mutable QHash<QString, QSize> m_sizes;
};

CInterfaceMenu::CInterfaceMenu(int firstCommandId)
    : m_style(std::make_unique<CMenuItemStyle>()), m_firstCommandId(firstCommandId), m_nextCommandId(firstCommandId)
{
    Prepare(*this);
}

CInterfaceMenu::~CInterfaceMenu()
{
    Close();
    // The submenus use the style, which goes before the menu's children.
    for (QMenu* menu : m_subMenus)
        delete menu;
}

void CInterfaceMenu::Prepare(QMenu& menu) const
{
    menu.setStyle(m_style.get());
    menu.setFont(MenuFont());
    menu.setSeparatorsCollapsible(false);
    // A flat menu without a shadow of the window system.
    menu.setWindowFlag(Qt::NoDropShadowWindowHint, true);
}

QMenu* CInterfaceMenu::MakeSubMenu(const QString& label)
{
    auto* menu = new QMenu(label, this);
    Prepare(*menu);
    m_subMenus.push_back(menu);
    return menu;
}

void CInterfaceMenu::Build(const CMenuDefinition& definition)
{
    clear();
    for (QMenu* menu : m_subMenus)
        delete menu;
    m_subMenus.clear();
    m_commands.clear();
    m_commandActions.clear();
    m_nextCommandId = m_firstCommandId;
    m_items = definition.Items;
    for (const CMenuItemInfo& item : m_items)
        AppendItem(*this, item);
}

void CInterfaceMenu::AppendItem(QMenu& menu, const CMenuItemInfo& item)
{
    // Submenus are at most kMaxMenuLevels deep (the reader sees to it), so
    // this recursion stays shallow.
    switch (item.Kind) {
    case kItemSeparator:
        menu.addSeparator();
        break;
    case kItemSubMenu: {
        QMenu* submenu = MakeSubMenu(item.Label);
        menu.addMenu(submenu);
        for (const CMenuItemInfo& child : item.Items)
            AppendItem(*submenu, child);
        break;
    }
    default: {
        const int command = m_nextCommandId++;
        QAction* action = menu.addAction(item.Label);
        action->setData(command);
        m_commands.insert(command, item.Id);
        m_commandActions.push_back(action);
        break;
    }
    }
}

QString CInterfaceMenu::ItemIdForCommand(int commandId) const
{
    return m_commands.value(commandId);
}

QAction* CInterfaceMenu::CommandAction(int commandId) const
{
    const qint64 index = qint64(commandId) - m_firstCommandId;
    if (index < 0 || index >= qint64(m_commandActions.size()))
        return nullptr;
    return m_commandActions[std::size_t(index)];
}

void CInterfaceMenu::AskItemStates(const CItemStateQuery& ask)
{
    for (QAction* action : m_commandActions) {
        const int command = action->data().toInt();
        CMenuItemState state;
        state.CommandId = command;
        if (!ask(m_commands.value(command), state))
            continue;
        if (state.Checked) {
            action->setCheckable(true);
            action->setChecked(*state.Checked);
        }
        if (state.Enabled)
            action->setEnabled(*state.Enabled);
        if (state.Label)
            action->setText(*state.Label);
    }
}

void CInterfaceMenu::showEvent(QShowEvent* event)
{
    m_shown = true;
    QMenu::showEvent(event);
}

CInterfaceMenu::CTrackResult CInterfaceMenu::Track(QWidget* owner, const CMenuPlacement& placement,
                                                   IControlHost* served)
{
    CTrackResult result;
    QRect workArea;
    GetMonitorAreasForPoint(placement.Anchor, &workArea, nullptr);
    ensurePolished();
    const QRect where = PlaceMenu(placement, sizeHint(), workArea.isEmpty() ? INT_MIN : workArea.left());

    m_owner = owner;
    m_served = served;
    m_open = true;
    m_shown = false;
    if (m_served != nullptr)
        m_served->SetMenuOpen(true);
    QAction* chosen = exec(where.topLeft());
    result.Shown = m_shown;
    if (!result.Shown) {
        Close();
        return result;
    }
    if (chosen != nullptr && chosen->data().isValid())
        result.Command = chosen->data().toInt();
    return result;
}

void CInterfaceMenu::Close()
{
    if (!m_open)
        return;
    m_open = false;
    IControlHost* served = m_served;
    m_served = nullptr;
    m_owner = nullptr;
    if (served != nullptr)
        served->SetMenuOpen(false);
}
