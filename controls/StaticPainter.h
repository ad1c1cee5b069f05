#pragma once

// Painting and measuring of a label, without widgets: the live label
// (CInterfaceStaticCtrl) hands over a picture of its client area that
// already shows what lies beneath it, and the painter fills the background
// colour when the label has one and draws the caption through the path the
// definition chose: the classic (opaque) text output or the anti-aliased
// one for transparent colours. It also measures captions the way the label
// fits its width and moves the controls that name it.

#include "controls/StaticInfo.h"
#include "platform/TextLayout.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

// The fonts a label falls back on when its file names none: the window's
// default font for the anti-aliased path and the label's current font
// (the window's dialog font) for the classic one.
struct CStaticFallbackFonts
{
    CFont Gdip;
    CFont Gdi;
};

class CStaticPainter
{
public:
    using CStaticInfo = CStaticDefinition::CStaticInfo;

    // Where the text starts inside the client area: the width and height of
    // the platform's focus border, which is one pixel each way.
    static constexpr QPoint kTextOffset{1, 1};

    // Takes a copy of the definition and completes it: the format or the
    // flags of its path, then the default height.
    void CompleteDefinition(const CStaticInfo& info);
    CStaticInfo& Definition() { return m_info; }
    const CStaticInfo& Definition() const { return m_info; }
    const CStringFormat& StringFormat() const { return m_format; }
    quint32 DrawTextFlags() const { return m_flags; }

    // Paints the label into `bitmap`, a picture of its client area that
    // already shows what lies beneath a see-through label, within
    // `updateRect`. A disabled label on the classic path takes the host's
    // disabled text colour, whatever its own colour.
    void Paint(QImage& bitmap, const QRect& updateRect, const CStaticFallbackFonts& fonts, bool enabled) const;

    // The width of a text on the label's lines as the label measures it for
    // its width adjustments in a client of that size: the anti-aliased path
    // within its layout rectangle, the classic one in a rectangle 1000
    // pixels wider than the client. 0 for an empty text.
    double MeasureWidth(const QString& text, QSize client, const CStaticFallbackFonts& fonts) const;
    // The width of the anti-aliased layout rectangle for a client of that size.
    static double LayoutWidth(QSize client);

private:
    CFont GdipFont(const CStaticFallbackFonts& fonts) const;
    CFont GdiFont(const CStaticFallbackFonts& fonts) const;

    CStaticInfo m_info;
    CStringFormat m_format;
    quint32 m_flags = 0;
};
