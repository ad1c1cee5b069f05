#include "controls/InterfaceComboBoxCtrl.h"

#include "controls/PlatformStyle.h"
#include "platform/Collation.h"
#include "platform/FontMetrics.h"
#include "resources/DefaultFont.h"
#include "resources/HostHelpers.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace {

// Where an item keeps its stored text (with the image marker) and its `Id`;
// the display role holds the shown text, so that typing, searching and an
// editable box see the text alone.
constexpr int kStoredTextRole = Qt::UserRole + 1;
constexpr int kIdRole = Qt::UserRole + 2;
// The space between the item rectangle and its text, on both sides.
constexpr int kItemTextMargin = 3;
// The gap between the image column and the text.
constexpr int kImageColumnGap = 5;

QStandardItem* MakeItem(const QString& id, const QString& stored)
{
    auto* item = new QStandardItem(SplitComboItemText(stored, nullptr));
    item->setData(stored, kStoredTextRole);
    item->setData(id, kIdRole);
    return item;
}

// The platform's combo box drops its list down below the box; some Qt
// styles would instead open the list over the box, at the current item.
class CDropDownStyle : public CPlatformStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return CPlatformStyle::styleHint(hint, option, widget, returnData);
    }
};

// The items of a self-drawn combo box, in its list, drawn by the control.
class CComboItemDelegate : public QAbstractItemDelegate
{
public:
    CComboItemDelegate(const CInterfaceComboBoxCtrl& control, QObject* parent)
        : QAbstractItemDelegate(parent), m_control(control)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_control.DrawItem(*painter, option.rect, index.row(), (option.state & QStyle::State_Selected) != 0);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& /*index*/) const override
    {
        return QSize(option.rect.width(), m_control.ItemHeight());
    }

private:
    const CInterfaceComboBoxCtrl& m_control;
};

// The widget: a combo box whose parts stay inside the custom frame, which
// draws its closed box itself when the control draws its items, and whose
// list drops down to the bottom of the control's drop-down extent.
class CComboBoxWidget : public QComboBox
{
public:
    CComboBoxWidget(CInterfaceComboBoxCtrl& control, QWidget* parent) : QComboBox(parent), m_control(control)
    {
        auto* style = new CDropDownStyle;
        style->setParent(this);
        setStyle(style);
    }

    void showPopup() override
    {
        SetUpList();
        const int itemHeight = std::max(1, m_control.ItemHeight());
        const int listHeight = std::max(itemHeight, m_control.DropDownExtent() - height());
        setMaxVisibleItems(listHeight / itemHeight + 1);
        QComboBox::showPopup();
        QWidget* popup = view()->window();
        if (popup == nullptr || popup == window())
            return;
        // The list takes the room its items need, but never reaches past the
        // extent: the box's window is that tall on the platform.
        const QPoint below = mapToGlobal(QPoint(0, height()));
        popup->setGeometry(below.x(), below.y(), std::max(width(), popup->width()),
                           std::min(popup->height(), listHeight));
    }

protected:
    // Qt's combo box builds its drop-down list, a popup window with a list
    // view and its scroll bars, as soon as the box's style or font is set, to
    // pass the change on to it. Most lists of a window are never opened, and
    // building them took a large part of a window's making. Until the list is
    // built there is nothing to pass on: the list takes the box's font when it
    // is made, and its delegate and style hint from the box.
    void changeEvent(QEvent* event) override
    {
        const bool passedToList = event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange;
        if (passedToList && !HasList()) {
            // The base widget's handling of the change (its own font and
            // style) still happens.
            QWidget::changeEvent(event);
            return;
        }
        if (passedToList)
            SetUpList();
        QComboBox::changeEvent(event);
    }

