/*
 * Checks the close, maximise and minimise buttons that a window draws for itself, from the choice
 * of their pictures to the widgets on a live window. Most tests feed rows of flags, border types
 * or pictures to free functions and compare names, rectangles or element lists, so they need no
 * window. The definition tests build their input from small one-colour images and look inside the
 * finished button info. The last test opens real windows, finds the buttons by the ids checked
 * earlier, then maximises and restores, so it needs a running QApplication.
 */
#include "definitions/InterfaceWindowInfo.h"
#include "elements/InterfaceImageElmt.h"
#include "window/InterfaceWindow.h"
#include "window/SystemButtons.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <map>

namespace {

using CButtonInfo = CInterfaceButtonCtrl::CButtonInfo;

// Spells out a button set as close, maximise, minimise. The braces fill the struct by position, so
// its member order must match this one: three bools in another order would still compile and
// silently test other buttons.
CSystemButtonFlags Flags(bool close, bool maximise, bool minimise)
{
    return {close, maximise, minimise};
}

// A button's picture depends on its neighbours, because the outer ends of the row are drawn
// differently. Maximise shows all four cases: between close and minimise it is "max_middle",
// without minimise it becomes "max_left", without close "max_right", and with neither "max_alone".
TEST(SystemButtonPictures, ByWhichOtherButtonsExist)
{
    struct Row
    {
        ESystemButton Button;
        CSystemButtonFlags Flags;
        int BorderType;
        const char* Normal;
        const char* Hot;
        const char* Pushed;
    };
    // The border type decides only in the rows where close stands alone: the dialog template gives
    // "close_alone", while the simple and dialog borders both give "close_alone2". Minimise is
    // "min_left" as soon as either other button exists.
    const Row rows[] = {
        {ESystemButton::Close, Flags(true, true, true), kBorderSimple, "close_right", "close_right_hot",
         "close_right_pushed"},
        {ESystemButton::Close, Flags(true, false, true), kBorderSimple, "close_right", "close_right_hot",
         "close_right_pushed"},
        {ESystemButton::Close, Flags(true, false, false), kBorderDialogTemplate, "close_alone", "close_alone_hot",
         "close_alone_pushed"},
        {ESystemButton::Close, Flags(true, false, false), kBorderSimple, "close_alone2", "close_alone2_hot",
         "close_alone2_pushed"},
        {ESystemButton::Close, Flags(true, false, false), kBorderDialog, "close_alone2", "close_alone2_hot",
         "close_alone2_pushed"},
        {ESystemButton::Maximise, Flags(true, true, true), kBorderSimple, "max_middle", "max_middle_hot",
         "max_middle_pushed"},
        {ESystemButton::Maximise, Flags(true, true, false), kBorderSimple, "max_left", "max_left_hot",
         "max_left_pushed"},
        {ESystemButton::Maximise, Flags(false, true, true), kBorderSimple, "max_right", "max_right_hot",
         "max_right_pushed"},
        {ESystemButton::Maximise, Flags(false, true, false), kBorderSimple, "max_alone", "max_alone_hot",
         "max_alone_pushed"},
        // The minimise button borrows the maximise button's hot and pushed pictures.
        {ESystemButton::Minimise, Flags(true, false, true), kBorderSimple, "min_left", "max_left_hot",
         "max_left_pushed"},
        {ESystemButton::Minimise, Flags(false, true, true), kBorderSimple, "min_left", "max_left_hot",
         "max_left_pushed"},
        {ESystemButton::Minimise, Flags(false, false, true), kBorderSimple, "min_alone", "max_alone_hot",
         "max_alone_pushed"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Normal);
        const CSystemButtonPictureNames names = SystemButtonPictures(row.Button, row.Flags, row.BorderType);
        EXPECT_EQ(names.Normal, QLatin1String(row.Normal));
        EXPECT_EQ(names.Hot, QLatin1String(row.Hot));
        EXPECT_EQ(names.Pushed, QLatin1String(row.Pushed));
    }
}

TEST(SystemButtonIdentity, IdsAndNumbers)
{
    // The number must lead back to the same button. An empty optional compares unequal to any
    // button, so an unrecognised number fails here too.
    for (ESystemButton button : {ESystemButton::Close, ESystemButton::Maximise, ESystemButton::Minimise})
        EXPECT_EQ(SystemButtonFromNumericId(SystemButtonNumericId(button)), button);
    EXPECT_EQ(SystemButtonNumericId(ESystemButton::Close), 8000);
    EXPECT_EQ(SystemButtonId(ESystemButton::Maximise), QStringLiteral("BaseBtnMaximise"));
    // The first number past the three buttons must give no button rather than a wrong one.
    EXPECT_FALSE(SystemButtonFromNumericId(8003).has_value());
}

// One call of the layout function and its result. A width of 0 belongs to a button whose flag is
// off, and is never used; -1 means the button exists but its picture doesn't.
struct LayoutRow
{
    const char* Name;
    CSystemButtonFlags Flags;
    int BorderType;
    bool RoundCorners;
    // Widths of the normal pictures; -1 for a missing picture.
    int CloseWidth, MaximiseWidth, MinimiseWidth;
    // Expected rectangles from right to left: close, maximise, minimise (those made).
    std::vector<CRect> Expected;
};

class SystemButtonLayout : public ::testing::TestWithParam<LayoutRow>
{
};

// The rectangles are packed from the right edge without gaps. With round corners on the simple
// border the edge moves from 397 to 395, so widths 20, 25 and 26 give left sides 375, 350 and 324.
// With a dialog border it starts at 390 whether or not the corners are round, and a button without
// its flag takes no room: close ends at 370 and minimise follows directly at 344.
TEST_P(SystemButtonLayout, RightToLeft)
{
    const LayoutRow& row = GetParam();
    const std::map<ESystemButton, int> widths{{ESystemButton::Close, row.CloseWidth},
                                              {ESystemButton::Maximise, row.MaximiseWidth},
                                              {ESystemButton::Minimise, row.MinimiseWidth}};
    const auto placements =
        LayOutSystemButtons(400, row.Flags, row.BorderType, row.RoundCorners, [&](ESystemButton button) {
            // The layout asks for widths through this callback and so needs no images. An empty
            // optional stands for a missing picture; the button still gets a placement, such as
            // 377 to 377, and must not be dropped from the result.
            const int width = widths.at(button);
            return width < 0 ? std::nullopt : std::optional<int>(width);
        });
    // Must stop the test on a mismatch, since the loop indexes the expected rectangles by the
    // placements' count.
    ASSERT_EQ(placements.size(), row.Expected.size());
    for (size_t i = 0; i < placements.size(); ++i) {
        SCOPED_TRACE(i);
        const CRect& got = placements[i].Rect;
        EXPECT_EQ(got.Left, row.Expected[i].Left);
        EXPECT_EQ(got.Top, row.Expected[i].Top);
        EXPECT_EQ(got.Right, row.Expected[i].Right);
        EXPECT_EQ(got.Bottom, row.Expected[i].Bottom);
        EXPECT_EQ(got.Height(), 17) << "every button is 17 pixels high";
    }
    // The guard keeps the row without buttons from reading an element of an empty list.
    if (placements.size() > 1)
        EXPECT_EQ(placements[0].Button, ESystemButton::Close);
}

// Client width 400: the running edge starts at 397.
const LayoutRow kLayoutRows[] = {
    {"all three, simple border, round corners", Flags(true, true, true), kBorderSimple, true, 20, 25, 26,
     {{375, 1, 395, 18}, {350, 1, 375, 18}, {324, 1, 350, 18}}},
    {"all three, rectangular corners", Flags(true, true, true), kBorderSimple, false, 20, 25, 26,
     {{377, 1, 397, 18}, {352, 1, 377, 18}, {326, 1, 352, 18}}},
    {"dialog template border moves 7 left and 1 down", Flags(true, false, true), kBorderDialogTemplate, true, 20,
     25, 26, {{370, 2, 390, 19}, {344, 2, 370, 19}}},
    {"dialog border likewise", Flags(true, false, true), kBorderDialog, false, 20, 25, 26,
     {{370, 2, 390, 19}, {344, 2, 370, 19}}},
    {"close alone on the dialog template", Flags(true, false, false), kBorderDialogTemplate, true, 30, 0, 0,
     {{360, 2, 390, 19}}},
    {"close alone2 sits 2 pixels further right", Flags(true, false, false), kBorderSimple, true, 30, 0, 0,
     {{367, 1, 397, 18}}},
    {"a missing picture gives no width; the next starts there", Flags(true, true, true), kBorderSimple, false, 20,
     -1, 26, {{377, 1, 397, 18}, {377, 1, 377, 18}, {351, 1, 377, 18}}},
    {"no buttons", Flags(false, false, false), kBorderSimple, true, 20, 25, 26, {}},
};

// Tests are named by row index because the rows' own names contain spaces and commas, which a test
// name may not. They run from 0 to 7, so inserting a row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Rows, SystemButtonLayout, ::testing::ValuesIn(kLayoutRows),
                         [](const ::testing::TestParamInfo<LayoutRow>& info) { return std::to_string(info.index); });

