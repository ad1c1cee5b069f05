#pragma once

#include "definitions/ControlInfo.h"
#include "elements/InterfaceTextElmt.h"

class IDefinitionReader;
class CXmlNode;

// A single- or multi-line text entry box with the custom one-pixel frame.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceEditCtrl takes these names from it.
struct CEditDefinition
{
    enum EAccessMode : int
    {
        kAccessNormal = 0,
        kAccessReadOnly = 2,
    };

    struct CEditInfo : CControlInfoOf<EControlKind::Edit>
    {
        void DescribeKind(QJsonObject& out) const override;

        // CInterfaceTextElmt::EHorizontalAlign.
        int Align = CInterfaceTextElmt::kAlignLeft;
        bool HasBorder = true;
        bool Multiline = false;
        // Only with `Multiline`.
        bool VScroll = true;
        bool NumbersOnly = false;
        bool AcceptFiles = false;
        bool IsPassword = false;
        // `Attributes`/`ReadOnly` true gives kAccessReadOnly.
        int AccessMode = kAccessNormal;
        bool WantReturn = false;
        QString DefaultText;
        bool HideSelection = true;
        // ARGB; 0 means the frame takes the accent colour.
        CArgb BorderColor;
        // Colour reference, not read from the file; FFFFFFFF (-1) means not set.
        CColorRef BackgroundColor{0xFFFFFFFFu};
    };

    // Reads the edit's own children of a `Control` node, whose common
    // fields are already read. Always true: an unreadable child leaves its
    // defaults.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CEditInfo& info);
    // Gives an edit without a height the default one (13 dialog units or
    // 21 pixels).
    static void CompleteDefinition(CEditInfo& info);
};
