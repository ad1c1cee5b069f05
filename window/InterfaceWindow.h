#pragma once

// The live window built from a window definition: a frameless top-level
// widget whose whole surface the engine paints (frame, title bar,
// background, elements) through a cached background layer and a composed
// surface. It owns copies of its elements and offers them the window's
// services (dialog units, content origin, base colour, invalidation).

#include "elements/ElementHost.h"
#include "elements/InterfaceElementGroup.h"
#include "loader/InterfaceWindowInfo.h"
#include "window/WindowFrame.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class CResourceLocator;

class CInterfaceWindow : public QWidget, public IElementHost
{
    Q_OBJECT

public:
    // Creation options.
    static constexpr int kOptionHidden = 1;
    static constexpr int kOptionStandAlone = 16;
    // The private message of a deferred close.
    static constexpr int kDeferredCloseEvent = 0x81D9;

    using ClosedNotification = std::function<void(CInterfaceWindow*)>;

    // `baseColor` stands in for the messenger's window colour; without it
    // the colour is read from the messenger's settings.
    explicit CInterfaceWindow(const CResourceLocator* locator, bool cacheBackground = true,
                              std::optional<quint32> baseColor = std::nullopt);
    ~CInterfaceWindow() override;

    // Copies the definition and makes the window's own items. False for a
    // neutral title with a text, the one definition a window cannot show.
    bool LoadDefinition(const CInterfaceWindowInfoPtr& definition);
    // Sizes, places and initialises the window and shows it unless created
    // hidden. With `deleteWhenClosed` the object deletes itself once closed.
    bool Create(QWidget* owner, int options, bool deleteWhenClosed);
    void SetClosedNotification(ClosedNotification notification) { m_closedNotification = std::move(notification); }
    // Closes now, or hides the window and finishes the close from the event loop.
    void Close(int resultCode, bool immediately);
    // Closes and destroys at once; deletes the object when it deletes itself when closed.
    void CloseNow(int resultCode);
    int CloseCode() const { return m_closeCode; }

    const CInterfaceWindowInfo& Definition() const { return m_definition; }
    bool IsLoaded() const { return m_loaded; }

    // Paints the whole window once into a picture of its size, transparent
    // outside the window's outline (the print request).
    // The title is drawn as in an active or an inactive window.
    QImage RenderToImage(bool active = true);

    // Services to items.
    const CDialogUnits& DialogUnits() const override { return m_units; }
    QPoint ContentOrigin() const override;
    quint32 BaseColor() const override { return m_baseColor; }
    void InvalidateRect(const QRect& rect, bool needsRepaint) override;
    double ScreenDpiX() const override;
    double ScreenDpiY() const override;
    CFrameInsets FrameInsets() const;
    CRect ContentArea() const;
    float TitleHeight() const { return m_titleHeight; }
    CInterfaceElementPtr FindElement(const QString& id) const;
    const std::vector<CInterfaceElementPtr>& Elements() const { return m_elements; }
    // The colour of the background layer's centre pixel (a colour reference).
    quint32 CenterColor(bool refresh);
    // Counts of what painting did, for tests of the caching rules.
    int BackgroundBuilds() const { return m_backgroundBuilds; }
    int Compositions() const { return m_compositions; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnCancel();
    void Initialise();
    void PlaceInitially(QWidget* owner);
    void ApplyRegion();
    void CaptureAnchors();
    void ReplaceAnchoredItems();
    int HitTestAt(QPoint clientPoint) const;
    CFrameState FrameState() const;
    // Brings both layers up to date for the current client size.
    void PrepareLayers();
    void DestroyWindow();

    const CResourceLocator* m_locator;
    CInterfaceWindowInfo m_definition;
    int m_closeCode = 0;
    int m_runningFades = 0;
    bool m_needsRepaint = false;
    quint32 m_baseColor = 0xFF83C0D9u;
    int m_frameBand = 0;
    float m_titleHeight = 0.0f;
    QImage m_composed;
    QImage m_background;
    bool m_cacheBackground;
    bool m_paintedOnce = false;
    std::optional<quint32> m_centerColor;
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
    CWindowFrame m_frame;
    ClosedNotification m_closedNotification;
    std::map<QString, CInterfaceElementPtr> m_elementsById;
    std::vector<CInterfaceElementPtr> m_elements;
    std::vector<CInterfaceElementGroupPtr> m_groups;
    std::map<CInterfaceElement*, CAnchorDistances> m_elementAnchors;
    QSize m_anchoredSize;
    int m_backgroundBuilds = 0;
    int m_compositions = 0;
};
