#include "elements/InterfaceElementGroup.h"

#include "elements/InterfaceTextElmt.h"
#include "platform/Graphics.h"
#include "platform/ImageAttributes.h"
#include "resources/HostHelpers.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace {

// Colour depths above this blend the group's picture with the window.
constexpr int kMaxDepthWithoutBlending = 23;

quint32 OpaqueAtMost(quint32 general)
{
    return std::min<quint32>(general, 255u);
}

} // namespace

CFadeClock SystemFadeClock()
{
    return [] {
        static const QElapsedTimer started = [] {
            QElapsedTimer timer;
            timer.start();
            return timer;
        }();
        return started.elapsed();
    };
}

CFadeState ComputeFadeState(quint32 general, int fadeEffect, bool visible, qint64 elapsed, quint32 duration)
{
    const int full = static_cast<int>(OpaqueAtMost(general));
    const int settled = visible ? full : 0;
    const bool fades = (fadeEffect & (visible ? kFadeShowing : kFadeHiding)) != 0;
    // A duration of 0 has no moment inside it; the fade is over at once.
    if (!fades || duration == 0 || elapsed > static_cast<qint64>(duration))
        return {false, settled};
    float progress = static_cast<float>(std::max<qint64>(elapsed, 0)) / static_cast<float>(duration);
    if (!visible)
        progress = 1.0f - progress;
    return {true, std::clamp(RoundFloatToInt(static_cast<float>(full) * progress), 0, full)};
}

CInterfaceElementGroup::CInterfaceElementGroup() : m_clock(SystemFadeClock()) {}

CInterfaceElementGroup::CInterfaceElementGroup(const CInterfaceElementGroup& other)
    : m_info(other.m_info), m_clock(other.m_clock)
{
}

CInterfaceElementGroup::~CInterfaceElementGroup() = default;

std::shared_ptr<CInterfaceElementGroup> CInterfaceElementGroup::CloneForWindow(IElementHost& window) const
{
    auto copy = std::make_shared<CInterfaceElementGroup>(*this);
    for (CInterfaceElementPtr& element : copy->m_info.Elements)
        element = element->CloneForWindow(window);
    return copy;
}

QRect CInterfaceElementGroup::Rect() const
{
    const CPlacement& p = m_info.Placement;
    return QRect(p.Left, p.Top, std::max(p.Width(), 0), std::max(p.Height(), 0));
}

qint64 CInterfaceElementGroup::Now() const
{
    return m_clock ? m_clock() : 0;
}

bool CInterfaceElementGroup::CanBlend() const
{
    return m_host != nullptr && m_host->ScreenColorDepth() > kMaxDepthWithoutBlending;
}

bool CInterfaceElementGroup::Attach(IElementHost& window, IElementGroupHost& host)
{
    m_window = &window;
    m_host = &host;
    m_info.General = OpaqueAtMost(m_info.General);
    m_alpha = static_cast<int>(m_info.General);
    m_info.FadeDuration = std::max(m_info.FadeDuration, kMinimumFadeDuration);

    CPlacement& placement = m_info.Placement;
    ConvertPlacementToPixels(placement, window.DialogUnits(), window.ContentOrigin(), !m_info.KeepWindowOrigin);
    // A group without a width or a height covers no area: it draws nothing,
    // and its anchors still have an edge to measure from.
    if (placement.Right == -1)
        placement.Right = placement.Left;
    if (placement.Bottom == -1)
        placement.Bottom = placement.Top;
    m_attachedRect = Rect();

    for (const CInterfaceElementPtr& element : m_info.Elements) {
        CInterfaceElement::CElementInfo& info = element->GetInfo();
        info.RelativeToGroup = true;
        element->Attach(window);
        // The group draws into a picture with an alpha channel, which only
        // the anti-aliased text path writes correctly. The switch comes
        // after attaching, so that the text's own font and colour, resolved
        // by then, carry over to that path.
        if (element->GetInfo().Kind == EElementKind::Text)
            static_cast<CInterfaceTextElmt&>(*element).UseGdipDrawing();
    }

    m_anchors.clear();
    const QSize area = m_attachedRect.size();
    for (const CInterfaceElementPtr& element : m_info.Elements) {
        const CPlacement& p = element->GetInfo().Placement;
        if (!p.HasDefaultAnchors())
            m_anchors.emplace_back(element.get(), CaptureElementAnchors(p, area));
    }

    // A group that starts visible is shown as if it had just been made
    // visible, so that its showing fade runs when the window opens.
    if (placement.Visible) {
        placement.Visible = false;
        SetVisible(true);
    }
    return true;
}

void CInterfaceElementGroup::LayoutChildren()
{
    const QSize area = Rect().size();
    for (const auto& [element, distances] : m_anchors) {
        ReplaceElement(element->GetInfo().Placement, distances, area);
        element->UpdateLayout();
    }
}

