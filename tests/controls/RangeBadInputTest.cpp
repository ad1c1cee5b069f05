// Range controls with bad or extreme settings, read from one interface file
// and shown in a live window and through `tessary-cli render`: nothing
// crashes or hangs, the window shows a sensible control, and where a
// control is corrected or left out a diagnostic names it and says why.

#include "controls/InterfaceProgressCtrl.h"
#include "controls/InterfaceScrollBarCtrl.h"
#include "controls/InterfaceSliderCtrl.h"
#include "controls/InterfaceSpinCtrl.h"
#include "controls/SpinWidget.h"
#include "definitions/LoaderDiagnostics.h"
#include "loader/InterfaceLoader.h"
#include "tests/TestSupport.h"
#include "window/InterfaceWindow.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The tests find these controls by Id and rely on their numbers, so a changed Id, size or range
// needs the matching expectation changed too. A missing Height is not always an error: the sliders
// and the horizontal bar are still shown without it, while the spin and the vertical bar are left
// out.
const char* const kFile = R"(<?xml version="1.0" encoding="UTF-16"?>
<Interfaces Name="Bad ranges" Version="1">
  <Window Id="Bad">
    <WindowTmpl><Corners Shape="Rectangular"/><Borders Type="Simple"/></WindowTmpl>
    <Position Width="400" Height="300"><IsAbsolute>true</IsAbsolute></Position>
    <Controls xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
      <Control xsi:type="SliderControl" Id="SliderReversed"><Position Left="10" Top="10" Width="150"><Units>AllPixels</Units></Position><Range><Minimum>100</Minimum><Maximum>0</Maximum></Range></Control>
      <Control xsi:type="SliderControl" Id="SliderAutoZero"><Position Left="10" Top="45" Width="150"><Units>AllPixels</Units></Position><Attributes><AutoTicks>0</AutoTicks></Attributes></Control>
      <Control xsi:type="SliderControl" Id="SliderAutoHuge"><Position Left="10" Top="80" Width="150"><Units>AllPixels</Units></Position><Attributes><AutoTicks>2147483648</AutoTicks></Attributes></Control>
      <Control xsi:type="SliderControl" Id="SliderWide"><Position Left="10" Top="115" Width="150"><Units>AllPixels</Units></Position><Attributes><AutoTicks>1</AutoTicks></Attributes><Range><Minimum>-30000</Minimum><Maximum>30000</Maximum></Range></Control>
      <Control xsi:type="ProgressControl" Id="ProgressReversed"><Position Left="10" Top="150" Width="150"><Units>AllPixels</Units></Position><Range><Minimum>80</Minimum><Maximum>20</Maximum></Range></Control>
      <Control xsi:type="ProgressControl" Id="ProgressEmpty"><Position Left="10" Top="180" Width="150"><Units>AllPixels</Units></Position><Range><Minimum>0</Minimum><Maximum>0</Maximum></Range></Control>
      <Control xsi:type="SpinControl" Id="SpinNoHeight"><Position Left="200" Top="10" Width="40"><Units>AllPixels</Units></Position></Control>
      <Control xsi:type="SpinControl" Id="SpinReversed"><Position Left="200" Top="40" Width="40" Height="20"><Units>AllPixels</Units></Position><Range><Minimum>5</Minimum><Maximum>-5</Maximum></Range></Control>
      <Control xsi:type="SpinControl" Id="SpinWrap"><Position Left="200" Top="70" Width="40" Height="20"><Units>AllPixels</Units></Position><Attributes><AllowWrap>true</AllowWrap></Attributes><Range><Minimum>0</Minimum><Maximum>2</Maximum></Range></Control>
      <Control xsi:type="SpinControl" Id="SpinFar"><Position Left="200" Top="100" Width="40" Height="20"><Units>AllPixels</Units></Position><Attributes><AllowWrap>true</AllowWrap></Attributes><Range><Minimum>2147483646</Minimum><Maximum>2147483647</Maximum></Range></Control>
      <Control xsi:type="ScrollBarControl" Id="BarNoHeight"><Position Left="300" Top="10" Width="20"><Units>AllPixels</Units></Position></Control>
      <Control xsi:type="ScrollBarControl" Id="BarCentred"><Position Left="330" Top="10" Width="20" Height="100"><Units>AllPixels</Units></Position><VerticalBar Align="Center"/></Control>
      <Control xsi:type="ScrollBarControl" Id="BarHorizontalNoHeight"><Position Left="200" Top="200" Width="150"><Units>AllPixels</Units></Position><HorizontalBar/></Control>
    </Controls>
  </Window>
