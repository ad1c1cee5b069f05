#pragma once

// Safe reading of pictures that come from outside: size limits checked
// before any pixel memory is allocated, and the pictures' resolution.

#include <QImage>
#include <QSize>
#include <memory>

class QImageReader;

// Limits for every picture and icon decoded from outside input. A picture
// whose header claims more is refused before any pixel memory is allocated.
constexpr int kMaxPictureSide = 16384;
constexpr int kPictureAllocationLimitMb = 256;

// True when a picture of that size (as a header claims it) may be decoded;
// an invalid size (not stated in advance) passes and is checked after reading.
bool PictureSizeAcceptable(const QSize& size);
// Applies the limits to the reader and checks the size its header claims.
// False when the reader cannot read a picture or the picture is too large.
// Every decoder of outside pictures (animation frames included) calls this
// before reading.
bool PrepareSafeImageReader(QImageReader& reader);
// Reads the reader's current frame after PrepareSafeImageReader, converted
// to Format_ARGB32; empty when it is no picture, is truncated or too large.
std::shared_ptr<QImage> ReadSafeImage(QImageReader& reader);

// The picture's resolution in dots per inch, as stored in dots per meter.
double ImageDpiX(const QImage& image);
double ImageDpiY(const QImage& image);
// Sets the picture's resolution to dpiX by dpiY, so that it is drawn at its
// pixel size on a device of that resolution. Does nothing for a null picture,
// for a resolution of 0 or less, or when the picture already has that
// resolution (within half a dot per inch, since dots per meter are whole
// numbers).
void NormaliseResolution(QImage& image, double dpiX, double dpiY);
// Decodes the reader's current frame, already prepared by
// PrepareSafeImageReader, and checks its size once more for formats that
// do not state it in advance; converted to Format_ARGB32. Empty when it is
// no picture or too large.
std::shared_ptr<QImage> DecodeCurrentImage(QImageReader& reader);
