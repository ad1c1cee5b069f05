#pragma once

#include "definitions/FontSpec.h"
#include "elements/InterfaceElement.h"
#include "platform/TextLayout.h"

#include <optional>

class IDefinitionReader;
class CXmlNode;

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

    // The fonts of both drawing paths are made from `Font` by the reader,
    // for the path chosen at that moment; the string format and the
    // text-output flags are built at attach.
    struct CTextInfo : CElementInfoOf<EElementKind::Text>
    {
        void DescribeKind(QJsonObject& out) const override;

        // Draw with the anti-aliased path (transparent colour or member of
        // a group) instead of the opaque one.
        bool UseGdip = false;
        // Text colour of the anti-aliased path; empty means the host's default text colour.
        CSharedColorPtr GdipColor;
        // Font of the anti-aliased path, in points; empty means the
        // window's default font.
        CSharedFont GdipFont;
        // Font of the opaque path, in pixels; empty means the window's
        // current font.
        CSharedFont GdiFont;
        // The font the file gives, kept when it differs from the host's
        // default font and one of the two fonts above was made from it.
        std::optional<CRealFontSpec> Font;
        // Colour reference of the opaque path; FFFFFFFF (-1) means the
        // host's default text colour.
        CColorRef GdiColor{0xFFFFFFFFu};
        bool ProcessHotkey = false;
        bool WrapText = true;
        int HorizontalAlign = kAlignLeft;
        int VerticalAlign = kVAlignTop;
        int Trimming = kTrimEllipsisChar;
        QString Text;
    };

    // The height of a text element whose file gives none, in pixels.
    static constexpr int kDefaultHeight = 21;

    // Reads the text's own children of an `Element` node. Always true: an
    // unreadable child leaves its defaults.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CTextInfo& info);
    // The anti-aliased path's format for a definition (prefix mode None; the
    // drawing sets Show or Hide when mnemonics are processed).
    static CStringFormat BuildStringFormat(const CTextInfo& info);
    // The opaque path's text-output flags for a definition.
    static quint32 BuildDrawTextFlags(const CTextInfo& info);

    CElementInfo& GetInfo() override { return m_info; }
    std::shared_ptr<CInterfaceElement> Clone() const override { return CloneAs(*this); }

    // The common attach, then the default height and width, then the format
    // or the flags of the path the element draws with.
    bool Attach(IElementHost& window) override;
    bool Draw(CGraphics& graphics) override;

    // Switches the element to the anti-aliased path, which is the only one
    // that can be drawn with a group's transparency: its opaque font and
    // colour are carried over.
    void UseGdipDrawing();

    quint32 DrawTextFlags() const { return m_drawTextFlags; }
    const CSharedStringFormat& StringFormat() const { return m_stringFormat; }

private:
    CTextInfo m_info;
    // Shared with clones, like the fonts and colour objects.
    CSharedStringFormat m_stringFormat;
    quint32 m_drawTextFlags = 0;
    // The text's last layout: a window rebuilds its background at every
    // resize and repaint request, mostly with the text, font and rectangle
    // unchanged.
    CTextLayoutCache m_layoutCache;
};
