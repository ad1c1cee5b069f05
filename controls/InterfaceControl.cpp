#include "controls/InterfaceControl.h"

#include "controls/PlatformStyle.h"
#include "controls/WindowTooltip.h"
#include "platform/SurfaceLimits.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <limits>

namespace {

// The property under which a widget keeps its control and identifier, as a
// native window keeps them in its user data and its identifier.
constexpr char kControlProperty[] = "tessaryControl";
constexpr char kIdentifierProperty[] = "tessaryControlId";
// The tooltip re-reads a tracking control's text at most this often.
constexpr qint64 kTooltipRefreshMs = 500;

CInterfaceControl* g_beingCreated = nullptr;

// A 64-bit result narrowed to the 32-bit range, keeping its sign.
int SaturatedInt(qint64 value)
{
    // Clamped before the cast, which would otherwise wrap: 3000000000 becomes 2147483647, not a
    // negative number.
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Switches the frame that a Qt widget draws itself on or off. This stands
// in for the border styles of native controls.
void SetNativeFrame(QWidget* widget, bool on)
{
    // A widget of none of these classes is left as it is.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setFrame(on);
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setFrame(on);
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        spin->setFrame(on);
    else if (auto* frame = qobject_cast<QFrame*>(widget))
        frame->setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
}

} // namespace

// The custom frame: a child widget on top of the control's widget, masked
// to the band between the outer and the inner rectangle, so that the
// widget's own painting never covers it and it never covers the content.
class CControlFrameOverlay : public QWidget
{
public:
    CControlFrameOverlay(CInterfaceControl& control, QWidget* parent) : QWidget(parent), m_control(control)
    {
        // The overlay lies on top of the widget, so clicks on the band have to pass through to it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    // Has to run again whenever the widget's size or the insets change, since the mask is computed
    // from both.
    void Follow()
    {
        const QWidget* owner = parentWidget();
        setGeometry(owner->rect());
        const QRegion band = QRegion(rect()).subtracted(QRegion(m_control.InnerRect()));
        // Insets of 0 leave no band, and then there is nothing to show.
        if (band.isEmpty())
            hide();
        else {
            setMask(band);
            show();
            // Children added to the widget after the overlay would otherwise cover the band.
            raise();
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const bool enabled = m_control.IsEnabled();
        QColor fill;
        // The control's own answer wins; without one the palette decides, with the button colour
        // marking a disabled control.
        if (const std::optional<CArgb> color = m_control.GetFrameBackgroundColor(enabled))
            fill = ToQColor(*color);
        else
            fill = palette().color(enabled ? QPalette::Active : QPalette::Disabled,
                                   enabled ? QPalette::Base : QPalette::Button);
        // The fill stays visible only where the insets make the band wider than the one-pixel line
        // drawn over it.
        painter.fillRect(rect(), fill);
        painter.setPen(QPen(ToQColor(m_control.AccentColor()), 1));
        painter.setBrush(Qt::NoBrush);
        // With a one-pixel pen drawRect reaches one pixel past the width and height it is given,
        // so a 100 by 20 widget needs a 99 by 19 rectangle to keep its right and bottom lines
        // inside.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    CInterfaceControl& m_control;
};

// Watches the pointer over a control: the control's widget and every widget
// inside it, also those a widget makes later (a combo box its line edit, a
// list view its editor). A resting pointer reaches a control mostly on such
// an inner widget (the viewport of a list, the line edit of a spin box), and
// only as crossings, since most widgets do not track the mouse; the control
// then relays the events as its own. Pop-ups inside the control are windows
// of their own and stay out. The watch is a filter of its own, so that the
// kinds' filters on the control see what they always saw.
class CControlPointerWatch : public QObject
{
public:
    explicit CControlPointerWatch(CInterfaceControl& control) : m_control(control) {}

    void Watch(QWidget* widget)
    {
        if (widget == nullptr)
            return;
        widget->installEventFilter(this);
        for (QObject* child : widget->children())
            WatchChild(child);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            WatchChild(static_cast<QChildEvent*>(event)->child());
            break;
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (watched->isWidgetType())
                m_control.OnPointerEvent(static_cast<QWidget*>(watched), *event);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void WatchChild(QObject* child)
    {
        if (child != nullptr && child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
            Watch(static_cast<QWidget*>(child));
    }

    CInterfaceControl& m_control;
};

CInterfaceControl::CInterfaceControl() = default;

CInterfaceControl::~CInterfaceControl()
{
    if (g_beingCreated == this)
        g_beingCreated = nullptr;
    // The widget and the widgets inside it are destroyed below; what they
    // go through meanwhile is nothing the tooltip needs to hear.
    m_pointerWatch.reset();
    if (m_widget) {
        m_widget->removeEventFilter(this);
        m_widget->setProperty(kControlProperty, QVariant());
        delete m_widget.data();
    }
}

CInterfaceControl* CInterfaceControl::BeingCreated()
{
    return g_beingCreated;
}

CInterfaceControl* CInterfaceControl::FromWidget(const QWidget* widget)
{
    if (widget == nullptr)
        return nullptr;
    // A widget without the property yields null. The cast is valid because Create stores the
    // pointer as a CInterfaceControl, not as the derived kind.
    return static_cast<CInterfaceControl*>(widget->property(kControlProperty).value<void*>());
}

int CInterfaceControl::WidgetIdentifier() const
{
    if (!m_widget)
        return -1;
    bool ok = false;
    const int id = m_widget->property(kIdentifierProperty).toInt(&ok);
    // A widget whose property is absent or not a number counts as having no identifier.
    return ok ? id : -1;
}

CArgb CInterfaceControl::ComputeAccentColor(CArgb baseArgb)
{
    const CHsl hsl = ArgbToHsl(baseArgb);
    // On a near-white window a less saturated white would vanish, so the
    // frame gets a darker grey instead.
    if (hsl.S <= 0.05 && hsl.L >= 0.9)
        return SetLightnessArgb(baseArgb, 0.8, true);
    // Everything else comes here, greys included: a mid grey with lightness 0.5 fails the
    // lightness test above even though its saturation is 0.
    return SetSaturationArgb(baseArgb, 0.8, true);
}

CRect CInterfaceControl::ComputeCreateRect(const CControlInfo& info, const CDialogUnits& units,
                                           QPoint contentOrigin, const CRect& contentArea)
{
    // Works on a copy, so the definition keeps its unconverted values.
    CPlacement placement = info.Placement;
    ConvertPlacementToPixels(placement, units, contentOrigin, !info.KeepWindowOrigin);
    CRect rect{placement.Left, placement.Top, placement.Right, placement.Bottom};
    // Right minus Left is here the distance kept from the content area's right edge: with Left 10,
    // Right 50 and a content edge at 400 the result is 400 + 10 - 50 = 360. A right of -1 means
    // missing and must stay recognisable.
    if (info.WidthFromRightEdge && rect.Right != -1)
        rect.Right = SaturatedInt(qint64(contentArea.Right) + rect.Left - rect.Right);
    if (info.HeightFromBottomEdge && rect.Bottom != -1)
        rect.Bottom = SaturatedInt(qint64(contentArea.Bottom) + rect.Top - rect.Bottom);
    return rect;
}

QRect CInterfaceControl::WidgetGeometry(const CRect& rect)
{
    // The right and bottom edges are exclusive, so Left 10 and Right 110 give a width of 100. The
    // subtraction is widened because two distant 32-bit edges can differ by more than an int
    // holds.
    return QRect(LimitSurfaceOffset(rect.Left), LimitSurfaceOffset(rect.Top),
                 LimitSurfaceSide(qint64(rect.Right) - rect.Left), LimitSurfaceSide(qint64(rect.Bottom) - rect.Top));
}

// The order matters: style and accent colour are settled before the widget exists, the font before
// Initialize, and the widget is shown last. After a failed Initialize the widget still exists,
// hidden unless the kind showed it, until the control is destroyed.
bool CInterfaceControl::Create(IControlHost& window, const QFont* font)
{
    m_window = &window;
    CControlInfo& info = GetInfo();

    quint32 style = GetStyle(window);
    if (!info.Enabled)
        style |= kStyleDisabled;
    const quint32 exStyle = GetExStyle(window);

    const CRect rect = ComputeCreateRect(info, window.DialogUnits(), window.ContentOrigin(), window.ContentArea());
    // Set before Initialize, so a kind can still replace it there with SetFrame.
    m_accentColor = ComputeAccentColor(window.BaseColor());

    // While CreateWidget and Initialize run, BeingCreated can name this control, whereas
    // FromWidget finds it only after the property is set further down.
    g_beingCreated = this;
    // A missing bottom (-1) gives no height; such a widget takes the height
    // it asks for rather than vanishing.
    if (!CreateNative(window.HostWidget(), WidgetGeometry(rect), style, exStyle, info.NumericId)) {
        m_failureReason = QStringLiteral("its %1 widget could not be made").arg(GetClassName());
        return false;
    }
    // The size hint may be -1 for a widget that has none, hence the lower bound of 0.
    if (rect.Bottom == -1)
        m_widget->resize(m_widget->width(), std::max(0, m_widget->sizeHint().height()));
    // A kind that measures text in Initialize needs the font in place by then.
    if (font != nullptr)
        m_widget->setFont(*font);
    if (Initialize() == -1) {
        m_failureReason = QStringLiteral("its %1 widget could not be set up").arg(GetClassName());
        return false;
    }
    m_widget->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));

    // Asked after Initialize, so the window's answer overrides the colours the kind chose for
    // these two roles.
    if (const std::optional<CArgb> background = window.RouteColorQuery(*this)) {
        QPalette palette = m_widget->palette();
        palette.setColor(QPalette::Base, ToQColor(*background));
        palette.setColor(QPalette::Window, ToQColor(*background));
        m_widget->setPalette(palette);
    }
    if (!info.HelpText.isEmpty()) {
        CInterfaceTooltip& tooltip = window.Tooltip();
        if (!tooltip.IsCreated())
            tooltip.Create(window.HostWidget(), false);
        // The text is fetched anew on each call, starting from the definition and letting the
        // window change it. The copy in m_tooltipText lets eventFilter notice later changes.
        m_tooltipTool = tooltip.AddTool(QString(), m_widget, true, [this]() {
            QString text = GetInfo().HelpText;
            if (m_window != nullptr)
                m_window->GetControlTooltipText(text, GetInfo().Id);
            m_tooltipText = text;
            return text;
        });
    }
    // The event filter was installed after the widget was placed, so the rectangle is recorded
    // here for the first time.
    UpdateLastRect();
    if (info.Placement.Visible)
        m_widget->show();
    return true;
}

bool CInterfaceControl::CreateNative(QWidget* parent, const QRect& rect, quint32 style, quint32 exStyle,
                                     int identifier)
{
    QWidget* widget = CreateWidget(parent);
    if (widget == nullptr)
        return false;
    m_widget = widget;
    if (widget->parentWidget() != parent)
        widget->setParent(parent);
    widget->hide();
    // The widget never grows past the limit, whoever resizes it later: a
    // kind that enlarges itself, or the window re-placing anchored controls.
    widget->setMaximumSize(kMaxSurfaceSide, kMaxSurfaceSide);
    widget->setGeometry(rect);
    widget->setProperty(kIdentifierProperty, identifier);
    widget->setObjectName(GetInfo().Id);

    widget->setEnabled((style & kStyleDisabled) == 0);
    // Without a tab stop a control still takes the focus when clicked, as
    // native controls do, but the Tab key passes it by.
    Qt::FocusPolicy policy = widget->focusPolicy();
    if ((style & kStyleTabStop) != 0)
        policy = Qt::FocusPolicy(policy | Qt::TabFocus | Qt::ClickFocus);
    else
        policy = Qt::FocusPolicy(policy & ~Qt::TabFocus);
    widget->setFocusPolicy(policy);
    widget->setProperty("tessaryGroupStart", (style & kStyleGroup) != 0);
    m_nativeFrame = (style & kStyleBorder) != 0 || (exStyle & kExStyleClientEdge) != 0;
    SetNativeFrame(widget, m_nativeFrame);
    widget->installEventFilter(this);
    m_pointerWatch = std::make_unique<CControlPointerWatch>(*this);
    m_pointerWatch->Watch(widget);
    return true;
}

int CInterfaceControl::Initialize()
{
    return 0;
}

bool CInterfaceControl::IsEnabled() const
{
    return m_widget && m_widget->isEnabled();
}

std::optional<CArgb> CInterfaceControl::GetFrameBackgroundColor(bool enabled)
{
    // In the other cases no colour is given and the overlay falls back to the widget's palette.
    if (!enabled && m_disabledBackgroundIsWindow && m_window != nullptr)
        return m_window->ControlBackgroundColor();
    return std::nullopt;
}

void CInterfaceControl::OnLayout(bool /*starting*/) {}

void CInterfaceControl::OnBaseColorChanged()
{
    // A colour set explicitly through SetFrame survives a change of the window colour.
    if (!m_accentFollowsWindow || !m_widget || m_window == nullptr)
        return;
    m_accentColor = ComputeAccentColor(m_window->BaseColor());
    if (m_frameOverlay)
        m_frameOverlay->update();
}

quint32 CInterfaceControl::GetStyle(IControlHost& /*window*/)
{
    return 0;
}

quint32 CInterfaceControl::GetExStyle(IControlHost& /*window*/)
{
    return 0;
}

void CInterfaceControl::AdoptFrame()
{
    if (!m_widget)
        return;
    // Without a native frame no custom one appears. A second call finds the flag cleared and
    // merely refreshes the overlay.
    if (m_nativeFrame) {
        m_customFrame = true;
        m_nativeFrame = false;
        SetNativeFrame(m_widget, false);
    }
    UpdateFrameOverlay();
}

void CInterfaceControl::SetFrame(CArgb color, std::optional<CFrameInsets> insets)
{
    // Only the value with zero alpha stands for the accent colour; opaque black, 0xFF000000, is an
    // ordinary frame colour.
    if (color == CArgb(0)) {
        m_accentFollowsWindow = true;
        if (m_window != nullptr)
            m_accentColor = ComputeAccentColor(m_window->BaseColor());
    } else {
        m_accentFollowsWindow = false;
        m_accentColor = color;
    }
    if (insets)
        m_frameInsets = *insets;
    // Colour and insets are stored in any case, but they show only once AdoptFrame has switched
    // the custom frame on.
    UpdateFrameOverlay();
}

QRect CInterfaceControl::InnerRect() const
{
    if (!m_widget)
        return {};
    const QRect outer = m_widget->rect();
    if (!m_customFrame)
        return outer;
    // QRect's right and bottom are the last pixels inside, and those insets are negative. A 100 by
    // 20 widget spans 0 to 99 and 0 to 19; the default insets give 1 to 98 and 1 to 18, which is
    // 98 by 18.
    return QRect(QPoint(outer.left() + m_frameInsets.Left, outer.top() + m_frameInsets.Top),
                 QPoint(outer.right() + m_frameInsets.Right, outer.bottom() + m_frameInsets.Bottom));
}

void CInterfaceControl::UpdateFrameOverlay()
{
    if (!m_widget)
        return;
    if (!m_customFrame) {
        delete m_frameOverlay.data();
        return;
    }
    // The content keeps out of the frame band, scroll bars and headers
    // included: the insets play the part of the non-client frame around the
    // client rectangle.
    CPlatformStyle::SetFrameInsets(*m_widget, QMargins(m_frameInsets.Left, m_frameInsets.Top, -m_frameInsets.Right,
                                                       -m_frameInsets.Bottom));
    if (!m_frameOverlay)
        m_frameOverlay = new CControlFrameOverlay(*this, m_widget);
    static_cast<CControlFrameOverlay*>(m_frameOverlay.data())->Follow();
}

const QImage* CInterfaceControl::WindowSurface(QPoint& origin) const
{
    if (!m_widget || m_window == nullptr)
        return nullptr;
    // The surface belongs to the window; callers get a pointer to it, and `origin` is left
    // untouched when there is none.
    const QImage& surface = m_window->ComposedSurface();
    if (surface.isNull())
        return nullptr;
    origin = m_widget->mapTo(m_window->HostWidget(), QPoint(0, 0));
    return &surface;
}

void CInterfaceControl::PaintWindowBackground(QPainter& painter, const QRect& rect) const
{
    QPoint offset;
    // Source and target have the same size, so nothing is scaled: for a widget at (30, 40) its
    // pixel (0, 0) comes from the surface's (30, 40).
    if (const QImage* surface = WindowSurface(offset))
        painter.drawImage(rect, *surface, rect.translated(offset));
}

QRect CInterfaceControl::NativeRect() const
{
    return m_widget ? m_widget->geometry() : QRect();
}

void CInterfaceControl::SetNativeRect(const QRect& rect)
{
    if (m_widget)
        m_widget->setGeometry(rect);
}

void CInterfaceControl::SetCursor(std::optional<QCursor> cursor)
{
    m_cursor = std::move(cursor);
    if (!m_widget)
        return;
    if (m_cursor)
        m_widget->setCursor(*m_cursor);
    else
        m_widget->unsetCursor();
}

void CInterfaceControl::NotifyCommand(int code)
{
    // Listeners of the signal hear of the command before the window does.
    emit Command(this, code);
    if (m_window != nullptr)
        m_window->OnControlCommand(*this, code);
}

qint64 CInterfaceControl::SendToWindow(int message, const QVariant& first, const QVariant& second)
{
    return m_window != nullptr ? m_window->SendPrivateMessage(*this, message, first, second) : 0;
}

void CInterfaceControl::UpdateLastRect()
{
    if (!m_widget || m_window == nullptr)
        return;
    m_lastRect = QRect(m_widget->mapTo(m_window->HostWidget(), QPoint(0, 0)), m_widget->size());
}

bool CInterfaceControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget.data() || m_window == nullptr)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        UpdateLastRect();
        if (m_window->RouteCustomDraw(*this, *static_cast<QPaintEvent*>(event)))
            return true;
        break;
    case QEvent::Resize:
    case QEvent::Move:
        UpdateLastRect();
        if (event->type() == QEvent::Resize) {
            if (m_tooltipTool != 0)
                m_window->Tooltip().SetToolRect(m_tooltipTool);
            if (m_frameOverlay)
                static_cast<CControlFrameOverlay*>(m_frameOverlay.data())->Follow();
        }
        break;
    case QEvent::EnabledChange:
        if (const std::optional<CArgb> background = m_window->RouteColorQuery(*this)) {
            QPalette palette = m_widget->palette();
            palette.setColor(QPalette::Base, ToQColor(*background));
            palette.setColor(QPalette::Window, ToQColor(*background));
            m_widget->setPalette(palette);
        }
        if (m_frameOverlay)
            m_frameOverlay->update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void CInterfaceControl::OnPointerEvent(QWidget* source, QEvent& event)
{
    // A watched widget may have moved out of the control since.
    if (m_window == nullptr || !m_widget || (source != m_widget && !m_widget->isAncestorOf(source)))
        return;
    switch (event.type()) {
    case QEvent::Leave:
        // Moving between the widgets inside the control leaves only them.
        if (source == m_widget)
            m_window->RelayLeaveToTooltip(m_widget);
        return;
    case QEvent::Enter: {
        // Coming in is the pointer's first move over the control; for most
        // widgets it is the only one while the pointer rests.
        const auto& enter = static_cast<const QEnterEvent&>(event);
        RelayMouse(QMouseEvent(QEvent::MouseMove, source->mapTo(m_widget, enter.position()), enter.globalPosition(),
                               Qt::NoButton, QGuiApplication::mouseButtons(), enter.modifiers()));
        return;
    }
    default: {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        if (source == m_widget)
            RelayMouse(mouse);
        else
            RelayMouse(QMouseEvent(mouse.type(), source->mapTo(m_widget, mouse.position()), mouse.globalPosition(),
                                   mouse.button(), mouse.buttons(), mouse.modifiers()));
        return;
    }
    }
}

void CInterfaceControl::RelayMouse(const QMouseEvent& mouse)
{
    m_window->RelayToTooltip(m_widget, mouse);
    if (m_tooltipTool == 0 || !m_tooltipTracking || mouse.type() != QEvent::MouseMove)
        return;
    CInterfaceTooltip& tooltip = m_window->Tooltip();
    const QPoint pos = mouse.position().toPoint();
    const int packed = (pos.y() << 16) | (pos.x() & 0xFFFF);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (tooltip.CurrentTool() == m_tooltipTool && now - m_lastTooltipUpdate > kTooltipRefreshMs
        && packed != m_lastMousePos) {
        m_lastMousePos = packed;
        QString text = GetInfo().HelpText;
        m_window->GetControlTooltipText(text, GetInfo().Id);
        if (text != m_tooltipText) {
            m_lastTooltipUpdate = now;
            m_tooltipText = text;
            tooltip.UpdateToolText(m_tooltipTool, text);
        }
    }
}
