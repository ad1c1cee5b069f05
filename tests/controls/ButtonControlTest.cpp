// The live button on a real window: the widget's hover, press, focus and
// enabled state choose what the painter draws, and clicks reach the window.

#include "controls/ButtonPainter.h"
#include "controls/InterfaceButtonCtrl.h"
#include "tests/TestSupport.h"
#include "window/InterfaceWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>

namespace {

using C = CInterfaceButtonCtrl;
using CButtonInfo = CInterfaceButtonCtrl::CButtonInfo;
using TestSupport::PixelPlacement;

// Look first, then the placement and caption of the single button, so the values given here are
// the ones that stay. The look is checked with EXPECT because a gtest ASSERT cannot be used in a
// function that returns a value.
std::shared_ptr<CButtonInfo> Button(const char* id, const char* look, const CPlacement& placement)
{
    auto info = std::make_shared<CButtonInfo>();
    info->Id = QLatin1String(id);
    EXPECT_TRUE(C::ApplyStandardLook(QLatin1String(look), *info));
    info->Placement = placement;
    info->Caption = QStringLiteral("&Go");
    return info;
}

// Gives each test its own window, since gtest builds a new fixture per test; hover, focus or a
// disabled widget left by one test cannot reach the next. The window stays hidden, so the tests
// send events and grab pictures instead of using a real mouse or screen.
class ButtonControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto definition = TestSupport::PlainWindowDefinition(200, 100, true);
        definition->BackgroundColor = CArgb{0xFF336699u};
        definition->Controls.push_back(Button("Grey", "Grey", PixelPlacement(10, 10, 70, 34)));
        auto moving = Button("Moving", "Grey", PixelPlacement(80, 10, 140, 34));
        // Set before the window loads the definition, because the widget's size depends on it: the
        // 60 x 24 body becomes 62 x 26.
        moving->MoveWhenPushed = 2;
        definition->Controls.push_back(moving);
        definition->Controls.push_back(Button("Clear", "Clear", PixelPlacement(10, 50, 70, 74)));
        ASSERT_TRUE(window.LoadDefinition(definition));
        ASSERT_TRUE(window.Create(nullptr, CInterfaceWindow::kOptionStandAlone | CInterfaceWindow::kOptionHidden,
                                  false));
    }

    // Gives null both for an unknown id and for a control that is not a button, so callers assert
    // on the result. The raw pointer does not own the control and is for use while the fixture's
    // window exists.
    C* Control(const char* id)
    {
        return dynamic_cast<C*>(window.FindControl(QLatin1String(id)).get());
    }

    // Both sides of a picture comparison go through this one conversion, so equality is decided by
    // pixels and not by differing image formats.
    static QImage Grab(C& control) { return control.Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

    // sendEvent handles the event before it returns, so a test can read the new state on its next
    // line, and the event may live on the stack.
    static void Send(QWidget* widget, QEvent& event) { QApplication::sendEvent(widget, &event); }

    CInterfaceWindow window{nullptr, true, CArgb{0xFF83C0D9u}};
};

