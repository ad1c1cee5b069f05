#include "controls/InterfaceLinkCtrl.h"

#include "controls/ButtonPainter.h"
#include "controls/ButtonWidget.h"
#include "controls/LinkLayout.h"
#include "controls/LinkNotice.h"
#include "platform/Graphics.h"
#include "platform/TextLayout.h"
#include "resources/HostHelpers.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <utility>

bool CInterfaceLinkCtrl::SetDefinition(const CControlInfo& info)
{
    if (info.Kind != CLinkInfo::kKind)
        return false;
    m_info = CompleteDefinition(static_cast<const CLinkInfo&>(info));
    return true;
}

CInterfaceControl::CControlInfo& CInterfaceLinkCtrl::GetInfo()
{
    return m_info;
}

QWidget* CInterfaceLinkCtrl::CreateWidget(QWidget* parent)
{
    return new CButtonWidget(*this, parent);
}

quint32 CInterfaceLinkCtrl::GetStyle(IControlHost& /*window*/)
{
    return kStyleGroup | kStyleTabStop;
}

int CInterfaceLinkCtrl::Initialize()
{
    if (CInterfaceControl::Initialize() == -1)
        return -1;
    auto* button = static_cast<CButtonWidget*>(Widget());
    if (button == nullptr)
        return -1;
    button->setText(m_info.Caption);
    SetCursor(QCursor(Qt::PointingHandCursor));
    // Without colours of its own the link takes its colours from the accent
    // colour, which then follows the window colour as it changes.
    SetFrame(CArgb(0));
    m_rememberedRect = button->geometry();
    QObject::connect(button, &QAbstractButton::clicked, this, [this]() { Activate(); });
    return 0;
}

void CInterfaceLinkCtrl::OnLayout(bool starting)
{
    const QWidget* widget = Widget();
    if (widget == nullptr)
        return;
    if (starting) {
        m_layoutStart = widget->geometry();
        return;
    }
    // The rectangle remembered at creation would put a link that the window
    // moved or stretched by its anchors back where it started at its next
    // fit; it moves and stretches with the link instead.
    const QRect now = widget->geometry();
    m_rememberedRect.adjust(now.left() - m_layoutStart.left(), now.top() - m_layoutStart.top(),
                            now.right() - m_layoutStart.right(), now.bottom() - m_layoutStart.bottom());
}

void CInterfaceLinkCtrl::OnBaseColorChanged()
{
    CInterfaceControl::OnBaseColorChanged();
    // The live copy of the definition holds its own resolved colours; those
    // derived from the window colour are computed again from the new one.
    if (IControlHost* window = Window())
        ResolvePendingColors(m_info, window->BaseColor());
    if (QWidget* widget = Widget())
        widget->update();
}

void CInterfaceLinkCtrl::SetText(const QString& text)
{
    auto* button = static_cast<CButtonWidget*>(Widget());
    m_info.Caption = text;
    m_fitToText = true;
    if (button != nullptr) {
        button->setText(text);
        button->update();
    }
}

QString CInterfaceLinkCtrl::Text() const
{
    const auto* button = static_cast<const CButtonWidget*>(Widget());
    return button != nullptr ? button->text() : m_info.Caption;
}

bool CInterfaceLinkCtrl::IsHotOrPushed() const
{
    // A disabled button is never hot or pushed, also while the mouse rests on it.
    const auto* button = static_cast<const CButtonWidget*>(Widget());
    return button != nullptr && button->isEnabled() && (button->IsHot() || button->isDown());
}

bool CInterfaceLinkCtrl::OnCustomDraw(QPainter& painter, const QRect& /*rect*/)
{
    auto* button = static_cast<CButtonWidget*>(Widget());
    if (button == nullptr)
        return true;
    QImage face(button->size(), QImage::Format_ARGB32_Premultiplied);
    if (face.isNull())
        return true;
    face.fill(Qt::transparent);
    {
        QPainter under(&face);
        PaintWindowBackground(under, face.rect());
    }

    const bool active = IsHotOrPushed();
    QFont qtFont = button->font();
    if (LinkUnderlined(m_info.Underline, active))
        qtFont.setUnderline(true);
    const CFont font(qtFont);
    const CArgb color = LinkTextColor(m_info.TextColor, m_info.HotTextColor, AccentColor(), active);
    quint32 flags = kDrawTextLeft;
    if (Window() != nullptr && Window()->KeyboardCuesHidden())
        flags |= kDrawTextHidePrefix;
    const QString text = button->text();
    const int borderX = kFocusBorder.width();
    const int borderY = kFocusBorder.height();

    CGraphics graphics(face);
    // The first paint after a change of text measures the text in the
    // remembered rectangle (window coordinates) rather than in the client.
    const bool fit = std::exchange(m_fitToText, false);
    QRect measured = (fit ? m_rememberedRect : QRect(QPoint(0, 0), button->size()))
                         .adjusted(borderX, borderY, -borderX, -borderY);
    if (DrawClassicText(graphics, text, font, measured, flags | kDrawTextCalcRect, color) == 0)
        measured.setSize(QSize(0, 0));
    QRect textRect = measured;
    if (fit) {
        // The link moves and sizes itself once this paint is over; this
        // paint already draws the text where it will be then.
        const QRect fitted = FitLinkRect(m_rememberedRect, measured, m_info.Align, kFocusBorder);
        m_pendingRect = fitted;
        QCoreApplication::postEvent(button, new QEvent(QEvent::Type(kApplyPendingRectEvent)));
        textRect = fitted.adjusted(borderX, borderY, -borderX, -borderY).translated(-button->pos());
    }
    DrawClassicText(graphics, text, font, textRect, flags, color);
    if (button->IsFocused() && !button->FocusRectangleHidden())
        DrawFocusRectangle(graphics, textRect.adjusted(-borderX, -borderY, borderX, borderY));
    painter.drawImage(QPoint(0, 0), face);
    return true;
}

bool CInterfaceLinkCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Widget() && event->type() == QEvent::Type(kApplyPendingRectEvent)) {
        ApplyPendingRect();
        return true;
    }
    return CInterfaceControl::eventFilter(watched, event);
}

void CInterfaceLinkCtrl::ApplyPendingRect()
{
    QWidget* widget = Widget();
    if (!m_pendingRect || widget == nullptr)
        return;
    const QRect rect = *std::exchange(m_pendingRect, std::nullopt);
    widget->setGeometry(rect);
    widget->update();
    if (IControlHost* window = Window())
        window->OnControlChangedSize(*this);
}

void CInterfaceLinkCtrl::Activate()
{
    // The window may act on the command; the link must not be used after it
    // went away meanwhile.
    const QPointer<CInterfaceControl> self(this);
    const QString address = Text();
    NotifyCommand(0);
    if (self.isNull())
        return;
    const COpenLinkResult result = OpenLink(address);
    if (result.IsOpened() || Window() == nullptr)
        return;
    Window()->ReportControlNotice(*this, LinkNoticeText(QStringLiteral("Link ") + m_info.Id, address, result));
}
