#pragma once

// The live window built from a window definition: a frameless top-level
// widget whose whole surface the engine paints (frame, title bar,
// background, elements) through a cached background layer and a composed
// surface. It owns copies of its elements and offers them the window's
// services (dialog units, content origin, base colour, invalidation).

#include "controls/InterfaceControl.h"
#include "definitions/InterfaceWindowInfo.h"
#include "elements/ElementHost.h"
#include "elements/InterfaceElementGroup.h"
#include "window/WindowFrame.h"

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class CInterfaceImageElmt;
class CInterfaceTooltip;
class CResourceLocator;

class CInterfaceWindow : public QWidget, public IControlHost, public IElementGroupHost
{
    Q_OBJECT

public:
    // Creation options.
    static constexpr int kOptionHidden = 1;
    static constexpr int kOptionStandAlone = 16;
    // Lists, trees, combo boxes and list boxes without items of their own
    // show a few sample rows, and empty code editors a sample script (an
    // author's preview; the add-on has no such option).
    static constexpr int kOptionSampleItems = 0x100;
    // The private message of a deferred close.
    static constexpr int kDeferredCloseEvent = 0x81D9;

    using ClosedNotification = std::function<void(CInterfaceWindow*)>;

    // `baseColor` stands in for the messenger's window colour; without it
    // the colour is read from the messenger's settings.
    explicit CInterfaceWindow(const CResourceLocator* locator, bool cacheBackground = true,
                              std::optional<CArgb> baseColor = std::nullopt);
    ~CInterfaceWindow() override;

    // Copies the definition and makes the window's own items. False for a
    // neutral title with a text, the one definition a window cannot show.
    bool LoadDefinition(const CInterfaceWindowInfoPtr& definition);
    // Sizes, places and initialises the window and shows it unless created
    // hidden. With `deleteWhenClosed` the object deletes itself once closed.
    // False when an element or control cannot be attached or created; the
    // window then stays hidden, Diagnostics() names the item and why, and
    // the caller still owns the object.
    bool Create(QWidget* owner, int options, bool deleteWhenClosed);
    void SetClosedNotification(ClosedNotification notification) { m_closedNotification = std::move(notification); }
    // Closes now, or hides the window and finishes the close from the event loop.
    void Close(int resultCode, bool immediately);
    // Closes and destroys at once; deletes the object when it deletes itself
    // when closed. While a menu of the window is open the close waits until
    // the menu has returned.
    void CloseNow(int resultCode);
    int CloseCode() const { return m_closeCode; }

    const CInterfaceWindowInfo& Definition() const { return m_definition; }
    bool IsLoaded() const { return m_loaded; }

    // Paints the whole window once into a picture of its size, transparent
    // outside the window's outline (the print request).
    // The title is drawn as in an active or an inactive window.
    QImage RenderToImage(bool active = true);
    // Brings the window to the look it settles at, for a still picture:
    // every running group fade ends at its final alpha and every animated
    // picture stops on its middle frame. A window left alone draws the
    // first frame of both instead.
    void SettleForPicture();

    // Services to items.
    const CDialogUnits& DialogUnits() const override { return m_units; }
    QPoint ContentOrigin() const override;
    CArgb BaseColor() const override { return m_baseColor; }
    void InvalidateRect(const QRect& rect, bool needsRepaint) override;
    double ScreenDpiX() const override;
    double ScreenDpiY() const override;
    std::optional<QFont> DialogFont() const override { return m_dialogFont; }
    std::optional<QFont> DefaultGdipFont() const override { return m_dialogFont; }
    bool KeyboardCuesHidden() const override;
    int OuterWidth() const override { return frameGeometry().width(); }
    CFrameInsets FrameInsets() const override;
    CRect ContentArea() const override;
    float TitleHeight() const { return m_titleHeight; }
    CInterfaceElementPtr FindElement(const QString& id) const;
    const std::vector<CInterfaceElementPtr>& Elements() const { return m_elements; }
    // Element groups: the window's own copies, in drawing order.
    CInterfaceElementGroupPtr FindGroup(const QString& id) const;
    const std::vector<CInterfaceElementGroupPtr>& Groups() const { return m_groups; }
    int ScreenColorDepth() const override;
    void OnFadeStarted() override { ++m_runningFades; }
    void OnFadeFinished() override;
    int RunningFades() const { return m_runningFades; }
    // The colour of the background layer's centre pixel (a colour reference).
    CColorRef CenterColor(bool refresh);

