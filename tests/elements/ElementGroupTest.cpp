#include "elements/InterfaceElementGroup.h"
#include "elements/InterfacePlaceHolderElmt.h"
#include "elements/InterfaceTextElmt.h"
#include "platform/FontTable.h"
#include "platform/Graphics.h"
#include "resources/DefaultFont.h"
#include "tests/TestSupport.h"
#include "tests/elements/ElementTestHost.h"
#include "tests/platform/DrawingTestSupport.h"
#include "window/InterfaceWindow.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

namespace {

using DrawingTest::ColorNear;
using DrawingTest::MakeCanvas;
using TestSupport::PixelPlacement;

constexpr quint32 kWhite = 0xFFFFFFFFu;
constexpr quint32 kRed = 0xFFFF0000u;

// A window stand-in that also counts the fades a group reports.
class CFakeGroupHost : public ElementTest::CFakeHost, public IElementGroupHost
{
public:
    int ScreenColorDepth() const override { return Depth; }
    void OnFadeStarted() override { ++RunningFades; }
    void OnFadeFinished() override
    {
        --RunningFades;
        ++FinishedFades;
    }

    int Depth = 32;
    int RunningFades = 0;
    int FinishedFades = 0;
};

// A clock that only moves when the test says so.
struct CTestClock
{
    qint64 Now = 1000;
    CFadeClock Function()
    {
        return [this] { return Now; };
    }
};

// An element that fills its rectangle with one colour, so that blending
// can be read from single pixels.
class CFillElmt : public CInterfacePlaceHolderElmt
{
public:
    explicit CFillElmt(CArgb argb) : m_argb(argb) {}
    std::shared_ptr<CInterfaceElement> Clone() const override { return std::make_shared<CFillElmt>(*this); }
    bool Draw(CGraphics& graphics) override
    {
        const CPlacement& p = GetInfo().Placement;
        return graphics.FillRectangle(CSolidBrush(m_argb), QRect(p.Left, p.Top, p.Right - p.Left, p.Bottom - p.Top));
    }

private:
    CArgb m_argb;
};

std::shared_ptr<CFillElmt> MakeFill(const QString& id, CPlacement placement, CArgb argb = CArgb{kRed})
{
    auto element = std::make_shared<CFillElmt>(argb);
    element->GetInfo().Id = id;
    element->GetInfo().Placement = placement;
    element->GetInfo().RelativeToGroup = true;
    return element;
}

// A group in pixels with the given transparency and fade.
std::shared_ptr<CInterfaceElementGroup> MakeGroup(CPlacement placement, quint32 general = 255,
                                                  int effect = kFadeNone, quint32 duration = 1000)
{
    auto group = std::make_shared<CInterfaceElementGroup>();
    CInterfaceElementGroup::CGroupInfo& info = group->GetInfo();
    info.Id = QStringLiteral("G");
    info.Placement = placement;
    info.General = general;
    info.FadeEffect = effect;
    info.FadeDuration = duration;
    return group;
}

QString Hex(quint32 argb)
{
    return QString::number(argb, 16).toUpper();
}

// ---------------------------------------------------------------------------
// The alpha of a fade at a moment, for each effect and direction.

struct CFadeRow
{
    const char* Name;
    quint32 General;
    int Effect;
    bool Visible;
    qint64 Elapsed;
    quint32 Duration;
    bool Running;
    int Alpha;
};

class FadeAlpha : public ::testing::TestWithParam<CFadeRow>
{
};

TEST_P(FadeAlpha, AtAMoment)
{
    const CFadeRow& row = GetParam();
    const CFadeState state = ComputeFadeState(row.General, row.Effect, row.Visible, row.Elapsed, row.Duration);
    EXPECT_EQ(state.Running, row.Running);
    EXPECT_EQ(state.Alpha, row.Alpha);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FadeAlpha,
    ::testing::Values(
        CFadeRow{"ShowingStartsTransparent", 200, kFadeShowing, true, 0, 100, true, 0},
        CFadeRow{"ShowingQuarter", 200, kFadeShowing, true, 25, 100, true, 50},
        // 127.5 has a fraction of exactly one half, which rounds down.
        CFadeRow{"ShowingHalfRoundsHalfDown", 255, kFadeShowing, true, 50, 100, true, 127},
        CFadeRow{"ShowingFractionAboveHalfRoundsUp", 200, kFadeShowing, true, 1, 3, true, 67},
        CFadeRow{"ShowingStillRunsAtItsDuration", 200, kFadeShowing, true, 100, 100, true, 200},
        CFadeRow{"ShowingOverAfterItsDuration", 200, kFadeShowing, true, 101, 100, false, 200},
        CFadeRow{"HidingStartsAtGeneral", 200, kFadeHiding, false, 0, 100, true, 200},
        CFadeRow{"HidingThreeQuarters", 200, kFadeHiding, false, 75, 100, true, 50},
        CFadeRow{"HidingOver", 200, kFadeHiding, false, 101, 100, false, 0},
        CFadeRow{"BothWhileShowing", 200, kFadeShowingHiding, true, 40, 100, true, 80},
        CFadeRow{"BothWhileHiding", 200, kFadeShowingHiding, false, 40, 100, true, 120},
        CFadeRow{"ShowingEffectDoesNotFadeAHide", 200, kFadeShowing, false, 0, 100, false, 0},
        CFadeRow{"HidingEffectDoesNotFadeAShow", 200, kFadeHiding, true, 0, 100, false, 200},
        CFadeRow{"NoEffectShowsAtOnce", 200, kFadeNone, true, 0, 100, false, 200},
        CFadeRow{"GeneralAboveOpaqueCountsAsOpaque", 1000, kFadeShowing, true, 100, 100, true, 255},
        CFadeRow{"ZeroDurationIsOverAtOnce", 200, kFadeShowing, true, 0, 0, false, 200},
        // 4,000,000,000 ms does not overflow: an hour in, the group has
        // hardly begun to appear, and three quarters in it is three
        // quarters opaque.
        CFadeRow{"HugeDurationAfterAnHour", 255, kFadeShowing, true, 3600000, 4000000000u, true, 0},
        CFadeRow{"HugeDurationThreeQuarters", 255, kFadeShowing, true, 3000000000LL, 4000000000u, true, 191},
        CFadeRow{"HugeDurationOver", 255, kFadeShowing, true, 4000000001LL, 4000000000u, false, 255}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// Attaching.

TEST(ElementGroupAttach, PlacesTheGroupAndItsElements)
{
    CFakeGroupHost host;
    host.Origin = QPoint(7, 39);
    // 20, 10 dialog units with a size of 40 x 16 units: 30, 16 pixels, 60 x 26.
    CPlacement placement;
    placement.Left = 20;
    placement.Top = 10;
    placement.Right = 60;
    placement.Bottom = 26;
    auto group = MakeGroup(placement);
    CPlacement member;
    member.Left = 4;
    member.Top = 8;
    member.Right = 8;
    member.Bottom = 16;
    group->GetInfo().Elements.push_back(MakeFill(QStringLiteral("E"), member));
    auto text = std::make_shared<CInterfaceTextElmt>();
    text->GetInfo().Placement = PixelPlacement(0, 0, 10, 10);
    // A colour reference (blue, green, red from the high byte down): red.
    static_cast<CInterfaceTextElmt::CTextInfo&>(text->GetInfo()).GdiColor = CColorRef{0x000000FFu};
    group->GetInfo().Elements.push_back(text);

    ASSERT_TRUE(group->Attach(host, host));
    EXPECT_EQ(group->Rect(), QRect(30 + 7, 16 + 39, 60, 26));
    EXPECT_EQ(group->AttachedRect(), group->Rect());
    // Members are converted too, but stay relative to the group's corner.
    const CPlacement& p = group->GetInfo().Elements[0]->GetInfo().Placement;
    EXPECT_EQ(QRect(QPoint(p.Left, p.Top), QPoint(p.Right, p.Bottom)), QRect(QPoint(6, 13), QPoint(12, 26)));
    // A text in a group draws with the anti-aliased path, in its own colour.
    const auto& textInfo = static_cast<const CInterfaceTextElmt::CTextInfo&>(text->GetInfo());
    EXPECT_TRUE(textInfo.UseGdip);
    ASSERT_NE(textInfo.GdipColor, nullptr);
    EXPECT_EQ(textInfo.GdipColor->Argb, CArgb{kRed});
}

TEST(ElementGroupAttach, FadeDurationsAndTransparencyAreKeptInRange)
{
    struct CRow
    {
        const char* Name;
        quint32 Duration;
        quint32 ExpectedDuration;
    };
    for (const CRow& row : {CRow{"Zero", 0, 100}, CRow{"Short", 50, 100}, CRow{"Minimum", 100, 100},
                            CRow{"Huge", 4000000000u, 4000000000u}}) {
        SCOPED_TRACE(row.Name);
        CFakeGroupHost host;
        CTestClock clock;
        auto group = MakeGroup(PixelPlacement(0, 0, 10, 10), 300, kFadeShowing, row.Duration);
        group->SetClock(clock.Function());
        ASSERT_TRUE(group->Attach(host, host));
        EXPECT_EQ(group->GetInfo().FadeDuration, row.ExpectedDuration);
        EXPECT_EQ(group->GetInfo().General, 255u);
        // The fade runs for the whole duration and ends right after it.
        QImage canvas = MakeCanvas(10, 10);
        CGraphics graphics(canvas);
        group->Draw(graphics);
        clock.Now += row.ExpectedDuration;
        group->StepFade();
        EXPECT_TRUE(group->IsFading());
        clock.Now += 1;
        group->StepFade();
        EXPECT_FALSE(group->IsFading());
        EXPECT_EQ(group->Alpha(), 255);
        EXPECT_EQ(host.RunningFades, 0);
    }
}

// ---------------------------------------------------------------------------
// Fades driven by the timer steps with a test clock.

TEST(ElementGroupFade, ShowingFadeStartsAtTheFirstPaint)
{
    CFakeGroupHost host;
    CTestClock clock;
    // 50 ms is raised to 100.
    auto group = MakeGroup(PixelPlacement(10, 10, 40, 30), 200, kFadeShowing, 50);
    group->SetClock(clock.Function());
    ASSERT_TRUE(group->Attach(host, host));
    ASSERT_TRUE(group->IsFading());
    EXPECT_EQ(host.RunningFades, 1);
    EXPECT_EQ(group->Alpha(), 0);

    // Steps before the first paint keep the clock at its start.
    clock.Now += 500;
    group->StepFade();
    EXPECT_EQ(group->Alpha(), 0);

    QImage canvas = MakeCanvas(60, 40, kWhite);
    CGraphics graphics(canvas);
    clock.Now += 40;
    ASSERT_TRUE(group->Draw(graphics));
    host.Invalidations.clear();

    // 40, 80, 100 and 101 ms after the first paint.
    std::vector<int> alphas;
    std::vector<bool> running;
    for (const int step : {40, 40, 20, 1}) {
        clock.Now += step;
        group->StepFade();
        alphas.push_back(group->Alpha());
        running.push_back(group->IsFading());
    }
    EXPECT_EQ(alphas, (std::vector<int>{80, 160, 200, 200}));
    EXPECT_EQ(running, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(host.RunningFades, 0);
    EXPECT_EQ(host.FinishedFades, 1);

    // Every step had the group's rectangle repainted, without a rebuild of
    // the background: the fade end asks for that through the host.
    ASSERT_EQ(host.Invalidations.size(), 4u);
    for (const ElementTest::CInvalidation& invalidation : host.Invalidations) {
        EXPECT_EQ(invalidation.Rect, QRect(10, 10, 30, 20));
        EXPECT_FALSE(invalidation.NeedsRepaint);
    }
    // Once over, steps change nothing.
    group->StepFade();
    EXPECT_EQ(host.Invalidations.size(), 4u);
}

// Changing the direction while a fade runs ends that fade at once, even
// before the group was ever painted, so the window's count stays right.
TEST(ElementGroupFade, ChangingDirectionEndsTheRunningFade)
{
    CFakeGroupHost host;
    CTestClock clock;
    auto group = MakeGroup(PixelPlacement(0, 0, 10, 10), 200, kFadeShowingHiding, 100);
    group->SetClock(clock.Function());
    ASSERT_TRUE(group->Attach(host, host));
    ASSERT_EQ(host.RunningFades, 1);

    group->SetVisible(false);
    EXPECT_EQ(host.FinishedFades, 1);
    EXPECT_EQ(host.RunningFades, 1) << "the hiding fade runs";
    EXPECT_EQ(group->Alpha(), 200) << "hiding starts from the full alpha";

    QImage canvas = MakeCanvas(10, 10);
    CGraphics graphics(canvas);
    group->Draw(graphics);
    clock.Now += 25;
    group->StepFade();
    EXPECT_EQ(group->Alpha(), 150);
    clock.Now += 80;
    group->StepFade();
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->IsFading());
    EXPECT_EQ(host.RunningFades, 0);

    // Showing again fades in again; the same direction twice does nothing.
    group->SetVisible(true);
    EXPECT_EQ(host.RunningFades, 1);
    group->SetVisible(true);
    EXPECT_EQ(host.RunningFades, 1);
}

// A screen of 23 bits or fewer gets neither fades nor transparency.
TEST(ElementGroupFade, ShallowScreensShowAtOnce)
{
    CFakeGroupHost host;
    host.Depth = 16;
    auto group = MakeGroup(PixelPlacement(0, 0, 10, 10), 100, kFadeShowingHiding, 100);
    ASSERT_TRUE(group->Attach(host, host));
    EXPECT_FALSE(group->IsFading());
    EXPECT_EQ(host.RunningFades, 0);
    group->SetVisible(false);
    EXPECT_FALSE(group->IsFading());
    // Without a fade the change rebuilds what the window shows.
    ASSERT_FALSE(host.Invalidations.empty());
    EXPECT_TRUE(host.Invalidations.back().NeedsRepaint);
}

// ---------------------------------------------------------------------------
// Drawing.

struct CDrawRow
{
    const char* Name;
    quint32 General;
    int Depth;
    QPoint GroupCorner;
    quint32 Expected; // inside the member, at canvas (22, 17)
};

class GroupDraw : public ::testing::TestWithParam<CDrawRow>
{
};

// A red member on a white back buffer: blended at the group's alpha on a
// deep screen, opaque on a shallow one. Around the member the group shows
// the back buffer it was drawn on, unchanged.
TEST_P(GroupDraw, BlendsItsPictureWithTheBackBuffer)
{
    const CDrawRow& row = GetParam();
    CFakeGroupHost host;
    host.Depth = row.Depth;
    const QPoint c = row.GroupCorner;
    auto group = MakeGroup(PixelPlacement(c.x(), c.y(), c.x() + 40, c.y() + 30), row.General);
    // The member covers canvas (20, 15) to (25, 20) wherever the group is.
    const QPoint m = QPoint(20, 15) - c;
    group->GetInfo().Elements.push_back(
        MakeFill(QStringLiteral("E"), PixelPlacement(m.x(), m.y(), m.x() + 5, m.y() + 5)));
    ASSERT_TRUE(group->Attach(host, host));

    QImage canvas = MakeCanvas(60, 40, kWhite);
    {
        CGraphics graphics(canvas);
        ASSERT_TRUE(group->Draw(graphics));
    }
    const quint32 inside = canvas.pixel(22, 17);
    EXPECT_TRUE(ColorNear(inside, row.Expected, 2)) << Hex(inside).toStdString();
    EXPECT_EQ(canvas.pixel(26, 17), kWhite) << "beside the member";
    EXPECT_EQ(canvas.pixel(22, 21), kWhite) << "below the member";
    // The member's rectangle is unchanged by drawing.
    const CPlacement& p = group->GetInfo().Elements[0]->GetInfo().Placement;
    EXPECT_EQ(QPoint(p.Left, p.Top), m);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GroupDraw,
    ::testing::Values(CDrawRow{"Opaque", 255, 32, {10, 10}, kRed},
                      // 128 of 255: the white keeps 127 in green and blue.
                      CDrawRow{"General128", 128, 32, {10, 10}, 0xFFFF7F7Fu},
                      CDrawRow{"General0DrawsNothing", 0, 32, {10, 10}, kWhite},
                      CDrawRow{"ShallowScreenIsOpaque", 128, 16, {10, 10}, kRed},
                      // A group reaching past the top-left corner keeps its
                      // members where they belong.
                      CDrawRow{"PastTheCorner", 128, 32, {-10, -5}, 0xFFFF7F7Fu}),
    [](const auto& info) { return std::string(info.param.Name); });

// The picture of a group is kept between paints and made again only when
// its window releases it or the group's rectangle changes.
TEST(ElementGroupDraw, KeepsItsPictureUntilReleased)
{
    CFakeGroupHost host;
    auto group = MakeGroup(PixelPlacement(0, 0, 20, 20), 128);
    ASSERT_TRUE(group->Attach(host, host));
    QImage canvas = MakeCanvas(20, 20, kWhite);
    {
        CGraphics graphics(canvas);
        group->Draw(graphics);
    }
    EXPECT_TRUE(group->HasCache());
    // A new back buffer of another colour: the kept picture still shows
    // the white it captured, half over the black.
    QImage black = MakeCanvas(20, 20, 0xFF000000u);
    {
        CGraphics graphics(black);
        group->Draw(graphics);
    }
    EXPECT_TRUE(ColorNear(black.pixel(5, 5), 0xFF808080u, 2)) << Hex(black.pixel(5, 5)).toStdString();
    group->ReleaseCache();
    black = MakeCanvas(20, 20, 0xFF000000u);
    {
        CGraphics graphics(black);
        group->Draw(graphics);
    }
    EXPECT_EQ(black.pixel(5, 5), 0xFF000000u);
}

// ---------------------------------------------------------------------------
// Anchored members follow the group's edges.

TEST(ElementGroupLayout, AnchoredMembersKeepTheirDistancesInsideTheGroup)
{
    struct CRow
    {
        const char* Id;
        int Horizontal;
        int Vertical;
        QRect Expected; // after the group grew by 40 x 20 pixels
    };
    const CRow rows[] = {
        {"Fixed", kAnchorNear, kAnchorNear, QRect(QPoint(10, 10), QPoint(30, 20))},
        {"RightFixed", kAnchorFar, kAnchorNear, QRect(QPoint(50, 10), QPoint(70, 20))},
        {"Stretched", kAnchorBoth, kAnchorBoth, QRect(QPoint(10, 10), QPoint(70, 40))},
        {"BottomFixed", kAnchorNear, kAnchorFar, QRect(QPoint(10, 30), QPoint(30, 40))},
    };
    CFakeGroupHost host;
    auto group = MakeGroup(PixelPlacement(5, 5, 105, 55));
    for (const CRow& row : rows)
        group->GetInfo().Elements.push_back(
            MakeFill(QString::fromLatin1(row.Id), PixelPlacement(10, 10, 30, 20, row.Horizontal, row.Vertical)));
    ASSERT_TRUE(group->Attach(host, host));

    group->GetInfo().Placement.Right += 40;
    group->GetInfo().Placement.Bottom += 20;
    group->LayoutChildren();
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].Id);
        const CPlacement& p = group->GetInfo().Elements[i]->GetInfo().Placement;
        EXPECT_EQ(QRect(QPoint(p.Left, p.Top), QPoint(p.Right, p.Bottom)), rows[i].Expected);
    }
}

