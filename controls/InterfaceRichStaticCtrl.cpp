/*
 * Shows a rich text label from a picture that is rendered on demand and then reused. SetDefinition
 * completes the record inside the painter, and Initialize gives the painter its font before the
 * caption. A new text or window colour goes through DropCache, which only empties the picture and
 * asks for a repaint; the rendering itself waits for Paint.
 */
#include "controls/InterfaceRichStaticCtrl.h"

#include "controls/LabelWidget.h"
#include "elements/TextStyle.h"
#include "platform/FontMetrics.h"

#include <QPainter>
#include <QWidget>

bool CInterfaceRichStaticCtrl::SetDefinition(const CControlInfo& info)
{
    if (info.Kind != CRichStaticInfo::kKind)
        return false;
    m_painter.CompleteDefinition(static_cast<const CRichStaticInfo&>(info), ArgbToColorRef(HostTextDefaults().TextColor));
    return true;
}

CInterfaceControl::CControlInfo& CInterfaceRichStaticCtrl::GetInfo()
{
    return m_painter.Definition();
}

QWidget* CInterfaceRichStaticCtrl::CreateWidget(QWidget* parent)
{
    return new CLabelWidget([this](QPainter& painter, const QRect& rect) { Paint(painter, rect); }, parent);
}

quint32 CInterfaceRichStaticCtrl::GetStyle(IControlHost& /*window*/)
{
    return kStyleGroup;
}

int CInterfaceRichStaticCtrl::Initialize()
{
    if (CInterfaceControl::Initialize() == -1)
        return -1;
    QWidget* widget = Widget();
    if (widget == nullptr)
        return -1;
    CRichStaticInfo& info = m_painter.Definition();
    // The label always paints itself directly.
    info.DwmAnimations = true;
    if (info.BackgroundFromWindow && Window() != nullptr)
        info.BackgroundColor = ArgbToColorRef(Window()->ControlBackgroundColor());
    const bool notify = !info.HelpText.isEmpty();
    widget->setAttribute(Qt::WA_TransparentForMouseEvents, !notify);
    // The tooltip needs the moves of a resting mouse, not only drags.
    widget->setMouseTracking(notify);
    m_painter.SetFont(widget->font(), ScreenLogicalDpiY());
    SetText(info.Caption);
    return 0;
}

void CInterfaceRichStaticCtrl::OnBaseColorChanged()
{
    CInterfaceControl::OnBaseColorChanged();
    DropCache();
}

void CInterfaceRichStaticCtrl::SetText(const QString& text)
{
    m_painter.SetText(text);
    // Kept as the painter reads it back, so a caption in rich text format is stored without its
    // markup.
    m_text = m_painter.PlainText();
    DropCache();
}

void CInterfaceRichStaticCtrl::DropCache()
{
    m_cache = QImage();
    m_cachedRect = QRect();
    if (QWidget* widget = Widget())
        widget->update();
}

void CInterfaceRichStaticCtrl::Paint(QPainter& painter, const QRect& updateRect)
{
    QWidget* widget = Widget();
    IControlHost* window = Window();
    if (widget == nullptr || window == nullptr || widget->size().isEmpty())
        return;
    const QRect rect(widget->mapTo(window->HostWidget(), QPoint(0, 0)), widget->size());
    // The rectangle is in the host widget's coordinates, so a label moved from (10, 20) to (10,
    // 30) renders again although its size is the same.
    if (m_cache.isNull() || rect != m_cachedRect) {
        QImage beneath(rect.size(), QImage::Format_ARGB32_Premultiplied);
        beneath.fill(ToQColor(window->ControlBackgroundColor()));
        QPoint origin;
        const bool surface = WindowSurface(origin) != nullptr;
        {
            // The inner scope ends this painter before Render reads the image it draws on.
            QPainter under(&beneath);
            PaintWindowBackground(under, beneath.rect());
        }
        m_cache = m_painter.Render(beneath);
        // Before the window has a surface the picture is only a stand-in;
        // the next paint renders the real one.
        m_cachedRect = surface ? rect : QRect();
    }
    // The picture starts at the widget's own corner, so the same rectangle serves as source and
    // target, unscaled.
    painter.drawImage(updateRect.topLeft(), m_cache, updateRect);
}
