#include "window/WindowGeometry.h"

#include "definitions/InterfaceWindowInfo.h"
#include "platform/SurfaceLimits.h"
#include "resources/HostHelpers.h"

#include <algorithm>

namespace {

// The sizing answer for a point inside the client rectangle, or kHitNowhere
// when the point is on no band that the resizing value allows.
int SizingAnswer(QPoint point, const CHitTestParams& p)
{
    // HitTest has already rejected points outside the rectangle, so the tests below compare each
    // coordinate with the inner limit of a band only. With Left 0, Right 200 and a band of 5, the
    // left band covers x 0 to 4 and the right band x 196 to 199.
    const bool horizontal = p.Resizing == kResizeHorizontal || p.Resizing == kResizeBoth;
    const bool vertical = p.Resizing == kResizeVertical || p.Resizing == kResizeBoth;
    const bool corners = p.Resizing == kResizeBoth;
    const int x = point.x();
    const int y = point.y();
    const int l = p.ClientRect.Left;
    const int t = p.ClientRect.Top;
    const int r = p.ClientRect.Right;
    const int bt = p.ClientRect.Bottom;
    const int b = p.FrameBand;
    const int c = p.CornerSize;

    // The square under the size grip only ever sizes diagonally; a window
    // that cannot size both ways ignores its bands there as well.
    if (x > r - 12 && y > bt - 12)
        return corners ? kHitBottomRight : kHitNowhere;

    // A window that sizes only vertically treats its left and right bands as
    // background, so its corners fall through to the top and bottom bands.
    if (horizontal) {
        // Corners are L-shaped: this pass finds the arm along the side edge, the vertical pass the
        // arm along the top or bottom. With a band of 5 and a corner of 8 from the origin, (3, 7)
        // and (7, 3) both give top-left, while (7, 7) lies on no band.
        if (x < l + b) {
            if (corners && y < t + c)
                return kHitTopLeft;
            if (corners && y > bt - c)
                return kHitBottomLeft;
            return kHitLeft;
        }
        if (x > r - b) {
            if (corners && y < t + c)
                return kHitTopRight;
            if (corners && y > bt - c)
                return kHitBottomRight;
            return kHitRight;
        }
    }
    if (vertical) {
        if (y < t + b) {
            if (corners && x < l + c)
                return kHitTopLeft;
            if (corners && x > r - c)
                return kHitTopRight;
            return kHitTop;
        }
        if (y > bt - b) {
            if (corners && x < l + c)
                return kHitBottomLeft;
            if (corners && x > r - c)
                return kHitBottomRight;
            return kHitBottom;
        }
    }
    return kHitNowhere;
}

// A value taken as a 16-bit signed number, the way the window system of the
// interface files packs a position into one message parameter.
int Truncate16(qint64 value)
{
    // Keeps the low 16 bits and reads them as signed, so 40000 becomes -25536 and values from
    // -32768 to 32767 pass unchanged.
    return static_cast<qint16>(static_cast<quint16>(static_cast<quint64>(value) & 0xFFFFu));
}

// Centres an extent inside a span; the division truncates toward zero.
qint64 CentreIn(int spanStart, int spanLength, int extent)
{
    // The 64-bit subtraction cannot overflow. Only the offset is halved, before the start is
    // added, so truncation doesn't depend on where the span lies. An extent larger than the span
    // gives a negative offset: 1301 in 1000 starts 150 before the span.
    return (qint64(spanLength) - extent) / 2 + spanStart;
}

// A random coordinate: 25 pixels in from the work area's edge plus a random
// share of the room that is left after 50 pixels of margin.
qint64 RandomIn(int areaStart, int areaLength, int extent, const std::function<quint32(quint32, quint32)>& random)
{
    // An area of 1920 and an extent of 800 leave a room of 1070, so the result lies 25 to 1095
    // past the start and the far edge stays at least 25 short of the end. With negative room the
    // start is returned without a margin and no number is drawn.
    const qint64 room = qint64(areaLength) - extent - 50;
    if (room < 0)
        return areaStart;
    const quint32 pick = random ? random(0, quint32(std::min<qint64>(room, 0xFFFFFFFFll)))
                                : RandomInRange(0, quint32(std::min<qint64>(room, 0xFFFFFFFFll)));
    // The minimum holds the result within the room even if the supplied generator returns more
    // than it was asked for.
    return qint64(areaStart) + std::min<qint64>(pick, room) + 25;
}

} // namespace

int ComputeFrameBand(int windowTemplate)
{
    if (windowTemplate == kTemplateDialog)
        return 6;
    if (windowTemplate == kTemplateWindow)
        return 5;
    // A band of 0 matches no point inside the client rectangle, which leaves only the size grip
    // square of SizingAnswer.
    return 0;
}