    // Controls: the window makes one live control per definition whose
    // kind has a live class, in creation order, and owns them.
    QWidget* HostWidget() override { return this; }
    CArgb ControlBackgroundColor() override;
    const QImage& ComposedSurface() override;
    CInterfaceTooltip& Tooltip() override;
    bool HasTooltip() const { return m_tooltip != nullptr; }
    void OnControlCommand(CInterfaceControl& control, int code) override;
    void OnMenuCommand(CInterfaceControl& control, const QString& itemId, int commandId) override;
    void SetMenuOpen(bool open) override;
    void OnControlChangedSize(CInterfaceControl& control) override;
    void DiagnoseLayout(const CInterfaceControl& control, const QString& message) override;
    void ReportControlNotice(CInterfaceControl& control, const QString& notice) override;
    // Passes the message on to the owner (MessageReported) and answers 0:
    // the engine acts on no private message of a control.
    qint64 SendPrivateMessage(CInterfaceControl& control, int message, const QVariant& first,
                              const QVariant& second) override;
    bool IsMenuOpen() const { return m_menuOpen; }
    bool RouteCustomDraw(CInterfaceControl& control, QPaintEvent& event) override;
    std::optional<CArgb> RouteColorQuery(CInterfaceControl& control) override;
    void RelayToTooltip(QWidget* source, const QMouseEvent& event) override;
    void RelayLeaveToTooltip(QWidget* source) override;
    CInterfaceControlPtr FindControl(const QString& id) const;
    CInterfaceControl* ControlById(const QString& id) const override { return FindControl(id).get(); }
    std::vector<CInterfaceControl*> ControlsInOrder() const override;
    const std::vector<CInterfaceControlPtr>& Controls() const { return m_controls; }
    // The numeric identifier of a control: the one its widget was made with
    // (`fromWidget`) or its definition's; -1 for an unknown `Id`.
    int ControlNumericId(const QString& id, bool fromWidget) const;
    // Adds a live control after the others, in creation order.
    void RegisterControl(const CInterfaceControlPtr& control);
    // The bottom bar's controls, each side from its content edge inward.
    const std::vector<CInterfaceControl*>& LeftBottomControls() const { return m_leftBottomControls; }
    const std::vector<CInterfaceControl*>& RightBottomControls() const { return m_rightBottomControls; }
    // The system buttons hidden while the window is maximised.
    const std::vector<CInterfaceControlPtr>& HiddenSystemButtons() const { return m_hiddenSystemButtons; }
    // Changes the base colour: the frame pictures are loaded and tinted
    // again, the system buttons' pictures re-tinted, and elements and
    // controls told. Nothing happens when the colour stays the same.
    void SetBaseColor(CArgb argb);
    // The button that Enter presses when the focus is not on a button.
    CInterfaceControl* DefaultButton() const { return m_defaultButton; }
    // What the window left out while loading, why it could not be
    // created, what its controls had to correct in their layout and what
    // they refused to do, one sentence each.
    const QStringList& Diagnostics() const { return m_diagnostics; }
    // The same diagnostics, and the controls that their kind refused, each
    // with its severity and at the line and column of the definition it is
    // about (the window's own when the item has none, as for the system
    // buttons). The file is left empty: the window does not know it.
    const CDiagnosticList& BuildDiagnostics() const { return m_buildDiagnostics; }
    // Counts of what painting did, for tests of the caching rules.
    int BackgroundBuilds() const { return m_backgroundBuilds; }
    int Compositions() const { return m_compositions; }

signals:
    // The window tells its owner what its controls reported: a click on a
    // control (the control's numeric id) or a chosen menu entry (its command
    // id), so that an author can check the wiring of a design.
    void CommandReported(const QString& controlId, EControlKind kind, int commandId);
    // A control told of something it did or refused to do by itself (a
    // link that would not open its address), in a sentence naming it.
    void NoticeReported(const QString& controlId, const QString& notice);
    // A control sent one of its private messages (a typed character of a
    // code editor, a browser's completed page) with its two parameters.
    void MessageReported(const QString& controlId, EControlKind kind, int message, const QVariant& first,
                         const QVariant& second);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnCancel();
    // Keeps a diagnostic of the build in both lists; `place` falls back to
    // the window's own place when it is unknown.
    void AddDiagnostic(const CSourcePlace& place, EDiagnosticSeverity severity, const QString& message);
    // False, with a diagnostic, when an item cannot be attached or created.
    bool Initialise();
    void ChooseDefaultButton();
    // Enter presses the focused push button, else the default one.
    bool PressButtonForEnter();
    void CollectRecolouredButtonPictures();
    // The left edge of the system button the title stops before.
    std::optional<int> LeftmostSystemButtonLeft() const;
    void PlaceInitially(QWidget* owner);
    // The header, footer or bottom bar, tinted with the current base colour.
    void LoadFramePictures();
    void ApplyRegion();
    void CaptureAnchors();
    void LayOutBottomBarControls();
    void MakeSystemButtons();
    bool CreateControls();
    void ReflectActivation(bool active);
    void UpdateSystemButtonsForSize();
    void ReplaceAnchoredItems();
    int HitTestAt(QPoint clientPoint) const;
    CFrameState FrameState() const;
    // Brings both layers up to date for the current client size. A window
    // on screen rebuilds its background on a pool thread (see PaintOnWorker);
    // a render for a picture paints once, often in a process that paints
    // nothing else, and the pool thread's start and its own fonts would cost
    // it more than the thread saves.
    enum class ELayerPainting { OnWorker, InPlace };
    void PrepareLayers(ELayerPainting painting = ELayerPainting::OnWorker);
    void DestroyWindow();