</Interfaces>
)";

using TestSupport::CCollectedDiagnostics;

// Writes the file, loads it and builds a new window for each test, so clicks in one test cannot
// change the values another one reads. A failed ASSERT in SetUp() keeps the test body from
// running, which is why the tests use `window` without checking it.
class RangeBadInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        path = m_folder.filePath(QStringLiteral("bad.xml"));
        ASSERT_TRUE(TestSupport::WriteUtf16File(path, QString::fromUtf8(kFile)));
        // The loader lives only until SetUp() ends; the definition goes on in a shared pointer.
        CInterfaceLoader loader(nullptr);
        // Set before LoadFile() so that messages from both loading and reading the window are
        // collected.
        loader.SetDiagnostics(&loaderDiagnostics);
        ASSERT_TRUE(loader.LoadFile(path)) << qPrintable(loader.GetParseErrorText());
        auto definition = std::make_shared<CInterfaceWindowInfo>();
        ASSERT_TRUE(loader.ReadWindowById(QStringLiteral("Bad"), *definition));
        window = std::make_unique<CInterfaceWindow>(nullptr, true, CArgb{0xFF83C0D9u});
        ASSERT_TRUE(window->LoadDefinition(definition));
        ASSERT_TRUE(window->Create(nullptr, CInterfaceWindow::kOptionStandAlone, false))
            << qPrintable(window->Diagnostics().join(u'\n'));
        // Handles the events that creating the window has queued, before a test clicks on a
        // control or grabs its picture.
        QApplication::processEvents();
    }

    // Gives null both when the window has no control with this Id and when the control is of
    // another type. The pointer owns nothing and must not be used after `window` is gone.
    template <typename T>
    T* Control(const char* id)
    {
        return dynamic_cast<T*>(window->FindControl(QLatin1String(id)).get());
    }

    // Joins the loader's messages and the window's, so a test need not know which stage reported a
    // problem. Each message stays on its own line, and a searched phrase has to lie within one
    // message.
    QString AllDiagnostics() const
    {
        return (loaderDiagnostics.Messages + window->Diagnostics()).join(u'\n');
    }

    // Removes the folder and the file in it when the fixture is destroyed, so the file stays
    // readable for the whole test.
    QTemporaryDir m_folder;
    // Kept after loading because the render test passes the same file to the command line.
    QString path;
    // The loader is given this object's address, so it has to outlive the loader in SetUp().
    CCollectedDiagnostics loaderDiagnostics;
    std::unique_ptr<CInterfaceWindow> window;
};

// A control the window leaves out, and the words that must explain it.
struct CDroppedRow
{
    const char* Id;
    // Searched for as part of the diagnostics, so it must match the wording and the quotes exactly
    // but need not be the whole message.
    const char* Why;
};

TEST_F(RangeBadInput, RefusedControlsAreLeftOutWithAReason)
{
    const CDroppedRow rows[] = {
        {"SpinNoHeight", "The spin \"SpinNoHeight\" has no \"Height\" and will not be shown"},
        {"BarNoHeight", "The vertical scroll bar \"BarNoHeight\" has no \"Height\" and will not be shown"},
        {"BarCentred", "The scroll bar \"BarCentred\" cannot be aligned \"Center\": a VerticalBar takes \"Left\" or "
                       "\"Right\""},
    };
    const QString diagnostics = AllDiagnostics();
    for (const CDroppedRow& row : rows) {
        // The control must be missing from the window altogether; one that is merely hidden would
        // still be found.
        EXPECT_EQ(window->FindControl(QLatin1String(row.Id)), nullptr) << row.Id;
        EXPECT_TRUE(diagnostics.contains(QLatin1String(row.Why))) << row.Id << "\n" << qPrintable(diagnostics);
    }
}

