/*
 * Builds a frameless window from a definition, paints it in two cached layers and runs its
 * controls, input and closing. LoadDefinition clones the items; Create sets the Qt flags and calls
 * Initialise, which places the window, loads pictures, attaches elements and creates controls.
 * PrepareLayers paints a background layer with the elements, then a composed copy with groups,
 * title and border, and m_needsRepaint asks it to redo both. Resizing moves anchored items by
 * distances captured at the end of Initialise. An ordinary close goes through a posted event, so
 * that handlers still running end before the window does.
 */
#include "window/InterfaceWindow.h"

#include "controls/ControlKinds.h"
#include "controls/WindowTooltip.h"
#include "elements/InterfaceImageElmt.h"
#include "platform/Graphics.h"
#include "platform/PaintWorker.h"
#include "platform/SurfaceLimits.h"
#include "resources/DefaultFont.h"
#include "resources/ResourceLocator.h"
#include "window/ControlRouting.h"
#include "window/HostBaseColor.h"
#include "window/SystemButtons.h"
#include "window/WindowGeometry.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QWindow>

namespace {

// Layers of a window take two full-size pictures, and a picture render a
// third; a definition's size is limited as every painted surface is.
constexpr int kMaxWindowSide = kMaxSurfaceSide;

// Carries the result code of a close request through the event queue. Qt owns a posted event and
// deletes it after delivery, so event() copies the code out.
class CDeferredCloseEvent : public QEvent
{
public:
    explicit CDeferredCloseEvent(int code) : QEvent(QEvent::Type(CInterfaceWindow::kDeferredCloseEvent)), Code(code) {}
    int Code;
};

CRect ToCRect(const QRect& r)
{
    // QRect::right() is the last column inside, while the right edge made here lies just past it:
    // a QRect at 10, 20 of 100 by 50 becomes 10, 20, 110, 70, so that right minus left is the
    // width.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

CMonitorAreas MonitorAreas(const QScreen* screen)
{
    // Without a screen both areas are empty. PlaceInitially tries the primary screen before it
    // comes to that.
    if (screen == nullptr)
        return {};
    return {ToCRect(screen->geometry()), ToCRect(screen->availableGeometry())};
}

} // namespace

CInterfaceWindow::CInterfaceWindow(const CResourceLocator* locator, bool cacheBackground,
                                   std::optional<CArgb> baseColor)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_locator(locator), m_cacheBackground(cacheBackground)
{
    // The colour is made opaque here, as in SetBaseColor, so that a later comparison of two base
    // colours is not upset by alpha alone.
    m_baseColor = baseColor ? baseColor->WithAlpha(0xFF) : ReadHostBaseColor();
    m_dialogFont = MakeDialogFont(QStringLiteral("MS Shell Dlg 2"), 8.0f);
    // Dialog units are measured from the font that the controls are created with, so the font and
    // the units have to stay a pair.
    m_units = DialogUnitsForFont(m_dialogFont);
    // Without tracking, Qt sends moves only while a button is down, and neither the sizing cursor
    // nor the tooltip would follow the bare pointer.
    setMouseTracking(true);
    // paintEvent fills the exposed rectangle from the composed layer, so Qt need not clear it
    // first, which could show as flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

CInterfaceWindow::~CInterfaceWindow()
{
    // The notification runs first, while its receiver can still reach the controls and maps.
    if (m_closedNotification)
        m_closedNotification(this);
    // The controls go while the window is still whole: a widget that goes
    // from under the pointer makes Qt send crossings and a move to the
    // widgets around it, and their controls pass them on to the window and
    // its tooltip. The window forgets each control before it goes.
    m_defaultButton = nullptr;
    m_leftBottomControls.clear();
    m_rightBottomControls.clear();
    m_controlAnchors.clear();
    m_hiddenSystemButtons.clear();
    m_controlsById.clear();
    // The controls move to a local list, so that calls coming back from a dying widget find the
    // window's list and maps empty. The containers emptied above hold shared pointers too; a
    // control still held there would outlive the loop below.
    std::vector<CInterfaceControlPtr> controls = std::move(m_controls);
    m_controls.clear();
    for (CInterfaceControlPtr& control : controls)
        control.reset();
}

bool CInterfaceWindow::LoadDefinition(const CInterfaceWindowInfoPtr& definition)
{
    if (!definition)
        return false;
    // Pending colours are resolved before the copy, so the copy carries the final values. The
    // lists are then emptied in the copy because the window keeps live clones of its own; the
    // definition passed in keeps its lists.
    ResolvePendingColors(*definition, m_baseColor);
    m_definition = *definition;
    m_definition.PendingColors.clear();
    m_definition.Elements.clear();
    m_definition.ElementGroups.clear();
    m_definition.Controls.clear();
    m_definition.IdSet.clear();

    // A neutral title carries no text.
    if (m_definition.TitlePrefix == kPrefixNeutral && !m_definition.TitleText.isEmpty())
        return false;
    m_frameBand = ComputeFrameBand(m_definition.Template);
    // A dialog makes room for a title when it has a prefix or a text. The height goes into
    // FrameInsets, so it must be set before the window is placed.
    if (m_definition.Template == kTemplateDialog
        && (m_definition.TitlePrefix != kPrefixNone || !m_definition.TitleText.isEmpty()))
        m_titleHeight = 20.0f;
    // A background of zero counts as not given: the base colour stands in, and the flag lets
    // SetBaseColor keep the two equal later.
    if (m_definition.BackgroundColor == CArgb(0)) {
        m_backgroundFollowsBase = true;
        m_definition.BackgroundColor = m_baseColor;
    }
    // The control definitions are shared through pointers, so their colours are resolved in place,
    // before SetDefinition reads them below.
    for (const CControlInfoPtr& control : definition->Controls)
        ResolvePendingColors(*control, m_baseColor);

    // The list and the id map hold the same clone. With a repeated id the map keeps the later
    // element, while the list still draws both, in definition order.
    for (const CInterfaceElementPtr& element : definition->Elements) {
        CInterfaceElementPtr copy = element->CloneForWindow(*this);
        m_elementsById[copy->GetInfo().Id] = copy;
        m_elements.push_back(std::move(copy));
    }
    for (const CInterfaceElementGroupPtr& group : definition->ElementGroups) {
        CInterfaceElementGroupPtr copy = group->CloneForWindow(*this);
        m_groupsById[copy->GetInfo().Id] = copy;
        m_groups.push_back(std::move(copy));
    }
    for (const CControlInfoPtr& control : definition->Controls) {
        if (control->Kind == EControlKind::Count)
            continue;
        // A kind that makes no live control is passed over silently. One that makes a control
        // which refuses its definition is reported, unless that was done earlier, and the rest of
        // the window is still built.
        CInterfaceControlPtr made = ControlKind(control->Kind).MakeLive();
        if (made && made->SetDefinition(*control))
            RegisterControl(made);
        else if (made && !control->LeftOutReported)
            AddDiagnostic(control->Source, EDiagnosticSeverity::Error,
                          QStringLiteral("The control \"%1\" was left out of the window: its kind cannot show its "
                                         "definition")
                              .arg(control->Id));
    }
    // Set last, so a definition refused above does not count as loaded and Create will not go on
    // with it.
    m_loaded = true;
    return true;
}

// Turns the loaded definition into a native window. The order matters: the owner is set through
// setParent before Initialise, which reads it back with parentWidget() to place the window, and
// sample items are filled in after the controls exist but before the window shows.
bool CInterfaceWindow::Create(QWidget* owner, int options, bool deleteWhenClosed)
{
    if (m_definition.Template == kTemplateChild) {
        if ((options & kOptionStandAlone) == 0)
            return false;
        // A child window shown on its own behaves as a window-template window.
        m_definition.Template = kTemplateWindow;
        // LoadDefinition worked out the band for a child window; hit testing needs the one for the
        // new template.
        m_frameBand = ComputeFrameBand(kTemplateWindow);
    }
    if (!m_loaded) {
        if (deleteWhenClosed)
            deleteLater();
        return false;
    }
    m_options = options;
    m_deleteWhenClosed = deleteWhenClosed;

    // Qt::Tool keeps the window out of the taskbar. The flags are gathered first and go in with
    // setParent, since changing them on a visible window would hide it.
    Qt::WindowFlags flags = Qt::FramelessWindowHint | (m_definition.ShowInTaskbar ? Qt::Window : Qt::Tool);
    if (m_definition.TopMost)
        flags |= Qt::WindowStaysOnTopHint;
    if (m_definition.NoActivate)
        flags |= Qt::WindowDoesNotAcceptFocus;
    setParent(owner, flags);
    // This covers the moment of showing; the focus flag above keeps the window from taking the
    // focus later.
    setAttribute(Qt::WA_ShowWithoutActivating, m_definition.NoActivate);
    setAcceptDrops(m_definition.AcceptFiles);
    setWindowTitle(m_definition.Caption);

    if (!Initialise()) {
        // A half-built window would show its items at the wrong places and
        // without their controls; it is not shown at all.
        hide();
        return false;
    }
    if ((options & kOptionSampleItems) != 0) {
        for (CInterfaceControl* control : ControlsInOrder())
            control->FillSampleItems();
    }
    // With the hidden option the window is fully built but not shown, and RenderToImage can still
    // paint it.
    if ((options & kOptionHidden) == 0) {
        if (m_definition.InitialPosition == kPosMinimised)
            showMinimized();
        else if (m_definition.InitialPosition == kPosMaximised)
            showMaximized();
        else
            show();
    }
    return true;
}

// Builds the window in steps that feed one another. Placement fixes the client size that the
// system buttons and the region use. The bottom bar changes placements before widgets are created
// from them, and the system buttons are registered after it, so they take no part in its layout.
// Anchors need live widget geometry and so come near the end. The first item that fails stops the
// build and leaves a diagnostic.
bool CInterfaceWindow::Initialise()
{
    m_paintedOnce = false;
    if (m_locator != nullptr) {
        QIcon icon = m_locator->LoadInterfaceIcon(QStringLiteral("VIconQuillmateLogo"), 110, 0);
        if (!icon.isNull())
            setWindowIcon(icon);
    }
    PlaceInitially(parentWidget());
    m_frame.LoadTitlePictures(m_locator, m_definition, ScreenDpiX(), ScreenDpiY());
    LoadFramePictures();
    LayOutBottomBarControls();
    MakeSystemButtons();
    ApplyRegion();

    for (const CInterfaceElementPtr& element : m_elements) {
        if (!element->Attach(*this)) {
            AddDiagnostic(element->GetInfo().Source, EDiagnosticSeverity::Error,
                          QStringLiteral("The element \"%1\" could not be attached: %2")
                              .arg(element->GetInfo().Id, element->FailureReason()));
            return false;
        }
    }
    for (const CInterfaceElementGroupPtr& group : m_groups) {
        if (!group->Attach(*this, *this)) {
            AddDiagnostic(group->GetInfo().Source, EDiagnosticSeverity::Error,
                          QStringLiteral("The element group \"%1\" could not be attached").arg(group->GetInfo().Id));
            return false;
        }
    }
    if (!CreateControls())
        return false;
    CollectRecolouredButtonPictures();
    CaptureAnchors();
    ChooseDefaultButton();
    return true;
}

void CInterfaceWindow::LoadFramePictures()
{
    // A margin list on either side counts as a bar with controls, the same test by which
    // LayOutBottomBarControls decides whether there is anything to lay out.
    const bool bottomBarHasControls =
        !m_definition.LeftBottomMargins.empty() || !m_definition.RightBottomMargins.empty();
    m_frame.LoadFramePictures(m_locator, m_definition, m_baseColor, bottomBarHasControls);
    // SetBaseColor looks at this flag, so a colour change before Create does not load pictures
    // early.
    m_framePicturesLoaded = true;
}

// Gathers the definition, owner and screen data for ComputeInitialPlacement and writes the result
// back. Afterwards m_definition holds client pixels, which is why IsAbsolute is set and
// ClientSizes cleared: read as dialog units or outer sizes, the numbers would be converted a
// second time.
void CInterfaceWindow::PlaceInitially(QWidget* owner)
{
    CInitialPlacementInput input;
    input.Width = m_definition.Width;
    input.Height = m_definition.Height;
    input.MinWidth = m_definition.MinWidth;
    input.MinHeight = m_definition.MinHeight;
    input.IsAbsolute = m_definition.IsAbsolute;
    input.ClientSizes = m_definition.ClientSizes;
    input.Units = m_units;
    input.FrameInsets = FrameInsets();
    input.InitialPosition = m_definition.InitialPosition;
    // A window without an owner goes by the screen under the pointer. screenAt gives null for a
    // point outside the screens, so the primary screen comes next.
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::screenAt(QCursor::pos());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (owner != nullptr)
        input.OwnerClient = ToCRect(QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size()));
    input.OwnerMonitor = MonitorAreas(screen);
    // A point that lies on no screen is answered with the areas of the screen chosen above.
    input.MonitorAt = [screen](QPoint point) {
        const QScreen* at = QGuiApplication::screenAt(point);
        return MonitorAreas(at != nullptr ? at : screen);
    };
    const CInitialPlacement placement = ComputeInitialPlacement(input);

    // The clamp keeps the full-size layers within the paintable limit. The minimum is cut to the
    // same size, so a minimum of 500 with a final width of 400 becomes 400 and cannot push the
    // window wider.
    const int width = std::clamp(placement.ClientRect.Width(), 0, kMaxWindowSide);
    const int height = std::clamp(placement.ClientRect.Height(), 0, kMaxWindowSide);
    m_definition.Width = width;
    m_definition.Height = height;
    m_definition.MinWidth = std::min(placement.MinimumSize.width(), width);
    m_definition.MinHeight = std::min(placement.MinimumSize.height(), height);
    m_definition.IsAbsolute = true;
    m_definition.ClientSizes = false;
    setGeometry(placement.ClientRect.Left, placement.ClientRect.Top, width, height);
    if (m_definition.Resizing != kResizeNone)
        setMinimumSize(m_definition.MinWidth, m_definition.MinHeight);
}

CFrameInsets CInterfaceWindow::FrameInsets() const
{
    return ComputeFrameInsets(m_definition.Template, m_definition.BorderType, m_titleHeight, m_units.ScaleX(),
                              m_units.ScaleY());
}

CRect CInterfaceWindow::ContentArea() const
{
    return ComputeContentArea({0, 0, width(), height()}, FrameInsets());
}

QPoint CInterfaceWindow::ContentOrigin() const
{
    const CRect area = ContentArea();
    return QPoint(area.Left, area.Top);
}

double CInterfaceWindow::ScreenDpiX() const
{
    const QScreen* s = screen();
    return s != nullptr ? s->logicalDotsPerInchX() : 96.0;
}

double CInterfaceWindow::ScreenDpiY() const
{
    const QScreen* s = screen();
    return s != nullptr ? s->logicalDotsPerInchY() : 96.0;
}

bool CInterfaceWindow::KeyboardCuesHidden() const
{
    // While a worker paints, the answer taken beforehand is returned, because asking the style
    // there would use a GUI object outside the GUI thread.
    if (m_cuesHiddenWhilePainting)
        return *m_cuesHiddenWhilePainting;
    // The style says whether the desktop hides mnemonics until the keyboard
    // is used; once it is, they stay shown in this window.
    return !m_keyboardCuesShown && style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this) == 0;
}