int ComputeCornerSize(int windowTemplate, int roundSize)
{
    int corner = windowTemplate == kTemplateDialog ? 10 : 8;
    // The threshold keeps the addition from going negative: a round size of 10 adds nothing, and
    // 16 gives 16 for the dialog template and 14 for the others.
    if (roundSize > 9)
        corner += roundSize - 10;
    return corner;
}

int HitTest(QPoint point, const CHitTestParams& params)
{
    const CRect& client = params.ClientRect;
    // Right and bottom are exclusive, so a point at x equal to Right is already outside.
    if (point.x() < client.Left || point.x() >= client.Right || point.y() < client.Top || point.y() >= client.Bottom)
        return kHitNowhere;
    if (!params.Maximised) {
        // Here kHitNowhere means only that no band was hit. It must not be returned, because the
        // point is inside the window and still needs a caption or client answer.
        const int sizing = SizingAnswer(point, params);
        if (sizing != kHitNowhere)
            return sizing;
    }
    // A maximised window answers kHitClient everywhere, so it can be neither sized nor dragged by
    // its background.
    return params.LockOnClick && !params.Maximised ? kHitCaption : kHitClient;
}

bool IsSizingCode(int code)
{
    // Relies on the eight sizing codes being contiguous, as does the subtraction in
    // SizingCommandDirection.
    return code >= kHitLeft && code <= kHitBottomRight;
}

Qt::Edges SizingEdges(int code)
{
    switch (code) {
    case kHitLeft:
        return Qt::LeftEdge;
    case kHitRight:
        return Qt::RightEdge;
    case kHitTop:
        return Qt::TopEdge;
    case kHitTopLeft:
        return Qt::TopEdge | Qt::LeftEdge;
    case kHitTopRight:
        return Qt::TopEdge | Qt::RightEdge;
    case kHitBottom:
        return Qt::BottomEdge;
    case kHitBottomLeft:
        return Qt::BottomEdge | Qt::LeftEdge;
    case kHitBottomRight:
        return Qt::BottomEdge | Qt::RightEdge;
    default:
        return {};
    }
}

std::optional<Qt::CursorShape> SizingCursor(int code)
{
    switch (code) {
    case kHitLeft:
    case kHitRight:
        return Qt::SizeHorCursor;
    case kHitTop:
    case kHitBottom:
        return Qt::SizeVerCursor;
    case kHitTopLeft:
    case kHitBottomRight:
        return Qt::SizeFDiagCursor;
    case kHitTopRight:
    case kHitBottomLeft:
        return Qt::SizeBDiagCursor;
    default:
        return std::nullopt;
    }
}

int SizingCommandDirection(int code)
{
    return IsSizingCode(code) ? code - 9 : 0;
}

QPoint ComputeInitialPosition(QSize clientSize, const CInitialPlacementInput& input)
{
    const int w = clientSize.width();
    const int h = clientSize.height();
    const CRect& full = input.OwnerMonitor.Full;
    const CRect& work = input.OwnerMonitor.Work;
    qint64 x = 0;
    qint64 y = 0;
    // The order of the branches matters: centring on the parent without an owner falls through to
    // the monitor, and the normal, minimised and maximised values without an owner end in the
    // random branch. Centring uses the full monitor, random placement the work area.
    const int position = input.InitialPosition;
    if (position == kPosCenteredParent && input.OwnerClient) {
        const CRect& owner = *input.OwnerClient;
        x = CentreIn(owner.Left, owner.Width(), w);
        y = CentreIn(owner.Top, owner.Height(), h);
    } else if (position == kPosCenteredParent || position == kPosCenteredScreen) {
        x = CentreIn(full.Left, full.Width(), w);
        y = CentreIn(full.Top, full.Height(), h);
    } else if (input.OwnerClient
               && (position == kPosNormal || position == kPosMinimised || position == kPosMaximised)) {
        x = qint64(input.OwnerClient->Left) + 15;
        y = qint64(input.OwnerClient->Top) + 30;
    } else {
        // Random, and every other value: somewhere in the work area.
        x = RandomIn(work.Left, work.Width(), w, input.Random);
        y = RandomIn(work.Top, work.Height(), h, input.Random);
    }
    // The wrap comes last, after the 64-bit arithmetic, so the later steps see the wrapped point.
    return QPoint(Truncate16(x), Truncate16(y));
}

QPoint KeepInsideWorkArea(QPoint position, QSize size, const CRect& workArea)
{
    // The far edge is fitted first and the near edge wins, so a window larger
    // than the work area starts at its top-left corner instead of hanging
    // off it to the left and top.
    auto fit = [](int start, int extent, int areaStart, int areaEnd) {
        // Widened so that start plus extent cannot overflow. In an area from 0 to 1000, an extent
        // of 300 at 900 moves to 700; an extent of 1200 at 100 first moves to -200, then to 0.
        qint64 value = start;
        if (value + extent > areaEnd)
            value = qint64(areaEnd) - extent;
        if (value < areaStart)
            value = areaStart;
        return int(value);
    };
    return QPoint(fit(position.x(), size.width(), workArea.Left, workArea.Right),
                  fit(position.y(), size.height(), workArea.Top, workArea.Bottom));
}