TEST_F(RangeBadInput, ReversedRangesAreTurnedRoundAndReported)
{
    auto* slider = Control<CInterfaceSliderCtrl>("SliderReversed");
    ASSERT_NE(slider, nullptr);
    // The file says 100 to 0. The two ends change places, and neither is replaced by a default.
    EXPECT_EQ(slider->Slider()->minimum(), 0);
    EXPECT_EQ(slider->Slider()->maximum(), 100);
    // Its marks follow the corrected range: every 25.
    EXPECT_EQ(slider->ReportedTickCount(), 5);
    auto* progress = Control<CInterfaceProgressCtrl>("ProgressReversed");
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->Bar()->minimum(), 20);
    EXPECT_EQ(progress->Bar()->maximum(), 80);
    // The bar stands at the corrected minimum, not at the 80 the file calls its minimum.
    EXPECT_EQ(progress->Bar()->value(), 20);
    const QString diagnostics = AllDiagnostics();
    EXPECT_TRUE(diagnostics.contains(QStringLiteral(
        "The slider \"SliderReversed\" has its minimum 100 above its maximum 0; it runs from 0 to 100 instead")))
        << qPrintable(diagnostics);
    EXPECT_TRUE(diagnostics.contains(QStringLiteral("The progress bar \"ProgressReversed\" has its minimum 80 above "
                                                    "its maximum 20; it runs from 20 to 80 instead")))
        << qPrintable(diagnostics);
}

// `Reported` is the count the slider states, both ends included, and `Lines` the number of lines
// it would draw. A `Lines` of 0 stands for "no exact number" and leaves the check to `Reported`.
struct CTickCountRow
{
    const char* Id;
    qint64 Reported;
    size_t Lines;
};

TEST_F(RangeBadInput, ExtremeAutoTicks)
{
    // The distance between marks is the range times AutoTicks divided by 100. For SliderWide that
    // is 60000 x 1 / 100 = 600, which gives 100 gaps and so 101 marks. For SliderAutoHuge the
    // product 100 x 2^31 equals 50 x 2^32, whose low 32 bits are all 0.
    const CTickCountRow rows[] = {
        // No automatic ticks: the slider draws no marks.
        {"SliderAutoZero", 0, 0},
        // 100 x 2^31 wraps to 0 in 32 bits: the two ends only.
        {"SliderAutoHuge", 2, 2},
        // A wide range, a mark every 600 steps: 99 inner marks, closer than
        // two pixels apart on a 150-pixel slider.
        {"SliderWide", 101, 101},
    };
    for (const CTickCountRow& row : rows) {
        auto* slider = Control<CInterfaceSliderCtrl>(row.Id);
        ASSERT_NE(slider, nullptr) << row.Id;
        EXPECT_EQ(slider->ReportedTickCount(), row.Reported) << row.Id;
        const std::vector<QLine> lines = slider->TickLines();
        // SliderAutoZero has 0 in both columns and ends in the last branch, where there must be no
        // lines at all. The middle branch only sets a limit: about one line for each pixel of
        // width.
        if (row.Lines != 0)
            EXPECT_EQ(lines.size(), row.Lines) << row.Id;
        else if (row.Reported > 0)
            EXPECT_LE(lines.size(), size_t(slider->Widget()->width() + 2)) << row.Id;
        else
            EXPECT_TRUE(lines.empty()) << row.Id;
        // Painting it finishes.
        EXPECT_FALSE(slider->Widget()->grab().isNull()) << row.Id;
    }
}

TEST_F(RangeBadInput, EmptyProgressRangeStaysEmpty)
{
    // The file gives this bar a range of 0 to 0, so the control has to widen it before Qt sees it.
    auto* progress = Control<CInterfaceProgressCtrl>("ProgressEmpty");
    ASSERT_NE(progress, nullptr);
    // Qt would show an endless busy bar for 0 to 0; the bar stays empty.
    EXPECT_LT(progress->Bar()->minimum(), progress->Bar()->maximum());
    // At the minimum of the widened range no part of the bar is filled.
    EXPECT_EQ(progress->Bar()->value(), progress->Bar()->minimum());
}