void CInterfaceWindow::InvalidateRect(const QRect& rect, bool needsRepaint)
{
    // With needsRepaint false the next paint may reuse the cached background, which is enough
    // while a group fades; true rebuilds both layers. A null rectangle stands for the whole
    // window.
    if (needsRepaint)
        m_needsRepaint = true;
    if (rect.isNull())
        update();
    else
        update(rect);
}

CInterfaceElementPtr CInterfaceWindow::FindElement(const QString& id) const
{
    const auto it = m_elementsById.find(id);
    // The empty id finds nothing, even if an element without an id was stored under it.
    return id.isEmpty() || it == m_elementsById.end() ? nullptr : it->second;
}

CInterfaceElementGroupPtr CInterfaceWindow::FindGroup(const QString& id) const
{
    const auto it = m_groupsById.find(id);
    return id.isEmpty() || it == m_groupsById.end() ? nullptr : it->second;
}

int CInterfaceWindow::ScreenColorDepth() const
{
    const QScreen* s = screen();
    return s != nullptr ? s->depth() : 32;
}

void CInterfaceWindow::OnFadeFinished()
{
    // The count stays at zero or above, because PrepareLayers takes any other value as a running
    // fade and would compose again at each paint. The last state of the fade is then painted with
    // a full rebuild.
    if (m_runningFades > 0)
        --m_runningFades;
    m_needsRepaint = true;
}

