#pragma once

#include "controls/FontSpec.h"
#include "controls/InterfaceButtonCtrl.h"
#include "controls/InterfaceCheckBoxCtrl.h"
#include "controls/InterfaceControl.h"

#include <array>
#include <optional>

// A radio button with the platform's themed glyph or a custom look of drawn
// elements chosen by interaction state and check state.
// This header holds the definition; the live control comes with its window code.
class CInterfaceRadioCtrl : public CInterfaceControl
{
public:
    using CElementList = CInterfaceButtonCtrl::CElementList;

    // The font object is made from `Font` by the radio's reader and is
    // added together with it.
    struct CRadioInfo : CControlInfo
    {
        void DescribeKind(QJsonObject& out) const override;

        bool IsNewGroup = false;
        // Stored only; it changes nothing.
        bool RightAligned = false;
        QString Caption;
        // Empty: the radio has no font of its own.
        std::optional<CFontSpec> Font;
        // Colour reference; FFFFFFFF (-1) means none.
        quint32 TextColor = 0xFFFFFFFFu;
        bool CustomLook = false;
        CFrameInsets FocusRect{1, 1, 1, 1};
        CElementList BaseElements;
        // [interaction state][check list]: CInterfaceCheckBoxCtrl::ECheckList
        // without the indeterminate list.
        std::array<std::array<CElementList, 3>, 4> StateElements;
    };
};
