#pragma once

// The frame a live window paints itself: its skin pictures (loaded by name
// and tinted with the base colour), the background part drawn on the
// background layer, and the title and border drawn on the composed layer.
// The geometry comes from FrameLayout; this class only draws.

#include "definitions/InterfaceWindowInfo.h"
#include "window/FrameLayout.h"

#include <QImage>
#include <QRegion>
#include <QSize>
#include <memory>
#include <optional>

class CGraphics;
class CResourceLocator;

// What the frame needs to know about the window at the moment it paints.
struct CFrameState
{
    QSize Client;
    float ScaleX = 1.5f;
    float ScaleY = 1.625f;
    CArgb BaseColor{0xFF83C0D9u};
    // The fill colour of window templates (the base colour when not given).
    CArgb BackgroundColor;
    bool Active = true;
    bool Maximised = false;
    // The left edge of the leftmost system button in the title bar.
    std::optional<int> LeftmostButtonLeft;
};

class CWindowFrame
{
public:
    // The title logo and mark, by the title prefix. The mark takes the
    // screen's resolution so that it is drawn at its pixel size.
    void LoadTitlePictures(const CResourceLocator* locator, const CInterfaceWindowInfo& definition, double screenDpiX,
                           double screenDpiY);
    // The header, footer or bottom bar, tinted with the base colour. Called
    // again whenever the base colour changes.
    void LoadFramePictures(const CResourceLocator* locator, const CInterfaceWindowInfo& definition,
                           CArgb baseColor, bool bottomBarHasControls);

    // The fills and the background pictures. Returns the colour of the
    // layer's centre pixel after the fills, as a colour reference.
    CColorRef PaintBackground(CGraphics& graphics, const CInterfaceWindowInfo& definition,
                              const CFrameState& state) const;
    void PaintTitle(CGraphics& graphics, const CInterfaceWindowInfo& definition, const CFrameState& state) const;
    void PaintBorder(CGraphics& graphics, const CInterfaceWindowInfo& definition, const CFrameState& state) const;

    const std::shared_ptr<QImage>& TitleLogo() const { return m_titleLogo; }
    const std::shared_ptr<QImage>& TitleMark() const { return m_titleMark; }
    const std::shared_ptr<QImage>& Header() const { return m_header; }
    const std::shared_ptr<QImage>& Footer() const { return m_footer; }
    const std::shared_ptr<QImage>& BottomBar() const { return m_bottomBar; }

private:
    std::shared_ptr<QImage> m_titleLogo;
    std::shared_ptr<QImage> m_titleMark;
    std::shared_ptr<QImage> m_header;
    std::shared_ptr<QImage> m_footer;
    std::shared_ptr<QImage> m_bottomBar;
};

// The window's outline as a region of its client area; an empty region
// means the whole window shows.
QRegion MakeWindowRegion(const CWindowRegion& region);