CFrameState CInterfaceWindow::FrameState() const
{
    CFrameState state;
    state.Client = size();
    state.ScaleX = m_units.ScaleX();
    state.ScaleY = m_units.ScaleY();
    state.BaseColor = m_baseColor;
    state.BackgroundColor = m_definition.BackgroundColor;
    // m_renderActive is set while RenderToImage runs and overrides the real activation; otherwise
    // the window's own state counts.
    state.Active = m_renderActive.value_or(isActiveWindow());
    state.Maximised = isMaximized();
    state.LeftmostButtonLeft = LeftmostSystemButtonLeft();
    return state;
}

std::optional<int> CInterfaceWindow::LeftmostSystemButtonLeft() const
{
    // Minimise and maximise count only while shown (a maximised window hides
    // them); the close button counts whenever it exists.
    const std::pair<ESystemButton, bool> order[] = {{ESystemButton::Minimise, m_definition.AllowMinimize},
                                                    {ESystemButton::Maximise, m_definition.AllowMaximize},
                                                    {ESystemButton::Close, m_definition.AllowClose}};
    // The search order stands for left to right, so the first usable button ends it. With minimise
    // hidden and maximise shown, the left edge of maximise is returned.
    for (const auto& [button, allowed] : order) {
        const CInterfaceControlPtr control = allowed ? FindControl(SystemButtonId(button)) : nullptr;
        const QWidget* widget = control ? control->Widget() : nullptr;
        if (widget == nullptr || (button != ESystemButton::Close && widget->isHidden()))
            continue;
        return widget->geometry().left();
    }
    return std::nullopt;
}