// An opaque one-colour picture as high as a button. Each call makes a new image, so comparing
// pointers tells which picture an element holds even when the sizes are equal.
std::shared_ptr<QImage> Picture(int width, QRgb color)
{
    auto image = std::make_shared<QImage>(width, 17, QImage::Format_ARGB32);
    image->fill(color);
    return image;
}

// The cast is unchecked: the element must be non-null and really an image element, as those in the
// system buttons' state lists are expected to be.
const CInterfaceImageElmt::CImageInfo& ImageInfoOf(const CInterfaceElementPtr& element)
{
    return static_cast<const CInterfaceImageElmt&>(*element).ImageInfo();
}

TEST(SystemButtonDefinition, CustomLookOfPictures)
{
    const CSystemButtonImages images{Picture(20, 0xFF0000FFu), Picture(20, 0xFF00FF00u), Picture(20, 0xFFFF0000u)};
    const auto info = MakeSystemButtonInfo(ESystemButton::Maximise, {350, 1, 370, 18}, images, CArgb{0xFF2060C0u});
    EXPECT_EQ(info->Id, QStringLiteral("BaseBtnMaximise"));
    EXPECT_EQ(info->NumericId, 8001);
    EXPECT_TRUE(info->CustomLook);
    EXPECT_FALSE(info->TabStop);
    EXPECT_FALSE(info->DwmAnimations);
    EXPECT_TRUE(info->KeepWindowOrigin);
    EXPECT_TRUE(info->Placement.PositionInPixels && info->Placement.SizeInPixels);
    EXPECT_EQ(info->Placement.HorizontalAnchor, kAnchorFar);
    EXPECT_EQ(info->Placement.VerticalAnchor, kAnchorNear);
    EXPECT_EQ(info->Placement.Left, 350);
    EXPECT_EQ(info->Placement.Right, 370);

    // A reference into the original info, not a copy of the list; the activation checks at the end
    // read through it. The normal state holds the picture and its dimmed copy in the same place,
    // with just one of them visible.
    const auto& normal = info->StateElements[CInterfaceButtonCtrl::kStateNormal];
    ASSERT_EQ(normal.size(), 2u);
    EXPECT_EQ(ImageInfoOf(normal[0]).Image, images.Normal);
    EXPECT_TRUE(normal[0]->GetInfo().Placement.Visible);
    EXPECT_EQ(ImageInfoOf(normal[1]).Transparency, 144u) << "the dimmed copy";
    EXPECT_FALSE(normal[1]->GetInfo().Placement.Visible);
    const auto& hot = info->StateElements[CInterfaceButtonCtrl::kStateHot];
    ASSERT_EQ(hot.size(), 2u);
    EXPECT_EQ(ImageInfoOf(hot[0]).Image, images.Hot);
    const auto& pushed = info->StateElements[CInterfaceButtonCtrl::kStatePushed];
    ASSERT_EQ(pushed.size(), 2u);
    // Only one element may follow the base colour, and it must be the very object in the pushed
    // list, so that recolouring it changes what the button draws.
    const auto recoloured = RecolouredPictures(*info);
    ASSERT_EQ(recoloured.size(), 1u);
    EXPECT_EQ(recoloured[0], pushed[0]) << "the pushed picture follows the base colour";
    EXPECT_TRUE(ImageInfoOf(pushed[0]).ColouriseEnabled);
    EXPECT_TRUE(ImageInfoOf(pushed[0]).KeepUntinted);
    // Disabled needs no pair: the dimmed picture is its only element and is visible from the
    // start.
    const auto& disabled = info->StateElements[CInterfaceButtonCtrl::kStateDisabled];
    ASSERT_EQ(disabled.size(), 1u);
    EXPECT_TRUE(disabled[0]->GetInfo().Placement.Visible);
    EXPECT_EQ(ImageInfoOf(disabled[0]).Transparency, 144u);
    for (const auto& list : info->StateElements) {
        for (const CInterfaceElementPtr& element : list) {
            EXPECT_FALSE(ImageInfoOf(element).ScaleWithScreen);
            EXPECT_TRUE(element->GetInfo().RelativeToGroup) << "placed in the button, not the content area";
        }
    }

    // Deactivation shows the dimmed copy instead of the picture.
    CButtonInfo copy = *info;
    // The call gets the copy, yet the checks look at the original's list. Copying a button info
    // copies the pointers to its elements, so both share them and a change of visibility shows in
    // both.
    ReflectSystemButtonActivation(copy, false);
    EXPECT_FALSE(normal[0]->GetInfo().Placement.Visible);
    EXPECT_TRUE(normal[1]->GetInfo().Placement.Visible);
    ReflectSystemButtonActivation(copy, true);
    EXPECT_TRUE(normal[0]->GetInfo().Placement.Visible);
    EXPECT_FALSE(normal[1]->GetInfo().Placement.Visible);
}