// ---------------------------------------------------------------------------
// In a live window.

class ElementGroupWindow : public ::testing::Test
{
protected:
    void SetUp() override { RegisterFonts(); }

    // A borderless 200 x 100 unit (300 x 163 pixel) window with the group.
    static CInterfaceWindowInfoPtr MakeDefinition(const CInterfaceElementGroupPtr& group)
    {
        auto definition = TestSupport::PlainWindowDefinition(200, 100, false);
        definition->InitialPosition = kPosNormal;
        definition->ElementGroups.push_back(group);
        return definition;
    }
};

// While a group fades every paint recomposes the groups, but the background
// layer is rebuilt only once, when the fade ends.
TEST_F(ElementGroupWindow, FadeRecomposesEveryPaintAndRebuildsOnce)
{
    CTestClock clock;
    auto definitionGroup = MakeGroup(PixelPlacement(10, 10, 110, 60), 255, kFadeShowing, 100);
    definitionGroup->GetInfo().Elements.push_back(MakeFill(QStringLiteral("E"), PixelPlacement(0, 0, 50, 50)));
    definitionGroup->SetClock(clock.Function());
    CInterfaceWindow window(nullptr, true, CArgb{0x83C0D9u});
    ASSERT_TRUE(window.LoadDefinition(MakeDefinition(definitionGroup)));
    ASSERT_TRUE(window.Create(nullptr, 0, false));
    const CInterfaceElementGroupPtr group = window.FindGroup(QStringLiteral("G"));
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group, definitionGroup) << "the window keeps its own copy";
    EXPECT_NE(group->GetInfo().Elements[0], definitionGroup->GetInfo().Elements[0]);
    EXPECT_EQ(window.RunningFades(), 1);
    QApplication::processEvents();
    window.repaint();

    const int builds = window.BackgroundBuilds();
    int compositions = window.Compositions();
    std::vector<int> alphas;
    while (group->IsFading() && alphas.size() < 10) {
        clock.Now += 40;
        group->StepFade();
        alphas.push_back(group->Alpha());
        window.repaint();
        if (group->IsFading()) {
            EXPECT_EQ(window.Compositions(), compositions + 1);
            EXPECT_EQ(window.BackgroundBuilds(), builds);
        }
        compositions = window.Compositions();
    }
    EXPECT_EQ(alphas, (std::vector<int>{102, 204, 255}));
    EXPECT_EQ(window.RunningFades(), 0);
    EXPECT_EQ(window.BackgroundBuilds(), builds + 1) << "rebuilt once at the end";

    // Afterwards painting only copies again.
    window.repaint();
    EXPECT_EQ(window.BackgroundBuilds(), builds + 1);
    EXPECT_EQ(window.Compositions(), compositions);
}

