#pragma once

#include "elements/InterfaceElement.h"

#include <QImage>
#include <memory>

class CInterfaceLoader;
class CXmlNode;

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

    struct CImageInfo : CElementInfo
    {
        void DescribeKind(QJsonObject& out) const override;

        int Mosaic = kMosaicNormal;
        // The picture named by `Image`; empty when it was not given or could not be loaded.
        std::shared_ptr<QImage> Image;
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
        quint32 ColourisationColor = 0;
        // 0 invisible to 255 opaque.
        quint32 Transparency = 255;
        // ARGB; 0 means nothing is filled behind the picture.
        quint32 BackgroundColor = 0;
    };

    // Reads the image's own children of an `Element` node. A missing or
    // unreadable picture keeps the element; only an animated picture that is
    // also tinted or made transparent makes the definition unusable.
    static bool ReadDefinition(const CInterfaceLoader& loader, const CXmlNode& node, CImageInfo& info);

    CElementInfo& GetInfo() override { return m_info; }
    // The copy gets a picture of its own, because attaching it tints and
    // fades the picture and must not change the definition's.
    std::shared_ptr<CInterfaceElement> Clone() const override;

private:
    CImageInfo m_info;
};
