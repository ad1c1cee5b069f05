#include "controls/PlatformStyle.h"

#include "platform/SystemMetrics.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QStyleFactory>
#include <QStyleOption>
#include <QVariant>
#include <QWidget>

namespace {

// The widget property that holds the insets of a custom frame.
constexpr char kFrameInsetsProperty[] = "tessaryFrameInsets";

// The name of the style a CPlatformStyle is to stand on: the application's,
// or the one under the application's proxy.
QString BaseStyleName()
{
    const QStyle* style = QApplication::style();
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
        style = proxy->baseStyle();
    return style != nullptr ? style->name() : QString();
}

} // namespace

CPlatformStyle::CPlatformStyle() : QProxyStyle(QStyleFactory::create(BaseStyleName())) {}

void CPlatformStyle::Install()
{
    if (qApp == nullptr || dynamic_cast<CPlatformStyle*>(QApplication::style()) != nullptr)
        return;
    // The application takes the style over and deletes it at its end.
    QApplication::setStyle(new CPlatformStyle);
}

void CPlatformStyle::SetFrameInsets(QWidget& widget, const QMargins& insets)
{
    widget.setProperty(kFrameInsetsProperty, insets.isNull() ? QVariant() : QVariant::fromValue(insets));
    widget.setContentsMargins(insets);
    if (auto* frame = qobject_cast<QFrame*>(&widget)) {
        // A frame takes its contents margins from the widths of its frame,
        // which it asks of its style whenever its frame style is set, and a
        // scroll area lays its parts out in them.
        frame->setFrameStyle(frame->frameStyle());
        QEvent layout(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(frame, &layout);
    }
}

QMargins CPlatformStyle::FrameInsets(const QWidget* widget)
{
    if (widget == nullptr)
        return {};
    return widget->property(kFrameInsetsProperty).value<QMargins>();
}

int CPlatformStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_ScrollBarExtent)
        return SystemScrollBarWidth();
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect CPlatformStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    // The frame's contents rectangle gives a frame widget its frame widths.
    if (element == SE_ShapedFrameContents && option != nullptr) {
        const QMargins insets = FrameInsets(widget);
        if (!insets.isNull())
            return option->rect.marginsRemoved(insets);
    }
    return QProxyStyle::subElementRect(element, option, widget);
}
