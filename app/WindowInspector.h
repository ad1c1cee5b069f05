#pragma once

// The tester's inspector on a live window. While Ctrl and Shift are held
// over the window it outlines the element, group or control under the
// pointer and shows a tooltip about it; a click with both keys asks the
// owner to show where the item is defined. Without the keys it takes no
// event and draws nothing, so the window behaves and looks exactly as the
// add-on's.

#include "definitions/Diagnostic.h"
#include "window/ItemInspection.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <optional>

class CInterfaceWindow;
class CInspectorOutline;

class CWindowInspector : public QObject
{
    Q_OBJECT
public:
    using ClickNotification = std::function<void(const CInspectedItem& item)>;

    // Watches every event of the application that is meant for `window`
    // or one of its child widgets. The window must outlive the inspector:
    // its owner destroys the inspector before the window comes apart.
    explicit CWindowInspector(CInterfaceWindow& window);
    ~CWindowInspector() override;

    void SetClickNotification(ClickNotification notification) { m_clicked = std::move(notification); }

    // The item outlined now; nothing while the keys are not held or the
    // pointer is over no item.
    const std::optional<CInspectedItem>& Inspected() const { return m_inspected; }
    // The tooltip's text for the item outlined now; empty without one.
    QString Text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool BelongsToWindow(const QObject* object) const;
    // Outlines the item under the global point and shows its tooltip.
    void InspectAt(QPoint globalPoint);
    // Removes the outline and the tooltip.
    void Stop();

    CInterfaceWindow& m_window;
    QPointer<CInspectorOutline> m_outline;
    std::optional<CInspectedItem> m_inspected;
    // Where the pointer last was over the window, so that pressing the keys
    // while the pointer rests inspects at once.
    std::optional<QPoint> m_lastPointer;
    // A press taken by the inspector also takes its release, so that no
    // control sees half of a click.
    bool m_swallowRelease = false;
    ClickNotification m_clicked;
};
