/*
 * Turns the placement fields of a window item into pixel rectangles and keeps them right when the
 * window is resized. ReadPosition fills a CPlacement from XML, and ConvertPlacementToPixels then
 * maps dialog units to pixels and can move the item by the content origin. Before a resize, a
 * Capture function records the distances to the anchored edges, and the matching Replace function
 * applies them to the new area. Elements, groups and controls share ReplaceAxis but differ in how
 * they treat a far edge of -1 and in how far they may shrink.
 */
#include "definitions/Placement.h"

#include "definitions/ValueReaders.h"
#include "platform/Rounding.h"
#include "platform/XmlDocument.h"

namespace {

// Both anchor tables use the same near and far values, because the arithmetic treats the two axes
// alike. Near and far are separate bits, so LeftRightFixed sets both and the capture functions can
// test each one alone.
const CEnumWord kHorizontalAnchorWords[] = {
    {"LeftFixed", kAnchorNear},
    {"RightFixed", kAnchorFar},
    {"LeftRightFixed", kAnchorBoth},
};
const CEnumWord kVerticalAnchorWords[] = {
    {"TopFixed", kAnchorNear},
    {"BottomFixed", kAnchorFar},
    {"TopBottomFixed", kAnchorBoth},
};

// Position and size each have one bit, so AllPixels (3) is PosPixels (1) and SizePixels (2)
// together.
enum EUnits : int { kAllDialog = 0, kPosPixels = 1, kSizePixels = 2, kAllPixels = 3 };
const CEnumWord kUnitWords[] = {
    {"AllDialog", kAllDialog},
    {"PosPixels", kPosPixels},
    {"SizePixels", kSizePixels},
    {"AllPixels", kAllPixels},
};


// One axis of the re-placement rules. `keepsUnset` enables the element
// rule that a far edge of -1 is "not given" and stays so.
void ReplaceAxis(int& nearEdge, int& farEdge, int nearDistance, int farDistance, int extent, bool keepsUnset)
{
    // Distances and edges come from a file and may lie anywhere in the
    // integer range, so the sums are worked out in 64 bits and limited.
    if (nearDistance != -1 && farDistance != -1) {
        // Both edges are held, so the item stretches: with distances 20 and 30, an extent of 500
        // gives edges 20 and 470, and 600 gives 20 and 570.
        nearEdge = nearDistance;
        farEdge = ClampToInt(qint64(extent) - farDistance);
    } else if (nearDistance != -1) {
        // The far edge is left alone here, so the size holds only because the captured near
        // distance equals the near edge the item already has.
        nearEdge = nearDistance;
    } else if (farDistance != -1) {
        if (keepsUnset && farEdge == -1) {
            // Without a far edge the distance was measured from the near edge, so only that edge
            // moves: extent 500 and distance 100 put it at 400.
            nearEdge = ClampToInt(qint64(extent) - farDistance);
        } else {
            // The size has to be taken before the far edge is overwritten. Edges 300 and 380 with
            // distance 20 in an extent of 500 become 400 and 480.
            const qint64 size = qint64(farEdge) - nearEdge;
            farEdge = ClampToInt(qint64(extent) - farDistance);
            nearEdge = ClampToInt(farEdge - size);
        }
    }
}

} // namespace

void CPlacement::Offset(int dx, int dy)
{
    Left = ClampToInt(qint64(Left) + dx);
    Top = ClampToInt(qint64(Top) + dy);
    // Shifting an edge of -1 would turn "not given" into a real coordinate, such as 9 for a dx of
    // 10.
    if (Right != -1)
        Right = ClampToInt(qint64(Right) + dx);
    if (Bottom != -1)
        Bottom = ClampToInt(qint64(Bottom) + dy);
}