// Brings both layers up to date with as little work as it can. With a valid cache and no fade
// nothing is painted; with a running fade only the composed layer is redone; after an
// invalidation, a change of size or without m_cacheBackground both are. An empty client returns at
// once and keeps the repaint request for later.
void CInterfaceWindow::PrepareLayers(ELayerPainting painting)
{
    const QSize client = size();
    if (client.isEmpty())
        return;
    bool rebuild = true;
    bool recompose = true;
    // The request is cleared before the painting, so one that arrives during it is kept for the
    // next call.
    if (m_needsRepaint)
        m_needsRepaint = false;
    else if (m_cacheBackground && !m_composed.isNull() && m_background.size() == client)
        rebuild = false;
    if (!rebuild && m_runningFades == 0)
        recompose = false;

    // Taken once for both layers, so that background, title and border agree on size and
    // activation.
    const CFrameState state = FrameState();
    if (rebuild) {
        m_background = QImage(client, QImage::Format_ARGB32_Premultiplied);
        if (m_background.isNull())
            return;
        // The layer is opaque, like the screen under it: a translucent
        // background colour darkens the window instead of letting the desktop
        // show through, and the centre colour read from it is the one shown.
        m_background.fill(Qt::black);
        // The lambda refers to the local state and to the window's members, so PaintOnWorker must
        // not return before the painting has ended.
        const auto paint = [this, &state] {
            CGraphics graphics(m_background);
            m_centerColor = m_frame.PaintBackground(graphics, m_definition, state);
            for (const CInterfaceElementPtr& element : m_elements)
                element->Draw(graphics);
            graphics.Flush();
        };
        // The background and the elements only paint into the image.
        if (painting == ELayerPainting::OnWorker) {
            // Fixed on this thread for KeyboardCuesHidden to return while the worker draws
            // mnemonics, and reset afterwards so that later calls ask the style again.
            m_cuesHiddenWhilePainting = KeyboardCuesHidden();
            PaintOnWorker(paint);
            m_cuesHiddenWhilePainting.reset();
        } else {
            paint();
        }
        ++m_backgroundBuilds;
        // Groups keep a picture of what lay under them; after a rebuild it
        // may show an old background.
        for (const CInterfaceElementGroupPtr& group : m_groups)
            group->ReleaseCache();
    }
    if (recompose) {
        // A deep copy leaves the background untouched by what is drawn next, so a fade can be
        // composed again without painting the elements anew.
        m_composed = m_background.copy();
        if (m_composed.isNull())
            return;
        CGraphics graphics(m_composed);
        for (const CInterfaceElementGroupPtr& group : m_groups)
            group->Draw(graphics);
        // Title and border go over the groups, the border last, so that nothing drawn in this
        // layer covers it.
        m_frame.PaintTitle(graphics, m_definition, state);
        m_frame.PaintBorder(graphics, m_definition, state);
        graphics.Flush();
        ++m_compositions;
    }
    m_paintedOnce = true;
}

void CInterfaceWindow::paintEvent(QPaintEvent* event)
{
    PrepareLayers();
    if (m_composed.isNull())
        return;
    QPainter painter(this);
    // Source mode replaces the pixels instead of blending them with what the widget held before.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(event->rect(), m_composed, event->rect());
}

// Brings moving content to a fixed point, the middle frame of an image and the end of a group's
// fade, so that a picture rendered next does not depend on the moment it is taken. Images inside
// groups are settled as well.
void CInterfaceWindow::SettleForPicture()
{
    const auto settleElement = [](const CInterfaceElementPtr& element) {
        if (auto* image = dynamic_cast<CInterfaceImageElmt*>(element.get()))
            image->ShowMiddleFrame();
    };
    for (const CInterfaceElementPtr& element : m_elements)
        settleElement(element);
    for (const CInterfaceElementGroupPtr& group : m_groups) {
        for (const CInterfaceElementPtr& element : group->GetInfo().Elements)
            settleElement(element);
        group->EndFade();
    }
    m_needsRepaint = true;
}

// Paints the window off screen with a chosen activation. The layers are rebuilt in place, the
// controls are drawn over them and the part outside the mask is cleared. The activation override
// and the look of the system buttons are put back before it returns. Without a composed layer the
// result is a null image.
QImage CInterfaceWindow::RenderToImage(bool active)
{
    m_renderActive = active;
    m_needsRepaint = true;
    PrepareLayers(ELayerPainting::InPlace);
    m_renderActive.reset();
    // The layers now show the activation asked for, which need not be the
    // window's own; the next paint on screen rebuilds them.
    m_needsRepaint = true;
    if (m_composed.isNull())
        return {};
    // The conversion gives a picture of its own with plain alpha, so drawing the controls on it
    // leaves the cached layer as it was.
    QImage image = m_composed.convertToFormat(QImage::Format_ARGB32);
    if (!m_controls.empty()) {
        // Controls are widgets of their own; they are drawn over the
        // composed surface as the screen shows them, with the activation
        // asked for.
        const bool wasActive = m_lastActive;
        ReflectActivation(active);
        // A control may change its own size, or move others, on its first
        // paint (a label fits its width to its text and moves the controls
        // that name it); on screen the next paint shows the result. A first
        // pass off the picture lets the controls settle the same way.
        const auto paintControls = [this](QImage& target) {
            QPainter painter(&target);
            for (const CInterfaceControlPtr& control : m_controls) {
                QWidget* widget = control->Widget();
                // isHidden asks whether the control itself is hidden, so controls of a window that
                // is not on screen can still be painted. DrawChildren alone leaves out the
                // widget's background, which would cover the composed surface.
                if (widget != nullptr && !widget->isHidden())
                    widget->render(&painter, widget->pos(), QRegion(), QWidget::DrawChildren);
            }
        };
        QImage settling = image;
        paintControls(settling);
        // A control that resizes itself after such a paint (a link fitting
        // itself to its text) has posted that to itself; on screen the
        // event loop delivers it before the next paint.
        for (const CInterfaceControlPtr& control : m_controls) {
            // Events are delivered for this widget alone, so others in the queue, such as a
            // pending close of the window, wait for the event loop.
            if (QWidget* widget = control->Widget())
                QCoreApplication::sendPostedEvents(widget, 0);
        }
        paintControls(image);
        ReflectActivation(wasActive);
    }
    const QRegion outline = mask();
    if (!outline.isEmpty()) {
        // Pixels outside the window's outline are not part of the window.
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        // The clip is the picture minus the mask, so the fill reaches just the pixels outside the
        // outline. An empty mask means a plain rectangle and skips this step.
        painter.setClipRegion(QRegion(image.rect()).subtracted(outline));
        painter.fillRect(image.rect(), Qt::transparent);
    }
    return image;
}

CColorRef CInterfaceWindow::CenterColor(bool refresh)
{
    // The colour is a by-product of PaintBackground, so getting it means building the layers. The
    // request set again afterwards makes the next paint on screen build its own. White is returned
    // while no background has been painted yet.
    if (!m_centerColor || refresh) {
        m_needsRepaint = true;
        PrepareLayers();
        m_needsRepaint = true;
    }
    return m_centerColor.value_or(CColorRef(0xFFFFFFu));
}

void CInterfaceWindow::ApplyRegion()
{
    // The size comes from the live widget, since resizing and maximising change it. A region
    // without area clears the mask and so shows the whole window.
    const CWindowRegion region = ComputeWindowRegion({0, 0, width(), height()}, m_definition.CornerShape,
                                                     int(m_definition.RoundSize), isMaximized());
    const QRegion outline = MakeWindowRegion(region);
    if (outline.isEmpty())
        clearMask();
    else
        setMask(outline);
}

