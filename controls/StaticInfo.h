#pragma once

#include "definitions/ControlInfo.h"
#include "definitions/FontSpec.h"
#include "elements/InterfaceTextElmt.h"
#include "platform/TextLayout.h"

#include <optional>

class IDefinitionReader;
class CXmlNode;

// A label drawn by the system itself, laid out like a text element; it can
// fit its width to its text and move the controls that name it.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceStaticCtrl takes these names from it.
struct CStaticDefinition
{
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
        // Draw with the anti-aliased path (a transparent colour or
        // `Transparency`) instead of the opaque one.
        bool UseGdip = false;
        // Text colour of the anti-aliased path; empty means the host's default text colour.
        CSharedColorPtr GdipColor;
        // Font of the anti-aliased path, in points; empty means the
        // window's default font.
        CSharedFont GdipFont;
        // Font of the opaque path, in pixels; empty means the control's
        // current font (the window's dialog font).
        CSharedFont GdiFont;
        // The font the file gives, kept when it differs from the host's
        // default font and one of the two fonts above was made from it.
        std::optional<CRealFontSpec> Font;
        // Colour reference of the opaque path; FFFFFFFF (-1) means the
        // host's default text colour.
        CColorRef TextColor{0xFFFFFFFFu};
        // Colour reference; FFFFFFFF (-1) means transparent: the window shows through.
        CColorRef BackgroundColor{0xFFFFFFFFu};
    };

    // The height of a label whose file gives none: in dialog units, or in
    // pixels when its size is given in pixels.
    static constexpr int kDefaultHeightUnits = 10;
    static constexpr int kDefaultHeightPixels = 21;

    // Reads the label's own children of a `Control` node, whose common
    // fields are already read. Always true: an unreadable child leaves its
    // defaults.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CStaticInfo& info);
};
