/*
 * Checks how a tooltip chooses a tool and its text, and how the window decides which controls draw
 * themselves, take clicks and get a background colour. The tooltip tests hand made-up mouse moves
 * to one tooltip over two sibling widgets and show the tip by a direct call, so none waits for the
 * hover delay. The routing tests first ask the rules about bare controls, then create controls on
 * a hidden window and read the counters, pixels and palette that result.
 */
#include "controls/InterfaceButtonCtrl.h"
#include "controls/InterfaceCheckBoxCtrl.h"
#include "controls/InterfaceComboBoxCtrl.h"
#include "controls/InterfaceEditCtrl.h"
#include "controls/InterfaceLinkCtrl.h"
#include "controls/InterfaceMenuButtonCtrl.h"
#include "controls/InterfaceRadioCtrl.h"
#include "controls/InterfaceSliderCtrl.h"
#include "controls/InterfaceStaticCtrl.h"
#include "controls/WindowTooltip.h"
#include "tests/TestSupport.h"
#include "tests/controls/ControlBaseTestKind.h"
#include "window/ControlRouting.h"
#include "window/InterfaceWindow.h"

#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {

using TestSupport::PixelPlacement;

// A resting pointer's move over the widget, handed to the tooltip as the
// window would hand it on.
QMouseEvent Move(QWidget& widget, QPoint point)
{
    // No button is held, so the move counts as hovering, not dragging. The global position is
    // mapped from the local one so that both name the same spot.
    return QMouseEvent(QEvent::MouseMove, QPointF(point), widget.mapToGlobal(QPointF(point)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
}

// The owner must stay declared before its two children. Members are destroyed in reverse order, so
// the children detach from their parent first; the other way round the owner would delete objects
// that were never allocated on their own. The tooltip is declared last and so goes before the
// widgets it was given.
class TooltipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The widgets leave a gap at x 50 to 59 and do not overlap. The owner is not shown here,
        // so show() only marks the children to appear along with it.
        owner.resize(200, 100);
        first.setGeometry(0, 0, 50, 20);
        second.setGeometry(60, 0, 50, 20);
        first.show();
        second.show();
    }

    QWidget owner;
    QWidget first{&owner};
    QWidget second{&owner};
    CInterfaceTooltip tooltip;
};

TEST_F(TooltipTest, LookAndToolNumbers)
{
    EXPECT_EQ(tooltip.AddTool(QStringLiteral("x"), &first, true), 0) << "no tools before the tip exists";
    ASSERT_TRUE(tooltip.Create(&owner, false));
    // A second Create() is refused, and the tip made by the first one is still there afterwards.
    EXPECT_FALSE(tooltip.Create(&owner, false));
    QLabel* tip = tooltip.TipWidget();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->maximumWidth(), 500);
    EXPECT_EQ(tip->margin(), 2);
    EXPECT_TRUE(tip->windowFlags() & Qt::ToolTip);
    // Numbering starts at 1 although an earlier call was refused, and the null widget below uses
    // up no number either, so 0 can mean "no tool". One widget may carry several tools: the first
    // gets 1 and 3.
    EXPECT_EQ(tooltip.AddTool(QStringLiteral("one"), &first, true), 1);
    EXPECT_EQ(tooltip.AddTool(QStringLiteral("two"), &second, true), 2);
    EXPECT_EQ(tooltip.AddTool(QStringLiteral("none"), nullptr, true), 0);
    EXPECT_EQ(tooltip.AddTool(QStringLiteral("three"), &first, true), 3) << "numbers are never reused";
}

