#include "elements/Colourise.h"

#include "definitions/Colors.h"

#include <algorithm>

std::shared_ptr<QImage> Colourise(const QImage& picture, CArgb argbColor, double strength)
{
    // Only straight (not premultiplied) ARGB has the layout the arithmetic
    // below expects; any other picture is left untinted by its caller.
    if (picture.isNull() || picture.format() != QImage::Format_ARGB32)
        return nullptr;

    auto result = std::make_shared<QImage>(picture.copy());
    if (result->isNull())
        return nullptr;

    const CHsl colour = ArgbToHsl(argbColor);
    const double alphaFactor = double(argbColor.Alpha()) / 255.0;
    const double lc = colour.L;
    double k = strength;
    double saturation = colour.S;
    double lightnessFactor = 1.0;

    // Dark colours would give muddy, oversaturated pictures at full
    // saturation, so their saturation shrinks with their lightness (less so
    // for the weakest tints of the window's own pictures) but never rises
    // above the colour's own.
    if (lc < 0.35) {
        saturation = colour.S * lc * (k < 0.5 ? 2.5 : 1.5);
        if (saturation < 0.01)
            saturation = 0.01;
        if (saturation > colour.S)
            saturation = colour.S;
    }
    // Every colour from lightness 0.3 up (the top of the dark band included)
    // tints with a little more strength; a weak tint of a dark colour then
    // darkens the whole picture through the lightness factor.
    if (lc >= 0.3)
        k *= 1.3;
    if (k + lc < 1.0)
        lightnessFactor = k + lc;

    CHsl pixelHsl;
    pixelHsl.H = colour.H;
    pixelHsl.S = saturation;
    const int width = result->width();
    for (int y = 0; y < result->height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result->scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = row[x];
            const double luminance =
                std::min(1.0, (0.2125 * qRed(pixel) + 0.7157 * qGreen(pixel) + 0.0721 * qBlue(pixel)) / 255.0);
            if (lc <= 0.83)
                pixelHsl.L = luminance * lightnessFactor;
            else if (lc > 0.92)
                pixelHsl.L = lc + luminance * (1.0 - lc);
            else
                pixelHsl.L = lc + luminance * (1.0 - lc) / 2.0;
            // QRgb and the colour helpers' ARGB share one layout.
            row[x] = HslToArgb(pixelHsl, quint32(qAlpha(pixel) * alphaFactor)).Value;
        }
    }
    return result;
}
