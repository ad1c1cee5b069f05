#pragma once

// The base of every native control of an interface window and its common
// definition record.
//
// A live control is a plain object that makes one Qt widget, a child of the
// window, and watches it through event filters: this is how the control
// adjusts the widget's frame, colours, painting and tooltip without each
// kind having to subclass a different Qt widget class in the same way. The
// pointer is watched over the widget and every widget inside it, since Qt
// gives the pointer's events to the innermost widget under it. The window
// owns the control objects; each control owns its widget.

#include "definitions/ControlInfo.h"
#include "elements/ElementHost.h"

#include <QCursor>
#include <QFont>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QMouseEvent;
class QPaintEvent;
class QPainter;
class CControlPointerWatch;
class CInterfaceTooltip;
class CInterfaceControl;

// What a control needs from the window it belongs to, beyond what elements
// need. The live window implements it; tests may implement it too.
class IControlHost : public IElementHost
{
public:
    // The widget that becomes the parent of the control widgets.
    virtual QWidget* HostWidget() = 0;
    // The frame insets and the content area of the window, in client pixels.
    virtual CFrameInsets FrameInsets() const = 0;
    virtual CRect ContentArea() const = 0;
    // The window's background colour for controls: the colour of the
    // background layer's centre pixel, as ARGB.
    virtual CArgb ControlBackgroundColor() = 0;
    // The composed surface (background layer plus title and border) in
    // client coordinates, brought up to date; null before the first layout.
    virtual const QImage& ComposedSurface() = 0;
    // The window's tooltip, made on the first call.
    virtual CInterfaceTooltip& Tooltip() = 0;
    // Hooks that let a host supply texts and hear about control messages;
    // the tester's windows do nothing with them.
    virtual void GetControlTooltipText(QString& /*text*/, const QString& /*controlId*/) {}
    virtual void OnControlNotify(const QString& /*controlId*/, qint64 /*value1*/, qint64 /*value2*/) {}
    // A control reports a command (a click has code 0), as the native
    // controls tell their dialog.
    virtual void OnControlCommand(CInterfaceControl& control, int code) = 0;
    // The window's controls: one by `Id` (null for an empty or unknown
    // `Id`), and all of them in creation order (which is the Tab order).
    virtual CInterfaceControl* ControlById(const QString& /*id*/) const { return nullptr; }
    virtual std::vector<CInterfaceControl*> ControlsInOrder() const { return {}; }
    // A menu entry was chosen: the entry's `Id` and its command id, which a
    // menu button passes on to its window.
    virtual void OnMenuCommand(CInterfaceControl& /*control*/, const QString& /*itemId*/, int /*commandId*/) {}
    // A menu of the window opens (true) or closes (false); a window does not
    // go away under an open menu.
    virtual void SetMenuOpen(bool /*open*/) {}
    // A control changed its own size or moved another control after the
    // window had taken its anchor distances (a label fitting its width to
    // its text); the window takes that control's distances again, so that
    // the next re-layout starts from its new rectangle.
    virtual void OnControlChangedSize(CInterfaceControl& /*control*/) {}
    // A control had to correct its layout while the window ran, or found
    // that its definition makes it behave in a way the author may not
    // expect; the message says what and why, in words an author can act
    // on, and `control` is the one it is about.
    virtual void DiagnoseLayout(const CInterfaceControl& /*control*/, const QString& /*message*/) {}
    // A control tells the person trying the design about something it did
    // or refused to do by itself while the window ran (a link that would not
    // open its address), in one sentence that names the control. The window
    // keeps it with its diagnostics and passes it on to its owner.
    virtual void ReportControlNotice(CInterfaceControl& /*control*/, const QString& /*notice*/) {}
    // A control sends one of its private messages to the window, as the
    // add-on's controls do with a synchronous send (a code editor's typed
    // character, a browser's completed page). The window's engine acts on
    // none of them and answers 0; an owner that does can answer otherwise
    // (an answer of 1 to the browser's Ctrl+Shift+F keeps its find bar shut).
    virtual qint64 SendPrivateMessage(CInterfaceControl& /*control*/, int /*message*/, const QVariant& /*first*/,
                                      const QVariant& /*second*/)
    {
        return 0;
    }
    // Routing of what native controls ask their dialog for. The paint event
    // of a control widget goes to the control's OnCustomDraw when its kind
    // draws itself; true means it was painted. The colour query gives the
    // background colour (ARGB) the widget should use, or nothing.
    virtual bool RouteCustomDraw(CInterfaceControl& /*control*/, QPaintEvent& /*event*/) { return false; }
    virtual std::optional<CArgb> RouteColorQuery(CInterfaceControl& /*control*/) { return std::nullopt; }
    // A control hands its mouse events to the window's tooltip, and tells it
    // when the pointer has left the control's widget.
    virtual void RelayToTooltip(QWidget* /*source*/, const QMouseEvent& /*event*/) {}
    virtual void RelayLeaveToTooltip(QWidget* /*source*/) {}
};

