#pragma once

#include "controls/FontSpec.h"
#include "elements/InterfaceElement.h"

#include <optional>

// A translatable label drawn directly on the window, with its own
// alignment, wrapping, trimming, colour and font.
class CInterfaceTextElmt : public CInterfaceElement
{
public:
    // Shared with the static control, which lays its text out the same way.
    enum EHorizontalAlign : int
    {
        kAlignLeft = 0,
        kAlignCenter = 1,
        kAlignRight = 2,
    };
    enum EVerticalAlign : int
    {
        kVAlignTop = 0,
        kVAlignCenter = 1,
        kVAlignBottom = 2,
    };
    enum ETrimming : int
    {
        kTrimCharacter = 0,
        kTrimWord = 1,
        kTrimEllipsisChar = 2,
        kTrimEllipsisWord = 3,
        kTrimEllipsisPath = 4,
    };

    // The drawing font (of either text path) is made from `Font` by the
    // text element's reader and is added together with it; so is the
    // string format built at attach.
    struct CTextInfo : CElementInfo
    {
        void DescribeKind(QJsonObject& out) const override;

        // Draw with the anti-aliased path (transparent colour or member of
        // a group) instead of the opaque one.
        bool UseGdip = false;
        // Text colour of the anti-aliased path; empty means the host's default text colour.
        CSharedColorPtr GdipColor;
        // The font the file gives; empty when it equals the host's default
        // font, which the window's own font then stands for.
        std::optional<CRealFontSpec> Font;
        // Colour reference of the opaque path; FFFFFFFF (-1) means the
        // host's default text colour.
        quint32 GdiColor = 0xFFFFFFFFu;
        bool ProcessHotkey = false;
        bool WrapText = true;
        int HorizontalAlign = kAlignLeft;
        int VerticalAlign = kVAlignTop;
        int Trimming = kTrimEllipsisChar;
        QString Text;
    };

    CElementInfo& GetInfo() override { return m_info; }
    std::shared_ptr<CInterfaceElement> Clone() const override { return CloneAs(*this); }

private:
    CTextInfo m_info;
};