bool ReadPosition(const CXmlNode& position, CPlacement& placement, EPositionKind kind)
{
    const CXmlAttributes attributes(position);
    if (!ReadAttributeInt(attributes, "Left", placement.Left))
        return false;
    if (!ReadAttributeInt(attributes, "Top", placement.Top))
        return false;
    quint32 width = 0;
    quint32 height = 0;
    // Width is turned into an exclusive right edge: Left 10 and Width 100 give Right 110. A
    // negative width does not convert to unsigned and so counts as missing, which ends the reading
    // for a control before its units and anchors are looked at.
    if (ReadAttributeUInt(attributes, "Width", width))
        placement.Right = int(placement.Left + qint64(width));
    else if (kind == EPositionKind::Control)
        return false;
    if (ReadAttributeUInt(attributes, "Height", height))
        placement.Bottom = int(placement.Top + qint64(height));

    QString word;
    int units = -1;
    // An unknown word leaves both pixel flags as they were, while AllDialog clears them both.
    if (ReadElementString(position, "Units", word) && MatchEnumWord(word, kUnitWords, units)) {
        placement.PositionInPixels = units == kPosPixels || units == kAllPixels;
        placement.SizeInPixels = units == kSizePixels || units == kAllPixels;
    }
    // Each axis is read on its own, and a missing or unknown word keeps the anchor that the
    // placement already had.
    if (const CXmlNode anchor = position.FirstChildElement("Anchor")) {
        const CXmlAttributes anchorAttributes(anchor);
        if (ReadAttributeString(anchorAttributes, "Horizontal", word))
            MatchEnumWord(word, kHorizontalAnchorWords, placement.HorizontalAnchor);
        if (ReadAttributeString(anchorAttributes, "Vertical", word))
            MatchEnumWord(word, kVerticalAnchorWords, placement.VerticalAnchor);
    }
    return true;
}

void ConvertPlacementToPixels(CPlacement& placement, const CDialogUnits& units, QPoint contentOrigin,
                              bool moveByOrigin)
{
    // The edges from a file may lie at opposite ends of the integer range,
    // so sizes and moved edges are worked out in 64 bits and limited.
    if (!placement.PositionInPixels) {
        // The size is kept in its old units while the corner moves, so that the next step can
        // still convert it. If 10 maps to 20, edges 10 and 110 become 20 and 120 here, still 100
        // apart.
        const qint64 width = qint64(placement.Right) - placement.Left;
        const qint64 height = qint64(placement.Bottom) - placement.Top;
        const QPoint corner = units.Map(QPoint(placement.Left, placement.Top));
        placement.Left = corner.x();
        placement.Top = corner.y();
        if (placement.Right != -1)
            placement.Right = ClampToInt(placement.Left + width);
        if (placement.Bottom != -1)
            placement.Bottom = ClampToInt(placement.Top + height);
        placement.PositionInPixels = true;
    }
    if (!placement.SizeInPixels) {
        // This must follow the position step, because the mapped size is added to a left and top
        // already in pixels. For an edge that is not given the size means nothing, and the tests
        // below keep it from being used.
        const QPoint size = units.Map(QPoint(placement.Width(), placement.Height()));
        if (placement.Right != -1)
            placement.Right = ClampToInt(qint64(placement.Left) + size.x());
        if (placement.Bottom != -1)
            placement.Bottom = ClampToInt(qint64(placement.Top) + size.y());
        placement.SizeInPixels = true;
    }
    // The pixel flags guard the conversions but not this move, so each call with moveByOrigin set
    // shifts the item again.
    if (moveByOrigin)
        placement.Offset(contentOrigin.x(), contentOrigin.y());
}

// The border types 2 and 3 are tested first and so apply whatever the template is. Only their top
// inset is scaled: title height 20 at scaleY 1.5 gives 1.5 * 24 = 36, beside a fixed 7 on the
// other sides. A combination that matches neither test has no insets.
CFrameInsets ComputeFrameInsets(int windowTemplate, int borderType, float titleHeight, float scaleX, float scaleY)
{
    // Border type 2 is the dialog template's frame, 3 the "Dialog" border.
    if (borderType == 2 || borderType == 3)
        return {7, RoundFloatToInt(scaleY * (titleHeight + 4.0f)), 7, 7};
    // The window template's "Simple" (1) and "DialogLight" (4) borders.
    if (windowTemplate == 1 && (borderType == 1 || borderType == 4)) {
        const int horizontal = RoundToInt(double(scaleX) * 1.5);
        const int vertical = RoundToInt(double(scaleY) * 1.5);
        return {horizontal, vertical, horizontal, vertical};
    }
    return {};
}

// Each edge moves inwards by its inset: a client of 0, 0, 400, 300 with insets 7, 36, 7, 7 gives
// 7, 36, 393, 293.
CRect ComputeContentArea(const CRect& clientRect, const CFrameInsets& insets)
{
    return {ClampToInt(qint64(clientRect.Left) + insets.Left), ClampToInt(qint64(clientRect.Top) + insets.Top),
            ClampToInt(qint64(clientRect.Right) - insets.Right), ClampToInt(qint64(clientRect.Bottom) - insets.Bottom)};
}