// Records how far anchored items lie from the window's edges at the present size. Items with
// default anchors are left out of the maps, so a resize does not replace them. Controls are
// measured from their live widgets, so this must run after CreateControls.
void CInterfaceWindow::CaptureAnchors()
{
    m_anchoredSize = size();
    // The maps are keyed by plain pointers and rely on the window's lists to keep the items alive.
    m_elementAnchors.clear();
    for (const CInterfaceElementPtr& element : m_elements) {
        const CPlacement& placement = element->GetInfo().Placement;
        if (!placement.HasDefaultAnchors())
            m_elementAnchors[element.get()] = CaptureElementAnchors(placement, m_anchoredSize);
    }
    m_groupAnchors.clear();
    for (const CInterfaceElementGroupPtr& group : m_groups) {
        const CPlacement& placement = group->GetInfo().Placement;
        if (!placement.HasDefaultAnchors())
            m_groupAnchors[group.get()] = CaptureGroupAnchors(placement, m_anchoredSize);
    }
    m_controlAnchors.clear();
    const CRect client{0, 0, m_anchoredSize.width(), m_anchoredSize.height()};
    for (const CInterfaceControlPtr& control : m_controls) {
        const CPlacement& placement = control->GetInfo().Placement;
        if (control->Widget() == nullptr || placement.HasDefaultAnchors())
            continue;
        const QRect r = control->Widget()->geometry();
        m_controlAnchors[control.get()] =
            CaptureControlAnchors({r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}, client,
                                  placement.HorizontalAnchor, placement.VerticalAnchor);
    }
}

// Puts anchored items where their captured distances place them at the new size. Working from
// these distances, not from the change since the last resize, keeps rounding errors from adding
// up. Elements and groups lay themselves out again after their placement is rewritten, while
// controls are told before and after their widgets move.
void CInterfaceWindow::ReplaceAnchoredItems()
{
    for (const auto& [element, distances] : m_elementAnchors) {
        ReplaceElement(element->GetInfo().Placement, distances, size());
        element->UpdateLayout();
    }
    for (const auto& [group, distances] : m_groupAnchors) {
        ReplaceGroup(group->GetInfo().Placement, distances, size());
        group->LayoutChildren();
    }
    for (const CInterfaceControlPtr& control : m_controls)
        control->OnLayout(true);
    for (const auto& [control, distances] : m_controlAnchors) {
        QWidget* widget = control->Widget();
        if (widget == nullptr)
            continue;
        const QRect r = widget->geometry();
        const CRect placed =
            ReplaceControl({r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}, distances, size());
        widget->setGeometry(placed.Left, placed.Top, placed.Width(), placed.Height());
    }
    for (const CInterfaceControlPtr& control : m_controls)
        control->OnLayout(false);
}

void CInterfaceWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A minimised window is left alone, so its items keep the places that fit the size it returns
    // to.
    if (isMinimized() || event->size() == event->oldSize())
        return;
    UpdateSystemButtonsForSize();
    ReplaceAnchoredItems();
    ApplyRegion();
    m_needsRepaint = true;
    update();
}

void CInterfaceWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange) {
        // The title's colour follows the activation, and a maximised window
        // has no rounded outline.
        if (event->type() == QEvent::WindowStateChange) {
            // resizeEvent makes the same two calls, since a change of state and the change of size
            // that goes with it arrive as separate events. Repeating them in the same state gives
            // the same result.
            ApplyRegion();
            UpdateSystemButtonsForSize();
        } else {
            ReflectActivation(isActiveWindow());
        }
        m_needsRepaint = true;
        update();
    }
}

int CInterfaceWindow::HitTestAt(QPoint clientPoint) const
{
    // Press, move and double click share this test, so the cursor shown over the background
    // matches what a press there will do. Size and maximised state are read live, the rest from
    // the definition.
    CHitTestParams params;
    params.ClientRect = {0, 0, width(), height()};
    params.FrameBand = m_frameBand;
    params.CornerSize = ComputeCornerSize(m_definition.Template, int(m_definition.RoundSize));
    params.Resizing = m_definition.Resizing;
    params.Maximised = isMaximized();
    params.LockOnClick = m_definition.LockOnClick;
    return HitTest(clientPoint, params);
}

void CInterfaceWindow::mousePressEvent(QMouseEvent* event)
{
    // The background's mouse input reaches the tooltip too, so that moving
    // off a control or clicking beside it hides its tip.
    RelayToTooltip(this, *event);
    // The native handle is null until the window system knows the window, and both system calls
    // below need it.
    if (event->button() != Qt::LeftButton || windowHandle() == nullptr)
        return QWidget::mousePressEvent(event);
    // A sizing code starts the system's own resize and the caption code its move. With other codes
    // nothing starts, but the press is still accepted.
    const int code = HitTestAt(event->position().toPoint());
    if (IsSizingCode(code)) {
        windowHandle()->startSystemResize(SizingEdges(code));
    } else if (code == kHitCaption && !windowHandle()->startSystemMove()) {
        // An X server without a window manager has no move to start: the
        // window follows the pointer itself until the button goes up, so
        // that the background drags it wherever it runs.
        m_moveGrip = event->globalPosition().toPoint() - pos();
    }
    event->accept();
}

