#include "definitions/InterfaceWindowInfo.h"
#include "window/WindowGeometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// ---- Hit test ---------------------------------------------------------------

// Every row uses the client rectangle (100, 200) - (400, 400), right and
// bottom exclusive. A dialog-template window has a 6-pixel band and
// 10-pixel corners, so the bands are x < 106, x > 394, y < 206, y > 394,
// the corners reach to y < 210 / y > 390 and x < 110 / x > 390, and the
// grip square is x > 388 and y > 388.
struct HitRow
{
    const char* name;
    QPoint point;
    int expected;
    int resizing = kResizeBoth;
    int windowTemplate = kTemplateDialog;
    int roundSize = 7;
    bool maximised = false;
    bool lockOnClick = true;
};

void PrintTo(const HitRow& row, std::ostream* os)
{
    *os << row.name;
}

class HitTestTable : public ::testing::TestWithParam<HitRow>
{
};

TEST_P(HitTestTable, Answers)
{
    const HitRow& row = GetParam();
    CHitTestParams params;
    params.ClientRect = {100, 200, 400, 400};
    params.FrameBand = ComputeFrameBand(row.windowTemplate);
    params.CornerSize = ComputeCornerSize(row.windowTemplate, row.roundSize);
    params.Resizing = row.resizing;
    params.Maximised = row.maximised;
    params.LockOnClick = row.lockOnClick;
    EXPECT_EQ(HitTest(row.point, params), row.expected);
}