TEST_F(ButtonControl, WidgetStatesDriveThePaint)
{
    C* control = Control("Grey");
    ASSERT_NE(control, nullptr);
    auto* widget = static_cast<QAbstractButton*>(control->Widget());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->size(), QSize(60, 24));
    EXPECT_EQ(widget->text(), QStringLiteral("&Go"));
    EXPECT_TRUE(widget->focusPolicy() & Qt::TabFocus) << "a button is always a tab stop";
    // Counts commands with code 0 alone; the whole run of steps holds one press and one release,
    // so it must end at exactly 1.
    int clicks = 0;
    QObject::connect(control, &CInterfaceControl::Command, [&clicks](CInterfaceControl*, int code) {
        if (code == 0)
            ++clicks;
    });

    struct CStep
    {
        const char* Name;
        std::function<void()> Act;
        int State;
        quint32 Top;
    };
    // Lies within the 60 x 24 widget. A release outside the button would not count as a click.
    const QPointF inside(20, 12);
    // The order matters, since each step starts from the state the one before it left. The release
    // returns to hot only because the mouse entered earlier and has not left yet, and disabling
    // comes last because a disabled widget takes no mouse input.
    const CStep steps[] = {
        {"at rest", [] {}, C::kStateNormal, 0xFFF0F0F0u},
        {"mouse enters",
         [&] {
             QEnterEvent enter(inside, inside, widget->mapToGlobal(inside));
             Send(widget, enter);
         },
         C::kStateHot, 0xFFC8E8F0u},
        {"left button down",
         [&] {
             QMouseEvent press(QEvent::MouseButtonPress, inside, widget->mapToGlobal(inside), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
             Send(widget, press);
         },
         C::kStatePushed, 0xFFB0D8E8u},
        {"released: hot again",
         [&] {
             // The pressed buttons are given as they are after the event: left is the button that
             // changed, and none is still held.
             QMouseEvent release(QEvent::MouseButtonRelease, inside, widget->mapToGlobal(inside), Qt::LeftButton,
                                 Qt::NoButton, Qt::NoModifier);
             Send(widget, release);
         },
         C::kStateHot, 0xFFC8E8F0u},
        {"mouse leaves",
         [&] {
             QEvent leave(QEvent::Leave);
             Send(widget, leave);
         },
         C::kStateNormal, 0xFFF0F0F0u},
        {"disabled", [&] { widget->setEnabled(false); }, C::kStateDisabled, 0xFFEEEEEEu},
    };
    for (const CStep& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Act();
        // The state is compared as well as the colour, because the tops at rest and disabled,
        // F0F0F0 and EEEEEE, are only 2 + 2 = 4 apart in red and blue, which the tolerance below
        // accepts.
        EXPECT_EQ(control->PaintState().State, step.State);
        const QRgb top = Grab(*control).pixel(6, 5);
        EXPECT_LE(std::abs(qRed(top) - qRed(step.Top)) + std::abs(qBlue(top) - qBlue(step.Top)), 4)
            << std::hex << top;
    }
    EXPECT_EQ(clicks, 1) << "the click went out as a command";
}

TEST_F(ButtonControl, FocusRectangleOnlyAfterKeyboardFocus)
{
    C* control = Control("Grey");
    ASSERT_NE(control, nullptr);
    QWidget* widget = control->Widget();
    // Taken before any focus event, as the reference for all later pictures.
    const QImage unfocused = Grab(*control);

    // Focus events are sent by hand, so the hidden window never has to become active.
    QFocusEvent byMouse(QEvent::FocusIn, Qt::MouseFocusReason);
    Send(widget, byMouse);
    CButtonPaintState state = control->PaintState();
    EXPECT_TRUE(state.Focused);
    EXPECT_TRUE(state.HideFocus);
    EXPECT_EQ(Grab(*control), unfocused) << "a mouse click shows no focus rectangle";

    // Follows the first FocusIn without a FocusOut between them, so the latest reason must decide
    // whether the rectangle is hidden.
    QFocusEvent byTab(QEvent::FocusIn, Qt::TabFocusReason);
    Send(widget, byTab);
    EXPECT_FALSE(control->PaintState().HideFocus);
    const QImage focused = Grab(*control);
    // The dotted rectangle starts at (4, 3).
    EXPECT_NE(focused.pixel(5, 3), unfocused.pixel(5, 3));

    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    Send(widget, out);
    EXPECT_FALSE(control->PaintState().Focused);
    EXPECT_EQ(Grab(*control), unfocused);
}

TEST_F(ButtonControl, MovingButtonIsEnlargedAndShiftsItsFace)
{
    C* control = Control("Moving");
    ASSERT_NE(control, nullptr);
    auto* widget = static_cast<QAbstractButton*>(control->Widget());
    EXPECT_EQ(widget->size(), QSize(62, 26)) << "2 pixels more each way for the pushed offset";
    const QImage rest = Grab(*control);
    // Sets the pushed look directly, without mouse events and without a click.
    widget->setDown(true);
    const QImage pushed = Grab(*control);
    // At rest the face fills columns 0 to 59 and the window shows in 60 and 61. Pushed, the face
    // moves by 2 to columns 2 to 61, which bares columns 0 and 1. Row 12 is half way down, clear
    // of the corners.
    EXPECT_EQ(pushed.pixel(0, 12), rest.pixel(61, 12)) << "the window shows where the face was";
    // Column 2 is now the face's left edge, so the border colour is expected there.
    const QRgb border = pushed.pixel(2, 12);
    EXPECT_LE(std::abs(qRed(border) - 0x20) + std::abs(qBlue(border) - 0xA0), 6) << std::hex << border;
}

