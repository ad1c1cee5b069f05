#include "GifWriter.h"

#include <QHash>

namespace {

constexpr int kTransparentIndex = 0;
constexpr int kMinimumCodeSize = 8;
constexpr int kClearCode = 1 << kMinimumCodeSize;
constexpr int kEndCode = kClearCode + 1;
constexpr int kCodeWidth = kMinimumCodeSize + 1;
// Each literal code after a clear code adds one entry to the decoder's
// table. Clearing again before the table reaches 512 entries keeps every
// code 9 bits wide, so that no compression logic is needed.
constexpr int kLiteralsPerClear = 250;

void AppendWord(QByteArray& out, int value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

// Codes packed from the lowest bit up, cut into sub-blocks of at most 255 bytes.
QByteArray PackImageData(const std::vector<int>& indices)
{
    QByteArray packed;
    quint32 buffer = 0;
    int filled = 0;
    const auto put = [&](int code) {
        buffer |= static_cast<quint32>(code) << filled;
        filled += kCodeWidth;
        while (filled >= 8) {
            packed.append(static_cast<char>(buffer & 0xFFu));
            buffer >>= 8;
            filled -= 8;
        }
    };
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i % kLiteralsPerClear == 0)
            put(kClearCode);
        put(indices[i]);
    }
    put(kEndCode);
    if (filled > 0)
        packed.append(static_cast<char>(buffer & 0xFFu));

    QByteArray blocks;
    blocks.append(static_cast<char>(kMinimumCodeSize));
    for (qsizetype offset = 0; offset < packed.size(); offset += 255) {
        const QByteArray block = packed.mid(offset, 255);
        blocks.append(static_cast<char>(block.size()));
        blocks.append(block);
    }
    blocks.append('\0');
    return blocks;
}

} // namespace

QByteArray EncodeAnimatedGif(const std::vector<GifFrame>& frames)
{
    if (frames.empty() || frames.front().Picture.isNull())
        return {};
    const QSize size = frames.front().Picture.size();

    // The palette: index 0 is transparent, the rest in order of first use.
    QHash<QRgb, int> palette;
    std::vector<QRgb> colours(256, 0);
    std::vector<std::vector<int>> indexed;
    for (const GifFrame& frame : frames) {
        if (frame.Picture.size() != size)
            return {};
        const QImage picture = frame.Picture.convertToFormat(QImage::Format_ARGB32);
        std::vector<int> indices;
        indices.reserve(static_cast<std::size_t>(size.width()) * size.height());
        for (int y = 0; y < size.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                if (qAlpha(line[x]) < 128) {
                    indices.push_back(kTransparentIndex);
                    continue;
                }
                const QRgb opaque = line[x] | 0xFF000000u;
                auto it = palette.find(opaque);
                if (it == palette.end()) {
                    if (palette.size() >= 255)
                        return {};
                    const int index = static_cast<int>(palette.size()) + 1;
                    colours[static_cast<std::size_t>(index)] = opaque;
                    it = palette.insert(opaque, index);
                }
                indices.push_back(it.value());
            }
        }
        indexed.push_back(std::move(indices));
    }

    QByteArray out("GIF89a");
    AppendWord(out, size.width());
    AppendWord(out, size.height());
    // A global table of 256 colours of 8 bits each; background index 0.
    out.append(static_cast<char>(0xF7));
    out.append('\0');
    out.append('\0');
    for (QRgb colour : colours) {
        out.append(static_cast<char>(qRed(colour)));
        out.append(static_cast<char>(qGreen(colour)));
        out.append(static_cast<char>(qBlue(colour)));
    }
    // Loop for ever.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
    AppendWord(out, 0);
    out.append('\0');

    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Graphic control: restore to background, transparent index 0.
        out.append("\x21\xF9\x04", 3);
        out.append(static_cast<char>((2 << 2) | 1));
        AppendWord(out, frames[i].Delay);
        out.append(static_cast<char>(kTransparentIndex));
        out.append('\0');
        // The image descriptor covers the whole picture, without a local table.
        out.append(static_cast<char>(0x2C));
        AppendWord(out, 0);
        AppendWord(out, 0);
        AppendWord(out, size.width());
        AppendWord(out, size.height());
        out.append('\0');
        out.append(PackImageData(indexed[i]));
    }
    out.append(static_cast<char>(0x3B));
    return out;
}
