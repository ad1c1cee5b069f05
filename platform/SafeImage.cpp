#include "platform/SafeImage.h"

#include <QImageReader>
#include <cmath>

std::shared_ptr<QImage> DecodeCurrentImage(QImageReader& reader)
{
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return {};
    // Formats that do not state their size in advance are checked afterwards.
    if (!PictureSizeAcceptable(image.size()))
        return {};
    if (image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    return std::make_shared<QImage>(std::move(image));
}

bool PrepareSafeImageReader(QImageReader& reader)
{
    // The allocation limit is process-wide in Qt; setting it here makes sure
    // no caller decodes outside pictures with a larger one.
    QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
    // Pictures are drawn as stored, as the add-on's platform does: no
    // rotation from embedded orientation tags.
    reader.setAutoTransform(false);
    if (!reader.canRead())
        return false;

    // The size in the header is known before any pixel is decoded; a small
    // file that claims a huge picture is refused here.
    return PictureSizeAcceptable(reader.size());
}

bool PictureSizeAcceptable(const QSize& size)
{
    if (!size.isValid())
        return true;
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        return false;
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    return bytes <= qint64(kPictureAllocationLimitMb) * 1024 * 1024;
}

std::shared_ptr<QImage> ReadSafeImage(QImageReader& reader)
{
    if (!PrepareSafeImageReader(reader))
        return {};
    return DecodeCurrentImage(reader);
}

double ImageDpiX(const QImage& image)
{
    return image.dotsPerMeterX() * 0.0254;
}

double ImageDpiY(const QImage& image)
{
    return image.dotsPerMeterY() * 0.0254;
}

void NormaliseResolution(QImage& image, double dpiX, double dpiY)
{
    // Dots per meter are whole numbers, so 96 dpi is stored as 3780 and reads
    // back as 96.012; half a dot per inch tells a real difference from that.
    constexpr double kTolerance = 0.5;
    if (image.isNull() || !(dpiX > 0.0) || !(dpiY > 0.0))
        return;
    if (std::abs(ImageDpiX(image) - dpiX) <= kTolerance && std::abs(ImageDpiY(image) - dpiY) <= kTolerance)
        return;
    image.setDotsPerMeterX(qRound(dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(dpiY / 0.0254));
}