const HitRow kHitRows[] = {
    // Outside the client rectangle the window system answers; right and
    // bottom are exclusive.
    {"OutsideLeft", {99, 300}, kHitNowhere},
    {"OutsideRightEdge", {400, 300}, kHitNowhere},
    {"OutsideBottomEdge", {200, 400}, kHitNowhere},
    {"OutsideAbove", {200, 199}, kHitNowhere},
    // Both sides: bands and corners.
    {"Middle", {250, 300}, kHitCaption},
    {"LeftBand", {100, 300}, kHitLeft},
    {"LeftBandInnerEdge", {105, 300}, kHitLeft},
    {"JustInsideLeftBand", {106, 300}, kHitCaption},
    {"LeftBandTopCorner", {102, 209}, kHitTopLeft},
    {"LeftBandBelowTopCorner", {102, 210}, kHitLeft},
    {"LeftBandBottomCorner", {102, 391}, kHitBottomLeft},
    {"LeftBandAboveBottomCorner", {102, 390}, kHitLeft},
    {"RightBand", {395, 300}, kHitRight},
    {"JustInsideRightBand", {394, 300}, kHitCaption},
    {"RightBandTopCorner", {398, 205}, kHitTopRight},
    {"TopBand", {250, 205}, kHitTop},
    {"JustBelowTopBand", {250, 206}, kHitCaption},
    {"TopBandLeftCorner", {109, 203}, kHitTopLeft},
    {"TopBandRightCorner", {391, 203}, kHitTopRight},
    {"BottomBand", {250, 395}, kHitBottom},
    {"JustAboveBottomBand", {250, 394}, kHitCaption},
    {"BottomBandLeftCorner", {109, 396}, kHitBottomLeft},
    {"GripSquareCorner", {389, 389}, kHitBottomRight},
    {"LeftOfGripSquare", {388, 389}, kHitCaption},
    // Horizontally only: left and right bands, no corners, nothing on the
    // top and bottom bands, and the grip square blocks the right band.
    {"HorizLeftBand", {102, 300}, kHitLeft, kResizeHorizontal},
    {"HorizLeftBandTopCorner", {102, 205}, kHitLeft, kResizeHorizontal},
    {"HorizRightBand", {395, 300}, kHitRight, kResizeHorizontal},
    {"HorizTopBand", {250, 203}, kHitCaption, kResizeHorizontal},
    {"HorizBottomBand", {250, 396}, kHitCaption, kResizeHorizontal},
    {"HorizGripSquareOnRightBand", {395, 395}, kHitCaption, kResizeHorizontal},
    // Vertically only: the corners behave like the top and bottom bands.
    {"VertLeftBand", {102, 300}, kHitCaption, kResizeVertical},
    {"VertRightBand", {395, 300}, kHitCaption, kResizeVertical},
    {"VertTopBand", {250, 203}, kHitTop, kResizeVertical},
    {"VertTopLeftCorner", {102, 203}, kHitTop, kResizeVertical},
    {"VertTopRightCorner", {398, 203}, kHitTop, kResizeVertical},
    {"VertBottomLeftCorner", {102, 396}, kHitBottom, kResizeVertical},
    {"VertGripSquareOnBottomBand", {396, 396}, kHitCaption, kResizeVertical},
    // Not resizeable.
    {"NoneLeftBand", {102, 300}, kHitCaption, kResizeNone},
    {"NoneGripSquare", {395, 395}, kHitCaption, kResizeNone},
    // Maximised: neither sizing nor moving.
    {"MaximisedLeftBand", {102, 300}, kHitClient, kResizeBoth, kTemplateDialog, 7, true},
    {"MaximisedGripSquare", {395, 395}, kHitClient, kResizeBoth, kTemplateDialog, 7, true},
    {"MaximisedMiddle", {250, 300}, kHitClient, kResizeBoth, kTemplateDialog, 7, true},
    // LockOnClick false: the background does not move the window, the
    // bands still size it.
    {"UnlockedMiddle", {250, 300}, kHitClient, kResizeBoth, kTemplateDialog, 7, false, false},
    {"UnlockedLeftBand", {102, 300}, kHitLeft, kResizeBoth, kTemplateDialog, 7, false, false},
    // The window template: 5-pixel bands and 8-pixel corners.
    {"WindowLeftBand", {104, 300}, kHitLeft, kResizeBoth, kTemplateWindow},
    {"WindowJustInsideBand", {105, 300}, kHitCaption, kResizeBoth, kTemplateWindow},
    {"WindowCornerEnds", {102, 208}, kHitLeft, kResizeBoth, kTemplateWindow},
    {"WindowInCorner", {102, 207}, kHitTopLeft, kResizeBoth, kTemplateWindow},
    // A round size above 9 lengthens the corners: 8 + 14 - 10 = 12.
    {"LargeRoundSizeCorner", {102, 211}, kHitTopLeft, kResizeBoth, kTemplateWindow, 14},
    {"LargeRoundSizeCornerEnds", {102, 212}, kHitLeft, kResizeBoth, kTemplateWindow, 14},
    // A child window has no band; only the grip square sizes it.
    {"ChildEdge", {100, 300}, kHitCaption, kResizeBoth, kTemplateChild},
    {"ChildGripSquare", {395, 395}, kHitBottomRight, kResizeBoth, kTemplateChild},
};

INSTANTIATE_TEST_SUITE_P(Rows, HitTestTable, ::testing::ValuesIn(kHitRows),
                         [](const ::testing::TestParamInfo<HitRow>& info) { return std::string(info.param.name); });

