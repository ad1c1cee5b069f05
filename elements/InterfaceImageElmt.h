#pragma once

#include "elements/InterfaceElement.h"
#include "platform/Bitmap.h"

#include <QImage>
#include <QRect>
#include <memory>

class IDefinitionReader;
class CXmlNode;
class QTimer;

// A picture from the add-on's image store, drawn unscaled, stretched,
// centred and shrunk, or tiled, optionally tinted, faded or animated.
class CInterfaceImageElmt : public CInterfaceElement
{
public:
    enum EMosaic : int
    {
        kMosaicNormal = 0,
        kMosaicHRepeat = 1,
        kMosaicVRepeat = 2,
        kMosaicHVRepeat = 3,
        kMosaicResizeToFit = 4,
        kMosaicCenterResize = 5,
    };

    struct CImageInfo : CElementInfoOf<EElementKind::Image>
    {
        void DescribeKind(QJsonObject& out) const override;

        int Mosaic = kMosaicNormal;
        // The picture named by `Image`; empty when it was not given or could not be loaded.
        std::shared_ptr<QImage> Image;
        // Every frame of an animated picture with its delays; empty for a
        // still picture. `Image` holds the selected frame.
        CSharedBitmap Frames;
        // Not read from the file: when false, the picture takes the screen's
        // resolution when attached and is never scaled.
        bool ScaleWithScreen = true;
        bool AllowAnimate = false;
        // True once a valid `Colorization` colour was read, unless that
        // `Colorization` says Enable="false".
        bool ColouriseEnabled = false;
        // Not read from the file: keep the untinted picture for recolouring.
        bool KeepUntinted = false;
        // ARGB.
        CArgb ColourisationColor;
        // 0 invisible to 255 opaque.
        quint32 Transparency = 255;
        // ARGB; 0 means nothing is filled behind the picture.
        CArgb BackgroundColor;
    };

    // Reads the image's own children of an `Element` node. A missing or
    // unreadable picture keeps the element; only an animated picture that is
    // also tinted or made transparent makes the definition unusable.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CImageInfo& info);

    CInterfaceImageElmt();
    // A copy never runs the source's animation: its timer is its own, made
    // when the copy is attached.
    CInterfaceImageElmt(const CInterfaceImageElmt& other);
    CInterfaceImageElmt& operator=(const CInterfaceImageElmt&) = delete;
    ~CInterfaceImageElmt() override;

    CElementInfo& GetInfo() override { return m_info; }
    const CImageInfo& ImageInfo() const { return m_info; }
    // The copy gets a picture of its own, because attaching it tints and
    // fades the picture and must not change the definition's.
    std::shared_ptr<CInterfaceElement> Clone() const override;

    bool Draw(CGraphics& graphics) override;
    // Sizes the element to its picture where no size was given, then tints,
    // fades and starts animating the picture.
    bool Attach(IElementHost& window) override;
    bool UpdateLayout() override;
    void OnBaseColorChanged() override;

    // Moves an animation on to its next frame and asks the window to redraw
    // the element. The new frame index, or -1 when the element does not
    // animate.
    int AdvanceFrame();

    // Stops a running animation and shows the middle frame, the one a
    // multi-frame picture shows when it does not animate, so that a still
    // picture of the window stands for the whole animation. Does nothing
    // for a picture with a single frame.
    void ShowMiddleFrame();

    int FrameCount() const { return m_frameCount; }
    int CurrentFrame() const { return m_currentFrame; }
    // True while a timer waits to show the next frame.
    bool IsAnimating() const;
    // Where the picture landed at the last draw.
    const QRect& DrawnRect() const { return m_drawnRect; }

private:
    QRect ElementRect() const;
    // The picture with its alpha scaled by `Transparency`, or empty when
    // drawing it failed.
    std::shared_ptr<QImage> WithTransparency(const QImage& picture) const;
    void SetUpAnimation();
    void StopAnimation();
    void SelectFrame(int index);
    // Waits the delay of the current frame before the next one.
    void ScheduleNextFrame();

    // The untinted picture, kept for recolouring when asked for.
    std::shared_ptr<QImage> m_untinted;
    int m_frameCount = 1;
    int m_currentFrame = 0;
    // Made on the GUI thread when an animation starts, so frames advance
    // there; never shared with a copy.
    std::unique_ptr<QTimer> m_animationTimer;
    QRect m_drawnRect;
    bool m_prepared = false;
    bool m_automaticWidth = false;
    bool m_automaticHeight = false;
    CImageInfo m_info;
};