TEST_F(RangeBadInput, SpinRangesRunEitherWayAndWrap)
{
    // The range runs from 5 to -5 and the position starts at 0, which lies inside it.
    CSpinWidget* reversed = Control<CInterfaceSpinCtrl>("SpinReversed")->Spin();
    // The arrows share the width, so the points lie in the middle of each half: x = 30 and x = 10
    // on a spin 40 wide. The same points are used on the other two spins below, which works
    // because the file gives all three the same size.
    const QPoint right(reversed->width() * 3 / 4, reversed->height() / 2);
    const QPoint left(reversed->width() / 4, reversed->height() / 2);
    // The up (right) arrow moves towards the maximum, here downwards.
    QTest::mouseClick(reversed, Qt::LeftButton, Qt::NoModifier, right);
    EXPECT_EQ(reversed->Value(), -1);
    // Two steps back from -1 pass 0 and reach 1, towards the minimum of 5.
    QTest::mouseClick(reversed, Qt::LeftButton, Qt::NoModifier, left);
    QTest::mouseClick(reversed, Qt::LeftButton, Qt::NoModifier, left);
    EXPECT_EQ(reversed->Value(), 1);

    // With a range of 0 to 2, three clicks go 1, 2 and then round to 0; one click back goes from 0
    // round to 2.
    CSpinWidget* wrap = Control<CInterfaceSpinCtrl>("SpinWrap")->Spin();
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(wrap, Qt::LeftButton, Qt::NoModifier, right);
    EXPECT_EQ(wrap->Value(), 0);
    QTest::mouseClick(wrap, Qt::LeftButton, Qt::NoModifier, left);
    EXPECT_EQ(wrap->Value(), 2);

    // At the top of the 32-bit range the step neither overflows nor sticks.
    CSpinWidget* far = Control<CInterfaceSpinCtrl>("SpinFar")->Spin();
    // 0 lies outside this range, so the spin begins at its minimum.
    EXPECT_EQ(far->Value(), 2147483646);
    QTest::mouseClick(far, Qt::LeftButton, Qt::NoModifier, right);
    EXPECT_EQ(far->Value(), 2147483647);
    // 2147483647 is the largest 32-bit signed value. Adding 1 to it would overflow, so the step
    // has to go round to the minimum instead.
    QTest::mouseClick(far, Qt::LeftButton, Qt::NoModifier, right);
    EXPECT_EQ(far->Value(), 2147483646);
}

TEST_F(RangeBadInput, HorizontalBarWithoutHeightTakesTheBarHeight)
{
    auto* bar = Control<CInterfaceScrollBarCtrl>("BarHorizontalNoHeight");
    ASSERT_NE(bar, nullptr);
    // The thickness of a scroll bar depends on the style in use, so it is asked for and not
    // written as a number.
    const int extent = bar->Bar()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar->Bar());
    // Positions in the file count from the content area, while geometry() counts from the parent
    // widget; ContentOrigin() makes up the difference.
    EXPECT_EQ(bar->Bar()->geometry(), QRect(window->ContentOrigin() + QPoint(200, 200), QSize(150, extent)));
}

TEST_F(RangeBadInput, RenderReportsWhatWasCorrectedOrLeftOut)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString png = out.filePath(QStringLiteral("bad.png"));
    // The command loads the file afresh, so what it reports owes nothing to the fixture's window
    // or its collected messages.
    const TestSupport::CCliResult result =
        TestSupport::RunCli({QStringLiteral("render"), path, QStringLiteral("Bad"), png});
    // Corrected and left-out controls are no failure: the command still succeeds and writes the
    // picture.
    ASSERT_EQ(result.ExitCode, 0) << qPrintable(result.Err);
    EXPECT_FALSE(QImage(png).isNull());
    // Short pieces are enough here, since the tests above check the full wording.
    for (const char* words : {"\"SpinNoHeight\" has no \"Height\"", "\"BarNoHeight\" has no \"Height\"",
                              "cannot be aligned \"Center\"", "\"SliderReversed\" has its minimum 100",
                              "\"ProgressReversed\" has its minimum 80"})
        EXPECT_TRUE(result.Err.contains(QLatin1String(words))) << words << "\n" << qPrintable(result.Err);
}

} // namespace
