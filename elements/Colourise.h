#pragma once

// The hue, saturation and lightness tint that image elements apply to their
// pictures and that the window engine applies to its skin pictures.

#include "platform/ColorMath.h"

#include <QImage>
#include <QtGlobal>
#include <memory>

// A tinted copy of a 32-bit ARGB picture (QImage::Format_ARGB32): every pixel
// takes the hue of `argbColor`, a saturation derived from it and a lightness
// derived from the pixel's own luminance, and its alpha is scaled by the
// colour's alpha. `strength` is 1.0 for image elements; the window engine
// passes 0.7 and 0.35 for its own pictures, so that a dark colour darkens
// them (and, below 0.5, saturates them more). The result is null for a null
// picture or for any other pixel format; the input is never changed.
std::shared_ptr<QImage> Colourise(const QImage& picture, CArgb argbColor, double strength);