CInitialPlacement ComputeInitialPlacement(const CInitialPlacementInput& input)
{
    QPoint size(input.Width, input.Height);
    QPoint minimum(input.MinWidth, input.MinHeight);
    if (!input.IsAbsolute) {
        size = input.Units.Map(size);
        minimum = input.Units.Map(minimum);
    }
    // Added after the unit conversion, since the insets are not scaled, and before negative sizes
    // are cut to 0.
    if (input.ClientSizes) {
        const CFrameInsets& insets = input.FrameInsets;
        size += QPoint(insets.Left + insets.Right, insets.Top + insets.Bottom);
        minimum += QPoint(insets.Left + insets.Right, insets.Top + insets.Bottom);
    }
    // A negative size has no meaning for a window; it becomes an empty one.
    const QSize clientSize(std::max(size.x(), 0), std::max(size.y(), 0));
    const QSize clientMinimum(std::max(minimum.x(), 0), std::max(minimum.y(), 0));

    QPoint position = ComputeInitialPosition(clientSize, input);
    // The monitor is looked up by the client's top-left corner before the fit, so that corner
    // alone decides which work area applies.
    const CMonitorAreas monitor = input.MonitorAt ? input.MonitorAt(position) : input.OwnerMonitor;
    position = KeepInsideWorkArea(position, clientSize, monitor.Work);

    CInitialPlacement result;
    result.ClientRect = {position.x(), position.y(), position.x() + clientSize.width(),
                         position.y() + clientSize.height()};
    const CFrameInsets& adjust = input.FrameAdjustment;
    result.WindowRect = {result.ClientRect.Left - adjust.Left, result.ClientRect.Top - adjust.Top,
                         result.ClientRect.Right + adjust.Right, result.ClientRect.Bottom + adjust.Bottom};
    result.MinimumSize = QSize(clientMinimum.width() + adjust.Left + adjust.Right,
                               clientMinimum.height() + adjust.Top + adjust.Bottom);
    return result;
}

CBottomBarLayout LayOutBottomBar(const std::vector<CBottomBarControl>& controls,
                                 const std::map<QString, int>& leftMargins,
                                 const std::map<QString, int>& rightMargins, const CRect& contentArea,
                                 const CDialogUnits& units, int bottomBarStyle)
{
    CBottomBarLayout layout;
    const float sx = units.ScaleX();
    const float sy = units.ScaleY();
    const int line = bottomBarStyle == kBottomBarLight ? contentArea.Bottom - RoundToInt(double(sy) * 20.5)
                                                       : contentArea.Bottom - RoundFloatToInt(sy * 21.0f);
    const int inset = RoundToInt(double(sx) * 6.5);

    // Margins, sizes and tops come from the file and may lie anywhere in the
    // integer range. No window is wider or taller than the largest surface,
    // so each is limited to as far out as a surface reaches before it is
    // added up: what lies further out is outside every window either way,
    // and the sums stay far from overflowing.
    auto place = [&](size_t index, bool rightSide, int& cursor, int placedSoFar, int margin) {
        if (placedSoFar > 0)
            cursor = LimitSurfaceOffset(qint64(cursor) + (rightSide ? -qint64(margin) : qint64(margin)));
        CPlacement placement = controls[index].Placement;
        ConvertPlacementToPixels(placement, units, QPoint(), false);
        const int width = placement.Right == -1 ? 0 : LimitSurfaceOffset(qint64(placement.Right) - placement.Left);
        const int height = LimitSurfaceOffset(qint64(placement.Bottom) - placement.Top);
        placement.HorizontalAnchor = rightSide ? kAnchorFar : kAnchorNear;
        placement.VerticalAnchor = kAnchorFar;
        placement.Left = rightSide ? cursor - width : cursor;
        placement.Right = placement.Left + width;
        placement.Top = LimitSurfaceOffset(qint64(placement.Top) + line);
        if (placement.Bottom != -1)
            placement.Bottom = placement.Top + height;
        cursor = LimitSurfaceOffset(qint64(cursor) + (rightSide ? -width : width));
        return CBottomBarItem{index, placement};
    };

    if (!leftMargins.empty()) {
        int cursor = contentArea.Left + inset;
        for (size_t i = 0; i < controls.size(); ++i) {
            const auto margin = leftMargins.find(controls[i].Id);
            if (margin != leftMargins.end())
                layout.Left.push_back(place(i, false, cursor, int(layout.Left.size()), margin->second));
        }
    }
    if (!rightMargins.empty()) {
        int cursor = contentArea.Right - inset;
        for (size_t i = controls.size(); i-- > 0;) {
            const auto margin = rightMargins.find(controls[i].Id);
            if (margin != rightMargins.end())
                layout.Right.push_back(place(i, true, cursor, int(layout.Right.size()), margin->second));
        }
    }
    return layout;
}