// The normal picture is the one the others depend on: without it the hot, pushed and disabled
// lists are all empty, even though hot and pushed pictures were given. A missing hot or pushed
// picture empties its own list alone.
TEST(SystemButtonDefinition, MissingPicturesLeaveListsEmpty)
{
    struct Row
    {
        const char* Name;
        bool Normal, Hot, Pushed;
        size_t NormalCount, HotCount, PushedCount, DisabledCount;
    };
    const Row rows[] = {
        {"no normal picture", false, true, true, 1, 0, 0, 0},
        {"no hot picture", true, false, true, 2, 0, 2, 1},
        {"no pushed picture", true, true, false, 2, 2, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        CSystemButtonImages images;
        if (row.Normal)
            images.Normal = Picture(20, 0xFF0000FFu);
        if (row.Hot)
            images.Hot = Picture(20, 0xFF00FF00u);
        if (row.Pushed)
            images.Pushed = Picture(20, 0xFFFF0000u);
        const auto info = MakeSystemButtonInfo(ESystemButton::Close, {0, 1, 20, 18}, images, CArgb{0xFF808080u});
        EXPECT_EQ(info->StateElements[CInterfaceButtonCtrl::kStateNormal].size(), row.NormalCount);
        EXPECT_EQ(info->StateElements[CInterfaceButtonCtrl::kStateHot].size(), row.HotCount);
        EXPECT_EQ(info->StateElements[CInterfaceButtonCtrl::kStatePushed].size(), row.PushedCount);
        EXPECT_EQ(info->StateElements[CInterfaceButtonCtrl::kStateDisabled].size(), row.DisabledCount);
        // Follows the pushed list, not the pushed picture: the first row supplies that picture but
        // gets no list, so nothing is recoloured.
        EXPECT_EQ(RecolouredPictures(*info).size(), row.PushedCount != 0 ? 1u : 0u);
        // A normal list of one element has nothing to swap.
        CButtonInfo copy = *info;
        // Must cope with a normal list that has no second element. In the first row the single
        // element has to end up hidden.
        ReflectSystemButtonActivation(copy, false);
        if (row.NormalCount == 1)
            EXPECT_FALSE(copy.StateElements[CInterfaceButtonCtrl::kStateNormal][0]->GetInfo().Placement.Visible);
    }
}

// An application window hides its buttons when maximised. A tool window keeps them if it can
// minimise or maximise, and hides them if close is all it has.
TEST(SystemButtonMaximising, WhichWindowsHideTheirButtons)
{
    struct Row
    {
        const char* Name;
        bool ToolWindow;
        CSystemButtonFlags Flags;
        bool Hide;
    };
    const Row rows[] = {
        {"application window", false, Flags(true, true, true), true},
        {"tool window that can minimise", true, Flags(true, false, true), false},
        {"tool window that can maximise", true, Flags(true, true, false), false},
        {"tool window with only a close button", true, Flags(true, false, false), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(HideSystemButtonsWhenMaximised(row.ToolWindow, row.Flags), row.Hide);
    }
}

TEST(SystemButtonsOnWindow, MaximisingHidesTheDrawnButtonsOfApplicationWindows)
{
    struct Row
    {
        const char* Name;
        bool ShowInTaskbar;
        size_t Hidden;
    };
    // A window left out of the taskbar counts as a tool window here. Its buttons include minimise,
    // so by the rule above none is hidden; the application window hides all three.
    const Row rows[] = {{"application window", true, 3}, {"tool window that can minimise", false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        auto definition = std::make_shared<CInterfaceWindowInfo>();
        definition->Template = kTemplateWindow;
        definition->Width = 240;
        definition->Height = 100;
        definition->IsAbsolute = true;
        definition->AllowMaximize = true;
        definition->ShowInTaskbar = row.ShowInTaskbar;
        CInterfaceWindow window(nullptr, true, CArgb{0xFF2060C0u});
        ASSERT_TRUE(window.LoadDefinition(definition));
        ASSERT_TRUE(window.Create(nullptr, 0, false));
        std::vector<QWidget*> buttons;
        for (ESystemButton button : {ESystemButton::Close, ESystemButton::Maximise, ESystemButton::Minimise}) {
            const CInterfaceControlPtr control = window.FindControl(SystemButtonId(button));
            // Skipping leaves the whole test, so the second row doesn't run either.
            if (!control)
                GTEST_SKIP() << "buttons have no live class in this build";
            ASSERT_NE(control->Widget(), nullptr);
            EXPECT_EQ(control->WidgetIdentifier(), SystemButtonNumericId(button));
            // The same widgets are checked after maximising and after restoring, which shows that
            // they are hidden and shown again rather than made anew.
            buttons.push_back(control->Widget());
        }
        // The definition declares no controls, so the three system buttons are all there is.
        EXPECT_EQ(window.Controls().size(), 3u) << "the system buttons come after the other controls";

        window.showMaximized();
        // Lets the window handle its change of state before the buttons are checked.
        QApplication::processEvents();
        EXPECT_EQ(window.HiddenSystemButtons().size(), row.Hidden);
        // isHidden() reports an explicit hide, whereas isVisible() would also depend on whether
        // the parent window is shown.
        for (QWidget* button : buttons)
            EXPECT_EQ(button->isHidden(), row.Hidden != 0);
        window.showNormal();
        QApplication::processEvents();
        EXPECT_TRUE(window.HiddenSystemButtons().empty());
        for (QWidget* button : buttons)
            EXPECT_FALSE(button->isHidden());
    }
}

} // namespace
