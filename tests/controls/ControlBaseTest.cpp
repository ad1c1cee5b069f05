/*
 * Checks the code that live controls share: first the pure calculations of accent colour and
 * creation rectangle and the table of control kinds, then controls made on a real window. The pure
 * tests need no window. The others run on a fixture that loads and creates a hidden 200 x 100
 * window; a test makes a control, adjusts its record, styles or initialise hook, and only then
 * calls `Create`, which turns those settings into a Qt widget. Frame and background are judged by
 * the pixels painted, and two tests change the window's base colour afterwards to see which
 * accents follow it.
 */
#include "controls/ControlKinds.h"
#include "controls/InterfaceControl.h"
#include "tests/TestSupport.h"
#include "tests/controls/ControlBaseTestKind.h"
#include "window/InterfaceWindow.h"

#include <QLineEdit>
#include <QPointer>
#include <QPainter>
#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using TestSupport::PixelPlacement;
using CControlInfo = CInterfaceControl::CControlInfo;

// ---- Pure parts --------------------------------------------------------------

TEST(ControlAccentColor, NearWhiteGetsDarkerGreyOtherwiseLessSaturated)
{
    // `Base` is written as 0xAARRGGBB, so the top byte of a row is the alpha that must come
    // through unchanged, 0x80 for the half transparent red.
    struct Row
    {
        const char* Name;
        quint32 Base;
    };
    const Row rows[] = {
        {"white", 0xFFFFFFFFu},
        {"light grey", 0xFFF0F0F0u},
        {"blue", 0xFF2060C0u},
        {"half transparent red", 0x80C02020u},
        {"grey (not light enough to count as white)", 0xFF808080u},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const CArgb accent = CInterfaceControl::ComputeAccentColor(CArgb{row.Base});
        const CHsl base = ArgbToHsl(CArgb{row.Base});
        const CHsl got = ArgbToHsl(accent);
        EXPECT_EQ(accent.Alpha(), row.Base >> 24) << "alpha is kept";
        // Both conditions must hold for the near-white branch. 0xF0F0F0 has no saturation and a
        // lightness of about 0.94, so it darkens to about 0.75; 0x808080 has no saturation either,
        // but its lightness of about 0.5 sends it to the other branch. The tolerance of 0.01
        // leaves room for rounding to 8-bit channels.
        if (base.S <= 0.05 && base.L >= 0.9) {
            EXPECT_NEAR(got.L, base.L * 0.8, 0.01);
            EXPECT_LT(qRed(accent.Value), qRed(row.Base));
        } else {
            EXPECT_NEAR(got.S, base.S * 0.8, 0.01);
            EXPECT_NEAR(got.L, base.L, 0.01);
            // A grey has no meaningful hue, so hue is compared only where the base has some
            // saturation.
            if (base.S > 0.05)
                EXPECT_NEAR(got.H, base.H, 0.01);
        }
    }
}

