#pragma once

#include "definitions/ControlInfo.h"
#include "elements/InterfaceTextElmt.h"

// A read-only label that renders rich text over a copy of the window's
// background; a single line that does not fit ends with "...".
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceRichStaticCtrl takes these names from it.
struct CRichStaticDefinition
{
    struct CRichStaticInfo : CControlInfoOf<EControlKind::RichStatic>
    {
        void DescribeKind(QJsonObject& out) const override;

        // CInterfaceTextElmt::EHorizontalAlign.
        int Align = CInterfaceTextElmt::kAlignLeft;
        bool WrapText = false;
        // Forced off when `WrapText` is true.
        bool TrimText = true;
        // The font here is not a font definition of its own: an empty
        // face and a size of -1 keep those of the control's window font.
        bool Bold = false;
        bool Italic = false;
        bool Underlined = false;
        bool Strikeout = false;
        // Emptied when longer than 31 characters.
        QString FaceName;
        // Not read from the file: take the background colour from the window.
        bool BackgroundFromWindow = false;
        // A pixel height; -1 means the size of the control's font.
        qint32 Size = -1;
        QString Caption;
        // Colour reference; FFFFFFFF (-1) means the host's default text colour.
        CColorRef TextColor{0xFFFFFFFFu};
        // Colour reference; FFFFFFFF (-1) means transparent.
        CColorRef BackgroundColor{0xFFFFFFFFu};
    };
};
