#include "controls/InterfaceRichStaticCtrl.h"

#include "elements/TextStyle.h"
#include "platform/FontMetrics.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

// The widget of a live rich label: it paints nothing by itself and hands
// every paint to its control, whose picture covers the whole client area,
// so Qt need not clear it.
class CRichStaticWidget : public QWidget
{
public:
    CRichStaticWidget(CInterfaceRichStaticCtrl& control, QWidget* parent) : QWidget(parent), m_control(control)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        m_control.Paint(painter, event->rect());
    }
    // A label that takes the mouse keeps it: passed on to the window, a
    // move would tell the tooltip that the mouse left the label's tool.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }

private:
    CInterfaceRichStaticCtrl& m_control;
};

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
    return new CRichStaticWidget(*this, parent);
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
    if (m_cache.isNull() || rect != m_cachedRect) {
        QImage beneath(rect.size(), QImage::Format_ARGB32_Premultiplied);
        beneath.fill(ToQColor(window->ControlBackgroundColor()));
        QPoint origin;
        const bool surface = WindowSurface(origin) != nullptr;
        {
            QPainter under(&beneath);
            PaintWindowBackground(under, beneath.rect());
        }
        m_cache = m_painter.Render(beneath);
        // Before the window has a surface the picture is only a stand-in;
        // the next paint renders the real one.
        m_cachedRect = surface ? rect : QRect();
    }
    painter.drawImage(updateRect.topLeft(), m_cache, updateRect);
}