// Groups are drawn on the composed surface at their place, and an anchored
// group with an anchored member follows the window's edges.
TEST_F(ElementGroupWindow, DrawnAndReplacedOnResize)
{
    auto group = MakeGroup(PixelPlacement(20, 20, 120, 70, kAnchorBoth, kAnchorNear), 255);
    group->GetInfo().Elements.push_back(
        MakeFill(QStringLiteral("Right"), PixelPlacement(80, 10, 90, 20, kAnchorFar, kAnchorNear)));
    auto definition = MakeDefinition(group);
    definition->Resizing = kResizeBoth;
    CInterfaceWindow window(nullptr, true, CArgb{0x83C0D9u});
    ASSERT_TRUE(window.LoadDefinition(definition));
    ASSERT_TRUE(window.Create(nullptr, CInterfaceWindow::kOptionHidden, false));

    QImage picture = window.RenderToImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixel(105, 35), kRed);
    EXPECT_NE(picture.pixel(95, 35), kRed);

    window.show();
    QApplication::processEvents();
    window.resize(window.width() + 50, window.height());
    QApplication::processEvents();
    const CInterfaceElementGroupPtr live = window.FindGroup(QStringLiteral("G"));
    EXPECT_EQ(live->Rect(), QRect(20, 20, 150, 50));
    picture = window.RenderToImage();
    EXPECT_EQ(picture.pixel(155, 35), kRed) << "the member kept its distance to the group's right edge";
    EXPECT_NE(picture.pixel(105, 35), kRed);
}

} // namespace
