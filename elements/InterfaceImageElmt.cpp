#include "elements/InterfaceImageElmt.h"

#include "elements/KindDescription.h"

void CInterfaceImageElmt::CImageInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Mosaic")] = Mosaic;
    out[QStringLiteral("Image")] = DescribeImage(Image);
    out[QStringLiteral("ScaleWithScreen")] = ScaleWithScreen;
    out[QStringLiteral("AllowAnimate")] = AllowAnimate;
    out[QStringLiteral("ColouriseEnabled")] = ColouriseEnabled;
    out[QStringLiteral("KeepUntinted")] = KeepUntinted;
    out[QStringLiteral("ColourisationColor")] = DescribeColor(ColourisationColor);
    out[QStringLiteral("Transparency")] = DescribeUInt(Transparency);
    out[QStringLiteral("BackgroundColor")] = DescribeColor(BackgroundColor);
}

std::shared_ptr<CInterfaceElement> CInterfaceImageElmt::Clone() const
{
    std::shared_ptr<CInterfaceElement> copy = CloneAs(*this);
    auto& info = static_cast<CImageInfo&>(copy->GetInfo());
    // A QImage copy shares its pixels until one side writes, so this costs
    // nothing until the copy is tinted or faded.
    if (info.Image)
        info.Image = std::make_shared<QImage>(*info.Image);
    return copy;
}