// In an area 500 wide, a right edge of 480 gives distance 20; with Right -1 and Left 400 it gives
// 100, which ReplaceAxis later turns back into the left edge. Distances of axes without the anchor
// bit stay -1.
CAnchorDistances CaptureElementAnchors(const CPlacement& p, QSize area)
{
    CAnchorDistances d;
    if (p.HorizontalAnchor & kAnchorNear)
        d.Left = p.Left;
    if (p.HorizontalAnchor & kAnchorFar)
        d.Right = ClampToInt(qint64(area.width()) - (p.Right != -1 ? p.Right : p.Left));
    if (p.VerticalAnchor & kAnchorNear)
        d.Top = p.Top;
    if (p.VerticalAnchor & kAnchorFar)
        d.Bottom = ClampToInt(qint64(area.height()) - (p.Bottom != -1 ? p.Bottom : p.Top));
    return d;
}

// Right and Bottom are used as they stand, with no fall back to Left and Top, which matches
// ReplaceGroup passing false for keepsUnset.
CAnchorDistances CaptureGroupAnchors(const CPlacement& p, QSize area)
{
    CAnchorDistances d;
    if (p.HorizontalAnchor & kAnchorNear)
        d.Left = p.Left;
    if (p.HorizontalAnchor & kAnchorFar)
        d.Right = ClampToInt(qint64(area.width()) - p.Right);
    if (p.VerticalAnchor & kAnchorNear)
        d.Top = p.Top;
    if (p.VerticalAnchor & kAnchorFar)
        d.Bottom = ClampToInt(qint64(area.height()) - p.Bottom);
    return d;
}

// Subtracting the client's edges makes the distances relative to the client: a control at 210 in a
// client starting at 200 has left distance 10.
CAnchorDistances CaptureControlAnchors(const CRect& control, const CRect& client, int horizontalAnchor,
                                       int verticalAnchor)
{
    CAnchorDistances d;
    if (horizontalAnchor & kAnchorNear)
        d.Left = ClampToInt(qint64(control.Left) - client.Left);
    if (horizontalAnchor & kAnchorFar)
        d.Right = ClampToInt(qint64(client.Right) - control.Right);
    if (verticalAnchor & kAnchorNear)
        d.Top = ClampToInt(qint64(control.Top) - client.Top);
    if (verticalAnchor & kAnchorFar)
        d.Bottom = ClampToInt(qint64(client.Bottom) - control.Bottom);
    return d;
}

// An item held on both sides can end up with crossed edges when the area shrinks: left distance 50
// and right distance 100 in a width of 120 give edges 50 and 20. The far edge is then pulled back
// to 50, leaving an empty item, while -1 is exempt because it is no coordinate.
void ReplaceElement(CPlacement& p, const CAnchorDistances& d, QSize area)
{
    ReplaceAxis(p.Left, p.Right, d.Left, d.Right, area.width(), true);
    ReplaceAxis(p.Top, p.Bottom, d.Top, d.Bottom, area.height(), true);
    if (p.Right != -1 && p.Right < p.Left)
        p.Right = p.Left;
    if (p.Bottom != -1 && p.Bottom < p.Top)
        p.Bottom = p.Top;
}

// Unlike for elements, a far edge of -1 has no special meaning here and is raised to the near edge
// like any other smaller value.
void ReplaceGroup(CPlacement& p, const CAnchorDistances& d, QSize area)
{
    ReplaceAxis(p.Left, p.Right, d.Left, d.Right, area.width(), false);
    ReplaceAxis(p.Top, p.Bottom, d.Top, d.Bottom, area.height(), false);
    if (p.Right < p.Left)
        p.Right = p.Left;
    if (p.Bottom < p.Top)
        p.Bottom = p.Top;
}

// The rectangle must be in client coordinates like the distances, since an axis with only a near
// distance keeps its far edge from it. Growing to the minimum moves the right or bottom edge, so
// the corner stays: edges 50 and 20 become 50 and 55.
CRect ReplaceControl(const CRect& rect, const CAnchorDistances& d, QSize area)
{
    CRect r = rect;
    ReplaceAxis(r.Left, r.Right, d.Left, d.Right, area.width(), false);
    ReplaceAxis(r.Top, r.Bottom, d.Top, d.Bottom, area.height(), false);
    // A control never collapses: it keeps at least 5 x 5 pixels.
    if (r.Width() < 5)
        r.Right = ClampToInt(qint64(r.Left) + 5);
    if (r.Height() < 5)
        r.Bottom = ClampToInt(qint64(r.Top) + 5);
    return r;
}
