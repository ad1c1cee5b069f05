#pragma once

#include "controls/InterfaceControl.h"
#include "controls/ScrollBarInfo.h"

class QScrollBar;

// A stand-alone scroll bar, vertical or horizontal. It keeps the platform's
// bar width (or height) and sits against the edge of its rectangle that
// `Align` names: a vertical bar on the right unless told "Left", a
// horizontal bar at the bottom unless told "Top". It is no tab stop. A
// vertical bar needs a `Height`; a horizontal bar without one is put just
// below its top.
class CInterfaceScrollBarCtrl : public CInterfaceControl, public CScrollBarDefinition
{
public:
    // Copies a scroll bar definition; false for another kind's record and
    // for a vertical bar without `Height`.
    bool SetDefinition(const CControlInfo& info) override;
    CControlInfo& GetInfo() override { return m_info; }
    QString GetClassName() const override { return QStringLiteral("SCROLLBAR"); }
    QWidget* CreateWidget(QWidget* parent) override;
    // The orientation and alignment bits (see ScrollBarStyle in
    // controls/ScrollBarLayout.h); no tab stop, no group.
    quint32 GetStyle(IControlHost& window) override;
    // Sets the orientation and moves the bar against its edge.
    int Initialize() override;

    QScrollBar* Bar() const;
    quint32 Style() const { return m_style; }

private:
    CScrollBarInfo m_info;
    quint32 m_style = 0;
};
