#pragma once

#include "definitions/ControlInfo.h"
#include "definitions/FontSpec.h"
#include "elements/InterfaceTextElmt.h"

#include <optional>

// A label drawn by the system itself, laid out like a text element; it can
// fit its width to its text and move the controls that name it.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceStaticCtrl takes these names from it.
struct CStaticDefinition
{
    // The drawing font (of either text path) is made from `Font` by the
    // static control's reader and is added together with it.
    struct CStaticInfo : CControlInfoOf<EControlKind::Static>
    {
        void DescribeKind(QJsonObject& out) const override;

        // CInterfaceTextElmt::EHorizontalAlign.
        int Align = CInterfaceTextElmt::kAlignLeft;
        // `VAlign`: CInterfaceTextElmt::EVerticalAlign.
        int VAlign = CInterfaceTextElmt::kVAlignTop;
        // Breaks lines only when the control has a height.
        bool WrapText = true;
        // CInterfaceTextElmt::ETrimming.
        int Trimming = CInterfaceTextElmt::kTrimEllipsisChar;
        // Fits the width to the text; forces `WrapText` off.
        bool AutoAdjustWidth = false;
        // The text shown, after translation and escape processing.
        QString Caption;
        // The `Caption` text as the file writes it.
        QString CaptionAsWritten;
        bool UseGdip = false;
        // Text colour of the anti-aliased path; empty means the host's default text colour.
        CSharedColorPtr GdipColor;
        // The font the file gives; empty when it equals the host's default font.
        std::optional<CRealFontSpec> Font;
        // Colour reference; FFFFFFFF (-1) means the host's default text colour.
        CColorRef TextColor{0xFFFFFFFFu};
        // Colour reference; FFFFFFFF (-1) means transparent: the window shows through.
        CColorRef BackgroundColor{0xFFFFFFFFu};
    };
};