    bool event(QEvent* event) override
    {
        // A key or a click may open the list or move through it; Qt builds
        // it then if need be, and it must have its items' delegate first.
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            SetUpList();
            break;
        default:
            break;
        }
        return QComboBox::event(event);
    }

    // The box lays its field and arrow out in the style option's rectangle;
    // narrowed to the contents rectangle, they stay inside the custom frame,
    // whose insets are the widget's contents margins.
    void initStyleOption(QStyleOptionComboBox* option) const override
    {
        QComboBox::initStyleOption(option);
        option->rect = contentsRect();
        option->frame = false;
    }

    void paintEvent(QPaintEvent* event) override
    {
        const bool enabled = isEnabled();
        {
            QPainter painter(this);
            painter.fillRect(contentsRect(), palette().color(enabled ? QPalette::Active : QPalette::Disabled,
                                                             QPalette::Base));
        }
        if (!m_control.IsSelfDrawn()) {
            QComboBox::paintEvent(event);
            return;
        }
        QPainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
        painter.fillRect(arrow, palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Button));
        QStyleOption arrowOption;
        arrowOption.initFrom(this);
        arrowOption.rect = arrow.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrowOption, &painter, this);
        if (!isEditable() && currentIndex() >= 0) {
            const QRect field =
                style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
            // The closed box shows its item selected while it has the focus.
            m_control.DrawItem(painter, field, currentIndex(), hasFocus() && !ListShown());
        }
    }

private:
    // Whether the drop-down list is built and open.
    bool ListShown() const { return HasList() && view()->isVisible(); }

    // Whether Qt has built the drop-down list: it is a child of the box.
    bool HasList() const
    {
        const QObjectList& parts = children();
        return std::any_of(parts.begin(), parts.end(),
                           [](const QObject* part) { return part->inherits("QComboBoxPrivateContainer"); });
    }

    // Builds the list if need be and gives it, once, what the control's
    // items need: one height for all rows, so that a long list lays out
    // without measuring each item, and the control's own drawing of items.
    void SetUpList()
    {
        if (m_listSetUp)
            return;
        m_listSetUp = true;
        if (auto* list = qobject_cast<QListView*>(view()))
            list->setUniformItemSizes(true);
        if (m_control.IsSelfDrawn())
            setItemDelegate(new CComboItemDelegate(m_control, this));
    }

    CInterfaceComboBoxCtrl& m_control;
    bool m_listSetUp = false;
};

} // namespace

CInterfaceComboBoxCtrl::~CInterfaceComboBoxCtrl()
{
    if (QWidget* widget = Widget()) {
        widget->removeEventFilter(this);
        delete widget;
    }
}

bool CInterfaceComboBoxCtrl::SetDefinition(const CControlInfo& info)
{
    if (info.Kind != CComboBoxInfo::kKind)
        return false;
    m_info = static_cast<const CComboBoxInfo&>(info);
    CompleteDefinition(m_info);
    m_hasImages = !m_info.Images.empty();
    // Without an owner-draw style the combo box draws its items itself: the
    // platform it stands in for does so whenever it has images or visual
    // styles, and this previewer always stands in for visual styles.
    m_selfDrawn = m_info.OwnerDraw == kOwnerDrawNone;
    return true;
}

QWidget* CInterfaceComboBoxCtrl::CreateWidget(QWidget* parent)
{
    auto* combo = new CComboBoxWidget(*this, parent);
    combo->setEditable(m_info.AllowEdit);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setAcceptDrops(m_info.AcceptFiles);
    return combo;
}

quint32 CInterfaceComboBoxCtrl::GetStyle(IControlHost& /*window*/)
{
    return kStyleGroup | kStyleTabStop | kStyleBorder;
}

QComboBox* CInterfaceComboBoxCtrl::Combo() const
{
    return qobject_cast<QComboBox*>(Widget());
}

