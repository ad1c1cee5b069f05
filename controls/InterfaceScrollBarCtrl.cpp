/*
 * Turns a scroll bar record into a QScrollBar: SetDefinition stores the record, GetStyle derives
 * the style bits from it and keeps them in m_style, and Initialize reads those bits back to orient
 * and place the widget, so GetStyle has to run before Initialize.
 */
#include "controls/InterfaceScrollBarCtrl.h"

#include "controls/ScrollBarLayout.h"

#include <QScrollBar>
#include <QStyle>

bool CInterfaceScrollBarCtrl::SetDefinition(const CControlInfo& info)
{
    if (info.Kind != CScrollBarInfo::kKind)
        return false;
    const auto& bar = static_cast<const CScrollBarInfo&>(info);
    // A vertical bar has no length to fall back on.
    if (bar.Orientation == kVertical && bar.Placement.Bottom == -1)
        return false;
    m_info = bar;
    return true;
}

QWidget* CInterfaceScrollBarCtrl::CreateWidget(QWidget* parent)
{
    return new QScrollBar(parent);
}

quint32 CInterfaceScrollBarCtrl::GetStyle(IControlHost& /*window*/)
{
    m_style = ScrollBarKindStyle(m_info);
    return m_style;
}

int CInterfaceScrollBarCtrl::Initialize()
{
    if (CInterfaceControl::Initialize() == -1)
        return -1;
    QScrollBar* bar = Bar();
    if (bar == nullptr)
        return -1;
    const bool vertical = (m_style & ScrollBarStyle::kVertical) != 0;
    bar->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    const int extent = bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    // A Bottom of -1 means the record gave no height, which SetDefinition lets through only for a
    // bar that is not vertical.
    bar->setGeometry(AlignScrollBar(bar->geometry(), m_info.Placement.Bottom != -1, m_style, extent));
    return 0;
}

QScrollBar* CInterfaceScrollBarCtrl::Bar() const
{
    return static_cast<QScrollBar*>(Widget());
}
