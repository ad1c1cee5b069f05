// Spins, sliders, scroll bars and progress bars on a live window (the window
// "Ranges" of tests/data/render/range_controls/input.xml), driven by real
// mouse and key events: the spin's arrows step its position, the slider
// moves with the keys as the platform's track bar does and follows a
// dragged thumb, its own tick marks show as pixels where its settings ask
// for them, the window shows through the slider, vertical sliders and
// progress bars are turned, scroll bars sit against the edge their
// alignment names, and a marquee moves at each step while a bar with a
// range stands at its minimum.

#include "controls/InterfaceProgressCtrl.h"
#include "controls/InterfaceScrollBarCtrl.h"
#include "controls/InterfaceSliderCtrl.h"
#include "controls/InterfaceSpinCtrl.h"
#include "controls/SpinWidget.h"
#include "loader/InterfaceLoader.h"
#include "tests/TestSupport.h"
#include "window/InterfaceWindow.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

constexpr QRgb kTick = qRgb(161, 161, 146);

class RangeControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CInterfaceLoader loader(nullptr);
        ASSERT_TRUE(loader.LoadFile(QStringLiteral(TESSARY_TEST_DATA "/render/range_controls/input.xml")))
            << qPrintable(loader.GetParseErrorText());
        auto definition = std::make_shared<CInterfaceWindowInfo>();
        ASSERT_TRUE(loader.ReadWindowById(QStringLiteral("Ranges"), *definition));
        window = std::make_unique<CInterfaceWindow>(nullptr, true, CArgb{0xFF83C0D9u});
        ASSERT_TRUE(window->LoadDefinition(definition));
        ASSERT_TRUE(window->Create(nullptr, CInterfaceWindow::kOptionStandAlone, false))
            << qPrintable(window->Diagnostics().join(u'\n'));
        window->activateWindow();
        QApplication::processEvents();
    }

    template <typename T>
    T& Control(const char* id)
    {
        auto* control = dynamic_cast<T*>(window->FindControl(QLatin1String(id)).get());
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }

    static QImage Shown(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

    // The thumb of a slider as its style places it, in widget coordinates.
    static QRect Thumb(QSlider* slider)
    {
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->sliderPosition();
        option.sliderValue = slider->value();
        option.upsideDown = slider->orientation() == Qt::Horizontal
            ? slider->invertedAppearance() != (slider->layoutDirection() == Qt::RightToLeft)
            : !slider->invertedAppearance();
        option.tickPosition = slider->tickPosition();
        option.subControls = QStyle::SC_All;
        return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    }

    std::unique_ptr<CInterfaceWindow> window;
};

TEST_F(RangeControl, SpinArrowsStepThePosition)
{
    CSpinWidget* across = Control<CInterfaceSpinCtrl>("SpinHorizontal").Spin();
    ASSERT_NE(across, nullptr);
    EXPECT_TRUE(across->IsHorizontal());
    EXPECT_EQ(across->Value(), 0);
    const QPoint right(across->width() * 3 / 4, across->height() / 2);
    const QPoint left(across->width() / 4, across->height() / 2);
    QTest::mouseClick(across, Qt::LeftButton, Qt::NoModifier, right);
    QTest::mouseClick(across, Qt::LeftButton, Qt::NoModifier, right);
    EXPECT_EQ(across->Value(), 2);
    QTest::mouseClick(across, Qt::LeftButton, Qt::NoModifier, left);
    EXPECT_EQ(across->Value(), 1);

    CSpinWidget* upright = Control<CInterfaceSpinCtrl>("SpinVertical").Spin();
    ASSERT_NE(upright, nullptr);
    EXPECT_FALSE(upright->IsHorizontal());
    const QPoint up(upright->width() / 2, upright->height() / 4);
    const QPoint down(upright->width() / 2, upright->height() * 3 / 4);
    QTest::mouseClick(upright, Qt::LeftButton, Qt::NoModifier, up);
    EXPECT_EQ(upright->Value(), 1);
    // Without `AllowWrap` the position stops at the minimum.
    QTest::mouseClick(upright, Qt::LeftButton, Qt::NoModifier, down);
    QTest::mouseClick(upright, Qt::LeftButton, Qt::NoModifier, down);
    EXPECT_EQ(upright->Value(), 0);
    // The pressed arrow looks pressed until the button is let go.
    QTest::mousePress(upright, Qt::LeftButton, Qt::NoModifier, up);
    EXPECT_EQ(upright->PressedButton(), CSpinWidget::EButton::Up);
    const QImage pressed = Shown(upright);
    QTest::mouseRelease(upright, Qt::LeftButton, Qt::NoModifier, up);
    EXPECT_EQ(upright->PressedButton(), CSpinWidget::EButton::None);
    EXPECT_NE(Shown(upright), pressed);
}

