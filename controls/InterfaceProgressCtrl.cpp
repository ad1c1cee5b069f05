#include "controls/InterfaceProgressCtrl.h"

#include "controls/ProgressLayout.h"
#include "controls/RangeCommon.h"

#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QStylePainter>

namespace {

// The progress bar's widget: Qt's bar, which draws a moving block of its
// own instead of its progress while it shows a marquee.
class CProgressWidget : public QProgressBar
{
public:
    explicit CProgressWidget(QWidget* parent) : QProgressBar(parent) { setTextVisible(false); }

    void SetMarquee(bool on)
    {
        m_marquee = on;
        update();
    }
    quint64 Steps() const { return m_steps; }
    void Step()
    {
        ++m_steps;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!m_marquee && value() > minimum()) {
            QProgressBar::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionProgressBar option;
        initStyleOption(&option);
        option.textVisible = false;
        painter.drawControl(QStyle::CE_ProgressBarGroove, option);
        // A bar at its minimum is only its groove: some styles draw a sliver
        // of progress at the start of an empty vertical bar.
        if (!m_marquee)
            return;
        const bool vertical = orientation() == Qt::Vertical;
        const int length = vertical ? height() : width();
        const CMarqueeBlock block = MarqueeBlock(length, m_steps);
        if (block.End <= block.Start)
            return;
        // The block is the bar's own full contents, seen through a window.
        QRect clip;
        if (vertical)
            clip = QRect(0, height() - block.End, width(), block.End - block.Start);
        else
            clip = QRect(block.Start, 0, block.End - block.Start, height());
        option.minimum = 0;
        option.maximum = 1;
        option.progress = 1;
        painter.setClipRect(clip);
        painter.drawControl(QStyle::CE_ProgressBarContents, option);
    }

private:
    bool m_marquee = false;
    quint64 m_steps = 0;
};

} // namespace

bool CInterfaceProgressCtrl::SetDefinition(const CControlInfo& info)
{
    if (info.Kind != CProgressInfo::kKind)
        return false;
    m_info = static_cast<const CProgressInfo&>(info);
    CompleteRangeRect(m_info, kDefaultHeightUnits, kDefaultHeightPixels, m_info.Orientation == kVertical);
    return true;
}

QWidget* CInterfaceProgressCtrl::CreateWidget(QWidget* parent)
{
    return new CProgressWidget(parent);
}

quint32 CInterfaceProgressCtrl::GetStyle(IControlHost& /*window*/)
{
    m_style = (m_info.Orientation == kVertical ? kStyleVertical : 0u) | (m_info.Marquee ? kStyleMarquee : 0u);
    return kStyleGroup | m_style;
}

int CInterfaceProgressCtrl::Initialize()
{
    if (CInterfaceControl::Initialize() == -1)
        return -1;
    auto* bar = static_cast<CProgressWidget*>(Widget());
    if (bar == nullptr)
        return -1;
    bar->setOrientation((m_style & kStyleVertical) != 0 ? Qt::Vertical : Qt::Horizontal);
    if ((m_style & kStyleMarquee) != 0) {
        // A marquee shows activity, not an amount: its range is not applied.
        bar->SetMarquee(true);
        m_marquee.setInterval(kMarqueeStepMs);
        QObject::connect(&m_marquee, &QTimer::timeout, this, [this]() { MarqueeStep(); });
        m_marquee.start();
        return 0;
    }
    qint32 minimum = m_info.Minimum;
    qint32 maximum = m_info.Maximum;
    if (OrderRange(minimum, maximum) && Window() != nullptr) {
        Window()->DiagnoseLayout(*this, QStringLiteral("The %1 has its minimum %2 above its maximum %3; it runs from %3 "
                                                "to %2 instead")
                                     .arg(RangeControlName("progress bar", m_info))
                                     .arg(maximum)
                                     .arg(minimum));
    }
    if (minimum == maximum) {
        // Qt shows a busy bar for an empty range; the platform's bar simply
        // stays empty, which an empty range from 0 to 1 shows as well.
        bar->setRange(0, 1);
        bar->setValue(0);
        return 0;
    }
    bar->setRange(minimum, maximum);
    bar->setValue(minimum);
    return 0;
}

quint64 CInterfaceProgressCtrl::MarqueeSteps() const
{
    const auto* bar = static_cast<const CProgressWidget*>(Widget());
    return bar != nullptr ? bar->Steps() : 0;
}

void CInterfaceProgressCtrl::MarqueeStep()
{
    if (auto* bar = static_cast<CProgressWidget*>(Widget()))
        bar->Step();
}
