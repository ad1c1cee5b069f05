/*
 * Watches the application's events for those of one window and turns Ctrl+Shift with the pointer
 * into an outline, a tooltip and a click notification. eventFilter decides from the event and the
 * held keys whether to call InspectAt or Stop, and whether the window still gets the event. Both
 * methods work on m_inspected, which holds a value while an item is outlined.
 */
#include "app/WindowInspector.h"

#include "window/InterfaceWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

namespace {

constexpr Qt::KeyboardModifiers kInspectKeys = Qt::ControlModifier | Qt::ShiftModifier;

bool Inspecting(Qt::KeyboardModifiers modifiers)
{
    // Further modifiers do no harm: Ctrl+Alt+Shift masks to both keys and passes, while Ctrl alone
    // does not.
    return (modifiers & kInspectKeys) == kInspectKeys;
}

// Platforms differ in whether the event of a modifier key already counts
// that key among the held ones; the key itself settles it.
Qt::KeyboardModifiers ModifiersAfter(const QKeyEvent& event)
{
    Qt::KeyboardModifiers modifiers = event.modifiers();
    Qt::KeyboardModifier own = Qt::NoModifier;
    if (event.key() == Qt::Key_Control)
        own = Qt::ControlModifier;
    else if (event.key() == Qt::Key_Shift)
        own = Qt::ShiftModifier;
    // If Shift goes down while Ctrl is held and the event reports only Ctrl, the result is both.
    // For other keys own is empty, so neither branch changes anything.
    if (event.type() == QEvent::KeyPress)
        modifiers |= own;
    else
        modifiers &= ~Qt::KeyboardModifiers(own);
    return modifiers;
}

} // namespace

// A child over the whole window that paints only the outline. It takes no
// mouse event and no focus, and exists only while something is inspected.
class CInspectorOutline : public QWidget
{
public:
    explicit CInspectorOutline(QWidget* window) : QWidget(window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Without a background of its own, the window's content stays visible beneath the outline.
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("inspectorOutline"));
    }

    void Outline(const QRect& rect)
    {
        m_rect = rect;
        // Covering the whole window lets m_rect be used in window coordinates as it is. Set again
        // each time because the window may have been resized since.
        setGeometry(parentWidget()->rect());
        raise();
        show();
        // Moving to another item may change neither geometry nor visibility, so a repaint has to
        // be requested.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Two colours side by side stay visible on any skin.
        QPainter painter(this);
        // Both lines fall outside the item. For an item covering x 10 to 29, the white line runs
        // at 9 and 30 and the coloured one at 8 and 31.
        const QRect outer = m_rect.adjusted(-2, -2, 1, 1);
        painter.setPen(QPen(QColor(255, 255, 255), 1));
        painter.drawRect(outer.adjusted(1, 1, -1, -1));
        painter.setPen(QPen(QColor(230, 0, 120), 1));
        painter.drawRect(outer);
    }

private:
    QRect m_rect;
};

CWindowInspector::CWindowInspector(CInterfaceWindow& window) : m_window(window)
{
    // Mouse events go straight to the child widget under the pointer, so a filter on the window
    // alone would miss them.
    qApp->installEventFilter(this);
}

CWindowInspector::~CWindowInspector()
{
    // The tooltip is shared by the application and would outlast the inspector; the outline is a
    // child of the window and is deleted with it.
    if (m_inspected)
        QToolTip::hideText();
}

QString CWindowInspector::Text() const
{
    return m_inspected ? InspectionText(*m_inspected, m_window.DialogUnits(), m_window.ContentOrigin()) : QString();
}

bool CWindowInspector::BelongsToWindow(const QObject* object) const
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    // A popup, such as a combo box's open list, is a window of its own and therefore does not
    // match.
    return widget != nullptr && widget->window() == &m_window;
}

bool CWindowInspector::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        if (!BelongsToWindow(watched))
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_lastPointer = mouse->globalPosition().toPoint();
        if (!Inspecting(mouse->modifiers())) {
            Stop();
            return false;
        }
        InspectAt(*m_lastPointer);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (!BelongsToWindow(watched))
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!Inspecting(mouse->modifiers()))
            return false;
        m_lastPointer = mouse->globalPosition().toPoint();
        InspectAt(*m_lastPointer);
        // Set before the notification runs, so a release that arrives during it is taken as well.
        m_swallowRelease = true;
        // The second press of a double click arrives as MouseButtonDblClick, so a double click
        // notifies once.
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && m_inspected &&
            m_clicked) {
            m_clicked(*m_inspected);
        }
        return true;
    }
    // The keys are not checked here: they may have been let go since the press, and its release
    // must still be taken.
    case QEvent::MouseButtonRelease:
        if (!BelongsToWindow(watched) || !m_swallowRelease)
            return false;
        m_swallowRelease = false;
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Keys always reach the window: Ctrl+Shift+F and the like belong to
        // its controls. The inspector only watches which keys are held.
        if (!BelongsToWindow(watched))
            return false;
        if (Inspecting(ModifiersAfter(*static_cast<QKeyEvent*>(event)))) {
            // Repeated key events leave an existing outline alone.
            if (!m_inspected && m_lastPointer)
                InspectAt(*m_lastPointer);
        } else {
            Stop();
        }
        return false;
    }
    case QEvent::Leave:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // Children get Leave whenever the pointer crosses between controls; reacting to those
        // would make the outline flicker.
        if (watched == &m_window)
            Stop();
        return false;
    default:
        return false;
    }
}

void CWindowInspector::InspectAt(QPoint globalPoint)
{
    const QPoint clientPoint = m_window.mapFromGlobal(globalPoint);
    // The point may lie outside, for example when the remembered pointer position is used after
    // the window moved.
    m_inspected = m_window.rect().contains(clientPoint) ? InspectItemAt(m_window, clientPoint) : std::nullopt;
    if (!m_inspected) {
        Stop();
        return;
    }
    // Created at the first hit and reused afterwards; Stop only hides it.
    if (!m_outline)
        m_outline = new CInspectorOutline(&m_window);
    m_outline->Outline(m_inspected->Rect);
    // Must follow the assignment of m_inspected, which Text() reads. The offset keeps the tooltip
    // clear of the pointer: (200, 300) gives (212, 316).
    QToolTip::showText(globalPoint + QPoint(12, 16), Text(), &m_window);
}

void CWindowInspector::Stop()
{
    const bool wasInspecting = m_inspected.has_value();
    m_inspected.reset();
    if (m_outline)
        m_outline->hide();
    if (wasInspecting)
        QToolTip::hideText();
}