TEST(HitTestCodes, EdgesCursorsAndCommandDirections)
{
    struct Row
    {
        int code;
        Qt::Edges edges;
        Qt::CursorShape cursor;
        int direction;
    };
    const Row rows[] = {
        {kHitLeft, Qt::LeftEdge, Qt::SizeHorCursor, 1},
        {kHitRight, Qt::RightEdge, Qt::SizeHorCursor, 2},
        {kHitTop, Qt::TopEdge, Qt::SizeVerCursor, 3},
        {kHitTopLeft, Qt::TopEdge | Qt::LeftEdge, Qt::SizeFDiagCursor, 4},
        {kHitTopRight, Qt::TopEdge | Qt::RightEdge, Qt::SizeBDiagCursor, 5},
        {kHitBottom, Qt::BottomEdge, Qt::SizeVerCursor, 6},
        {kHitBottomLeft, Qt::BottomEdge | Qt::LeftEdge, Qt::SizeBDiagCursor, 7},
        {kHitBottomRight, Qt::BottomEdge | Qt::RightEdge, Qt::SizeFDiagCursor, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_TRUE(IsSizingCode(row.code));
        EXPECT_EQ(SizingEdges(row.code), row.edges);
        EXPECT_EQ(SizingCursor(row.code), std::optional<Qt::CursorShape>(row.cursor));
        EXPECT_EQ(SizingCommandDirection(row.code), row.direction);
    }
    for (int code : {int(kHitNowhere), int(kHitClient), int(kHitCaption), 9, 18, -1}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(IsSizingCode(code));
        EXPECT_EQ(SizingEdges(code), Qt::Edges());
        EXPECT_EQ(SizingCursor(code), std::nullopt);
        EXPECT_EQ(SizingCommandDirection(code), 0);
    }
}

// ---- Initial size and position ------------------------------------------------

const CMonitorAreas kMonitor1{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};
const CMonitorAreas kMonitor2{{1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}};

class InitialPlacement : public ::testing::Test
{
protected:
    InitialPlacement()
    {
        input.Width = 200;
        input.Height = 100;
        input.InitialPosition = kPosCenteredParent;
        input.OwnerClient = CRect{100, 100, 1100, 900};
        input.OwnerMonitor = kMonitor1;
        input.Random = [this](quint32 a, quint32 b) {
            randomCalls.push_back({a, b});
            return randomAtMaximum ? b : a;
        };
    }

    CInitialPlacementInput input;
    std::vector<std::pair<quint32, quint32>> randomCalls;
    bool randomAtMaximum = false;
};

TEST_F(InitialPlacement, DialogUnitsBecomeTheClientSizeCentredOnTheOwner)
{
    input.MinWidth = 100;
    input.MinHeight = 50;
    const CInitialPlacement placed = ComputeInitialPlacement(input);
    EXPECT_EQ(placed.ClientRect.Width(), 300);
    EXPECT_EQ(placed.ClientRect.Height(), 163);
    // (1000 - 300) / 2 + 100 and (800 - 163) / 2 + 100, truncated.
    EXPECT_EQ(placed.ClientRect.Left, 450);
    EXPECT_EQ(placed.ClientRect.Top, 418);
    EXPECT_EQ(placed.WindowRect, placed.ClientRect) << "a frameless window adds nothing around its client";
    EXPECT_EQ(placed.MinimumSize, QSize(150, 81));
}

TEST_F(InitialPlacement, ClientSizesAddTheFrameInsetsAndAbsoluteSizesAreNotConverted)
{
    // A dialog-template window with a title: 7 left and right, 39 top, 7 bottom.
    input.FrameInsets = ComputeFrameInsets(kTemplateDialog, kBorderDialogTemplate, 20.0f, input.Units.ScaleX(),
                                           input.Units.ScaleY());
    ASSERT_EQ(input.FrameInsets.Top, 39);
    input.ClientSizes = true;
    input.MinWidth = 100;
    input.MinHeight = 50;
    CInitialPlacement placed = ComputeInitialPlacement(input);
    EXPECT_EQ(placed.ClientRect.Width(), 300 + 14);
    EXPECT_EQ(placed.ClientRect.Height(), 163 + 39 + 7);
    EXPECT_EQ(placed.MinimumSize, QSize(150 + 14, 81 + 46));

    input.IsAbsolute = true;
    placed = ComputeInitialPlacement(input);
    EXPECT_EQ(placed.ClientRect.Width(), 200 + 14);
    EXPECT_EQ(placed.ClientRect.Height(), 100 + 46);
    EXPECT_EQ(placed.MinimumSize, QSize(100 + 14, 50 + 46));
}

TEST_F(InitialPlacement, FrameAdjustmentSurroundsTheClientArea)
{
    input.IsAbsolute = true;
    input.MinWidth = 50;
    input.MinHeight = 40;
    input.FrameAdjustment = {8, 31, 8, 8};
    const CInitialPlacement placed = ComputeInitialPlacement(input);
    EXPECT_EQ(placed.ClientRect, (CRect{500, 450, 700, 550}));
    EXPECT_EQ(placed.WindowRect, (CRect{492, 419, 708, 558}));
    EXPECT_EQ(placed.MinimumSize, QSize(66, 79));
}

TEST_F(InitialPlacement, EveryInitialPositionValue)
{
    input.IsAbsolute = true; // a 200 x 100 client
    struct Row
    {
        const char* name;
        int position;
        bool hasOwner;
        CMonitorAreas monitor;
        QPoint expected;
    };
    const Row rows[] = {
        {"CentredOnOwner", kPosCenteredParent, true, kMonitor1, {500, 450}},
        {"CentredParentWithoutOwnerUsesTheMonitor", kPosCenteredParent, false, kMonitor2, {2780, 490}},
        {"CentredOnTheOwnersMonitor", kPosCenteredScreen, true, kMonitor2, {2780, 490}},
        {"CentredOnTheCursorsMonitor", kPosCenteredScreen, false, kMonitor1, {860, 490}},
        {"NormalBesideTheOwner", kPosNormal, true, kMonitor1, {115, 130}},
        {"MinimisedBesideTheOwner", kPosMinimised, true, kMonitor1, {115, 130}},
        {"MaximisedBesideTheOwner", kPosMaximised, true, kMonitor1, {115, 130}},
        // Random with the random source at its minimum: 25 pixels in.
        {"Random", kPosRandom, true, kMonitor2, {1945, 25}},
        {"NormalWithoutOwnerIsRandom", kPosNormal, false, kMonitor1, {25, 25}},
        {"MaximisedWithoutOwnerIsRandom", kPosMaximised, false, kMonitor1, {25, 25}},
        {"UnknownValueIsRandom", 9, true, kMonitor1, {25, 25}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        input.InitialPosition = row.position;
        input.OwnerMonitor = row.monitor;
        if (!row.hasOwner)
            input.OwnerClient.reset();
        else
            input.OwnerClient = CRect{100, 100, 1100, 900};
        const CInitialPlacement placed = ComputeInitialPlacement(input);
        EXPECT_EQ(QPoint(placed.ClientRect.Left, placed.ClientRect.Top), row.expected);
    }
}

TEST_F(InitialPlacement, RandomPositionsUseTheRoomLeftInTheWorkArea)
{
    input.IsAbsolute = true;
    input.InitialPosition = kPosRandom;
    input.OwnerMonitor = {{0, 0, 1920, 1080}, {0, 40, 1920, 1080}};
    randomAtMaximum = true;
    CInitialPlacement placed = ComputeInitialPlacement(input);
    // dx = 1920 - 200 - 50 and dy = 1040 - 100 - 50: the window ends 25
    // pixels before the work area's far edges.
    ASSERT_EQ(randomCalls.size(), 2u);
    EXPECT_EQ(randomCalls[0], std::make_pair(0u, 1670u));
    EXPECT_EQ(randomCalls[1], std::make_pair(0u, 890u));
    EXPECT_EQ(placed.ClientRect, (CRect{1695, 955, 1895, 1055}));

    // Without room for the margins the window starts at the work area's
    // corner and no random number is drawn for that direction.
    randomCalls.clear();
    input.Width = 1880;
    placed = ComputeInitialPlacement(input);
    EXPECT_EQ(randomCalls.size(), 1u);
    EXPECT_EQ(placed.ClientRect.Left, 0);
    EXPECT_EQ(placed.ClientRect.Top, 40 + 890 + 25);

    // A random source that answers out of range cannot push the window out.
    input.Width = 200;
    input.Random = [](quint32, quint32) { return 0xFFFFFFFFu; };
    placed = ComputeInitialPlacement(input);
    EXPECT_EQ(placed.ClientRect.Right, 1895);
}

TEST_F(InitialPlacement, KeptInsideTheWorkArea)
{
    input.IsAbsolute = true;
    input.InitialPosition = kPosNormal;
    input.OwnerMonitor = {{0, 0, 1920, 1080}, {0, 40, 1920, 1080}};

    // Beside an owner near the bottom-right corner: pulled back in.
    input.OwnerClient = CRect{1800, 1000, 1900, 1070};
    CInitialPlacement placed = ComputeInitialPlacement(input);
    EXPECT_EQ(placed.ClientRect, (CRect{1720, 980, 1920, 1080}));

    // Beside an owner above the work area: pushed down to its top.
    input.OwnerClient = CRect{100, -200, 500, 0};
    placed = ComputeInitialPlacement(input);
    EXPECT_EQ(placed.ClientRect.Top, 40);

    // A window larger than the work area starts at its top-left corner.
    input.Width = 3000;
    input.Height = 2000;
    input.InitialPosition = kPosCenteredScreen;
    placed = ComputeInitialPlacement(input);
    EXPECT_EQ(placed.ClientRect, (CRect{0, 40, 3000, 2040}));
}

TEST_F(InitialPlacement, TheMonitorAtThePositionDecidesTheWorkArea)
{
    input.IsAbsolute = true;
    input.InitialPosition = kPosNormal;
    input.OwnerClient = CRect{3700, 100, 3800, 200};
    input.OwnerMonitor = kMonitor1; // deliberately not the one the window lands on
    std::vector<QPoint> asked;
    input.MonitorAt = [&asked](QPoint point) {
        asked.push_back(point);
        return point.x() >= 1920 ? kMonitor2 : kMonitor1;
    };
    const CInitialPlacement placed = ComputeInitialPlacement(input);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], QPoint(3715, 130));
    EXPECT_EQ(placed.ClientRect.Left, 3840 - 200);
}