TEST_F(RangeControl, SliderKeysMoveAsOnTheTrackBar)
{
    QSlider* slider = Control<CInterfaceSliderCtrl>("SliderDefault").Slider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 100);
    EXPECT_EQ(slider->value(), 0);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_Down);
    EXPECT_EQ(slider->value(), 2);
    QTest::keyClick(slider, Qt::Key_Up);
    EXPECT_EQ(slider->value(), 1);
    // A page is a fifth of the range; Page Down moves towards the maximum.
    QTest::keyClick(slider, Qt::Key_PageDown);
    EXPECT_EQ(slider->value(), 21);
    QTest::keyClick(slider, Qt::Key_PageUp);
    EXPECT_EQ(slider->value(), 1);
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(slider->value(), 100);
    QTest::keyClick(slider, Qt::Key_Home);
    EXPECT_EQ(slider->value(), 0);

    // A vertical slider has its minimum at the top and Down moves down.
    QSlider* vertical = Control<CInterfaceSliderCtrl>("SliderVertical").Slider();
    ASSERT_NE(vertical, nullptr);
    vertical->setFocus();
    QTest::keyClick(vertical, Qt::Key_Down);
    EXPECT_EQ(vertical->value(), 1);
    const QRect top = Thumb(vertical);
    QTest::keyClick(vertical, Qt::Key_End);
    EXPECT_GT(Thumb(vertical).top(), top.top());
}

TEST_F(RangeControl, SliderFollowsADraggedThumb)
{
    QSlider* slider = Control<CInterfaceSliderCtrl>("SliderDefault").Slider();
    ASSERT_NE(slider, nullptr);
    const QPoint grip = Thumb(slider).center();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, grip);
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(slider->width(), 0)),
                     slider->mapToGlobal(QPointF(grip + QPoint(slider->width(), 0))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, grip + QPoint(slider->width(), 0));
    EXPECT_EQ(slider->value(), 100);
}

// Where the tick colour shows in a slider's picture: the columns (rows on
// a vertical slider) and the number of pixels.
struct CTickPixels
{
    std::set<int> Along;
    std::set<int> Across;
    int Count = 0;
};

CTickPixels FindTicks(const QImage& image, bool vertical)
{
    CTickPixels found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFFu) != (kTick & 0xFFFFFFu))
                continue;
            ++found.Count;
            found.Along.insert(vertical ? y : x);
            found.Across.insert(vertical ? x : y);
        }
    }
    return found;
}

struct CTickRow
{
    const char* Id;
    int Marks;
    // Marks above (left of) the thumb rather than below (right of) it.
    bool Before = false;
    bool Vertical = false;
};

TEST_F(RangeControl, SliderTickMarksAsPixels)
{
    const CTickRow rows[] = {
        {"SliderDefault", 5},      {"SliderTop", 5, true},          {"SliderTopNoAuto", 0},
        {"SliderNone", 0},         {"SliderHalf", 2},               {"SliderTenth", 11},
        {"SliderVertical", 5, false, true}, {"SliderVerticalLeft", 5, true, true},
    };
    for (const CTickRow& row : rows) {
        SCOPED_TRACE(row.Id);
        QSlider* slider = Control<CInterfaceSliderCtrl>(row.Id).Slider();
        ASSERT_NE(slider, nullptr);
        const CTickPixels ticks = FindTicks(Shown(slider), row.Vertical);
        EXPECT_EQ(int(ticks.Along.size()), row.Marks);
        // Each mark is three pixels long, across the slider.
        EXPECT_EQ(ticks.Count, 3 * row.Marks);
        if (row.Marks == 0)
            continue;
        EXPECT_EQ(ticks.Across.size(), 3u);
        const QRect thumb = Thumb(slider);
        const int thumbStart = row.Vertical ? thumb.left() : thumb.top();
        const int thumbEnd = row.Vertical ? thumb.right() : thumb.bottom();
        if (row.Before)
            EXPECT_EQ(*ticks.Across.begin(), std::max(0, thumbStart - 5));
        else
            EXPECT_EQ(*ticks.Across.begin(), thumbEnd + 2);
        // The first mark is under the middle of the thumb at the minimum,
        // and the marks are evenly spaced to within a pixel.
        const int half = (row.Vertical ? thumb.height() : thumb.width()) / 2;
        EXPECT_EQ(*ticks.Along.begin(), (row.Vertical ? thumb.top() : thumb.left()) + half);
        std::vector<int> along(ticks.Along.begin(), ticks.Along.end());
        const int first = along[1] - along[0];
        for (size_t i = 1; i + 1 < along.size(); ++i)
            EXPECT_LE(std::abs(along[i + 1] - along[i] - first), 1) << "between marks " << i << " and " << i + 1;
    }
}

