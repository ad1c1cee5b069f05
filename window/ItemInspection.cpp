/*
 * Finds what is drawn under a point of a live window and puts it into words. InspectItemAt tries
 * the child widgets first, then the groups, then the window's own elements, and returns at the
 * first hit. Each hit passes through MakeItem, which copies the facts into a CInspectedItem with a
 * rectangle in client coordinates. InspectionText works from that copy together with the dialog
 * units and the content origin, so it needs no window.
 */
#include "window/ItemInspection.h"

#include "controls/ControlKinds.h"
#include "elements/ElementKinds.h"
#include "window/InterfaceWindow.h"

#include <QStringList>
#include <cmath>

namespace {

// Leaves Group empty, which InspectionText reads as "not in a group"; DescribeElement fills it in
// afterwards.
CInspectedItem MakeItem(const QString& id, QString kind, const QRect& rect, const CPlacement& placement,
                        const CSourcePlace& source)
{
    CInspectedItem item;
    item.Id = id;
    item.Kind = std::move(kind);
    item.Rect = rect;
    item.HorizontalAnchor = placement.HorizontalAnchor;
    item.VerticalAnchor = placement.VerticalAnchor;
    item.Source = source;
    return item;
}

// The offset moves the element's bounds into client coordinates: bounds at (5, 5) in a group at
// (100, 40) give an item at (105, 45). A kind at or beyond Count is not looked up and gets an
// empty type name.
CInspectedItem DescribeElement(const CInterfaceElement& element, QPoint offset, const QString& group)
{
    const CElementInfo& info = element.GetInfo();
    CInspectedItem item =
        MakeItem(info.Id, info.Kind < EElementKind::Count ? QLatin1String(ElementKind(info.Kind).TypeName) : QString(),
                 element.Bounds().translated(offset), info.Placement, info.Source);
    item.Group = group;
    return item;
}

// A rectangle without area still marks its corner: a point on that corner
// finds it, so that an item without a width or height can be inspected.
bool Covers(const QRect& rect, QPoint point)
{
    // A rectangle 0 wide and 20 high at (10, 10) is found at (10, 10) but not at (10, 15).
    if (rect.isEmpty())
        return rect.topLeft() == point;
    return rect.contains(point);
}

// The widget under the point may be an inner part of a control, so the search climbs through the
// parents until one belongs to a control. It stops at the window itself and then reports nothing.
// childAt passes over hidden widgets, so no visibility test is needed here.
std::optional<CInspectedItem> ControlAt(const CInterfaceWindow& window, QPoint clientPoint)
{
    for (const QWidget* widget = window.childAt(clientPoint); widget != nullptr && widget != &window;
         widget = widget->parentWidget()) {
        const CInterfaceControl* control = CInterfaceControl::FromWidget(widget);
        if (control == nullptr || control->Widget() == nullptr)
            continue;
        const CControlInfo& info = control->GetInfo();
        // The control's widget can lie several parents deep, and its own position is relative to
        // its direct parent, so its corner is mapped to the window.
        const QWidget* own = control->Widget();
        return MakeItem(info.Id,
                        info.Kind < EControlKind::Count ? QLatin1String(ControlKind(info.Kind).TypeName) : QString(),
                        QRect(own->mapTo(&window, QPoint(0, 0)), own->size()), info.Placement, info.Source);
    }
    return std::nullopt;
}

QString HorizontalAnchorWords(int anchor)
{
    // Any value other than far or both reads as the near side, including the 0 that a fresh
    // CInspectedItem holds.
    switch (anchor) {
    case kAnchorFar: return QStringLiteral("right");
    case kAnchorBoth: return QStringLiteral("left and right");
    default: return QStringLiteral("left");
    }
}

QString VerticalAnchorWords(int anchor)
{
    switch (anchor) {
    case kAnchorFar: return QStringLiteral("bottom");
    case kAnchorBoth: return QStringLiteral("top and bottom");
    default: return QStringLiteral("top");
    }
}

// Rounds to the nearest unit, halves away from zero: at 2 pixels per unit, 5 pixels give 3 and -5
// give -3. A scale of zero or less gives 0 instead of a division.
int ToUnits(int pixels, float pixelsPerUnit)
{
    return pixelsPerUnit > 0.0f ? int(std::lround(float(pixels) / pixelsPerUnit)) : 0;
}

QString RectText(int left, int top, int width, int height, const char* unit)
{
    return QStringLiteral("%1, %2, %3 x %4 %5")
        .arg(QString::number(left), QString::number(top), QString::number(width), QString::number(height),
             QLatin1String(unit));
}

} // namespace

