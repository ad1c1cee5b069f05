#pragma once

// The style of the program's widgets: the application's own Qt style, with
// the add-on's platform's layout where it decides how a control looks.
// Scroll bars take the platform's system width everywhere, and a widget
// with a custom frame keeps its scroll bars, header and content inside the
// frame's insets: they play the part of the non-client frame around the
// platform's client rectangle.
//
// It is the application's style, and the styles that kinds give their
// widgets derive from it, so that no widget leaves these rules behind.

#include <QMargins>
#include <QProxyStyle>

class QWidget;

class CPlatformStyle : public QProxyStyle
{
public:
    // A proxy over a fresh instance of the application's own style (the one
    // under a CPlatformStyle that is already installed).
    CPlatformStyle();

    // Makes a CPlatformStyle the application's style; nothing when it
    // already is one. Needs the application object.
    static void Install();

    // Tells the style the insets of a widget's custom frame (null margins:
    // none) and lays the widget out again: the content of a frame widget,
    // its scroll bars and header too, keeps out of the insets. The widget's
    // contents margins hold them as well, for widgets that are no frames.
    static void SetFrameInsets(QWidget& widget, const QMargins& insets);
    // The insets given with SetFrameInsets; null margins when none were.
    static QMargins FrameInsets(const QWidget* widget);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
};
