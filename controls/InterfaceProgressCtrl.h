#pragma once

#include "controls/InterfaceControl.h"
#include "controls/ProgressInfo.h"

#include <QProgressBar>
#include <QTimer>

// A progress bar over a range, or a marquee that animates without one.
//
// Its widget is a QProgressBar without text. The file sets no value, so a
// bar with a range stands at its minimum. A bar with a `Marquee` child
// ignores its range: a block moves along it by one step every 300 ms
// (MarqueeStep is that step, which tests call directly). A vertical bar
// fills from the bottom. The bar never fills its background, so the window
// shows through wherever the bar's look leaves room.
class CInterfaceProgressCtrl : public CInterfaceControl, public CProgressDefinition
{
public:
    // The progress bar's own style bits, with the values of the interface
    // files' home platform.
    static constexpr quint32 kStyleVertical = 0x0004u;
    static constexpr quint32 kStyleMarquee = 0x0008u;
    // The default height of a progress bar without `Height`.
    static constexpr int kDefaultHeightUnits = 15;
    static constexpr int kDefaultHeightPixels = 25;

    // Copies a progress definition, gives it its default height and turns a
    // vertical bar; false for another kind's record.
    bool SetDefinition(const CControlInfo& info) override;
    CControlInfo& GetInfo() override { return m_info; }
    QString GetClassName() const override { return QStringLiteral("msctls_progress32"); }
    QWidget* CreateWidget(QWidget* parent) override;
    // Starts a group; vertical and marquee bits as defined.
    quint32 GetStyle(IControlHost& window) override;
    // Starts the marquee, or sets the range (a reversed range is put the
    // right way round and reported).
    int Initialize() override;

    QProgressBar* Bar() const { return static_cast<QProgressBar*>(Widget()); }
    quint32 Style() const { return m_style; }
    bool MarqueeRunning() const { return m_marquee.isActive(); }
    // The number of marquee steps taken so far.
    quint64 MarqueeSteps() const;
    // One step of the marquee, as its timer takes it.
    void MarqueeStep();

private:
    CProgressInfo m_info;
    quint32 m_style = 0;
    QTimer m_marquee;
};