class CInterfaceControl : public QObject
{
    Q_OBJECT

public:
    // The common definition record (see definitions/ControlInfo.h).
    using CControlInfo = ::CControlInfo;

    // Style bits that kinds return from GetStyle and GetExStyle. They keep
    // the values of the interface files' home platform so that kinds can be
    // written against the same numbers; Create maps them onto the widget.
    static constexpr quint32 kStyleTabStop = 0x00010000u;
    static constexpr quint32 kStyleGroup = 0x00020000u;
    static constexpr quint32 kStyleBorder = 0x00800000u;
    static constexpr quint32 kStyleDisabled = 0x08000000u;
    static constexpr quint32 kExStyleClientEdge = 0x00000200u;

    // The frame insets a custom frame starts with: added to the outer
    // rectangle they give the inner one.
    static constexpr CFrameInsets kDefaultFrameInsets{1, 1, -1, -1};

    CInterfaceControl();
    ~CInterfaceControl() override;

    // Takes a copy of the definition; false when this kind cannot take it
    // (the window then leaves the control out). The base accepts any record
    // and keeps nothing; kinds keep their own typed copy and return it from
    // GetInfo.
    virtual bool SetDefinition(const CControlInfo& info) = 0;
    virtual CControlInfo& GetInfo() = 0;
    const CControlInfo& GetInfo() const { return const_cast<CInterfaceControl*>(this)->GetInfo(); }

    // The common creation: computes the rectangle and the accent colour,
    // makes the widget (CreateNative), sets the font, calls Initialize,
    // registers the tooltip tool and shows the widget. False when the
    // widget cannot be made or Initialize fails.
    virtual bool Create(IControlHost& window, const QFont* font);

    // Whether the widget is enabled.
    virtual bool IsEnabled() const;
    // The colour that fills the custom frame's band (ARGB), or nothing for
    // the system's window colour. A disabled control whose background is
    // the window colour gets the window's background colour.
    virtual std::optional<CArgb> GetFrameBackgroundColor(bool enabled);
    // Called with true before and with false after each re-layout of the window.
    virtual void OnLayout(bool starting);
    // Recomputes the accent colour when it follows the window colour.
    virtual void OnBaseColorChanged();
    // The kind's style bits (see the kStyle constants); kStyleTabStop makes
    // the widget reachable with the Tab key.
    virtual quint32 GetStyle(IControlHost& window);
    virtual quint32 GetExStyle(IControlHost& window);
    // A short name of the kind for diagnostics, like a window class.
    virtual QString GetClassName() const = 0;
    // Makes the kind's widget with the given parent. The base's CreateNative
    // calls it, places the widget, applies the style and installs the
    // control's event filter.
    virtual QWidget* CreateWidget(QWidget* parent) = 0;
    virtual bool CreateNative(QWidget* parent, const QRect& rect, quint32 style, quint32 exStyle, int identifier);
    // The kind's own initialisation once the widget exists: 0, or -1 to fail.
    virtual int Initialize();

    // Routing from the window. The window calls OnCustomDraw for the kinds
    // that draw themselves (check box, radio, menu button, button, link and
    // slider) from the widget's paint event; true means the control painted
    // everything and the widget's own painting is skipped.
    virtual bool OnCustomDraw(QPainter& /*painter*/, const QRect& /*rect*/) { return false; }
    // A click routed back to check boxes, radios and menu buttons.
    virtual void OnClicked() {}
    // Fills a control that shows items (list view, tree view, combo box,
    // list box) and has none with a few sample rows named after its columns
    // or its `Id`, and an empty code editor with a sample script, so that an
    // author sees the control with content in it; the add-on itself never
    // does this. False for kinds without such content.
    virtual bool FillSampleItems() { return false; }

    // Why Create failed, in words an author can act on; empty while nothing failed.
    const QString& FailureReason() const { return m_failureReason; }