TEST_F(RangeControl, WindowShowsThroughTheSlider)
{
    CInterfaceSliderCtrl& control = Control<CInterfaceSliderCtrl>("SliderNone");
    QSlider* slider = control.Slider();
    ASSERT_NE(slider, nullptr);
    const QImage surface = window->ComposedSurface();
    ASSERT_FALSE(surface.isNull());
    const QPoint at = slider->mapTo(window->HostWidget(), QPoint(0, 0));
    const QImage shown = Shown(slider);
    // The corners are far from the channel and the thumb.
    for (const QPoint corner : {QPoint(0, 0), QPoint(slider->width() - 1, 0), QPoint(slider->width() - 1, slider->height() - 1)})
        EXPECT_EQ(shown.pixel(corner), surface.pixel(at + corner)) << corner.x() << "," << corner.y();
}

TEST_F(RangeControl, VerticalControlsAreTurned)
{
    QWidget* slider = Control<CInterfaceSliderCtrl>("SliderVertical").Widget();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->size(), QSize(30, 150));
    QProgressBar* bar = Control<CInterfaceProgressCtrl>("ProgressVertical").Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->size(), QSize(20, 100));
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    // A horizontal bar without Height gets the default height in pixels.
    EXPECT_EQ(Control<CInterfaceProgressCtrl>("Progress").Widget()->height(), 25);
}

TEST_F(RangeControl, ScrollBarsSitAgainstTheirEdge)
{
    QScrollBar* right = Control<CInterfaceScrollBarCtrl>("BarRight").Bar();
    ASSERT_NE(right, nullptr);
    const int extent = right->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, right);
    ASSERT_LT(extent, 40);
    EXPECT_EQ(right->orientation(), Qt::Vertical);
    // The file's positions are in the content area.
    const QPoint origin = window->ContentOrigin();
    EXPECT_EQ(right->geometry(), QRect(origin + QPoint(305 + 40 - extent, 40), QSize(extent, 150)));
    EXPECT_EQ(Control<CInterfaceScrollBarCtrl>("BarLeft").Bar()->geometry(),
              QRect(origin + QPoint(355, 40), QSize(extent, 150)));
    QScrollBar* horizontal = Control<CInterfaceScrollBarCtrl>("BarHorizontal").Bar();
    EXPECT_EQ(horizontal->orientation(), Qt::Horizontal);
    EXPECT_EQ(horizontal->geometry(), QRect(origin + QPoint(12, 255), QSize(200, extent)));
    EXPECT_EQ(Control<CInterfaceScrollBarCtrl>("BarTop").Bar()->geometry(),
              QRect(origin + QPoint(12, 280), QSize(200, extent)));
    // Scroll bars are no tab stops.
    EXPECT_FALSE(right->focusPolicy() & Qt::TabFocus);
}

TEST_F(RangeControl, MarqueeStepsAndIgnoresTheRange)
{
    CInterfaceProgressCtrl& marquee = Control<CInterfaceProgressCtrl>("Marquee");
    EXPECT_TRUE(marquee.MarqueeRunning());
    // The timer may already have stepped while the window was shown; the
    // test takes the steps itself from wherever the marquee stands.
    const quint64 before = marquee.MarqueeSteps();
    const QImage first = Shown(marquee.Widget());
    marquee.MarqueeStep();
    marquee.MarqueeStep();
    EXPECT_EQ(marquee.MarqueeSteps(), before + 2);
    const QImage later = Shown(marquee.Widget());
    EXPECT_NE(first, later);

    CInterfaceProgressCtrl& progress = Control<CInterfaceProgressCtrl>("Progress");
    EXPECT_FALSE(progress.MarqueeRunning());
    EXPECT_EQ(progress.Bar()->value(), progress.Bar()->minimum());
    // The bar with a range does not change when a marquee would step.
    const QImage still = Shown(progress.Widget());
    progress.MarqueeStep();
    EXPECT_EQ(Shown(progress.Widget()), still);
}

} // namespace
