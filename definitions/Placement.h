#pragma once

// Placement of items (elements, element groups and controls): the fields
// that `Position` fills, the dialog-unit conversion, the frame insets and
// content area, and the anchor arithmetic that re-places items when the
// window is resized. Everything here is pure arithmetic without widgets.

#include "platform/DialogUnits.h"
#include "platform/Rounding.h"

#include <QPoint>
#include <QSize>

class CXmlNode;

enum EAnchor : int
{
    kAnchorNear = 1,   // LeftFixed or TopFixed
    kAnchorFar = 2,    // RightFixed or BottomFixed
    kAnchorBoth = 3,   // LeftRightFixed or TopBottomFixed
};

// The placement fields shared by element, group and control definitions.
// Right and bottom are exclusive; -1 means "not given".
struct CPlacement
{
    int Left = 0;
    int Top = 0;
    int Right = -1;
    int Bottom = -1;
    bool PositionInPixels = false;
    bool SizeInPixels = false;
    int HorizontalAnchor = kAnchorNear;
    int VerticalAnchor = kAnchorNear;
    bool Visible = true;

    bool HasDefaultAnchors() const { return HorizontalAnchor == kAnchorNear && VerticalAnchor == kAnchorNear; }
    // Moves left and top always, right and bottom only when they are given.
    void Offset(int dx, int dy);
    // The distances between the edges, limited to the integer range, since
    // a file may put the edges at its opposite ends; what a right or bottom
    // of -1 means is the caller's to decide.
    int Width() const { return ClampToInt(qint64(Right) - Left); }
    int Height() const { return ClampToInt(qint64(Bottom) - Top); }
};

enum class EPositionKind
{
    ElementOrGroup, // Width and Height are both optional
    Control,        // Width is required, Height optional
};

// Reads one `Position` element into the placement. Returns true when the
// item now counts as placed; a `Position` without `Left` or `Top` (or a
// control's without `Width`) is ignored and returns false.
bool ReadPosition(const CXmlNode& position, CPlacement& placement, EPositionKind kind);

// Converts a definition's placement to pixels once (the pixel flags record
// that it happened) and moves it by the content origin unless told not to.
void ConvertPlacementToPixels(CPlacement& placement, const CDialogUnits& units, QPoint contentOrigin,
                              bool moveByOrigin);

// A rectangle as the platform gives it: right and bottom are exclusive.
struct CRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    // A rectangle from a file may have its edges at opposite ends of the
    // integer range; its size is then limited to that range.
    int Width() const { return ClampToInt(qint64(Right) - Left); }
    int Height() const { return ClampToInt(qint64(Bottom) - Top); }
    bool operator==(const CRect&) const = default;
};

struct CFrameInsets
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// Frame insets by template and border type (see CInterfaceWindowInfo);
// the title height is 20 for a dialog-template window with a title prefix or
// text and 0 otherwise.
CFrameInsets ComputeFrameInsets(int windowTemplate, int borderType, float titleHeight, float scaleX, float scaleY);
CRect ComputeContentArea(const CRect& clientRect, const CFrameInsets& insets);

// Distances of an anchored item to the edges it keeps; -1 where unused.
struct CAnchorDistances
{
    int Left = -1;
    int Top = -1;
    int Right = -1;
    int Bottom = -1;
};

// Captures an element's distances; right or bottom -1 measure from left or top.
CAnchorDistances CaptureElementAnchors(const CPlacement& placement, QSize area);
CAnchorDistances CaptureGroupAnchors(const CPlacement& placement, QSize area);
// From the control's and the client's rectangles, both in the same (screen) coordinates.
CAnchorDistances CaptureControlAnchors(const CRect& controlRect, const CRect& clientRect, int horizontalAnchor,
                                       int verticalAnchor);

// Re-places an element's rectangle (with its -1 cases) in a new area.
void ReplaceElement(CPlacement& placement, const CAnchorDistances& distances, QSize area);
// Re-places a group's rectangle: one distance keeps the size, two stretch.
void ReplaceGroup(CPlacement& placement, const CAnchorDistances& distances, QSize area);
// Re-places a control's client rectangle; it never gets smaller than 5 x 5.
CRect ReplaceControl(const CRect& rect, const CAnchorDistances& distances, QSize area);