TEST_F(InitialPlacement, PositionsAreTakenAsSixteenBitValues)
{
    input.IsAbsolute = true;
    input.InitialPosition = kPosNormal;
    input.OwnerClient = CRect{70000, -70000, 70100, -69900};
    // 70015 and -69970 wrap to 4479 and -4434.
    EXPECT_EQ(ComputeInitialPosition(QSize(200, 100), input), QPoint(4479, -4434));
}

TEST_F(InitialPlacement, EmptyHugeAndNegativeSizes)
{
    input.Width = 0;
    input.Height = 0;
    CInitialPlacement placed = ComputeInitialPlacement(input);
    EXPECT_EQ(placed.ClientRect, (CRect{600, 500, 600, 500}));

    // 100,000 dialog units are 150,000 x 162,500 pixels: larger than any
    // work area, so the window starts at its corner.
    input.Width = 100000;
    input.Height = 100000;
    placed = ComputeInitialPlacement(input);
    EXPECT_EQ(placed.ClientRect, (CRect{0, 0, 150000, 162500}));

    input.IsAbsolute = true;
    input.Width = -50;
    input.Height = -1;
    input.MinWidth = -10;
    placed = ComputeInitialPlacement(input);
    EXPECT_EQ(placed.ClientRect.Width(), 0);
    EXPECT_EQ(placed.ClientRect.Height(), 0);
    EXPECT_EQ(placed.MinimumSize, QSize(0, 0));
}

