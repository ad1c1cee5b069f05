#include "controls/InterfaceEditCtrl.h"

#include "controls/EditWidgets.h"

#include <QEvent>
#include <QTextDocument>

namespace {

constexpr CColorRef kNoColor{0xFFFFFFFFu};

} // namespace

bool CInterfaceEditCtrl::SetDefinition(const CControlInfo& info)
{
    if (info.Kind != CEditInfo::kKind)
        return false;
    m_info = static_cast<const CEditInfo&>(info);
    CompleteDefinition(m_info);
    return true;
}

QWidget* CInterfaceEditCtrl::CreateWidget(QWidget* parent)
{
    if (m_info.Multiline)
        return new CEditPlainWidget(EditBehaviourOf(m_info), parent);
    return new CEditLineWidget(EditBehaviourOf(m_info), parent);
}

quint32 CInterfaceEditCtrl::GetStyle(IControlHost& /*window*/)
{
    return kStyleGroup | kStyleTabStop;
}

quint32 CInterfaceEditCtrl::GetExStyle(IControlHost& /*window*/)
{
    return m_info.HasBorder ? kExStyleClientEdge : 0u;
}

int CInterfaceEditCtrl::Initialize()
{
    QWidget* widget = Widget();
    const QString& text = m_info.DefaultText;
    if (auto* line = dynamic_cast<CEditLineWidget*>(widget)) {
        // The platform's single-line box puts its text at the top of the
        // box, not in the middle, whatever its height.
        line->setAlignment(EditHorizontalAlignment(m_info.Align) | Qt::AlignTop);
        if (m_info.IsPassword)
            line->setEchoMode(QLineEdit::Password);
        line->setReadOnly(IsReadOnly());
        // The default text is the box's first content and nothing more: an
        // emptied box is blank, as the add-on's is.
        if (!text.isEmpty()) {
            line->setText(text);
            line->setCursorPosition(0);
        }
    } else if (auto* plain = dynamic_cast<CEditPlainWidget*>(widget)) {
        // A password style has no effect on a multi-line box, as on the
        // platform.
        ConfigureEditText(*plain, m_info.Align, IsReadOnly());
        plain->document()->setDocumentMargin(2);
        plain->setVerticalScrollBarPolicy(m_info.VScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // Without a horizontal scroll bar the lines break at the box's width.
        plain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        plain->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        if (!text.isEmpty())
            plain->setPlainText(text);
        plain->viewport()->installEventFilter(this);
    } else {
        return -1;
    }
    // A box whose frame follows the window colour takes the window's colour
    // while disabled or read-only.
    SetDisabledBackgroundIsWindowColor(m_info.BorderColor == CArgb(0));
    SetFrame(m_info.BorderColor, CFrameInsets{3, m_info.Multiline ? 2 : 3, -2, -1});
    AdoptFrame();
    if (auto* plain = dynamic_cast<CEditPlainWidget*>(widget))
        plain->SetMargins(EditFrameMargins(*this), 0);
    m_background.Remember(*widget);
    return 0;
}

bool CInterfaceEditCtrl::IsEnabled() const
{
    return CInterfaceControl::IsEnabled() && !IsReadOnly();
}

std::optional<CArgb> CInterfaceEditCtrl::GetFrameBackgroundColor(bool enabled)
{
    if (enabled && m_info.BackgroundColor != kNoColor)
        return ColorRefToArgb(m_info.BackgroundColor);
    return CInterfaceControl::GetFrameBackgroundColor(enabled);
}

QString CInterfaceEditCtrl::Text() const
{
    if (const auto* line = dynamic_cast<const QLineEdit*>(Widget()))
        return line->text();
    if (const auto* plain = dynamic_cast<const QPlainTextEdit*>(Widget()))
        return plain->toPlainText();
    return {};
}

bool CInterfaceEditCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && Widget() != nullptr && watched != nullptr
        && (watched == Widget() || watched->parent() == Widget()))
        SyncBackground();
    return CInterfaceControl::eventFilter(watched, event);
}

void CInterfaceEditCtrl::SyncBackground()
{
    QWidget* widget = Widget();
    if (widget == nullptr || Window() == nullptr)
        return;
    std::optional<QColor> wanted;
    if (const std::optional<CArgb> colour = Window()->RouteColorQuery(*this))
        wanted = ToQColor(*colour);
    else if (IsReadOnly())
        // A read-only box without a colour of its own looks disabled: the
        // colour its frame band is filled with.
        wanted = m_background.OwnPalette().color(QPalette::Disabled, QPalette::Button);
    m_background.Apply(*widget, wanted);
}
