#include "elements/InterfaceImageElmt.h"

#include "elements/KindDescription.h"
#include "loader/InterfaceLoader.h"
#include "loader/ValueReaders.h"

namespace {

constexpr CEnumWord kMosaicWords[] = {
    {"Normal", CInterfaceImageElmt::kMosaicNormal},
    {"ResizeToFit", CInterfaceImageElmt::kMosaicResizeToFit},
    {"HRepeat", CInterfaceImageElmt::kMosaicHRepeat},
    {"VRepeat", CInterfaceImageElmt::kMosaicVRepeat},
    {"HVRepeat", CInterfaceImageElmt::kMosaicHVRepeat},
    {"CenterResize", CInterfaceImageElmt::kMosaicCenterResize},
};

} // namespace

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

bool CInterfaceImageElmt::ReadDefinition(const CInterfaceLoader& loader, const CXmlNode& node, CImageInfo& info)
{
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes")) {
            // `AllowAutoMirror` may stand here too; mirroring is not done, so
            // it is accepted and ignored.
            ReadElementBool(child, "AllowAnimate", info.AllowAnimate);
        } else if (child.NameIsNoCase("Image")) {
            // A picture that cannot be loaded leaves the field empty; the
            // element stays and simply draws nothing.
            loader.ReadImageRef(child, info.Image);
        } else if (child.NameIsNoCase("Mosaic")) {
            QString word;
            if (child.Text(word))
                MatchEnumWord(word, kMosaicWords, info.Mosaic);
        } else if (child.NameIsNoCase("Colorization")) {
            // A valid colour switches the tint on, unless the author wrote
            // Enable="false": an explicit "off" is taken at its word. An
            // absent or unreadable Enable does not stand in the way.
            bool enable = true;
            ReadAttributeBool(CXmlAttributes(child), "Enable", enable);
            if (loader.ReadColorEx(info, child.FirstChildElement("Color"), &info.ColourisationColor, nullptr,
                                   nullptr)
                && enable)
                info.ColouriseEnabled = true;
        } else if (child.NameIsNoCase("Transparency")) {
            QString text;
            if (child.Text(text))
                ConvertUInt(text, info.Transparency);
        } else if (child.NameIsNoCase("BackgroundColor")) {
            loader.ReadColorEx(info, child, &info.BackgroundColor, nullptr, nullptr);
        }
    }
    // The frames of an animated picture are drawn as they come; they are
    // never tinted or faded, so asking for both makes the definition unusable.
    if (info.AllowAnimate && (info.ColouriseEnabled || info.Transparency != 255)) {
        loader.Diagnose(node, QStringLiteral("An animated picture cannot be tinted or made transparent"));
        return false;
    }
    return true;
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
