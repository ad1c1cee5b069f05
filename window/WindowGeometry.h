#pragma once

// The arithmetic of a live window's geometry and mouse input: the resizing
// band and corner size, the hit test that tells the window system which part
// of the painted frame a point is on, the cursors and resize edges that
// follow from its answer, the initial size and position of the window, and
// the layout of the bottom bar's controls. Everything here is pure: the
// widget gathers the inputs (screens, owner, random numbers) and acts on the
// results, so each rule can be tested without a window.

#include "definitions/Placement.h"

#include <QString>
#include <Qt>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// The hit-test answers, with the values the window system of the interface
// files' home platform uses; the widget turns them into Qt calls.
enum EHitTestCode : int
{
    // The point is outside the client area: the window system answers itself.
    kHitNowhere = 0,
    kHitClient = 1,
    kHitCaption = 2,
    kHitLeft = 10,
    kHitRight = 11,
    kHitTop = 12,
    kHitTopLeft = 13,
    kHitTopRight = 14,
    kHitBottom = 15,
    kHitBottomLeft = 16,
    kHitBottomRight = 17,
};

// Width of the resizing band along the edges: 6 for the dialog template, 5
// for the window template, 0 for child windows.
int ComputeFrameBand(int windowTemplate);
// Length of the corner zones along each edge: 10 for the dialog template, 8
// otherwise; a round size above 9 lengthens them by round size - 10.
int ComputeCornerSize(int windowTemplate, int roundSize);

struct CHitTestParams
{
    // The client rectangle in the same coordinates as the point.
    CRect ClientRect;
    int FrameBand = 0;
    int CornerSize = 8;
    int Resizing = 0;
    bool Maximised = false;
    bool LockOnClick = true;
};

// Which part of the window the point is on: a sizing code on the bands and
// corners that the resizing value allows, otherwise kHitCaption (the window
// moves when its background is dragged) or kHitClient; kHitNowhere outside
// the client rectangle.
int HitTest(QPoint point, const CHitTestParams& params);

// True for the eight sizing codes kHitLeft to kHitBottomRight.
bool IsSizingCode(int code);
// The edges that QWindow::startSystemResize needs for a sizing code; no
// edges for any other code.
Qt::Edges SizingEdges(int code);
// The sizing cursor of a sizing code; nothing for other codes, which leave
// the cursor to the window system.
std::optional<Qt::CursorShape> SizingCursor(int code);
// The direction of the system's sizing command: code - 9 (1 left, 2 right,
// 3 top, 4 top-left, 5 top-right, 6 bottom, 7 bottom-left, 8 bottom-right);
// 0 for codes that are not sizing codes.
int SizingCommandDirection(int code);

// The full rectangle and the work area (without task bars) of one monitor.
struct CMonitorAreas
{
    CRect Full;
    CRect Work;
};

struct CInitialPlacementInput
{
    // The definition's sizes: dialog units unless IsAbsolute.
    int Width = 0;
    int Height = 0;
    int MinWidth = 0;
    int MinHeight = 0;
    bool IsAbsolute = false;
    // The sizes are of the content area (ClientWidth and ClientHeight), so
    // the frame insets are added to them.
    bool ClientSizes = false;
    CDialogUnits Units;
    CFrameInsets FrameInsets;
    // What the window system adds around the client area (caption and
    // borders). A frameless window has none, but a window shell that keeps a
    // native frame passes it here.
    CFrameInsets FrameAdjustment;
    int InitialPosition = 1;
    // The owner's client rectangle on screen; nothing when the window is
    // owned by the desktop.
    std::optional<CRect> OwnerClient;
    // The owner's monitor, or the monitor under the cursor for the desktop.
    CMonitorAreas OwnerMonitor;
    // The monitor that contains a point, for keeping the window inside a
    // work area; when empty, OwnerMonitor is used.
    std::function<CMonitorAreas(QPoint)> MonitorAt;
    // A uniform value in a..b (both included); RandomInRange when empty.
    std::function<quint32(quint32, quint32)> Random;
};

struct CInitialPlacement
{
    // The client area on screen.
    CRect ClientRect;
    // The whole window on screen: the client area grown by FrameAdjustment.
    CRect WindowRect;
    // The minimum tracking size of the whole window.
    QSize MinimumSize;
};

// The initial client position for a client size, by the initial-position
// value, before it is kept inside a work area: centred on the owner (1),
// centred on the monitor (2, and 1 without owner), 15 and 30 pixels into the
// owner's client area (0, 3 and 4 with an owner), at random inside the work
// area (5, and any other value). The coordinates are then taken as 16-bit
// signed values, as the window system of the interface files does.
QPoint ComputeInitialPosition(QSize clientSize, const CInitialPlacementInput& input);

// Moves a rectangle of that size at that point into the work area. A window
// larger than the work area is aligned with the work area's top-left
// corner, so that its title bar and system buttons stay reachable.
QPoint KeepInsideWorkArea(QPoint position, QSize size, const CRect& workArea);

// The initial size and position of a window: sizes converted to pixels,
// the frame insets added to client sizes, the position computed and kept
// inside the work area of its monitor, then the frame adjustment added.
// Negative sizes count as 0.
CInitialPlacement ComputeInitialPlacement(const CInitialPlacementInput& input);

// One control of the window in creation order, as the bottom-bar layout
// sees it.
struct CBottomBarControl
{
    QString Id;
    CPlacement Placement;
};

struct CBottomBarItem
{
    // The control's index in the list given to the layout.
    size_t Index = 0;
    // In client coordinates and pixels, with the side's anchors; the
    // content origin must not be added to it again.
    CPlacement Placement;
};

struct CBottomBarLayout
{
    // Each side from its content edge inward: the left side in creation
    // order, the right side in reverse creation order.
    std::vector<CBottomBarItem> Left;
    std::vector<CBottomBarItem> Right;
};

// Lines up the controls named in the two margin maps along the bottom of
// the content area. Each control after the first on its side is separated
// from its predecessor by its own margin; its `Top` is a distance below the
// bar's line and its `Left` is not used.
CBottomBarLayout LayOutBottomBar(const std::vector<CBottomBarControl>& controls,
                                 const std::map<QString, int>& leftMargins,
                                 const std::map<QString, int>& rightMargins, const CRect& contentArea,
                                 const CDialogUnits& units, int bottomBarStyle);
