#include "platform/Bitmap.h"

#include "platform/SafeImage.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <cstring>

namespace
{

// An animated picture with more frames than this is not a skin picture
// anyone drew; the frames beyond it are dropped.
constexpr int kMaxFrames = 1024;
constexpr double kInchesPerMeter = 0.0254;

void SetImageResolution(QImage& image, double dpiX, double dpiY)
{
    image.setDotsPerMeterX(qRound(dpiX / kInchesPerMeter));
    image.setDotsPerMeterY(qRound(dpiY / kInchesPerMeter));
}

// Reads a little-endian 16-bit value; the caller has checked the bounds.
int ReadWord(const QByteArray& bytes, qsizetype at)
{
    return static_cast<quint8>(bytes[at]) | (static_cast<quint8>(bytes[at + 1]) << 8);
}

// The position after the data sub-blocks that start at `at`, or -1 when
// they run past the end.
qsizetype SkipSubBlocks(const QByteArray& bytes, qsizetype at)
{
    while (at < bytes.size())
    {
        const int size = static_cast<quint8>(bytes[at]);
        ++at;
        if (size == 0)
            return at;
        at += size;
    }
    return -1;
}

} // namespace

std::vector<quint32> ReadGifFrameDelays(const QByteArray& bytes)
{
    constexpr qsizetype kHeaderSize = 13;
    if (bytes.size() < kHeaderSize || !(bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")))
        return {};
    qsizetype at = kHeaderSize;
    const quint8 screenFlags = static_cast<quint8>(bytes[10]);
    if (screenFlags & 0x80)
        at += 3 * (qsizetype(1) << ((screenFlags & 0x07) + 1));

    std::vector<quint32> delays;
    bool anyControl = false;
    // The delay of the next image; 0 when no control extension precedes it.
    quint32 pending = 0;
    while (at > 0 && at < bytes.size())
    {
        const quint8 introducer = static_cast<quint8>(bytes[at]);
        if (introducer == 0x3B)
            break;
        if (introducer == 0x21)
        {
            if (at + 1 >= bytes.size())
                break;
            const quint8 label = static_cast<quint8>(bytes[at + 1]);
            // A graphic control extension: a 4-byte block whose bytes 1 and 2
            // hold the delay of the image that follows.
            if (label == 0xF9 && at + 6 < bytes.size() && static_cast<quint8>(bytes[at + 2]) == 4)
            {
                pending = static_cast<quint32>(ReadWord(bytes, at + 4));
                anyControl = true;
            }
            at = SkipSubBlocks(bytes, at + 2);
            continue;
        }
        if (introducer == 0x2C)
        {
            constexpr qsizetype kDescriptorSize = 10;
            if (at + kDescriptorSize > bytes.size())
                break;
            const quint8 imageFlags = static_cast<quint8>(bytes[at + 9]);
            at += kDescriptorSize;
            if (imageFlags & 0x80)
                at += 3 * (qsizetype(1) << ((imageFlags & 0x07) + 1));
            // The code size byte, then the image data in sub-blocks.
            at = at < bytes.size() ? SkipSubBlocks(bytes, at + 1) : -1;
            if (at < 0)
                break;
            delays.push_back(pending);
            pending = 0;
            continue;
        }
        break;
    }
    if (!anyControl)
        return {};
    return delays;
}

CBitmap::CBitmap(int width, int height)
{
    if (width <= 0 || height <= 0 || !PictureSizeAcceptable(QSize(width, height)))
        return;
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return;
    image.fill(Qt::transparent);
    SetImageResolution(image, 96.0, 96.0);
    m_image = image;
    m_frames.push_back(image);
}

CBitmap::CBitmap(QImage image) : m_image(std::move(image))
{
    if (!m_image.isNull())
        m_frames.push_back(m_image);
}

CSharedBitmap CBitmap::FromBytes(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    std::shared_ptr<QImage> first = ReadSafeImage(reader);
    if (!first)
        return {};

    auto bitmap = std::make_shared<CBitmap>(*first);
    if (!reader.supportsAnimation())
        return bitmap;
    // The frames together stay within the limit of one picture.
    const qint64 budget = qint64(kPictureAllocationLimitMb) * 1024 * 1024;
    qint64 used = first->sizeInBytes();
    while (bitmap->FrameCount() < kMaxFrames && reader.canRead())
    {
        std::shared_ptr<QImage> frame = ReadSafeImage(reader);
        if (!frame || used + frame->sizeInBytes() > budget)
            break;
        used += frame->sizeInBytes();
        bitmap->m_frames.push_back(*frame);
    }
    // Qt gives no delay for a frame without one and cannot tell "none" from
    // its default, so the delays come from the file's own blocks; they are
    // empty for other formats.
    bitmap->m_delays = ReadGifFrameDelays(bytes);
    return bitmap;
}

CSharedBitmap CBitmap::FromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // No picture within the limits is larger as a file than its pixels.
    if (file.size() > qint64(kPictureAllocationLimitMb) * 1024 * 1024)
        return {};
    return FromBytes(file.readAll());
}

double CBitmap::DpiX() const
{
    return ImageDpiX(m_image);
}

double CBitmap::DpiY() const
{
    return ImageDpiY(m_image);
}

bool CBitmap::SetResolution(double dpiX, double dpiY)
{
    if (!(dpiX > 0.0) || !(dpiY > 0.0) || IsNull())
        return false;
    SetImageResolution(m_image, dpiX, dpiY);
    for (QImage& frame : m_frames)
        SetImageResolution(frame, dpiX, dpiY);
    return true;
}

CSharedBitmap CBitmap::Clone(const QRect& area) const
{
    if (IsNull() || area.isEmpty() || !m_image.rect().contains(area))
        return {};
    QImage copy = m_image.copy(area);
    if (copy.isNull())
        return {};
    return std::make_shared<CBitmap>(std::move(copy));
}

CSharedBitmap CBitmap::Clone() const
{
    if (IsNull())
        return {};
    auto copy = std::make_shared<CBitmap>();
    // QImage shares pixels until one side writes, so the copy costs nothing
    // until then and never changes the original.
    copy->m_image = m_image;
    copy->m_frames = m_frames;
    copy->m_delays = m_delays;
    copy->m_selectedFrame = m_selectedFrame;
    return copy;
}

bool CBitmap::FlipHorizontal()
{
    if (IsNull() || m_locked)
        return false;
    m_image = m_image.mirrored(true, false);
    return !m_image.isNull();
}

std::optional<CBitmapData> CBitmap::LockBits(const std::optional<QRect>& area)
{
    const QRect rect = area.value_or(m_image.rect());
    if (IsNull() || m_locked || rect.isEmpty() || !m_image.rect().contains(rect))
        return std::nullopt;
    CBitmapData data;
    data.Width = rect.width();
    data.Height = rect.height();
    data.m_area = rect;
    if (Is32BitArgb())
    {
        // bits() gives this bitmap its own pixels, so frames and clones that
        // shared them keep theirs.
        uchar* bits = m_image.bits();
        if (bits == nullptr)
            return std::nullopt;
        data.Stride = static_cast<int>(m_image.bytesPerLine());
        data.Scan0 = bits + rect.y() * m_image.bytesPerLine() + rect.x() * 4;
    }
    else
    {
        data.m_buffer = m_image.copy(rect).convertToFormat(QImage::Format_ARGB32);
        if (data.m_buffer.isNull())
            return std::nullopt;
        data.Stride = static_cast<int>(data.m_buffer.bytesPerLine());
        data.Scan0 = data.m_buffer.bits();
    }
    data.m_locked = true;
    m_locked = true;
    return data;
}

bool CBitmap::UnlockBits(CBitmapData& data)
{
    if (!m_locked || !data.m_locked)
        return false;
    m_locked = false;
    data.m_locked = false;
    if (data.m_buffer.isNull())
        return true;
    // Write the converted pixels back in the bitmap's own format.
    const QImage::Format format = m_image.format();
    QImage whole = m_image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < data.Height; ++y)
    {
        std::memcpy(whole.scanLine(data.m_area.y() + y) + data.m_area.x() * 4, data.m_buffer.constScanLine(y),
                    static_cast<size_t>(data.Width) * 4);
    }
    QImage converted = whole.convertToFormat(format);
    if (converted.isNull())
        return false;
    m_image = converted;
    return true;
}

bool CBitmap::SelectFrame(int index)
{
    if (index < 0 || index >= FrameCount() || m_locked)
        return false;
    const int dotsX = m_image.dotsPerMeterX();
    const int dotsY = m_image.dotsPerMeterY();
    m_image = m_frames[static_cast<size_t>(index)];
    m_image.setDotsPerMeterX(dotsX);
    m_image.setDotsPerMeterY(dotsY);
    m_selectedFrame = index;
    return true;
}