std::optional<CInspectedItem> InspectItemAt(const CInterfaceWindow& window, QPoint clientPoint)
{
    // Child widgets are shown above what their parent paints, so a control wins over any element
    // at the same point.
    if (std::optional<CInspectedItem> control = ControlAt(window, clientPoint))
        return control;

    const auto& groups = window.Groups();
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        const CInterfaceElementGroup::CGroupInfo& info = (*group)->GetInfo();
        // A hidden group takes its members with it, whatever their own visibility.
        if (!info.Placement.Visible)
            continue;
        const QRect rect = (*group)->Rect();
        // A group draws its members only inside its own rectangle.
        const auto& members = info.Elements;
        // The rectangle test in the loop condition keeps out members that reach beyond the group:
        // with a group 50 wide at x = 100, a member stretching to 170 is not found at x = 160.
        for (auto member = members.rbegin(); rect.contains(clientPoint) && member != members.rend(); ++member) {
            if (!(*member)->GetInfo().Placement.Visible)
                continue;
            CInspectedItem item = DescribeElement(**member, rect.topLeft(), info.Id);
            if (Covers(item.Rect, clientPoint))
                return item;
        }
        // Reached when no visible member covers the point, so the group answers for its own bare
        // area.
        if (Covers(rect, clientPoint))
            return MakeItem(info.Id, QStringLiteral("ElementGroup"), rect, info.Placement, info.Source);
    }

    const auto& elements = window.Elements();
    for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
        if (!(*element)->GetInfo().Placement.Visible)
            continue;
        // These elements belong to no group, so there is no corner to add and the group name stays
        // empty.
        CInspectedItem item = DescribeElement(**element, QPoint(0, 0), QString());
        if (Covers(item.Rect, clientPoint))
            return item;
    }
    return std::nullopt;
}

QString InspectionText(const CInspectedItem& item, const CDialogUnits& units, QPoint contentOrigin)
{
    // Measured from the content corner: an item at (12, 40) with the origin at (2, 30) reads 10,
    // 10. An item above or left of the origin gets negative numbers.
    const QRect rect = item.Rect.translated(-contentOrigin);
    QStringList lines;
    lines << QStringLiteral("Id: %1").arg(item.Id.isEmpty() ? QStringLiteral("(none)") : item.Id);
    // Kind and group go in with one call, so a "%1" inside a group's Id is printed as it stands
    // and not filled in.
    lines << (item.Group.isEmpty() ? QStringLiteral("Kind: %1").arg(item.Kind)
                                   : QStringLiteral("Kind: %1 in group %2").arg(item.Kind, item.Group));
    // Position and size are rounded separately, so the units need not add up to the rounded far
    // edge: at 2 pixels per unit, left 1 and width 1 both read 1, though the edge at 2 pixels is
    // also 1 unit.
    lines << QStringLiteral("Rect: %1; %2")
                 .arg(RectText(rect.left(), rect.top(), rect.width(), rect.height(), "px"),
                      RectText(ToUnits(rect.left(), units.ScaleX()), ToUnits(rect.top(), units.ScaleY()),
                               ToUnits(rect.width(), units.ScaleX()), ToUnits(rect.height(), units.ScaleY()),
                               "DLU"));
    lines << QStringLiteral("Anchors: %1, %2")
                 .arg(HorizontalAnchorWords(item.HorizontalAnchor), VerticalAnchorWords(item.VerticalAnchor));
    // An unknown source adds no line at all, and a column of 0 or less is left out of the text.
    if (item.Source.IsKnown()) {
        lines << (item.Source.Column > 0
                      ? QStringLiteral("Defined at line %1, column %2").arg(item.Source.Line).arg(item.Source.Column)
                      : QStringLiteral("Defined at line %1").arg(item.Source.Line));
    }
    return lines.join(u'\n');
}