    const CResourceLocator* m_locator;
    CInterfaceWindowInfo m_definition;
    int m_closeCode = 0;
    int m_runningFades = 0;
    bool m_needsRepaint = false;
    CArgb m_baseColor{0xFF83C0D9u};
    int m_frameBand = 0;
    float m_titleHeight = 0.0f;
    QImage m_composed;
    QImage m_background;
    bool m_cacheBackground;
    bool m_paintedOnce = false;
    std::optional<CColorRef> m_centerColor;
    // While rendering to a picture: the activation the title shows.
    std::optional<bool> m_renderActive;
    int m_options = 0;
    bool m_closing = false;
    bool m_loaded = false;
    bool m_deleteWhenClosed = false;
    bool m_destroyed = false;
    bool m_backgroundFollowsBase = false;
    bool m_treatAsWindowTemplate = false;
    CDialogUnits m_units;
    // The 8-point dialog font; text elements draw with it unless they name another.
    QFont m_dialogFont;
    // Set once the keyboard was used, which shows hidden mnemonics for good.
    bool m_keyboardCuesShown = false;
    // Whether keyboard cues are hidden, asked of the style on the GUI thread
    // before the elements paint on a worker thread, where they ask for it.
    std::optional<bool> m_cuesHiddenWhilePainting;
    CWindowFrame m_frame;
    ClosedNotification m_closedNotification;
    std::map<QString, CInterfaceElementPtr> m_elementsById;
    std::vector<CInterfaceElementPtr> m_elements;
    std::vector<CInterfaceElementGroupPtr> m_groups;
    std::map<QString, CInterfaceElementGroupPtr> m_groupsById;
    std::map<CInterfaceElementGroup*, CAnchorDistances> m_groupAnchors;
    std::map<CInterfaceElement*, CAnchorDistances> m_elementAnchors;
    std::vector<CInterfaceControlPtr> m_controls;
    std::map<QString, CInterfaceControlPtr> m_controlsById;
    std::map<CInterfaceControl*, CAnchorDistances> m_controlAnchors;
    std::vector<CInterfaceControl*> m_leftBottomControls;
    std::vector<CInterfaceControl*> m_rightBottomControls;
    std::vector<CInterfaceControlPtr> m_hiddenSystemButtons;
    // The system buttons' own pictures whose tint follows the base colour.
    std::vector<std::shared_ptr<CInterfaceImageElmt>> m_recolouredButtonPictures;
    CInterfaceControl* m_defaultButton = nullptr;
    bool m_framePicturesLoaded = false;
    // Where the pointer holds the window while the window moves itself
    // (the window system has no move of its own to offer), from the
    // window's top-left corner; nothing otherwise.
    std::optional<QPoint> m_moveGrip;
    bool m_menuOpen = false;
    // A deferred close arrived while a menu was open.
    bool m_closeAfterMenu = false;
    std::shared_ptr<CInterfaceTooltip> m_tooltip;
    QStringList m_diagnostics;
    CDiagnosticList m_buildDiagnostics;
    bool m_lastActive = true;
    QSize m_anchoredSize;
    int m_backgroundBuilds = 0;
    int m_compositions = 0;
};
