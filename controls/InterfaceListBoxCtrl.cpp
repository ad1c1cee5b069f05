#include "controls/InterfaceListBoxCtrl.h"

#include "controls/ItemRowDelegate.h"

#include <QListWidget>

namespace {

// Where an item keeps the `Id` it was added with.
constexpr int kIdRole = Qt::UserRole + 1;

} // namespace

bool CInterfaceListBoxCtrl::SetDefinition(const CControlInfo& info)
{
    if (info.Kind != CListBoxInfo::kKind)
        return false;
    const auto& listBox = static_cast<const CListBoxInfo&>(info);
    // A list box has no default height; its reader has told the author.
    if (!CompleteDefinition(listBox))
        return false;
    m_info = listBox;
    return true;
}

QWidget* CInterfaceListBoxCtrl::CreateWidget(QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setUniformItemSizes(true);
    list->setItemDelegate(new CItemRowDelegate(list));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A click toggles an item in a multiple-selection list box, as on the
    // platform; a read-only one selects nothing, by mouse or by keys.
    if (m_info.ReadOnly)
        list->setSelectionMode(QAbstractItemView::NoSelection);
    else if (m_info.MultipleSel)
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    else
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAcceptDrops(m_info.AcceptFiles);
    return list;
}

quint32 CInterfaceListBoxCtrl::GetStyle(IControlHost& /*window*/)
{
    return kStyleGroup | kStyleTabStop;
}

quint32 CInterfaceListBoxCtrl::GetExStyle(IControlHost& /*window*/)
{
    return m_info.HasBorder ? kExStyleClientEdge : 0u;
}

QListWidget* CInterfaceListBoxCtrl::List() const
{
    return qobject_cast<QListWidget*>(Widget());
}

int CInterfaceListBoxCtrl::Initialize()
{
    if (CInterfaceControl::Initialize() == -1)
        return -1;
    if (List() == nullptr)
        return -1;
    SetFrame(m_info.BorderColor, CFrameInsets{2, 2, -2, -2});
    AdoptFrame();
    AddItems(StringItemsInAddOrder(m_info.Items, m_info.AutoSort));
    return 0;
}

void CInterfaceListBoxCtrl::AddItems(const CStringItemList& items)
{
    QListWidget* list = List();
    if (list == nullptr)
        return;
    for (const auto& [id, text] : items) {
        auto* item = new QListWidgetItem(text);
        item->setData(kIdRole, id);
        list->addItem(item);
    }
}

bool CInterfaceListBoxCtrl::FillSampleItems()
{
    QListWidget* list = List();
    if (list == nullptr || list->count() > 0)
        return false;
    AddItems(SampleStringItems(m_info.Id));
    return true;
}

QString CInterfaceListBoxCtrl::ItemId(int index) const
{
    const QListWidget* list = List();
    const QListWidgetItem* item = list != nullptr ? list->item(index) : nullptr;
    return item != nullptr ? item->data(kIdRole).toString() : QString();
}