void CInterfaceWindow::mouseMoveEvent(QMouseEvent* event)
{
    RelayToTooltip(this, *event);
    // The grip is the offset from the window's corner to the point grabbed. Grabbed at 530, 410
    // with the window at 500, 400 it is 30, 10, so a pointer at 600, 450 moves the window to 570,
    // 440. A move without the left button means that the release was missed, and the drag ends.
    if (m_moveGrip) {
        if (event->buttons().testFlag(Qt::LeftButton)) {
            move(event->globalPosition().toPoint() - *m_moveGrip);
            event->accept();
            return;
        }
        m_moveGrip.reset();
    }
    if (const std::optional<Qt::CursorShape> cursor = SizingCursor(HitTestAt(event->position().toPoint())))
        setCursor(*cursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void CInterfaceWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_moveGrip) {
        m_moveGrip.reset();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CInterfaceWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on the background maximises and restores windows that
    // can be maximised and dragged by their background; it does nothing else.
    if (event->button() == Qt::LeftButton && m_definition.LockOnClick && m_definition.AllowMaximize) {
        // Restoring needs no hit test, while maximising asks for the caption area, so a double
        // click on a sizing edge does nothing.
        if (isMaximized())
            showNormal();
        else if (HitTestAt(event->position().toPoint()) == kHitCaption)
            showMaximized();
    }
    event->accept();
}

void CInterfaceWindow::keyPressEvent(QKeyEvent* event)
{
    // Once the cues are shown this test fails, so further presses of Alt cause no rebuild. The key
    // itself still goes on to the base class.
    if (event->key() == Qt::Key_Alt && KeyboardCuesHidden()) {
        // The mnemonics of texts are part of the background layer.
        m_keyboardCuesShown = true;
        m_needsRepaint = true;
        update();
    }
    if (event->key() == Qt::Key_Escape) {
        OnCancel();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && PressButtonForEnter()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CInterfaceWindow::PressButtonForEnter()
{
    // Buttons and links leave Enter to their window, as push buttons in a
    // dialog do: the focused one is pressed, else the default button.
    CInterfaceControl* focused = CInterfaceControl::FromWidget(focusWidget());
    // Focus on another kind, such as an edit, leaves Enter to the default button. A focused button
    // that is disabled does not: the test below gives up and Enter stays unused.
    const bool focusedPresses = focused != nullptr
        && (IsControlOfKind(*focused, EControlKind::Button) || IsControlOfKind(*focused, EControlKind::Link));
    CInterfaceControl* target = focusedPresses ? focused : m_defaultButton;
    auto* button = target != nullptr ? qobject_cast<QAbstractButton*>(target->Widget()) : nullptr;
    if (button == nullptr || !button->isEnabled())
        return false;
    button->click();
    return true;
}

void CInterfaceWindow::ChooseDefaultButton()
{
    // The first default button met in the id map wins, which is the map's order and not the
    // definition's. The cast to the button's info relies on the kind test before it.
    m_defaultButton = nullptr;
    for (const auto& [id, control] : m_controlsById) {
        if (IsControlOfKind(*control, EControlKind::Button)
            && static_cast<const CInterfaceButtonCtrl::CButtonInfo&>(control->GetInfo()).IsDefault) {
            m_defaultButton = control.get();
            return;
        }
    }
}

void CInterfaceWindow::closeEvent(QCloseEvent* event)
{
    // The window system's close command is the cancel command.
    if (m_destroyed) {
        event->accept();
        return;
    }
    // Ignoring the event keeps Qt from hiding the window by itself. Close hides it and ends it
    // later, and a window that does not allow closing simply stays.
    event->ignore();
    OnCancel();
}

void CInterfaceWindow::OnCancel()
{
    // Escape, the window system's close command and the close button meet here, so AllowClose
    // decides about all three alike.
    if (m_definition.AllowClose)
        Close(2, false);
}

bool CInterfaceWindow::event(QEvent* event)
{
    if (event->type() == QEvent::Type(kDeferredCloseEvent)) {
        // The code is kept even when a menu delays the end, since SetMenuOpen posts a new event
        // from it.
        m_closeCode = static_cast<CDeferredCloseEvent*>(event)->Code;
        // A menu runs its own event loop; the window goes only once the
        // menu has returned to the control that opened it.
        if (m_menuOpen)
            m_closeAfterMenu = true;
        else
            DestroyWindow();
        return true;
    }
    return QWidget::event(event);
}

// An immediate close ends the window within the call. The ordinary one just hides it, and the
// posted event finishes the work on a later turn of the event loop, when the handler that asked
// for it has normally returned.
void CInterfaceWindow::Close(int resultCode, bool immediately)
{
    if (immediately) {
        m_closeCode = resultCode;
        DestroyWindow();
        return;
    }
    // The first ordinary request wins: after Close(1, false) a Close(2, false) is dropped and the
    // code stays 1.
    if (m_closing)
        return;
    m_closing = true;
    hide();
    QCoreApplication::postEvent(this, new CDeferredCloseEvent(resultCode));
}

void CInterfaceWindow::DestroyWindow()
{
    // The window may be ended twice, for example by an immediate close while a deferred event is
    // still queued; the second time does nothing.
    if (m_destroyed)
        return;
    m_destroyed = true;
    hide();
    // The deletion is left to the event loop, because callers further up the stack may still use
    // the window.
    if (m_deleteWhenClosed)
        deleteLater();
}

void CInterfaceWindow::OnControlChangedSize(CInterfaceControl& control)
{
    // A control that changed its own size gets new distances from its present rectangle; with the
    // old ones the next resize of the window could undo the change.
    const CPlacement& placement = control.GetInfo().Placement;
    if (control.Widget() == nullptr || placement.HasDefaultAnchors())
        return;
    const QRect r = control.Widget()->geometry();
    m_controlAnchors[&control] = CaptureControlAnchors({r.left(), r.top(), r.left() + r.width(), r.top() + r.height()},
                                                       {0, 0, width(), height()}, placement.HorizontalAnchor,
                                                       placement.VerticalAnchor);
}

void CInterfaceWindow::AddDiagnostic(const CSourcePlace& place, EDiagnosticSeverity severity,
                                     const QString& message)
{
    // An item without a known source place is reported at the window's own place.
    const CSourcePlace& at = place.IsKnown() ? place : m_definition.Source;
    CDiagnostic diagnostic;
    diagnostic.Line = at.Line;
    diagnostic.Column = at.Column;
    diagnostic.Severity = severity;
    diagnostic.Message = message;
    // The structured list and the plain one get their entries together, so they stay in the same
    // order.
    m_buildDiagnostics << diagnostic;
    m_diagnostics << message;
}

void CInterfaceWindow::DiagnoseLayout(const CInterfaceControl& control, const QString& message)
{
    AddDiagnostic(control.GetInfo().Source, EDiagnosticSeverity::Warning, message);
}

void CInterfaceWindow::ReportControlNotice(CInterfaceControl& control, const QString& notice)
{
    AddDiagnostic(control.GetInfo().Source, EDiagnosticSeverity::Warning, notice);
    emit NoticeReported(control.GetInfo().Id, notice);
}

qint64 CInterfaceWindow::SendPrivateMessage(CInterfaceControl& control, int message, const QVariant& first,
                                            const QVariant& second)
{
    // The message leaves as a signal and no answer is collected, so the control gets 0 whatever a
    // receiver does.
    emit MessageReported(control.GetInfo().Id, control.GetInfo().Kind, message, first, second);
    return 0;
}

void CInterfaceWindow::SetMenuOpen(bool open)
{
    m_menuOpen = open;
    // A close that came while the menu was open waits in this flag. It is posted again and not
    // carried out here, since the control that opened the menu may still be running. The flag is
    // cleared first, so one delayed close is posted once.
    if (!open && m_closeAfterMenu) {
        m_closeAfterMenu = false;
        QCoreApplication::postEvent(this, new CDeferredCloseEvent(m_closeCode));
    }
}

// Ends the window within the call and deletes it when m_deleteWhenClosed is set, so neither the
// caller nor a handler further up the stack may touch it afterwards.
void CInterfaceWindow::CloseNow(int resultCode)
{
    if (m_destroyed)
        return;
    // With a menu open the window's own code may still be on the stack, so this case takes the
    // deferred way and keeps the object alive for now. Setting m_closing stops a later ordinary
    // Close from posting a second event.
    if (m_menuOpen) {
        m_closing = true;
        hide();
        QCoreApplication::postEvent(this, new CDeferredCloseEvent(resultCode));
        return;
    }
    m_closeCode = resultCode;
    // Set before hide(), so that calls made while the window hides find it already ended.
    m_destroyed = true;
    hide();
    if (m_deleteWhenClosed)
        delete this;
}

// ---- Controls ------------------------------------------------------------------

void CInterfaceWindow::RegisterControl(const CInterfaceControlPtr& control)
{
    if (!control)
        return;
    // A later control with the same id replaces the earlier one in lookups, while both stay in the
    // list, which sets the order of creation and painting.
    m_controlsById[control->GetInfo().Id] = control;
    m_controls.push_back(control);
}

CInterfaceControlPtr CInterfaceWindow::FindControl(const QString& id) const
{
    const auto it = m_controlsById.find(id);
    return id.isEmpty() || it == m_controlsById.end() ? nullptr : it->second;
}

std::vector<CInterfaceControl*> CInterfaceWindow::ControlsInOrder() const
{
    std::vector<CInterfaceControl*> controls;
    controls.reserve(m_controls.size());
    for (const CInterfaceControlPtr& control : m_controls)
        controls.push_back(control.get());
    return controls;
}

int CInterfaceWindow::ControlNumericId(const QString& id, bool fromWidget) const
{
    const CInterfaceControlPtr control = FindControl(id);
    // An unknown or empty id gives -1. Otherwise fromWidget chooses between the live widget's
    // identifier and the number in the definition.
    if (!control)
        return -1;
    return fromWidget ? control->WidgetIdentifier() : control->GetInfo().NumericId;
}

void CInterfaceWindow::LayOutBottomBarControls()
{
    m_leftBottomControls.clear();
    m_rightBottomControls.clear();
    if (m_definition.LeftBottomMargins.empty() && m_definition.RightBottomMargins.empty())
        return;
    std::vector<CBottomBarControl> controls;
    // The controls are passed in the order of m_controls, because item.Index below points back
    // into that list; nothing may be added or moved in front in between.
    controls.reserve(m_controls.size());
    for (const CInterfaceControlPtr& control : m_controls)
        controls.push_back({control->GetInfo().Id, control->GetInfo().Placement});
    const CBottomBarLayout layout =
        LayOutBottomBar(controls, m_definition.LeftBottomMargins, m_definition.RightBottomMargins, ContentArea(),
                        m_units, m_definition.BottomBarStyle);
    auto apply = [this](const std::vector<CBottomBarItem>& items, std::vector<CInterfaceControl*>& side) {
        for (const CBottomBarItem& item : items) {
            CInterfaceControl& control = *m_controls[item.Index];
            // Changing the placement in the control's data is enough, because the widgets are
            // created from it later.
            control.GetInfo().Placement = item.Placement;
            // The layout worked in client coordinates already.
            control.GetInfo().KeepWindowOrigin = true;
            side.push_back(&control);
        }
    };
    apply(layout.Left, m_leftBottomControls);
    apply(layout.Right, m_rightBottomControls);
}

void CInterfaceWindow::MakeSystemButtons()
{
    const CSystemButtonFlags flags{m_definition.AllowClose, m_definition.AllowMaximize, m_definition.AllowMinimize};
    const CControlKind& buttonKind = ControlKind(EControlKind::Button);
    std::map<ESystemButton, CSystemButtonImages> images;
    for (ESystemButton button : {ESystemButton::Close, ESystemButton::Maximise, ESystemButton::Minimise}) {
        const CSystemButtonPictureNames names = SystemButtonPictures(button, flags, m_definition.BorderType);
        // The lookup makes an empty entry even without a locator, so the layout and the button
        // definitions below find one for each of the three buttons.
        CSystemButtonImages& pictures = images[button];
        if (m_locator == nullptr)
            continue;
        for (auto [name, target] : {std::pair{names.Normal, &pictures.Normal}, std::pair{names.Hot, &pictures.Hot},
                                    std::pair{names.Pushed, &pictures.Pushed}}) {
            *target = m_locator->LoadInterfaceImage(name, 1);
            // A picture that is absent or null ends up as an empty pointer, so the width lookup
            // below has a single case to test.
            if (*target && !(*target)->isNull())
                NormaliseResolution(**target, 96.0, 96.0);
            else
                target->reset();
        }
    }
    const std::vector<CSystemButtonPlacement> placements = LayOutSystemButtons(
        width(), flags, m_definition.BorderType, m_definition.CornerShape == kCornersRound,
        [&images](ESystemButton button) -> std::optional<int> {
            const std::shared_ptr<QImage>& normal = images[button].Normal;
            return normal ? std::optional<int>(normal->width()) : std::nullopt;
        });
    for (const CSystemButtonPlacement& placement : placements) {
        const auto info = MakeSystemButtonInfo(placement.Button, placement.Rect, images[placement.Button], m_baseColor);
        CInterfaceControlPtr button = buttonKind.MakeLive();
        // A button that cannot be made is left out without a diagnostic. FindControl then gives
        // null for it, which the functions that look up system buttons test for.
        if (!button || !button->SetDefinition(*info))
            continue;
        RegisterControl(button);
    }
}

void CInterfaceWindow::CollectRecolouredButtonPictures()
{
    // SetBaseColor goes through this list to tint the button pictures again. It is filled after
    // the controls are created and starts empty, so no picture is entered twice by a repeated
    // call.
    m_recolouredButtonPictures.clear();
    for (ESystemButton button : {ESystemButton::Close, ESystemButton::Maximise, ESystemButton::Minimise}) {
        const CInterfaceControlPtr control = FindControl(SystemButtonId(button));
        if (!control || !IsControlOfKind(*control, EControlKind::Button))
            continue;
        for (auto& picture :
             RecolouredPictures(static_cast<const CInterfaceButtonCtrl::CButtonInfo&>(control->GetInfo())))
            m_recolouredButtonPictures.push_back(std::move(picture));
    }
}

bool CInterfaceWindow::CreateControls()
{
    QWidget* previous = nullptr;
    for (const CInterfaceControlPtr& control : m_controls) {
        // The first control that fails ends the creation; those made before it remain registered
        // and go with the window.
        if (!control->Create(*this, &m_dialogFont)) {
            AddDiagnostic(control->GetInfo().Source, EDiagnosticSeverity::Error,
                          QStringLiteral("The control \"%1\" could not be created: %2")
                              .arg(control->GetInfo().Id, control->FailureReason()));
            return false;
        }
        // The Tab key visits the controls in creation order.
        QWidget* widget = control->Widget();
        // A control without a widget does not break the chain: between widgets A and C it is
        // skipped, and C follows A.
        if (previous != nullptr && widget != nullptr)
            QWidget::setTabOrder(previous, widget);
        if (widget != nullptr)
            previous = widget;
    }
    return true;
}

CArgb CInterfaceWindow::ControlBackgroundColor()
{
    // Controls get the colour at the centre of the painted background; layers are built for it if
    // no colour is known yet.
    return ColorRefToArgb(CenterColor(false));
}

const QImage& CInterfaceWindow::ComposedSurface()
{
    // A control that paints before the window's first paint, or just after a resize, would
    // otherwise get a missing or wrongly sized picture. The reference is to the cached layer
    // itself, whose content the next composition replaces.
    if (m_composed.isNull() || m_composed.size() != size())
        PrepareLayers();
    return m_composed;
}

CInterfaceTooltip& CInterfaceWindow::Tooltip()
{
    // The tooltip is made when it is first asked for. The relay functions below test the pointer
    // and do not make one, so a window without tips has none.
    if (!m_tooltip) {
        m_tooltip = std::make_shared<CInterfaceTooltip>();
        // Plain tips, never balloons.
        m_tooltip->Create(this, false);
    }
    return *m_tooltip;
}

void CInterfaceWindow::RelayToTooltip(QWidget* source, const QMouseEvent& event)
{
    if (m_tooltip)
        m_tooltip->Relay(source, event);
}

void CInterfaceWindow::RelayLeaveToTooltip(QWidget* source)
{
    if (m_tooltip)
        m_tooltip->Leave(source);
}

void CInterfaceWindow::OnControlCommand(CInterfaceControl& control, int code)
{
    // Code 0 is a click; other codes are dropped. The control reacts first, then the tip goes, and
    // last a system button acts on the window or a signal reports the command. System buttons send
    // no such signal.
    if (code != 0)
        return;
    if (ControlRouting::TakesClick(control))
        control.OnClicked();
    // A click dismisses an open tip.
    if (m_tooltip)
        m_tooltip->Hide();
    const std::optional<ESystemButton> systemButton = SystemButtonFromNumericId(control.WidgetIdentifier());
    if (!systemButton) {
        emit CommandReported(control.GetInfo().Id, control.GetInfo().Kind, control.GetInfo().NumericId);
        return;
    }
    switch (*systemButton) {
    case ESystemButton::Close:
        OnCancel();
        break;
    case ESystemButton::Maximise:
        if (isMaximized())
            showNormal();
        else
            showMaximized();
        break;
    case ESystemButton::Minimise:
        showMinimized();
        break;
    }
}

void CInterfaceWindow::OnMenuCommand(CInterfaceControl& control, const QString& /*itemId*/, int commandId)
{
    emit CommandReported(control.GetInfo().Id, control.GetInfo().Kind, commandId);
}

bool CInterfaceWindow::RouteCustomDraw(CInterfaceControl& control, QPaintEvent& event)
{
    if (!ControlRouting::TakesCustomDraw(control) || control.Widget() == nullptr)
        return false;
    // Qt allows painting on a widget only during that widget's paint event, so this must be called
    // from there.
    QPainter painter(control.Widget());
    return control.OnCustomDraw(painter, event.rect());
}

std::optional<CArgb> CInterfaceWindow::RouteColorQuery(CInterfaceControl& control)
{
    return ControlRouting::ColorQuery(control);
}

void CInterfaceWindow::ReflectActivation(bool active)
{
    // Kept even when the buttons do not follow the activation, because RenderToImage hands this
    // value back afterwards.
    m_lastActive = active;
    if (m_definition.DisableOnDeactivate) {
        for (ESystemButton button : {ESystemButton::Close, ESystemButton::Maximise, ESystemButton::Minimise}) {
            const CInterfaceControlPtr control = FindControl(SystemButtonId(button));
            if (control && IsControlOfKind(*control, EControlKind::Button)) {
                // The button's data is changed in place, so its widget has to be painted again
                // separately; the window's layers hold no controls.
                ReflectSystemButtonActivation(static_cast<CInterfaceButtonCtrl::CButtonInfo&>(control->GetInfo()),
                                              active);
                if (control->Widget() != nullptr)
                    control->Widget()->update();
            }
        }
    }
    InvalidateRect(QRect(), true);
}

void CInterfaceWindow::UpdateSystemButtonsForSize()
{
    if (isMaximized()) {
        const CSystemButtonFlags flags{m_definition.AllowClose, m_definition.AllowMaximize,
                                       m_definition.AllowMinimize};
        // A filled list means that the buttons are hidden already, so a second call while
        // maximised changes nothing.
        if (!m_hiddenSystemButtons.empty() || !HideSystemButtonsWhenMaximised(!m_definition.ShowInTaskbar, flags))
            return;
        for (ESystemButton button : {ESystemButton::Close, ESystemButton::Maximise, ESystemButton::Minimise}) {
            const CInterfaceControlPtr control = FindControl(SystemButtonId(button));
            // Just the buttons hidden here are noted, so one that was hidden before is not brought
            // back when the window is restored.
            if (control && control->Widget() != nullptr && !control->Widget()->isHidden()) {
                control->Widget()->hide();
                m_hiddenSystemButtons.push_back(control);
            }
        }
        return;
    }
    for (const CInterfaceControlPtr& control : m_hiddenSystemButtons) {
        if (control->Widget() != nullptr)
            control->Widget()->show();
    }
    m_hiddenSystemButtons.clear();
}

void CInterfaceWindow::SetBaseColor(CArgb argb)
{
    // The alpha is forced before the comparison, so 0x8083C0D9 and 0xFF83C0D9 count as the same
    // base colour and cause no reload.
    const CArgb baseColor = argb.WithAlpha(0xFF);
    if (baseColor == m_baseColor)
        return;
    // Stored before the calls below, since pictures, elements and controls are told that the
    // colour changed but are not handed its value.
    m_baseColor = baseColor;
    if (m_backgroundFollowsBase)
        m_definition.BackgroundColor = m_baseColor;
    for (const std::shared_ptr<CInterfaceImageElmt>& picture : m_recolouredButtonPictures)
        picture->OnBaseColorChanged();
    // The frame's pictures are loaded afresh, so that they are tinted from
    // the originals and never tinted twice.
    if (m_framePicturesLoaded)
        LoadFramePictures();
    for (const CInterfaceElementPtr& element : m_elements)
        element->OnBaseColorChanged();
    for (const CInterfaceControlPtr& control : m_controls) {
        control->OnBaseColorChanged();
        if (control->Widget() != nullptr)
            control->Widget()->update();
    }
    InvalidateRect(QRect(), true);
}
