#pragma once

#include "controls/InterfaceButtonCtrl.h"
#include "controls/InterfaceControl.h"

#include <array>

// A check box with the platform's themed glyph or a custom look of drawn
// elements chosen by interaction state and check state.
// This header holds the definition; the live control comes with its window code.
class CInterfaceCheckBoxCtrl : public CInterfaceControl
{
public:
    using CElementList = CInterfaceButtonCtrl::CElementList;

    // The second index of `StateElements` (the first is
    // CInterfaceButtonCtrl::EButtonState). The radio control uses the first three.
    enum ECheckList : int
    {
        kCheckListBase = 0, // drawn in every check state
        kCheckListUnchecked = 1,
        kCheckListChecked = 2,
        kCheckListIndeterminate = 3,
    };

    struct CCheckBoxInfo : CControlInfo
    {
        void DescribeKind(QJsonObject& out) const override;

        // Stored only; it changes nothing.
        bool RightAligned = false;
        bool Has3States = false;
        QString Caption;
        // Colour reference; FFFFFFFF (-1) means none.
        quint32 TextColor = 0xFFFFFFFFu;
        bool CustomLook = false;
        // Set by `CustomLook`/`FocusRect`; one-pixel insets otherwise, as for the radio.
        CFrameInsets FocusRect{1, 1, 1, 1};
        CElementList BaseElements;
        // [interaction state][check list].
        std::array<std::array<CElementList, 4>, 4> StateElements;
    };
};
