#pragma once

#include "definitions/ControlInfo.h"
#include "elements/InterfaceTextElmt.h"
#include "definitions/ValueReaders.h"

class IDefinitionReader;
class CXmlNode;

// A clickable text drawn like a hyperlink that sizes itself to its text.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceLinkCtrl takes these names from it.
struct CLinkDefinition
{
    enum EUnderline : int
    {
        kUnderlineNever = 0,
        kUnderlineWhenHot = 1,
        kUnderlineAlways = 2,
    };

    struct CLinkInfo : CControlInfoOf<EControlKind::Link>
    {
        void DescribeKind(QJsonObject& out) const override;

        // CInterfaceTextElmt::EHorizontalAlign.
        int Align = CInterfaceTextElmt::kAlignLeft;
        // EUnderline.
        int Underline = kUnderlineAlways;
        // The text shown, after translation and escape processing; it is
        // also the address the link opens.
        QString Caption;
        // ARGB; 0 means derived from the accent colour.
        CArgb TextColor;
        // ARGB; 0 means derived from the accent colour.
        CArgb HotTextColor;
    };

    // The words of `Attributes`/`Underline`, compared ignoring case.
    static constexpr CEnumWord kUnderlineWords[] = {
        {"Never", kUnderlineNever},
        {"WhenHot", kUnderlineWhenHot},
        {"Always", kUnderlineAlways},
    };

    // The height of a link whose file gives none: in dialog units, or in
    // pixels when its size is given in pixels. The link fits its height to
    // its text at its first paint anyway; this is the rectangle it starts
    // from.
    static constexpr int kDefaultHeightUnits = 12;
    static constexpr int kDefaultHeightPixels = 25;

    // Reads the link's own children of a `Control` node, whose common
    // fields are already read. Always true: an unreadable child leaves its
    // defaults.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CLinkInfo& info);
    // The live control's copy of a definition: the same, with the default
    // height when the file gives none.
    static CLinkInfo CompleteDefinition(const CLinkInfo& info);
};
