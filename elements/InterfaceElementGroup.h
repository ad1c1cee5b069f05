#pragma once

// A group of elements: a rectangle of a window that holds elements of its
// own, laid out relative to the group's corner, drawn together through an
// off-screen picture with a group-wide transparency, and shown or hidden
// with an optional fade.

#include "elements/InterfaceElement.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CGraphics;
class QTimer;

enum EFadeEffect : int
{
    kFadeNone = 0,
    kFadeShowing = 1,
    kFadeHiding = 2,
    kFadeShowingHiding = 3,
};

// What a group needs from its window beyond the services its elements use.
class IElementGroupHost
{
public:
    virtual ~IElementGroupHost() = default;

    // The screen's colour depth in bits per pixel. Screens of 23 bits or
    // fewer cannot show the blended picture well, so groups are drawn there
    // without transparency and without fades.
    virtual int ScreenColorDepth() const = 0;
    // A fade started: while any fade runs every paint recomposes the
    // groups over the cached background layer.
    virtual void OnFadeStarted() = 0;
    // A fade ended: the count of running fades drops, and the next paint
    // rebuilds the background layer.
    virtual void OnFadeFinished() = 0;
};

// Milliseconds of a clock that only moves forward. Fades read it instead of
// the system clock directly, so that tests can set the time.
using CFadeClock = std::function<qint64()>;
// The real clock, on QElapsedTimer.
CFadeClock SystemFadeClock();

// Where a fade stands at one moment.
struct CFadeState
{
    // The fade still runs; false once it is over or when none applies.
    bool Running = false;
    // The group's alpha at that moment, 0 to 255.
    int Alpha = 0;
};

// The alpha of a group `elapsed` milliseconds after it was shown (`visible`
// true) or hidden, with its fade effect and duration. Without a fade for
// that direction the group has its final alpha at once: `general` shown, 0
// hidden. A fade is over once more than `duration` milliseconds passed.
// `general` above 255 counts as 255.
CFadeState ComputeFadeState(quint32 general, int fadeEffect, bool visible, qint64 elapsed, quint32 duration);

class CInterfaceElementGroup
{
public:
    // Fades step at this interval.
    static constexpr int kFadeIntervalMs = 40;
    // Shorter fade durations are raised to this when the group is attached.
    static constexpr quint32 kMinimumFadeDuration = 100;

    // A plain record without virtual operations.
    struct CGroupInfo
    {
        QString Id;
        // Rectangle, pixel flags, anchors and `Visible`.
        CPlacement Placement;
        // When false, attaching moves the group by the window's content origin.
        bool KeepWindowOrigin = false;
        // The group's alpha when fully shown: 0 transparent, 255 opaque.
        quint32 General = 255;
        int FadeEffect = kFadeNone;
        // Milliseconds; raised to 100 when the group is attached.
        quint32 FadeDuration = 1000;
        std::vector<CInterfaceElementPtr> Elements;
        // Where the group is defined in its file.
        CSourcePlace Source;
    };

    CInterfaceElementGroup();
    // Only the definition record is copied; a copy has no window, no fade
    // and no cached picture of its own yet.
    CInterfaceElementGroup(const CInterfaceElementGroup& other);
    CInterfaceElementGroup& operator=(const CInterfaceElementGroup&) = delete;
    ~CInterfaceElementGroup();

    CGroupInfo& GetInfo() { return m_info; }
    const CGroupInfo& GetInfo() const { return m_info; }

    // The live group a window keeps: a copy of the definition whose elements
    // are copies made for that window (see CInterfaceElement::CloneForWindow).
    // Every window thus owns the elements it attaches, lays out and draws.
    std::shared_ptr<CInterfaceElementGroup> CloneForWindow(IElementHost& window) const;

    // Binds the group to its window: converts its rectangle to pixels,
    // attaches its elements in the group's coordinates, captures their
    // anchors inside the group and shows the group, running its showing
    // fade when it has one. Always true.
    bool Attach(IElementHost& window, IElementGroupHost& host);
    // Shows or hides the group, fading when its effect asks for it.
    void SetVisible(bool visible);
    // Paints the group on the window's back buffer, the target of the
    // graphics. False only when the off-screen picture cannot be made.
    bool Draw(CGraphics& graphics);
    // Re-places the anchored elements after the group's rectangle changed.
    void LayoutChildren();
    // What the fade timer does at every tick: moves the alpha on with the
    // clock, ends the fade once its duration passed, and has the group
    // repainted. Does nothing when no fade runs.
    void StepFade();
    // Ends a running fade at once with the alpha it would end at, as if its
    // whole duration had passed, so that a still picture of the window shows
    // the group as it looks once settled. Does nothing when no fade runs.
    void EndFade();
    // Forgets the cached picture, so that the next paint captures the
    // window's back buffer again (the window calls it after rebuilding its
    // background layer).
    void ReleaseCache() { m_cache = QImage(); }

    // Replaces the clock that fades read (tests set their own time).
    void SetClock(CFadeClock clock) { m_clock = std::move(clock); }

    bool IsFading() const { return m_fading; }
    int Alpha() const { return m_alpha; }
    bool HasCache() const { return !m_cache.isNull(); }
    // The group's rectangle in client coordinates; empty where no width or
    // height was given.
    QRect Rect() const;
    // The rectangle right after attaching, kept for the window's layout.
    const QRect& AttachedRect() const { return m_attachedRect; }

private:
    void StartFade();
    // Stops the timer and tells the window that the fade is over.
    void FinishFade();
    qint64 Now() const;
    // Screens that cannot blend get neither transparency nor fades.
    bool CanBlend() const;
    bool DrawBlended(CGraphics& graphics);
    void DrawDirect(CGraphics& graphics);

    CGroupInfo m_info;
    IElementHost* m_window = nullptr;
    IElementGroupHost* m_host = nullptr;
    int m_alpha = 255;
    QRect m_attachedRect;
    // The anchor distances of the anchored elements, inside the group, in
    // the order of the elements.
    std::vector<std::pair<CInterfaceElement*, CAnchorDistances>> m_anchors;
    // The back buffer under the group with the elements drawn over it, and
    // the part of the back buffer it was taken from.
    QImage m_cache;
    QRect m_cacheRect;
    bool m_fading = false;
    bool m_paintedSinceFadeStart = false;
    qint64 m_fadeStart = 0;
    CFadeClock m_clock;
    // Made at the first fade and kept for the next ones.
    std::unique_ptr<QTimer> m_fadeTimer;
};

