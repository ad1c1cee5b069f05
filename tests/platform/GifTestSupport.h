#pragma once

// A hand-built animated GIF for the suites that need frames and delays: Qt
// can read GIF pictures but not write them.

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace GifTest {

// A GIF89a picture of 2 x 1 pixels with one frame per entry, each frame
// plain in one colour of a red and blue palette (0 red, 1 blue), with a
// graphic control extension holding the delay when one is given.
struct GifFrame
{
    int colorIndex;
    std::optional<quint16> delay;
};

// LZW codes of a fixed bit width, packed from the lowest bit up.
inline QByteArray PackCodes(const std::vector<int>& codes, int bits)
{
    QByteArray packed;
    quint32 buffer = 0;
    int filled = 0;
    for (int code : codes)
    {
        buffer |= static_cast<quint32>(code) << filled;
        filled += bits;
        while (filled >= 8)
        {
            packed.append(static_cast<char>(buffer & 0xFFu));
            buffer >>= 8;
            filled -= 8;
        }
    }
    if (filled > 0)
        packed.append(static_cast<char>(buffer & 0xFFu));
    return packed;
}

inline QByteArray Word(int value)
{
    return QByteArray(1, static_cast<char>(value & 0xFF)) + QByteArray(1, static_cast<char>((value >> 8) & 0xFF));
}

inline QByteArray MakeGif(const std::vector<GifFrame>& frames, int width = 2, int height = 1)
{
    QByteArray gif("GIF89a");
    gif += Word(width) + Word(height);
    // A global table of two colours, then background index and aspect.
    gif += QByteArray("\x80\x00\x00", 3);
    gif += QByteArray("\xFF\x00\x00\x00\x00\xFF", 6);
    for (const GifFrame& frame : frames)
    {
        if (frame.delay)
            gif += QByteArray("\x21\xF9\x04\x00", 4) + Word(*frame.delay) + QByteArray("\x00\x00", 2);
        gif += QByteArray("\x2C", 1) + Word(0) + Word(0) + Word(2) + Word(1) + QByteArray(1, '\0');
        // Minimum code size 2: clear (4), two pixels, end (5), 3 bits each.
        const QByteArray data = PackCodes({4, frame.colorIndex, frame.colorIndex, 5}, 3);
        gif += QByteArray(1, '\x02') + QByteArray(1, static_cast<char>(data.size())) + data + QByteArray(1, '\0');
    }
    gif += QByteArray(1, '\x3B');
    return gif;
}

} // namespace GifTest
