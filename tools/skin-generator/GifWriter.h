#pragma once

// A minimal writer of animated GIF pictures: Qt reads GIF but cannot write
// it, and the sample installation needs one animated picture.

#include <QByteArray>
#include <QImage>
#include <vector>

struct GifFrame
{
    // Any format; pixels with an alpha below 128 become transparent.
    QImage Picture;
    // Hundredths of a second.
    int Delay = 10;
};

// All frames must have the size of the first one and use at most 255
// colours between them. Empty on failure.
QByteArray EncodeAnimatedGif(const std::vector<GifFrame>& frames);