// ---- Bottom bar ------------------------------------------------------------------

class BottomBar : public ::testing::Test
{
protected:
    // A control 40 x 14 dialog units (60 x 23 pixels), 3 units (5 pixels)
    // below the bar's line; its Left is never used.
    static CBottomBarControl Control(const QString& id)
    {
        CBottomBarControl control{id, {}};
        control.Placement.Left = 50;
        control.Placement.Top = 3;
        control.Placement.Right = 90;
        control.Placement.Bottom = 17;
        return control;
    }

    CBottomBarLayout LayOut(int style = kBottomBarPlain) const
    {
        return LayOutBottomBar(controls, left, right, content, CDialogUnits(), style);
    }

    std::vector<CBottomBarControl> controls{Control("Other"), Control("A"), Control("B"), Control("C")};
    std::map<QString, int> left;
    std::map<QString, int> right;
    // The bar's line is 393 - 34 = 359; the side cursors start 10 pixels in.
    CRect content{7, 39, 493, 393};
};

TEST_F(BottomBar, RightSideLinesUpFromTheEdgeWithThePredecessorsMargins)
{
    right = {{"A", 8}, {"B", 12}, {"C", 20}};
    const CBottomBarLayout layout = LayOut();
    EXPECT_TRUE(layout.Left.empty());
    ASSERT_EQ(layout.Right.size(), 3u);
    // Nearest to the edge first: C, B, A.
    EXPECT_EQ(layout.Right[0].Index, 3u);
    EXPECT_EQ(layout.Right[1].Index, 2u);
    EXPECT_EQ(layout.Right[2].Index, 1u);
    const CPlacement& a = layout.Right[2].Placement;
    const CPlacement& b = layout.Right[1].Placement;
    const CPlacement& c = layout.Right[0].Placement;
    EXPECT_EQ(c.Right, 483);
    EXPECT_EQ(c.Left, 423);
    EXPECT_EQ(c.Left - b.Right, 12) << "B's margin separates B from C";
    EXPECT_EQ(b.Left - a.Right, 8) << "A's margin separates A from B";
    EXPECT_LT(a.Left, b.Left);
    for (const CBottomBarItem& item : layout.Right) {
        EXPECT_EQ(item.Placement.Right - item.Placement.Left, 60);
        EXPECT_EQ(item.Placement.Top, 359 + 5);
        EXPECT_EQ(item.Placement.Bottom, 359 + 5 + 23);
        EXPECT_EQ(item.Placement.HorizontalAnchor, kAnchorFar);
        EXPECT_EQ(item.Placement.VerticalAnchor, kAnchorFar);
        EXPECT_TRUE(item.Placement.PositionInPixels && item.Placement.SizeInPixels);
    }

    // C, nearest to the edge, has no predecessor: its margin is not used.
    right["C"] = 999;
    const CBottomBarLayout again = LayOut();
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(again.Right[i].Placement.Left, layout.Right[i].Placement.Left);
}

