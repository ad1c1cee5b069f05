#pragma once

// A group of elements drawn together with a group-wide transparency and an
// optional fade. This header holds the definition; the live side (drawing
// and fades) belongs to the window engine.

#include "elements/InterfaceElement.h"

#include <QString>
#include <memory>
#include <vector>

enum EFadeEffect : int
{
    kFadeNone = 0,
    kFadeShowing = 1,
    kFadeHiding = 2,
    kFadeShowingHiding = 3,
};

class CInterfaceElementGroup
{
public:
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
    };

    CGroupInfo& GetInfo() { return m_info; }
    const CGroupInfo& GetInfo() const { return m_info; }

private:
    CGroupInfo m_info;
};

using CInterfaceElementGroupPtr = std::shared_ptr<CInterfaceElementGroup>;