    // The widget, null before CreateNative and after it was destroyed.
    QWidget* Widget() const { return m_widget; }
    IControlHost* Window() const { return m_window; }
    // The numeric identifier stored with the widget when it was made; -1 without widget.
    int WidgetIdentifier() const;
    // The control that owns a widget, or null.
    static CInterfaceControl* FromWidget(const QWidget* widget);
    // The control whose Create is running, or null.
    static CInterfaceControl* BeingCreated();

    // The custom one-pixel frame. AdoptFrame takes over a native frame the
    // style asked for; SetFrame gives the colour (0: the accent colour,
    // following the window colour) and optionally new insets.
    void AdoptFrame();
    void SetFrame(CArgb color, std::optional<CFrameInsets> insets = std::nullopt);
    bool HasCustomFrame() const { return m_customFrame; }
    CFrameInsets FrameInsets() const { return m_frameInsets; }
    // The widget's area inside the custom frame, in widget coordinates.
    QRect InnerRect() const;
    CArgb AccentColor() const { return m_accentColor; }
    bool AccentFollowsWindowColor() const { return m_accentFollowsWindow; }
    void SetDisabledBackgroundIsWindowColor(bool on) { m_disabledBackgroundIsWindow = on; }

    // Paints the window's composed surface under the control into a
    // painter on the widget, so that a control can be see-through.
    void PaintWindowBackground(QPainter& painter, const QRect& rect) const;
    // The window's composed surface, with the widget's corner on it in
    // `origin`; null while there is no widget, window or surface.
    const QImage* WindowSurface(QPoint& origin) const;
    // The control's rectangle in the window's client coordinates, as last
    // painted or placed.
    QRect LastRect() const { return m_lastRect; }
    // The cursor shown over the control; nothing leaves the widget's own.
    void SetCursor(std::optional<QCursor> cursor);
    // The tooltip tool number (0: none).
    int TooltipTool() const { return m_tooltipTool; }
    void SetTooltipTracking(bool on) { m_tooltipTracking = on; }

    // Tells the window about a command, as native controls do (0: a click).
    void NotifyCommand(int code = 0);
    // Sends a private message to the window; 0 without a window.
    qint64 SendToWindow(int message, const QVariant& first, const QVariant& second);

    // The accent colour for a base colour: a darker grey on a near-white
    // colour, otherwise the same hue, less saturated. Alpha is kept.
    static CArgb ComputeAccentColor(CArgb baseArgb);
    // The rectangle of a definition in client pixels: converted from dialog
    // units where needed, moved by the content origin unless the window
    // placed the control itself, and with the reverse origins applied.
    static CRect ComputeCreateRect(const CControlInfo& info, const CDialogUnits& units, QPoint contentOrigin,
                                   const CRect& contentArea);
    // The widget's geometry for such a rectangle, limited as windows are: a
    // side of at most kMaxSurfaceSide (a missing right or bottom, -1, gives
    // no width or height) and a corner no further out than that, since no
    // window is larger. Computed in 64 bits, so no value overflows.
    static QRect WidgetGeometry(const CRect& rect);

signals:
    // A command of this control (0: a click).
    void Command(CInterfaceControl* control, int code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CControlPointerWatch;

    void UpdateFrameOverlay();
    void UpdateLastRect();
    // The pointer's events on the widget or on a widget inside it, as the
    // pointer watch sees them: mouse events and crossings in, relayed to the
    // window's tooltip at their point on the widget, and the pointer
    // leaving the widget.
    void OnPointerEvent(QWidget* source, QEvent& event);
    void RelayMouse(const QMouseEvent& mouse);

    IControlHost* m_window = nullptr;
    QPointer<QWidget> m_widget;
    QString m_failureReason;
    bool m_customFrame = false;
    CFrameInsets m_frameInsets = kDefaultFrameInsets;
    CArgb m_accentColor{0xFF000000u};
    int m_lastMousePos = -1;
    int m_tooltipTool = 0;
    bool m_tooltipTracking = false;
    QString m_tooltipText;
    qint64 m_lastTooltipUpdate = 0;
    bool m_accentFollowsWindow = false;
    bool m_disabledBackgroundIsWindow = false;
    QRect m_lastRect;
    std::optional<QCursor> m_cursor;
    QPointer<QWidget> m_frameOverlay;
    bool m_nativeFrame = false;
    std::unique_ptr<CControlPointerWatch> m_pointerWatch;
};

using CInterfaceControlPtr = std::shared_ptr<CInterfaceControl>;
