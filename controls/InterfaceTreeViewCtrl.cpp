/*
 * Builds a tree view from its definition: the options go to the widget when it is made, the icons
 * into two image lists during Initialize. The item pictures are composed from those lists, so
 * IconRoom and ItemIcon give useful results only after Initialize has run. FillSampleItems adds a
 * small fixed tree through AddSampleItem, which gives each item its flags, check box and picture.
 */
#include "controls/InterfaceTreeViewCtrl.h"

#include "controls/TreeViewWidget.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

// The space between a state picture and the normal one.
constexpr int kIconGap = 1;

} // namespace

bool CInterfaceTreeViewCtrl::SetDefinition(const CControlInfo& info)
{
    // The kind is checked before the cast, because a static_cast to the wrong record type would be
    // undefined. m_info is replaced only after both checks, so a refused definition leaves the
    // earlier one in place.
    if (info.Kind != CTreeViewInfo::kKind)
        return false;
    const auto& tree = static_cast<const CTreeViewInfo&>(info);
    if (!CompleteDefinition(tree))
        return false;
    m_info = tree;
    return true;
}

// The options are copied out of m_info, so the definition must be set before this call.
// HasCheckboxes is not among them: check boxes are given item by item in AddSampleItem.
QWidget* CInterfaceTreeViewCtrl::CreateWidget(QWidget* parent)
{
    CTreeViewOptions options;
    options.HasButtons = m_info.HasButtons;
    options.HasLines = m_info.HasLines;
    options.LinesAtRoot = m_info.LineAtRoot;
    options.AlwaysShowSelection = m_info.AlwaysShowSelection;
    options.HotTrack = m_info.HotTrack;
    options.SingleExpand = m_info.SingleExpand;
    options.AllowEditText = m_info.AllowEditText;
    return new CTreeViewWidget(options, parent);
}

quint32 CInterfaceTreeViewCtrl::GetStyle(IControlHost& /*window*/)
{
    return kStyleGroup | kStyleTabStop;
}

quint32 CInterfaceTreeViewCtrl::GetExStyle(IControlHost& /*window*/)
{
    return m_info.HasBorder ? kExStyleClientEdge : 0u;
}

int CInterfaceTreeViewCtrl::Initialize()
{
    CTreeViewWidget* tree = Tree();
    if (tree == nullptr || CInterfaceControl::Initialize() == -1)
        return -1;
    tree->setAcceptDrops(m_info.AcceptFiles);
    // Overlays are numbered among the normal icons only; the state list
    // has none.
    m_normalImages = BuildImageList(m_info.NormalIcons, true);
    m_stateImages = BuildImageList(m_info.StateIcons, false);
    // The pairs hold pointers to the two members, so the loop reads the lists without copying
    // their images.
    for (const auto& [list, name] : {std::pair{&m_normalImages, "normal"}, std::pair{&m_stateImages, "state"}}) {
        const QString leftOut =
            list->LeftOutMessage(QStringLiteral("the %1 icons of the tree view \"%2\"").arg(QLatin1String(name), m_info.Id));
        if (!leftOut.isEmpty() && Window() != nullptr)
            Window()->DiagnoseLayout(*this, leftOut);
    }
    // Needs both lists built. Without any pictures the room is empty and the tree keeps its
    // default icon size.
    const QSize room = IconRoom();
    if (!room.isEmpty())
        tree->setIconSize(room);
    SetFrame(m_info.BorderColor, CFrameInsets{2, 2, -2, -2});
    AdoptFrame();
    return 0;
}

CTreeViewWidget* CInterfaceTreeViewCtrl::Tree() const
{
    // Gives null when there is no widget yet or it is of another type; Initialize and
    // FillSampleItems test for that.
    return qobject_cast<CTreeViewWidget*>(Widget());
}

