/*
 * Builds the pictures and icon files that the resource tests feed to the loader, in memory or on
 * disk. Ordinary pictures go through Qt's encoders, while multi-frame icons and the PNG with a
 * false size are put together byte by byte.
 */
#include "ResourceTestSupport.h"

#include "tests/TestSupport.h"

#include <QtEndian>

namespace ResourceTest
{

namespace
{

// The checksum PNG requires, worked out bit by bit, low bit first. Without a correct one a reader
// could reject the chunk for that reason alone.
quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
    {
        // The cast stops a byte such as 0x89 from being sign-extended over the upper bits.
        crc ^= static_cast<quint8>(byte);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray BigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// The type must have four characters. The length counts the data alone, but the checksum covers
// type and data.
QByteArray PngChunk(const char* type, const QByteArray& data)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    return BigEndian32(static_cast<quint32>(data.size())) + typed + BigEndian32(Crc32(typed));
}

} // namespace

QImage SolidImage(QColor color, int size, double dpi)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(color);
    // Qt stores whole dots per metre: 96 dpi becomes 3780.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    return image;
}

bool WritePicture(const QString& path, const QImage& image, const char* format)
{
    const QByteArray bytes = TestSupport::EncodePicture(image, format);
    return !bytes.isEmpty() && TestSupport::WriteBytes(path, bytes);
}

QByteArray IconFile(const std::vector<QImage>& frames)
{
    // Qt writes icon files of one frame; their directory entries and picture
    // data are gathered into one file here.
    constexpr int kHeaderSize = 6;
    constexpr int kEntrySize = 16;
    QByteArray header("\0\0\1\0", 4);
    char count[2];
    qToLittleEndian(static_cast<quint16>(frames.size()), count);
    header.append(count, 2);
    QByteArray data;
    // Picture data starts after all directory entries: two frames give 6 + 2 * 16 = 38.
    const quint32 dataStart = kHeaderSize + kEntrySize * static_cast<quint32>(frames.size());
    for (const QImage& frame : frames)
    {
        const QByteArray single = TestSupport::EncodePicture(frame, "ICO");
        if (single.size() < kHeaderSize + kEntrySize)
            return {};
        QByteArray entry = single.mid(kHeaderSize, kEntrySize);
        // An entry holds its data size at byte 8 and its data offset at byte 12.
        const quint32 size = qFromLittleEndian<quint32>(single.constData() + kHeaderSize + 8);
        const quint32 offset = qFromLittleEndian<quint32>(single.constData() + kHeaderSize + 12);
        char newOffset[4];
        // The offset counts from the start of the combined file, so it must be taken before this
        // frame's data is appended.
        qToLittleEndian(static_cast<quint32>(dataStart + data.size()), newOffset);
        entry.replace(12, 4, newOffset, 4);
        header += entry;
        data += single.mid(offset, size);
    }
    return header + data;
}

QByteArray PngClaimingSize(quint32 width, quint32 height)
{
    QByteArray header = BigEndian32(width) + BigEndian32(height);
    header.append(char(8)); // bit depth
    header.append(char(6)); // colour type: RGBA
    header.append(char(0)); // compression
    header.append(char(0)); // filter
    header.append(char(0)); // interlace
    // qCompress prefixes the zlib stream with its own 4-byte length.
    const QByteArray pixels = qCompress(QByteArray(64, '\0')).mid(4);
    // The 64 zero bytes are far less than the claimed pixels need, yet each chunk is well formed.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", pixels) +
           PngChunk("IEND", {});
}

} // namespace ResourceTest
