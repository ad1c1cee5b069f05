#pragma once

#include "controls/InterfaceControl.h"
#include "controls/SliderInfo.h"

#include <QLine>
#include <QSlider>
#include <vector>


// A track bar over a range, whose tick marks the control draws itself.
//
// Its widget is a QSlider that never paints Qt's own tick marks. Every
// paint first comes to OnCustomDraw (the window routes the slider's
// custom draw), which copies the window's composed surface under the slider
// and, when the slider has automatic ticks, draws the marks in RGB 161,
// 161, 146 at both ends of the thumb's travel and evenly between them. The
// slider then paints its channel and thumb over that, so the window's
// background shows through everywhere else. The minimum is at the left, or
// at the top of a vertical slider, and Right and Down move towards the
// maximum, as on the platform's track bar.
class CInterfaceSliderCtrl : public CInterfaceControl, public CSliderDefinition
{
public:
    // The colour of the tick marks.
    static constexpr CArgb kTickColor{0xFFA1A192u};
    // The default height of a slider without `Height`.
    static constexpr int kDefaultHeightUnits = 20;
    static constexpr int kDefaultHeightPixels = 30;

    // Copies a slider definition, gives it its default height and turns a
    // vertical slider; false for another kind's record.
    bool SetDefinition(const CControlInfo& info) override;
    CControlInfo& GetInfo() override { return m_info; }
    QString GetClassName() const override { return QStringLiteral("msctls_trackbar32"); }
    QWidget* CreateWidget(QWidget* parent) override;
    // A tab stop that starts a group, with the slider's own bits (see
    // SliderStyle in controls/SliderLayout.h).
    quint32 GetStyle(IControlHost& window) override;
    // Sets the range (each end cut to 16 bits; a reversed range is put the
    // right way round and reported) and the steps.
    int Initialize() override;
    // Paints the window under the slider and the tick marks; the slider
    // paints its channel and thumb over them.
    bool OnCustomDraw(QPainter& painter, const QRect& rect) override;

    QSlider* Slider() const { return static_cast<QSlider*>(Widget()); }
    // The style bits the slider was made with.
    quint32 Style() const { return m_style; }
    // The number of tick marks the slider reports (the ends included).
    qint64 ReportedTickCount() const;
    // The tick marks as the next paint draws them, in widget coordinates.
    std::vector<QLine> TickLines() const;

private:
    CSliderInfo m_info;
    quint32 m_style = 0;
    quint32 m_tickFrequency = 0;
};