void CInterfaceElementGroup::SetVisible(bool visible)
{
    CPlacement& placement = m_info.Placement;
    if (visible == placement.Visible)
        return;
    // A fade in the other direction ends at once; the new one starts from
    // the new direction's first alpha.
    if (m_fading)
        FinishFade();
    m_cache = QImage();
    placement.Visible = visible;

    const int effect = CanBlend() ? m_info.FadeEffect : kFadeNone;
    const CFadeState start = ComputeFadeState(m_info.General, effect, visible, 0, m_info.FadeDuration);
    m_alpha = start.Alpha;
    if (m_window == nullptr)
        return;
    if (start.Running) {
        StartFade();
        return;
    }
    // Groups live on the composed surface, which a paint recomposes only
    // when the background layer is rebuilt or a fade runs; a change without
    // a fade therefore asks for the rebuild.
    m_window->InvalidateRect(Rect(), true);
}

void CInterfaceElementGroup::StartFade()
{
    m_fadeStart = Now();
    m_fading = true;
    m_paintedSinceFadeStart = false;
    if (!m_fadeTimer) {
        m_fadeTimer = std::make_unique<QTimer>();
        m_fadeTimer->setInterval(kFadeIntervalMs);
        QObject::connect(m_fadeTimer.get(), &QTimer::timeout, [this] { StepFade(); });
    }
    m_fadeTimer->start();
    if (m_host != nullptr)
        m_host->OnFadeStarted();
}

void CInterfaceElementGroup::FinishFade()
{
    if (m_fadeTimer)
        m_fadeTimer->stop();
    m_fading = false;
    m_fadeStart = 0;
    if (m_host != nullptr)
        m_host->OnFadeFinished();
}

void CInterfaceElementGroup::StepFade()
{
    if (!m_fading)
        return;
    const qint64 now = Now();
    // The fade clock starts at the group's first paint, so that a window
    // that takes long to appear does not skip the fade.
    if (!m_paintedSinceFadeStart)
        m_fadeStart = now;
    const CFadeState state = ComputeFadeState(m_info.General, m_info.FadeEffect, m_info.Placement.Visible,
                                              now - m_fadeStart, m_info.FadeDuration);
    m_alpha = state.Alpha;
    if (!state.Running)
        FinishFade();
    if (m_window != nullptr)
        m_window->InvalidateRect(Rect(), false);
}

void CInterfaceElementGroup::EndFade()
{
    if (!m_fading)
        return;
    const CFadeState end = ComputeFadeState(m_info.General, m_info.FadeEffect, m_info.Placement.Visible,
                                            qint64(m_info.FadeDuration) + 1, m_info.FadeDuration);
    m_alpha = end.Alpha;
    FinishFade();
    m_cache = QImage();
    if (m_window != nullptr)
        m_window->InvalidateRect(Rect(), true);
}

bool CInterfaceElementGroup::Draw(CGraphics& graphics)
{
    if (m_host == nullptr || (!m_info.Placement.Visible && !m_fading))
        return true;
    if (m_fading && !m_paintedSinceFadeStart) {
        m_paintedSinceFadeStart = true;
        m_fadeStart = Now();
    }
    if (CanBlend())
        return DrawBlended(graphics);
    DrawDirect(graphics);
    return true;
}

bool CInterfaceElementGroup::DrawBlended(CGraphics& graphics)
{
    const QRect group = Rect();
    // Only the part inside the back buffer is kept, so that a group larger
    // than its window costs no more than the window.
    const QRect area = group.intersected(graphics.Target().rect());
    if (area.isEmpty())
        return true;
    if (m_cache.isNull() || m_cacheRect != area) {
        m_cache = QImage();
        QImage cache = graphics.Target().copy(area);
        if (cache.isNull())
            return false;
        {
            CGraphics offscreen(cache);
            if (!offscreen.IsValid())
                return false;
            // Elements are placed from the group's corner, which lies left
            // of or above the picture when the group reaches past the window.
            offscreen.Painter().translate(group.left() - area.left(), group.top() - area.top());
            for (const CInterfaceElementPtr& element : m_info.Elements)
                element->Draw(offscreen);
            offscreen.Flush();
        }
        m_cache = std::move(cache);
        m_cacheRect = area;
    }
    if (m_alpha >= 255) {
        graphics.DrawImage(m_cache, area.topLeft());
    } else if (m_alpha > 0) {
        const CImageAttributes attributes = CImageAttributes::WithAlphaScale(static_cast<float>(m_alpha) / 255.0f);
        graphics.DrawImage(m_cache, area, m_cache.rect(), &attributes);
    }
    return true;
}

void CInterfaceElementGroup::DrawDirect(CGraphics& graphics)
{
    // The graphics draws on the back buffer itself, so the pixels under the
    // group are already there; the elements are drawn straight onto them,
    // moved from the group's coordinates into the window's for the call.
    const QPoint corner = Rect().topLeft();
    for (const CInterfaceElementPtr& element : m_info.Elements) {
        element->Offset(corner.x(), corner.y());
        element->Draw(graphics);
        element->Offset(-corner.x(), -corner.y());
    }
}
