#pragma once

#include "definitions/ControlInfo.h"
#include "elements/InterfaceTextElmt.h"

class IDefinitionReader;
class CXmlNode;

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

    // The height of a label whose file gives none: in dialog units, or in
    // pixels when its size is given in pixels.
    static constexpr int kDefaultHeightUnits = 12;
    static constexpr int kDefaultHeightPixels = 21;
    // The longest face name a font can have; a longer one is not kept.
    static constexpr qsizetype kMaxFaceNameLength = 31;
    // The most characters of a caption a label lays out and shows; the
    // label's text keeps the rest. Beyond that, laying out one long word
    // on wrapped lines takes time that grows with the square of its length.
    static constexpr qsizetype kMaxShownLength = 65536;
    // The largest `Size` in pixels: 1638 points at 96 dpi, the largest font
    // the text services draw. A larger size is reduced to it.
    static constexpr qint32 kMaxSizePixels = 2184;

    // Reads the rich label's own children of a `Control` node, whose common
    // fields are already read. Always true: an unreadable child leaves its
    // defaults. A face name that is too long, a `Size` of 0 or beyond
    // kMaxSizePixels, a caption that starts as rich text but cannot be read
    // as such and a caption longer than kMaxShownLength are reported
    // through the reader's diagnostics.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CRichStaticInfo& info);

    // Completes a copy of a definition for a live label: the host's text
    // colour (a colour reference) for a text colour of -1, and the default
    // height for a label without one.
    static void CompleteDefinition(CRichStaticInfo& info, CColorRef hostTextColor);
};