// How the tooltip picks a tool and its text; what the real pointer does
// with it (resting, leaving, clicking) is tested under an X server
// (tests/live/).
TEST_F(TooltipTest, ToolsRectanglesAndTexts)
{
    ASSERT_TRUE(tooltip.Create(&owner, false));
    const int one = tooltip.AddTool(QStringLiteral("First help"), &first, true);
    int asked = 0;
    // The empty text makes the tooltip call back, and the counter shows when: still 0 after
    // Relay(), 1 after ShowCurrentTip(). The callback refers to a local while the tooltip is a
    // fixture member that outlives it, so nothing may ask for this text once the test body has
    // ended.
    const int two = tooltip.AddTool(QString(), &second, true, [&asked]() {
        ++asked;
        return QStringLiteral("Asked for");
    });

    tooltip.Relay(&first, Move(first, {5, 5}));
    EXPECT_EQ(tooltip.CurrentTool(), one);
    EXPECT_FALSE(tooltip.IsTipVisible()) << "the tip waits for the hover delay";
    tooltip.ShowCurrentTip();
    EXPECT_EQ(tooltip.ShownText(), QStringLiteral("First help"));

    tooltip.Relay(&second, Move(second, {5, 5}));
    EXPECT_EQ(tooltip.CurrentTool(), two);
    EXPECT_FALSE(tooltip.IsTipVisible()) << "another tool's tip waits for its own delay";
    EXPECT_EQ(asked, 0);
    tooltip.ShowCurrentTip();
    EXPECT_EQ(tooltip.ShownText(), QStringLiteral("Asked for"));
    EXPECT_EQ(asked, 1) << "a tool without text asks for it when shown";

    // A tool's rectangle can shrink to part of its widget.
    tooltip.SetToolRect(one, QRect(0, 0, 10, 10));
    // The point (20, 5) is inside the 50 x 20 widget but outside the 10 x 10 rectangle, so no tool
    // is current.
    tooltip.Relay(&first, Move(first, {20, 5}));
    EXPECT_EQ(tooltip.CurrentTool(), 0);
    // Without a rectangle the tool covers its whole widget again, and the same point finds it.
    tooltip.SetToolRect(one);
    tooltip.Relay(&first, Move(first, {20, 5}));
    EXPECT_EQ(tooltip.CurrentTool(), one);

    // Leaving another widget than the tool's leaves the tip alone.
    tooltip.ShowCurrentTip();
    tooltip.Leave(&second);
    EXPECT_TRUE(tooltip.IsTipVisible());

    // A shown tip takes a new text at once.
    tooltip.UpdateToolText(one, QStringLiteral("Changed"));
    EXPECT_EQ(tooltip.ShownText(), QStringLiteral("Changed"));
    tooltip.Destroy();
    EXPECT_FALSE(tooltip.IsCreated());
}

// ---- Routing -----------------------------------------------------------------

struct RoutingRow
{
    const char* Name;
    std::function<std::shared_ptr<CInterfaceControl>()> Make;
    bool CustomDraw;
    bool Click;
};

// Returns a maker, not a control, so each row builds its own inside the loop, under that row's
// trace. The id and placement are the same for every kind, which leaves the type as the only
// difference.
template <typename TInfo>
std::function<std::shared_ptr<CInterfaceControl>()> Kind()
{
    return []() { return MakeTestControl<TInfo>(QStringLiteral("Ctl"), PixelPlacement(0, 0, 40, 20)); };
}

// The controls are never created on a window: the rules answer from the control object alone.
// Taking clicks and custom drawing are separate answers, as the button, link and slider rows show
// by drawing without taking clicks.
TEST(ControlRoutingRules, CustomDrawAndClicksByKind)
{
    const RoutingRow rows[] = {
        {"check box", Kind<CInterfaceCheckBoxCtrl::CCheckBoxInfo>(), true, true},
        {"radio", Kind<CInterfaceRadioCtrl::CRadioInfo>(), true, true},
        {"menu button", Kind<CInterfaceMenuButtonCtrl::CMenuButtonInfo>(), true, true},
        {"button", Kind<CInterfaceButtonCtrl::CButtonInfo>(), true, false},
        {"link", Kind<CInterfaceLinkCtrl::CLinkInfo>(), true, false},
        {"slider", Kind<CInterfaceSliderCtrl::CSliderInfo>(), true, false},
        {"edit", Kind<CInterfaceEditCtrl::CEditInfo>(), false, false},
        {"static", Kind<CInterfaceStaticCtrl::CStaticInfo>(), false, false},
    };
    for (const RoutingRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const auto control = row.Make();
        EXPECT_EQ(ControlRouting::TakesCustomDraw(*control), row.CustomDraw);
        EXPECT_EQ(ControlRouting::TakesClick(*control), row.Click);
    }
}

class RoutingOnWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto definition = std::make_shared<CInterfaceWindowInfo>();
        definition->Template = kTemplateWindow;
        definition->BorderType = kBorderNone;
        definition->Width = 200;
        definition->Height = 100;
        // Absolute sizes are not converted from dialog units, so the window is 200 x 100 pixels.
        definition->IsAbsolute = true;
        definition->BackgroundColor = CArgb{0xFF445566u};
        // A fatal failure in SetUp() makes the test framework skip the test body, so no test runs
        // on a window that was not created.
        ASSERT_TRUE(window.LoadDefinition(definition));
        ASSERT_TRUE(window.Create(nullptr, CInterfaceWindow::kOptionStandAlone | CInterfaceWindow::kOptionHidden,
                                  false));
    }
    CInterfaceWindow window{nullptr, true, CArgb{0xFF2060C0u}};
};

TEST_F(RoutingOnWindow, ColourQueryGivesEditAndComboBoxesTheirBackground)
{
    struct Row
    {
        const char* Name;
        std::function<std::shared_ptr<CInterfaceControl>()> Make;
        bool Enabled;
        bool Expected;
    };
    // Only a disabled control that asks for the window colour has one here.
    const Row rows[] = {
        {"disabled edit", Kind<CInterfaceEditCtrl::CEditInfo>(), false, true},
        {"enabled edit", Kind<CInterfaceEditCtrl::CEditInfo>(), true, false},
        {"disabled combo box", Kind<CInterfaceComboBoxCtrl::CComboBoxInfo>(), false, true},
        {"disabled static", Kind<CInterfaceStaticCtrl::CStaticInfo>(), false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const auto control = row.Make();
        control->GetInfo().Enabled = row.Enabled;
        // Set on every row, so a missing answer can only come from the control being enabled or
        // from its kind.
        control->SetDisabledBackgroundIsWindowColor(true);
        ASSERT_TRUE(control->Create(window, nullptr));
        const std::optional<CArgb> color = window.RouteColorQuery(*control);
        EXPECT_EQ(color.has_value(), row.Expected);
        if (row.Expected) {
            EXPECT_EQ(*color, window.ControlBackgroundColor());
            EXPECT_EQ(CArgb{control->Widget()->palette().color(QPalette::Base).rgba()}, *color)
                << "the widget takes the answer as its background";
        }
    }
}

TEST_F(RoutingOnWindow, PaintingAndClicksReachTheControl)
{
    // Despite the variable's name this is a check box, a kind that takes both custom drawing and
    // clicks; the rules give a plain button no clicks.
    auto button = MakeTestControl<CInterfaceCheckBoxCtrl::CCheckBoxInfo>(QStringLiteral("Check"),
                                                                          PixelPlacement(10, 10, 50, 30));
    button->CustomDrawFills = true;
    ASSERT_TRUE(button->Create(window, nullptr));
    window.RegisterControl(button);
    const QImage image = window.RenderToImage(true);
    // At least one draw, not exactly one, so an additional paint does not fail the test.
    EXPECT_GE(button->CustomDraws, 1);
    EXPECT_EQ(image.pixel(20, 20), QColor(Qt::magenta).rgba()) << "the control's own drawing shows";

    button->NotifyCommand(0);
    EXPECT_EQ(button->Clicks, 1);
    button->NotifyCommand(5);
    EXPECT_EQ(button->Clicks, 1) << "only clicks are routed back";

    auto edit = MakeTestControl<CInterfaceEditCtrl::CEditInfo>(QStringLiteral("Edit"), PixelPlacement(60, 10, 100, 30));
    ASSERT_TRUE(edit->Create(window, nullptr));
    window.RegisterControl(edit);
    window.RenderToImage(true);
    EXPECT_EQ(edit->CustomDraws, 0) << "edit boxes paint themselves";
    // The same code 0 that counted as a click on the check box leaves the edit box's counter at 0.
    edit->NotifyCommand(0);
    EXPECT_EQ(edit->Clicks, 0);
}

} // namespace
