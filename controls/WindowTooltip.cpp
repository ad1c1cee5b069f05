/*
 * Drives a single tip window with two single-shot timers: when the pointer enters a tool the
 * wake-up timer starts, its timeout shows the tip and starts the auto-hide timer, and that one's
 * timeout hides the tip again. The steps are tied together by m_current, the number of the tool
 * under the pointer, which Relay sets from mouse moves and ShowCurrentTip looks up once the delay
 * has passed. Create has to come first, because AddTool returns 0 and Relay ignores events while
 * there is no tip window.
 */
#include "controls/WindowTooltip.h"

#include "controls/InterfaceControl.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QWidget>

CInterfaceTooltip::CInterfaceTooltip()
{
    m_wakeUp.setSingleShot(true);
    m_autoHide.setSingleShot(true);
    m_autoHide.setInterval(kAutoHideMs);
    connect(&m_wakeUp, &QTimer::timeout, this, &CInterfaceTooltip::ShowCurrentTip);
    connect(&m_autoHide, &QTimer::timeout, this, &CInterfaceTooltip::Hide);
}

CInterfaceTooltip::~CInterfaceTooltip()
{
    Destroy();
}

bool CInterfaceTooltip::Create(QWidget* owner, bool balloon)
{
    if (m_tip != nullptr || owner == nullptr)
        return false;
    // A tool tip window of its own, owned by the interface window so that
    // it goes away with it, above everything else and never activated.
    m_tip = new QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_tip->setAttribute(Qt::WA_ShowWithoutActivating);
    m_tip->setTextFormat(Qt::PlainText);
    m_tip->setWordWrap(true);
    m_tip->setMaximumWidth(kMaxTipWidth);
    m_tip->setMargin(kMargin);
    m_tip->setForegroundRole(QPalette::ToolTipText);
    m_tip->setBackgroundRole(QPalette::ToolTipBase);
    m_tip->setAutoFillBackground(true);
    m_tip->setFrameShape(balloon ? QFrame::StyledPanel : QFrame::Box);
    m_tip->setLineWidth(1);
    m_tip->hide();
    return true;
}

int CInterfaceTooltip::AddTool(const QString& text, QWidget* widget, bool parseLinks, TextSource source)
{
    if (m_tip == nullptr || widget == nullptr)
        return 0;
    // Numbering starts at 1, which keeps 0 free to mean "no tool" in m_current and in the results.
    const int number = m_nextTool++;
    CTool tool;
    tool.Widget = widget;
    // A snapshot: the rectangle does not follow a later resize of the widget until SetToolRect is
    // called.
    tool.Rect = widget->rect();
    tool.Text = text;
    tool.Source = std::move(source);
    tool.ParseLinks = parseLinks;
    m_tools.emplace(number, std::move(tool));
    return number;
}

void CInterfaceTooltip::SetToolRect(int tool, std::optional<QRect> rect)
{
    const auto it = m_tools.find(tool);
    if (it == m_tools.end())
        return;
    if (rect)
        it->second.Rect = *rect;
    else if (it->second.Widget)
        it->second.Rect = it->second.Widget->rect();
}

void CInterfaceTooltip::UpdateToolText(int tool, const QString& text)
{
    const auto it = m_tools.find(tool);
    if (it == m_tools.end())
        return;
    it->second.Text = text;
    // A hidden tip needs nothing here, since ShowCurrentTip fetches the text anew each time.
    if (tool == m_current && IsTipVisible()) {
        m_tip->setText(text);
        m_tip->adjustSize();
    }
}

int CInterfaceTooltip::ToolAt(QWidget* source, QPoint pos) const
{
    // The map is ordered by number, so where rectangles on one widget overlap, the tool added
    // first wins.
    for (const auto& [number, tool] : m_tools) {
        if (tool.Widget == source && tool.Rect.contains(pos) && !tool.Widget->isHidden())
            return number;
    }
    return 0;
}

QString CInterfaceTooltip::TextOf(const CTool& tool) const
{
    if (!tool.Text.isEmpty())
        return tool.Text;
    return tool.Source ? tool.Source() : QString();
}

void CInterfaceTooltip::Relay(QWidget* source, const QMouseEvent& event)
{
    if (m_tip == nullptr)
        return;
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // A click dismisses the tip; it comes back only after the mouse
        // has rested on a tool again.
        Hide();
        m_wakeUp.stop();
        return;
    case QEvent::MouseMove: {
        const int tool = ToolAt(source, event.position().toPoint());
        if (tool == m_current) {
            // With both timers idle and no tip up, a move on the same tool starts the delay again,
            // as after a click or an auto-hide. While the delay runs, moves do not restart it, so
            // it counts from entering the tool.
            if (tool != 0 && !IsTipVisible() && !m_wakeUp.isActive() && !m_autoHide.isActive())
                m_wakeUp.start();
            return;
        }
        Hide();
        m_current = tool;
        if (tool != 0) {
            // A style delay of 0 becomes 1 ms, while 700 stays 700. Starting the timer again drops
            // what was left of the previous tool's delay.
            m_wakeUp.setInterval(std::max(1, QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay)));
            m_wakeUp.start();
        } else {
            m_wakeUp.stop();
        }
        return;
    }
    default:
        return;
    }
}

void CInterfaceTooltip::Leave(QWidget* source)
{
    const auto it = m_tools.find(m_current);
    if (source == nullptr || it == m_tools.end() || it->second.Widget != source)
        return;
    Hide();
    m_wakeUp.stop();
    // Forgetting the tool makes a return to it count as a fresh entry with the full delay.
    m_current = 0;
}

void CInterfaceTooltip::ShowCurrentTip()
{
    const auto it = m_tools.find(m_current);
    if (m_tip == nullptr || it == m_tools.end())
        return;
    const QString text = TextOf(it->second);
    if (text.isEmpty())
        return;
    m_tip->setText(text);
    m_tip->adjustSize();
    // Below the pointer where it rests now: widgets that do not track the
    // mouse report only where the pointer came in.
    m_tip->move(QCursor::pos() + QPoint(2, 20));
    m_tip->show();
    m_autoHide.start();
}

// Keeps m_current and a running wake-up timer; callers that must also cancel a waiting tip stop
// that timer themselves.
void CInterfaceTooltip::Hide()
{
    m_autoHide.stop();
    if (m_tip != nullptr)
        m_tip->hide();
}

bool CInterfaceTooltip::IsTipVisible() const
{
    return m_tip != nullptr && m_tip->isVisible();
}

QString CInterfaceTooltip::ShownText() const
{
    return IsTipVisible() ? m_tip->text() : QString();
}

// The registered tools and their numbering stay, so a later Create continues with them.
void CInterfaceTooltip::Destroy()
{
    m_wakeUp.stop();
    m_autoHide.stop();
    delete m_tip;
    m_tip = nullptr;
    m_current = 0;
}
