#pragma once

#include "definitions/ControlInfo.h"
#include "elements/InterfaceTextElmt.h"

class IDefinitionReader;
class CXmlNode;

// A rich text entry box with the custom one-pixel frame.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceRichEditCtrl takes these names from it.
struct CRichEditDefinition
{
    struct CRichEditInfo : CControlInfoOf<EControlKind::RichEdit>
    {
        void DescribeKind(QJsonObject& out) const override;

        // CInterfaceTextElmt::EHorizontalAlign.
        int Align = CInterfaceTextElmt::kAlignLeft;
        bool HasBorder = true;
        bool Multiline = true;
        // Its style bit keeps the scroll bars visible, as
        // `AlwaysShowScrollBars` does; it filters nothing.
        bool NumbersOnly = false;
        bool AcceptFiles = false;
        bool IsPassword = false;
        bool ReadOnly = false;
        bool WantReturn = false;
        QString DefaultText;
        bool HideSelection = true;
        bool AlwaysShowScrollBars = false;
        bool HorizontalScroll = false;
        // `TextMode`: "Plain Text" false, "Rich Text" true.
        bool RichTextMode = false;
        // Left margin, pixels.
        int LeftIdent = 4;
        // ARGB; 0 means the frame takes the accent colour.
        CArgb BorderColor;
        // Colour reference; FFFFFFFF (-1) means the platform's default.
        CColorRef BackgroundColor{0xFFFFFFFFu};
    };

    // Reads the rich edit's own children of a `Control` node, whose common
    // fields are already read. Always true: an unreadable child leaves its
    // defaults.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CRichEditInfo& info);
    // Gives a rich edit without a height the default one (13 dialog units
    // or 21 pixels).
    static void CompleteDefinition(CRichEditInfo& info);
};