int CInterfaceComboBoxCtrl::Initialize()
{
    if (CInterfaceControl::Initialize() == -1)
        return -1;
    QComboBox* combo = Combo();
    if (combo == nullptr)
        return -1;
    int number = 0;
    for (auto& [id, entry] : m_info.Images)
        entry.ImageNumber = number++;
    // The window's height is the extent of the dropped-down list; the
    // closed box is as tall as an item and its frame.
    m_dropDownExtent = combo->height();
    m_closedHeight = std::min(ClosedHeight(), std::max(m_dropDownExtent, 1));
    combo->resize(combo->width(), m_closedHeight);
    SetDisabledBackgroundIsWindowColor(true);
    SetFrame(m_info.BorderColor, CFrameInsets{2, 2, -2, -2});
    AdoptFrame();
    AddItems(StringItemsInAddOrder(m_info.Items, m_info.AutoSort));
    m_background.Remember(*combo);
    return 0;
}

void CInterfaceComboBoxCtrl::AddItems(const CStringItemList& items)
{
    QComboBox* combo = Combo();
    auto* model = combo != nullptr ? qobject_cast<QStandardItemModel*>(combo->model()) : nullptr;
    if (model == nullptr)
        return;
    const int before = combo->currentIndex();
    if (model->rowCount() == 0) {
        // All rows in one go: a long list loads without a signal per item.
        // The callers give the items in their order already.
        QList<QStandardItem*> column;
        column.reserve(qsizetype(items.size()));
        for (const auto& [id, stored] : items)
            column.append(MakeItem(id, stored));
        model->invisibleRootItem()->appendRows(column);
    } else {
        const QCollator collator = SortedListCollator();
        for (const auto& [id, stored] : items) {
            int row = model->rowCount();
            if (m_info.AutoSort) {
                // A sorted list places each new item before the first one
                // whose text sorts after it.
                const QString shown = SplitComboItemText(stored, nullptr);
                for (int i = 0; i < model->rowCount(); ++i) {
                    if (collator.compare(model->item(i)->text(), shown) > 0) {
                        row = i;
                        break;
                    }
                }
            }
            model->insertRow(row, MakeItem(id, stored));
        }
    }
    // Adding items selects none of them, as on the platform: the closed box
    // stays empty until the user picks an item.
    combo->setCurrentIndex(before);
    if (combo->isEditable() && before < 0)
        combo->setEditText(QString());
}

QRect CInterfaceComboBoxCtrl::NativeRect() const
{
    const QWidget* widget = Widget();
    if (widget == nullptr)
        return {};
    return QRect(widget->pos(), QSize(widget->width(), m_dropDownExtent));
}

void CInterfaceComboBoxCtrl::SetNativeRect(const QRect& rect)
{
    if (QWidget* widget = Widget()) {
        m_dropDownExtent = rect.height();
        widget->setGeometry(rect.x(), rect.y(), rect.width(), m_closedHeight);
    }
}

int CInterfaceComboBoxCtrl::InsertItemWithImage(const QString& text, int imageNumber)
{
    QComboBox* combo = Combo();
    if (!m_hasImages || combo == nullptr)
        return -1;
    const QString stored = ComboItemTextWithImage(text, imageNumber);
    AddItems({{QString(), stored}});
    for (int i = combo->count() - 1; i >= 0; --i) {
        if (ItemText(i) == stored && ItemId(i).isEmpty())
            return i;
    }
    return -1;
}

bool CInterfaceComboBoxCtrl::FillSampleItems()
{
    QComboBox* combo = Combo();
    if (combo == nullptr || combo->count() > 0)
        return false;
    AddItems(SampleStringItems(m_info.Id));
    // A closed box shows its chosen item only; the first sample row is
    // chosen so that the author sees one.
    combo->setCurrentIndex(0);
    return true;
}

QString CInterfaceComboBoxCtrl::ItemText(int index) const
{
    const QComboBox* combo = Combo();
    return combo != nullptr ? combo->itemData(index, kStoredTextRole).toString() : QString();
}

QString CInterfaceComboBoxCtrl::ItemId(int index) const
{
    const QComboBox* combo = Combo();
    return combo != nullptr ? combo->itemData(index, kIdRole).toString() : QString();
}