QSize CInterfaceTreeViewCtrl::IconRoom() const
{
    // Every item of a tree takes the same room for its pictures, so that
    // the texts line up: the room of both lists' pictures side by side.
    const QSize stateRoom = m_stateImages.IsEmpty() ? QSize(0, 0) : m_stateImages.ImageSize;
    const QSize normalRoom = m_normalImages.IsEmpty() ? QSize(0, 0) : m_normalImages.ImageSize;
    const int gap = stateRoom.isEmpty() || normalRoom.isEmpty() ? 0 : kIconGap;
    // State pictures of 16 by 16 and normal ones of 32 by 32 give 16 + 1 + 32 = 49 by 32. With
    // only the normal list it is 32 by 32, without a gap.
    return QSize(stateRoom.width() + gap + normalRoom.width(), std::max(stateRoom.height(), normalRoom.height()));
}

QIcon CInterfaceTreeViewCtrl::ItemIcon(int normalIndex, int stateIndex) const
{
    const QImage normal = m_normalImages.Image(normalIndex);
    const QImage state = m_stateImages.Image(stateIndex);
    if (normal.isNull() && state.isNull())
        return {};
    // The state column is kept free even for an item without a state picture, so normal pictures
    // line up: with a state list 16 wide they start at x = 17 in every item.
    const int stateWidth = m_stateImages.IsEmpty() ? 0 : m_stateImages.ImageSize.width();
    const int gap = m_stateImages.IsEmpty() || m_normalImages.IsEmpty() ? 0 : kIconGap;
    QPixmap picture(IconRoom());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Each picture is centred vertically: one 16 high in a room 32 high starts at y = 8.
    if (!state.isNull())
        painter.drawImage(QPoint(0, (picture.height() - state.height()) / 2), state);
    if (!normal.isNull())
        painter.drawImage(QPoint(stateWidth + gap, (picture.height() - normal.height()) / 2), normal);
    // Ended before the icon takes a copy, since a pixmap should not be copied while a painter is
    // active on it.
    painter.end();
    return QIcon(picture);
}

// Uses Tree() unchecked for a top-level item, so the caller must have made sure that the widget
// exists.
QTreeWidgetItem* CInterfaceTreeViewCtrl::AddSampleItem(QTreeWidgetItem* parent, const QString& text, int number)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    Qt::ItemFlags flags = item->flags();
    if (m_info.AllowEditText)
        flags |= Qt::ItemIsEditable;
    if (m_info.HasCheckboxes) {
        flags |= Qt::ItemIsUserCheckable;
        // Qt shows a check box only for an item that has a check state; the flag alone would not
        // bring one up.
        item->setCheckState(0, Qt::Unchecked);
    }
    item->setFlags(flags);
    // The sample items take the pictures of the lists in turn.
    const int normalCount = static_cast<int>(m_normalImages.Images.size());
    const int stateCount = static_cast<int>(m_stateImages.Images.size());
    // With two normal icons, items 0 to 5 take pictures 0, 1, 0, 1, 0, 1. An empty list gives -1,
    // which also avoids a division by zero.
    item->setIcon(0, ItemIcon(normalCount > 0 ? number % normalCount : -1, stateCount > 0 ? number % stateCount : -1));
    if (parent != nullptr)
        parent->addChild(item);
    else
        Tree()->addTopLevelItem(item);
    return item;
}

// Returns false without touching a tree that already has items, so a second call adds nothing.
bool CInterfaceTreeViewCtrl::FillSampleItems()
{
    CTreeViewWidget* tree = Tree();
    if (tree == nullptr || tree->topLevelItemCount() > 0)
        return false;
    const QString name = m_info.Id.isEmpty() ? QStringLiteral("Tree") : m_info.Id;
    // A first branch open with two leaves, a second one closed, and a
    // last item alone: enough to show lines, both kinds of buttons and the
    // lines at the root.
    int number = 0;
    QTreeWidgetItem* first = AddSampleItem(nullptr, QStringLiteral("%1 item 1").arg(name), number++);
    AddSampleItem(first, QStringLiteral("%1 item 1.1").arg(name), number++);
    AddSampleItem(first, QStringLiteral("%1 item 1.2").arg(name), number++);
    QTreeWidgetItem* second = AddSampleItem(nullptr, QStringLiteral("%1 item 2").arg(name), number++);
    AddSampleItem(second, QStringLiteral("%1 item 2.1").arg(name), number++);
    AddSampleItem(nullptr, QStringLiteral("%1 item 3").arg(name), number++);
    // Expanding works only once the item belongs to a tree, so it comes after the adding.
    first->setExpanded(true);
    return true;
}