TEST_F(BottomBar, LeftSideLinesUpInCreationOrder)
{
    left = {{"A", 30}, {"C", 15}};
    controls[3].Placement.Bottom = -1; // no height: the bottom stays unset
    const CBottomBarLayout layout = LayOut();
    EXPECT_TRUE(layout.Right.empty());
    ASSERT_EQ(layout.Left.size(), 2u);
    EXPECT_EQ(layout.Left[0].Index, 1u);
    EXPECT_EQ(layout.Left[1].Index, 3u);
    const CPlacement& a = layout.Left[0].Placement;
    const CPlacement& c = layout.Left[1].Placement;
    EXPECT_EQ(a.Left, 17) << "A's own margin is not used";
    EXPECT_EQ(a.Right, 77);
    EXPECT_EQ(c.Left, 77 + 15);
    EXPECT_EQ(c.Bottom, -1);
    EXPECT_EQ(a.HorizontalAnchor, kAnchorNear);
    EXPECT_EQ(a.VerticalAnchor, kAnchorFar);
}

TEST_F(BottomBar, TheLightStyleHasItsOwnLineAndPixelsStayPixels)
{
    right = {{"C", 8}};
    controls[3].Placement = {};
    controls[3].Placement.Top = 4;
    controls[3].Placement.Right = 50;
    controls[3].Placement.Bottom = 24;
    controls[3].Placement.PositionInPixels = true;
    controls[3].Placement.SizeInPixels = true;
    // sy 1.625: the plain line is 21 units (34.125 -> 34) above the content
    // bottom, the light one 20.5 units (33.3125 -> 33).
    const CPlacement plain = LayOut(kBottomBarPlain).Right.at(0).Placement;
    const CPlacement light = LayOut(kBottomBarLight).Right.at(0).Placement;
    EXPECT_EQ(plain.Top, 393 - 34 + 4);
    EXPECT_EQ(light.Top, 393 - 33 + 4);
    EXPECT_EQ(light.Bottom - light.Top, 20);
    EXPECT_EQ(light.Right - light.Left, 50);
}

} // namespace