CArgb CInterfaceComboBoxCtrl::BorderColor() const
{
    return m_info.BorderColor != CArgb(0) ? m_info.BorderColor : AccentColor();
}

namespace {

const QFont& ItemFont(const QWidget* widget)
{
    if (const CDefaultFont* font = CDefaultFont::Instance())
        return font->Font();
    static const QFont fallback;
    return widget != nullptr ? widget->font() : fallback;
}

const QImage* FirstImage(const CComboBoxDefinition::CComboBoxInfo& info)
{
    if (info.Images.empty())
        return nullptr;
    return info.Images.begin()->second.Image.get();
}

} // namespace

int CInterfaceComboBoxCtrl::ItemHeight() const
{
    // The height the platform measures for "Ap" is the font's line height
    // as it measures it.
    int height = FontLineHeight(ItemFont(Widget())) + 2;
    if (m_hasImages) {
        if (const QImage* image = FirstImage(m_info))
            height = std::max(height, image->height());
        height += 1;
    }
    return height;
}

int CInterfaceComboBoxCtrl::ClosedHeight() const
{
    // The frame and a pixel of room above and below the item.
    return ItemHeight() + 6;
}

void CInterfaceComboBoxCtrl::DrawItem(QPainter& painter, const QRect& rect, int index, bool selected) const
{
    const QWidget* widget = Widget();
    if (widget == nullptr)
        return;
    const bool enabled = IsEnabled();
    const QPalette& palette = widget->palette();
    QColor fill;
    if (!enabled && Window() != nullptr)
        fill = ToQColor(Window()->ControlBackgroundColor());
    else if (!enabled)
        fill = palette.color(QPalette::Disabled, QPalette::Base);
    else if (selected)
        fill = palette.color(QPalette::Active, QPalette::Highlight);
    else
        fill = palette.color(QPalette::Active, QPalette::Base);
    painter.save();
    painter.fillRect(rect, fill);

    QRect textRect = rect.adjusted(kItemTextMargin, 0, -kItemTextMargin, 0);
    int imageNumber = -1;
    const QString text = SplitComboItemText(ItemText(index), m_hasImages ? &imageNumber : nullptr);
    QColor textColour;
    if (!enabled)
        textColour = ToQColor(CDefaultFont::Instance() != nullptr ? CDefaultFont::Instance()->DisabledTextColor()
                                                                  : CDefaultFont::kDisabledTextColor);
    else if (selected)
        textColour = palette.color(QPalette::Active, QPalette::HighlightedText);
    else
        textColour = palette.color(QPalette::Active, QPalette::Text);
    const QFont& font = ItemFont(widget);
    const QImage* first = m_hasImages ? FirstImage(m_info) : nullptr;
    if (first != nullptr)
        textRect.setLeft(textRect.left() + first->width() + kImageColumnGap);
    painter.setFont(font);
    painter.setPen(textColour);
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, std::max(0, textRect.width()));
    painter.drawText(textRect, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), shown);

    if (imageNumber >= 0) {
        for (const auto& [id, entry] : m_info.Images) {
            if (entry.ImageNumber != imageNumber || !entry.Image)
                continue;
            const QImage flat = FlattenImageOnColour(*entry.Image, ArgbToColorRef(CArgb(fill.rgba())));
            const int top = textRect.top() + (textRect.height() - flat.height()) / 2;
            painter.drawImage(QPoint(rect.left() + kItemTextMargin, top), flat);
            break;
        }
    }
    painter.restore();
}

bool CInterfaceComboBoxCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && Widget() != nullptr && watched == Widget())
        SyncBackground();
    return CInterfaceControl::eventFilter(watched, event);
}

void CInterfaceComboBoxCtrl::SyncBackground()
{
    QWidget* widget = Widget();
    if (widget == nullptr || Window() == nullptr)
        return;
    std::optional<QColor> wanted;
    if (const std::optional<CArgb> colour = Window()->RouteColorQuery(*this))
        wanted = ToQColor(*colour);
    m_background.Apply(*widget, wanted);
}
