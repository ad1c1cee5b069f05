#include "controls/InterfaceSliderCtrl.h"

#include "controls/RangeCommon.h"
#include "controls/SliderLayout.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStylePainter>

namespace {

// The slider's widget: a QSlider that paints its channel and thumb but
// never Qt's tick marks, since the control draws its own.
class CSliderWidget : public QSlider
{
public:
    explicit CSliderWidget(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

    QStyleOptionSlider StyleOption() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return option;
    }

protected:
    // The track bar's keys: Left and Up towards the minimum, Right and Down
    // towards the maximum, Page Up and Page Down by a page, Home and End to
    // the ends, whichever way the slider lies.
    void keyPressEvent(QKeyEvent* event) override
    {
        SliderAction action = SliderNoAction;
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            action = SliderSingleStepSub;
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            action = SliderSingleStepAdd;
            break;
        case Qt::Key_PageUp:
            action = SliderPageStepSub;
            break;
        case Qt::Key_PageDown:
            action = SliderPageStepAdd;
            break;
        case Qt::Key_Home:
            action = SliderToMinimum;
            break;
        case Qt::Key_End:
            action = SliderToMaximum;
            break;
        default:
            QSlider::keyPressEvent(event);
            return;
        }
        triggerAction(action);
        event->accept();
    }
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QStylePainter painter(this);
        QStyleOptionSlider option = StyleOption();
        option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
        painter.drawComplexControl(QStyle::CC_Slider, option);
    }
};

} // namespace

bool CInterfaceSliderCtrl::SetDefinition(const CControlInfo& info)
{
    if (info.Kind != CSliderInfo::kKind)
        return false;
    m_info = static_cast<const CSliderInfo&>(info);
    CompleteRangeRect(m_info, kDefaultHeightUnits, kDefaultHeightPixels, m_info.Orientation == kVertical);
    return true;
}

QWidget* CInterfaceSliderCtrl::CreateWidget(QWidget* parent)
{
    return new CSliderWidget(parent);
}

quint32 CInterfaceSliderCtrl::GetStyle(IControlHost& /*window*/)
{
    m_style = SliderKindStyle(m_info);
    return kStyleGroup | kStyleTabStop | m_style;
}

int CInterfaceSliderCtrl::Initialize()
{
    if (CInterfaceControl::Initialize() == -1)
        return -1;
    QSlider* slider = Slider();
    if (slider == nullptr)
        return -1;
    const bool vertical = (m_style & SliderStyle::kVertical) != 0;
    slider->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    // The track bar has its minimum at the top; a vertical QSlider has it at
    // the bottom unless inverted.
    slider->setInvertedAppearance(vertical);
    // Qt's own marks are never drawn, but where they would be decides which
    // way the thumb points and where it sits.
    if ((m_style & SliderStyle::kNoTicks) != 0)
        slider->setTickPosition(QSlider::NoTicks);
    else if ((m_style & SliderStyle::kTop) != 0)
        slider->setTickPosition(QSlider::TicksAbove);
    else
        slider->setTickPosition(QSlider::TicksBelow);

    qint32 minimum = SliderRangeEnd(m_info.Minimum);
    qint32 maximum = SliderRangeEnd(m_info.Maximum);
    // The track bar takes both ends in one message of two 16-bit halves: a
    // value of the file beyond them is not the one the slider uses.
    const auto reportCut = [this](const char* end, qint32 given, qint32 used) {
        if (given != used && Window() != nullptr)
            Window()->DiagnoseLayout(*this, QStringLiteral("The %1 has its %2 %3 cut to 16 bits: %4")
                                                .arg(RangeControlName("slider", m_info), QLatin1String(end))
                                                .arg(given)
                                                .arg(used));
    };
    reportCut("minimum", m_info.Minimum, minimum);
    reportCut("maximum", m_info.Maximum, maximum);
    if (OrderRange(minimum, maximum) && Window() != nullptr) {
        Window()->DiagnoseLayout(*this, QStringLiteral("The %1 has its minimum %2 above its maximum %3; it runs from %3 "
                                                "to %2 instead")
                                     .arg(RangeControlName("slider", m_info))
                                     .arg(maximum)
                                     .arg(minimum));
    }
    slider->setRange(minimum, maximum);
    slider->setValue(minimum);
    slider->setSingleStep(1);
    // The track bar pages by a fifth of its range.
    slider->setPageStep(std::max<qint32>(1, (maximum - minimum) / 5));
    if (m_info.AutoTicks > 0) {
        // The marks of a reversed range follow the corrected range, rather
        // than a distance computed from a negative span.
        qint32 first = m_info.Minimum;
        qint32 last = m_info.Maximum;
        OrderRange(first, last);
        m_tickFrequency = SliderTickFrequency(first, last, m_info.AutoTicks);
    }
    return 0;
}

qint64 CInterfaceSliderCtrl::ReportedTickCount() const
{
    const QSlider* slider = Slider();
    if (slider == nullptr || !SliderDrawsTicks(m_style))
        return 0;
    return SliderReportedTickCount(slider->minimum(), slider->maximum(), m_tickFrequency);
}

std::vector<QLine> CInterfaceSliderCtrl::TickLines() const
{
    const auto* slider = static_cast<const CSliderWidget*>(Widget());
    if (slider == nullptr || !SliderDrawsTicks(m_style))
        return {};
    const QStyleOptionSlider option = slider->StyleOption();
    const QRect channel = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider);
    CSliderTickGeometry geometry;
    geometry.Vertical = (m_style & SliderStyle::kVertical) != 0;
    geometry.TicksTopOrLeft = (m_style & SliderStyle::kTop) != 0;
    geometry.ChannelStart = geometry.Vertical ? channel.top() : channel.left();
    geometry.ChannelEnd = geometry.Vertical ? channel.top() + channel.height() : channel.left() + channel.width();
    geometry.Thumb = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    geometry.Size = slider->size();
    geometry.ReportedTicks = ReportedTickCount();
    return SliderTickLines(geometry);
}

bool CInterfaceSliderCtrl::OnCustomDraw(QPainter& painter, const QRect& /*rect*/)
{
    const QWidget* slider = Widget();
    if (slider == nullptr)
        return false;
    PaintWindowBackground(painter, slider->rect());
    const std::vector<QLine> lines = TickLines();
    if (!lines.empty()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(ToQColor(kTickColor), 1));
        painter.drawLines(lines.data(), int(lines.size()));
        painter.restore();
    }
    // The slider paints its channel and thumb over the copied background.
    return false;
}
