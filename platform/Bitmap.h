#pragma once

// A bitmap of the 2-D drawing service over QImage. New bitmaps are 32-bit
// ARGB (Format_ARGB32, the byte layout of the add-on's pictures) at 96 dots
// per inch; decoded pictures keep every frame of an animated picture with
// its delays in hundredths of a second. Pictures are shared by their users
// (CSharedBitmap).

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class CBitmap;
using CSharedBitmap = std::shared_ptr<CBitmap>;

// The pixels of a locked area, read and written as 32-bit ARGB. Row y of the
// area starts at Scan0 + y * Stride.
struct CBitmapData
{
    int Width = 0;
    int Height = 0;
    int Stride = 0;
    uchar* Scan0 = nullptr;

private:
    friend class CBitmap;
    QRect m_area;
    // The converted pixels when the bitmap is not 32-bit ARGB itself; they
    // are written back at unlock.
    QImage m_buffer;
    bool m_locked = false;
};

class CBitmap
{
public:
    // A null bitmap.
    CBitmap() = default;
    // A transparent 32-bit ARGB bitmap of that size at 96 dpi; null when the
    // size is empty or beyond the picture limits.
    CBitmap(int width, int height);
    // Wraps the picture in its own pixel format, as one frame.
    explicit CBitmap(QImage image);

    // Decodes a picture with the safe decoding limits, with every frame of
    // an animated one. Nothing when it is no picture, truncated or too large.
    static CSharedBitmap FromBytes(const QByteArray& bytes);
    static CSharedBitmap FromFile(const QString& path);

    bool IsNull() const { return m_image.isNull(); }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    QSize Size() const { return m_image.size(); }
    QImage::Format PixelFormat() const { return m_image.format(); }
    bool Is32BitArgb() const { return m_image.format() == QImage::Format_ARGB32; }

    double DpiX() const;
    double DpiY() const;
    // Sets the resolution of every frame. False for values of 0 or less.
    bool SetResolution(double dpiX, double dpiY);

    // The selected frame's pixels. Drawing on the bitmap paints into them.
    const QImage& Image() const { return m_image; }
    QImage& Image() { return m_image; }

    // A copy of the area in the same pixel format and resolution (a copy of
    // the selected frame only); nothing when the area is empty or leaves the
    // picture.
    CSharedBitmap Clone(const QRect& area) const;
    // A full copy: every frame, the delays and the selected frame.
    CSharedBitmap Clone() const;

    // Mirrors the selected frame left to right.
    bool FlipHorizontal();

    // Locks the area (the whole picture when none is given) for reading and
    // writing as 32-bit ARGB. Nothing when the area leaves the picture or it
    // is locked already. Writes land in the picture at UnlockBits.
    std::optional<CBitmapData> LockBits(const std::optional<QRect>& area = std::nullopt);
    // False when the data was not locked on this bitmap.
    bool UnlockBits(CBitmapData& data);

    // Frames of an animated picture; a still picture has one.
    int FrameCount() const { return static_cast<int>(m_frames.size()); }
    int SelectedFrame() const { return m_selectedFrame; }
    // Makes the frame the bitmap's pixels, replacing changes made to the
    // previously selected frame. False for an index out of range.
    bool SelectFrame(int index);
    // One delay per frame in hundredths of a second, as the picture states
    // them; empty when the picture gives no delays at all.
    const std::vector<quint32>& FrameDelays() const { return m_delays; }

private:
    QImage m_image;
    std::vector<QImage> m_frames;
    std::vector<quint32> m_delays;
    int m_selectedFrame = 0;
    bool m_locked = false;
};

// The frame delays of a GIF file in hundredths of a second: one per image,
// from the graphic control extension before it (0 for an image without
// one); empty when the file has no graphic control extension at all or is
// no GIF. Reading stops quietly at the first malformed block.
std::vector<quint32> ReadGifFrameDelays(const QByteArray& bytes);