TEST(ControlCreateRect, UnitsOriginAndReverseOrigins)
{
    const CDialogUnits units; // 6 x 13: 1.5 x 1.625 pixels per unit
    const QPoint origin(7, 30);
    const CRect content{7, 30, 307, 230}; // 300 x 200 pixels
    // `KeepOrigin` leaves out the shift by the content origin; the two reverse flags make the
    // width or height a distance from the far edge of the content area.
    struct Row
    {
        const char* Name;
        CPlacement Placement;
        bool KeepOrigin = false;
        bool WidthReverse = false;
        bool HeightReverse = false;
        CRect Expected;
    };
    // With the units above, left 4 becomes 6 pixels and right 44 becomes 66, top 8 becomes 13 and
    // bottom 24 becomes 39. Adding the origin (7, 30) gives the first row's {13, 43, 73, 69}.
    CPlacement units40x16;
    units40x16.Left = 4;
    units40x16.Top = 8;
    units40x16.Right = 44;
    units40x16.Bottom = 24;
    const Row rows[] = {
        {"dialog units, moved by the content origin", units40x16, false, false, false, {13, 43, 73, 69}},
        {"pixels", PixelPlacement(10, 5, 30, 25), false, false, false, {17, 35, 37, 55}},
        {"pixels kept in client coordinates", PixelPlacement(10, 5, 30, 25), true, false, false, {10, 5, 30, 25}},
        // Left 10, Width 20 in a 300-pixel content area ends 20 pixels before its right edge.
        {"width from the right edge", PixelPlacement(10, 5, 30, 25), false, true, false, {17, 35, 287, 55}},
        {"height from the bottom edge", PixelPlacement(10, 5, 30, 25), false, false, true, {17, 35, 37, 210}},
        {"no height stays unset", PixelPlacement(10, 5, 30, -1), false, false, true, {17, 35, 37, -1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        CControlInfo info;
        info.Placement = row.Placement;
        info.KeepWindowOrigin = row.KeepOrigin;
        info.WidthFromRightEdge = row.WidthReverse;
        info.HeightFromBottomEdge = row.HeightReverse;
        // For the reversed width the size 30 - 10 = 20 is taken from the content's right edge, 307
        // - 20 = 287, while the left edge still moves by the origin to 17. The height works alike:
        // 230 - 20 = 210. A bottom of -1 means no height and must pass through untouched, neither
        // shifted nor reversed.
        const CRect rect = CInterfaceControl::ComputeCreateRect(info, units, origin, content);
        EXPECT_EQ(rect.Left, row.Expected.Left);
        EXPECT_EQ(rect.Top, row.Expected.Top);
        EXPECT_EQ(rect.Right, row.Expected.Right);
        EXPECT_EQ(rect.Bottom, row.Expected.Bottom);
    }
}

TEST(ControlKindRows, EveryRecordCarriesItsOwnKind)
{
    for (const CControlKind& kind : AllControlKinds()) {
        SCOPED_TRACE(kind.TypeName);
        const CControlInfoPtr info = kind.Create();
        EXPECT_EQ(info->Kind, kind.Kind);
        // Looking a kind up by its enum value must lead back to the same row, so a table whose
        // order or entries disagree with the enum fails here.
        EXPECT_EQ(ControlKind(kind.Kind).Kind, kind.Kind);
        // A copy of the record keeps its kind, as a live control's copy must.
        const CControlInfo copy = *info;
        // The copy is a plain common record, so whatever a derived record adds is cut off; the
        // kind survives because the common part holds it.
        EXPECT_EQ(copy.Kind, kind.Kind);
    }
    EXPECT_EQ(CControlInfo().Kind, EControlKind::Count) << "the bare common record is of no kind";
}

// ---- Live controls on a window -------------------------------------------------

class ControlBase : public ::testing::Test
{
protected:
    // The background colour goes into the definition before it is loaded, and the definition is
    // loaded before the window is created. GoogleTest builds a new fixture for each test, so a
    // base colour changed in one does not reach the next.
    void SetUp() override
    {
        auto definition = TestSupport::PlainWindowDefinition(200, 100, true);
        definition->BackgroundColor = CArgb{0xFF336699u};
        ASSERT_TRUE(window.LoadDefinition(definition));
        ASSERT_TRUE(window.Create(nullptr, CInterfaceWindow::kOptionStandAlone | CInterfaceWindow::kOptionHidden,
                                  false));
    }

    // Returns a control that has no widget yet, so the caller can still change its record, styles
    // and hooks before `Create` reads them. The default placement gives a widget of 50 x 20
    // pixels.
    std::shared_ptr<CTestControl<>> Make(const CPlacement& placement = PixelPlacement(10, 20, 60, 40))
    {
        return MakeTestControl(QStringLiteral("Ctl"), placement, 8042);
    }

    // Handed to the window as its base colour, so the accent expected of a control can be computed
    // from the same value.
    static constexpr CArgb kBase{0xFF2060C0u};
    CInterfaceWindow window{nullptr, true, kBase};
};

TEST_F(ControlBase, CreateMapsTheDefinitionOntoTheWidget)
{
    struct Row
    {
        const char* Name;
        bool Enabled;
        bool Visible;
        quint32 Style;
    };
    const Row rows[] = {
        {"enabled, visible, tab stop", true, true, CInterfaceControl::kStyleTabStop},
        {"disabled", false, true, CInterfaceControl::kStyleTabStop},
        {"hidden, no tab stop", true, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        auto control = Make();
        control->GetInfo().Enabled = row.Enabled;
        control->GetInfo().Placement.Visible = row.Visible;
        control->Style = row.Style;
        const QFont font(QStringLiteral("Tahoma"), 11);
        ASSERT_TRUE(control->Create(window, &font));
        QWidget* widget = control->Widget();
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), &window);
        EXPECT_EQ(widget->geometry(), QRect(10, 20, 50, 20)) << "pixels are moved by the (zero) content origin";
        EXPECT_EQ(widget->isEnabled(), row.Enabled);
        EXPECT_EQ(control->IsEnabled(), row.Enabled);
        // `isHidden` reports the widget's own state; `isVisible` would also depend on the window,
        // which is created hidden.
        EXPECT_EQ(widget->isHidden(), !row.Visible);
        // Tab stop is the only style bit these rows use, so a style other than 0 means that Tab
        // must reach the widget.
        EXPECT_EQ((widget->focusPolicy() & Qt::TabFocus) != 0, row.Style != 0);
        EXPECT_EQ(widget->font().pointSize(), 11);
        EXPECT_EQ(control->WidgetIdentifier(), 8042);
        EXPECT_EQ(CInterfaceControl::FromWidget(widget), control.get());
        EXPECT_EQ(control->AccentColor(), CInterfaceControl::ComputeAccentColor(kBase));
        EXPECT_EQ(control->LastRect(), QRect(10, 20, 50, 20));
    }
}

// Every control is limited as a window is: a side of at most 4096 pixels
// and a corner no further out, worked out without overflow, and the widget
// keeps to that size when it is resized later.
TEST_F(ControlBase, WidgetIsLimitedLikeAWindow)
{
    constexpr int kLowest = std::numeric_limits<int>::min();
    constexpr int kHighest = std::numeric_limits<int>::max();
    struct Row
    {
        const char* Name;
        CPlacement Placement;
        QRect Geometry;
    };
    // The first row asks for 16000 x 16000 pixels and gets 4096 each way. In the second, right
    // minus left does not fit an int, so the corner has to be limited without that subtraction
    // overflowing. In the third only the corner moves, from 5000 to 4096, and the width of 100
    // stays.
    const Row rows[] = {
        {"a huge control", PixelPlacement(10, 20, 16010, 16020), QRect(10, 20, 4096, 4096)},
        {"the widest rectangle there is", PixelPlacement(kLowest, kLowest, kHighest, kHighest),
         QRect(-4096, -4096, 4096, 4096)},
        {"far outside the window", PixelPlacement(5000, 20, 5100, 40), QRect(4096, 20, 100, 20)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        auto control = Make(row.Placement);
        ASSERT_TRUE(control->Create(window, nullptr));
        EXPECT_EQ(control->Widget()->geometry(), row.Geometry);
        // The limit belongs to the widget and not just to its first geometry: even the 100 x 20
        // control may grow to 4096 and no further.
        control->Widget()->resize(20000, 20000);
        EXPECT_EQ(control->Widget()->size(), QSize(4096, 4096));
    }
}

TEST_F(ControlBase, FailedInitialisationFailsCreate)
{
    auto control = Make();
    // A negative result from the initialise step has to reach the caller as a failed `Create`.
    control->InitializeResult = -1;
    EXPECT_FALSE(control->Create(window, nullptr));
}

TEST_F(ControlBase, DestroyingTheControlRemovesItsWidget)
{
    auto control = Make();
    ASSERT_TRUE(control->Create(window, nullptr));
    // The window is the widget's Qt parent and outlives this test body, so the widget would stay
    // if the control did not delete it. `QPointer` turns null when that happens.
    QPointer<QWidget> widget = control->Widget();
    control.reset();
    EXPECT_TRUE(widget.isNull());
    // The pointer to the control under creation must not outlast `Create`, or it would now point
    // at a destroyed object.
    EXPECT_EQ(CInterfaceControl::BeingCreated(), nullptr);
}

TEST_F(ControlBase, HelpTextRegistersATooltipTool)
{
    auto silent = Make();
    ASSERT_TRUE(silent->Create(window, nullptr));
    // Tool number 0 stands for no tooltip. The silent control uses up no number, so the first
    // control with a help text gets 1.
    EXPECT_EQ(silent->TooltipTool(), 0);
    EXPECT_FALSE(window.HasTooltip()) << "the tooltip is made only for the first help text";

    auto helped = Make();
    helped->GetInfo().HelpText = QStringLiteral("Sends the message");
    ASSERT_TRUE(helped->Create(window, nullptr));
    EXPECT_EQ(helped->TooltipTool(), 1);
    ASSERT_TRUE(window.HasTooltip());
    // That the tip shows the help text where the pointer rests is tested
    // under an X server (tests/live/).
}

// Draws the widget as the window shows it and returns the picture.
QImage Grab(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    // A new `QImage` holds undefined pixels, and the render flags below leave out the widget's
    // window background, so the picture needs a known colour first.
    image.fill(Qt::black);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST_F(ControlBase, AdoptedFrameIsOnePixelInTheAccentColour)
{
    auto control = Make();
    // The border style must be set before `Create`, because `AdoptFrame` runs in the initialise
    // hook and takes over only a border that the style asked for.
    control->Style |= CInterfaceControl::kStyleBorder;
    control->OnInitialize = [](CInterfaceControl& c) {
        c.AdoptFrame();
        // Colour 0 picks no fixed colour: the frame is drawn in the accent derived from the
        // window.
        c.SetFrame(CArgb{0});
    };
    ASSERT_TRUE(control->Create(window, nullptr));
    window.RegisterControl(control);
    ASSERT_TRUE(control->HasCustomFrame());
    auto* edit = qobject_cast<QLineEdit*>(control->Widget());
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->hasFrame()) << "the widget's own frame gives way to the custom one";
    // One pixel goes on each side of the 50 x 20 widget, which leaves 48 x 18; the contents
    // margins must agree so that the text stays off the frame.
    EXPECT_EQ(control->InnerRect(), QRect(1, 1, 48, 18));
    EXPECT_EQ(edit->contentsMargins(), QMargins(1, 1, 1, 1));

    const QImage image = Grab(*edit);
    const QRgb accent = control->AccentColor().Value;
    EXPECT_EQ(image.pixel(0, 0), accent);
    EXPECT_EQ(image.pixel(49, 19), accent);
    EXPECT_EQ(image.pixel(25, 0), accent);
    EXPECT_NE(image.pixel(25, 10), accent) << "the frame does not cover the content";

    // The accent follows the window colour.
    window.SetBaseColor(CArgb{0xFFC02020u});
    EXPECT_EQ(control->AccentColor(), CInterfaceControl::ComputeAccentColor(CArgb{0xFFC02020u}));
    // The accent is read again here, since `accent` still holds the colour from before the change.
    EXPECT_EQ(Grab(*edit).pixel(0, 0), control->AccentColor().Value);
}

TEST_F(ControlBase, FixedFrameColourWiderInsetsAndNoFrameWithoutBorderStyle)
{
    auto framed = Make();
    // The client edge is an extended style and the second way to ask for a border that can be
    // adopted.
    framed->ExStyle = CInterfaceControl::kExStyleClientEdge;
    framed->OnInitialize = [](CInterfaceControl& c) {
        c.AdoptFrame();
        // Right and bottom insets are negative because they move those edges inwards: 50 - 3 - 3 =
        // 44 wide and 20 - 3 - 3 = 14 high.
        c.SetFrame(CArgb{0xFF00FF00u}, CFrameInsets{3, 3, -3, -3});
    };
    ASSERT_TRUE(framed->Create(window, nullptr));
    window.RegisterControl(framed);
    EXPECT_EQ(framed->InnerRect(), QRect(3, 3, 44, 14));
    window.SetBaseColor(CArgb{0xFFC02020u});
    EXPECT_EQ(framed->AccentColor(), CArgb{0xFF00FF00u}) << "a colour of its own does not follow the window";
    const QImage image = Grab(*framed->Widget());
    EXPECT_EQ(image.pixel(0, 5), 0xFF00FF00u);
    // The pen is one pixel wide even with insets of 3, so x = 1 lies in the band between the pen
    // and the inner rectangle.
    EXPECT_NE(image.pixel(1, 5), 0xFF00FF00u) << "inside the pen the band is filled";

    auto plain = Make();
    plain->OnInitialize = [](CInterfaceControl& c) { c.AdoptFrame(); };
    ASSERT_TRUE(plain->Create(window, nullptr));
    EXPECT_FALSE(plain->HasCustomFrame()) << "only a border the style asked for is adopted";
    EXPECT_EQ(plain->InnerRect(), plain->Widget()->rect());
}

TEST_F(ControlBase, DisabledBackgroundIsTheWindowColourWhenAsked)
{
    auto control = Make();
    ASSERT_TRUE(control->Create(window, nullptr));
    // The argument is the enabled state asked about, so the widget need not be disabled for this.
    // An empty result means the control has no background colour to impose.
    EXPECT_FALSE(control->GetFrameBackgroundColor(false).has_value());
    control->SetDisabledBackgroundIsWindowColor(true);
    EXPECT_FALSE(control->GetFrameBackgroundColor(true).has_value());
    ASSERT_TRUE(control->GetFrameBackgroundColor(false).has_value());
    EXPECT_EQ(*control->GetFrameBackgroundColor(false), window.ControlBackgroundColor())
        << "the window's background colour under its centre";
    // (100, 50) is the centre of the 200 x 100 window; the alpha is forced to opaque because the
    // background colour carries no transparency.
    EXPECT_EQ(window.ControlBackgroundColor(), CArgb{window.ComposedSurface().pixel(100, 50) | 0xFF000000u});
}

TEST_F(ControlBase, SeeThroughControlsPaintTheComposedSurfaceUnderThem)
{
    auto control = Make(PixelPlacement(30, 40, 70, 60));
    ASSERT_TRUE(control->Create(window, nullptr));
    const QImage& surface = window.ComposedSurface();
    ASSERT_FALSE(surface.isNull());
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // The control sits at (30, 40) and is 40 x 20 pixels, so its own (0, 0) must show the surface
    // at (30, 40) and its last pixel (39, 19) the surface at (69, 59). Checking both corners
    // catches a wrong offset as well as scaling.
    control->PaintWindowBackground(painter, QRect(0, 0, 40, 20));
    painter.end();
    EXPECT_EQ(image.pixel(0, 0), surface.pixel(30, 40));
    EXPECT_EQ(image.pixel(39, 19), surface.pixel(69, 59));
}

} // namespace