// Buttons are limited as windows are: a side of at most 4096 pixels, with
// the move when pushed cut so that a small body keeps its size, also when
// the window resizes the widget later.
TEST(ButtonControlLimits, StayWithinTheLargestSurface)
{
    // Size is the body plus the move, after limiting. For a 60 x 24 body and a move of 30000 the
    // width stops at 4096, which leaves 4096 - 60 = 4036 for the move, and the height becomes 24 +
    // 4036 = 4060. The lowest move takes away more than the body has, so nothing is left.
    struct CRow
    {
        const char* Id;
        CPlacement Placement;
        int MoveWhenPushed;
        QSize Size;
    };
    const CRow rows[] = {
        {"Huge", PixelPlacement(10, 10, 16010, 16010), 0, {4096, 4096}},
        {"Move30000", PixelPlacement(10, 10, 70, 34), 30000, {4096, 4060}},
        {"MoveHighest", PixelPlacement(10, 10, 70, 34), std::numeric_limits<int>::max(), {4096, 4060}},
        {"MoveLowest", PixelPlacement(10, 10, 70, 34), std::numeric_limits<int>::min(), {0, 0}},
    };
    auto definition = TestSupport::PlainWindowDefinition(200, 100, true);
    for (const CRow& row : rows) {
        auto button = Button(row.Id, "Grey", row.Placement);
        button->MoveWhenPushed = row.MoveWhenPushed;
        definition->Controls.push_back(button);
    }
    CInterfaceWindow window{nullptr, true, CArgb{0xFF83C0D9u}};
    ASSERT_TRUE(window.LoadDefinition(definition));
    ASSERT_TRUE(window.Create(nullptr, CInterfaceWindow::kOptionStandAlone | CInterfaceWindow::kOptionHidden, false));
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Id);
        const auto control = window.FindControl(QLatin1String(row.Id));
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->Widget(), nullptr);
        EXPECT_EQ(control->Widget()->size(), row.Size);
        // The limit must hold for every row, also for the button that started at 0 x 0.
        control->Widget()->resize(20000, 20000);
        EXPECT_EQ(control->Widget()->size(), QSize(4096, 4096));
    }
}

TEST_F(ButtonControl, SeeThroughLookFollowsTheWindowColour)
{
    C* control = Control("Clear");
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->AccentFollowsWindowColor());
    EXPECT_EQ(control->AccentColor(), CInterfaceControl::ComputeAccentColor(window.BaseColor()));
    // The border is the accent colour at alpha 176 over the window.
    const QImage image = Grab(*control);
    // Half way along the top edge of the 60-pixel button, away from the corners.
    const QRgb border = image.pixel(30, 0);
    const QRgb accent = control->AccentColor().Value;
    const QImage surface = window.ComposedSurface().convertToFormat(QImage::Format_ARGB32);
    // The surface is in window coordinates, so the widget's point is mapped before the colour
    // beneath it is read.
    const QRgb under = surface.pixel(control->Widget()->mapTo(&window, QPoint(30, 0)));
    // The weights add up to 255, as 255 - 176 = 79. For 200 over 100 this gives (35200 + 7900) /
    // 255 = 169; the division drops the fraction, and the tolerance of 3 leaves room for rounding.
    const auto mix = [](int top, int bottom) { return (top * 176 + bottom * 79) / 255; };
    EXPECT_LE(std::abs(qRed(border) - mix(qRed(accent), qRed(under))), 3);
    EXPECT_LE(std::abs(qBlue(border) - mix(qBlue(accent), qBlue(under))), 3);
}

} // namespace
