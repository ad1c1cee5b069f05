/*
 * Keeps pictures at one size and looks them up with bounds checks.
 */
#include "controls/ImageList.h"

#include <QPainter>

QImage CImageList::Image(int index) const
{
    if (index < 0 || index >= static_cast<int>(Images.size()))
        return {};
    return Images[static_cast<std::size_t>(index)];
}

int CImageList::OverlayIndex(int overlay) const
{
    // With two overlays, 1 and 2 are valid, while 0 and 3 give -1.
    if (overlay < 1 || overlay > static_cast<int>(Overlays.size()))
        return -1;
    return Overlays[static_cast<std::size_t>(overlay - 1)];
}

int CImageList::Add(const QImage& image)
{
    // The first picture fixes the size: after a 16 by 16 one, a 32 by 32 picture is scaled down.
    if (Images.empty())
        ImageSize = image.size();
    QImage picture(ImageSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), ImageSize), image);
    painter.end();
    Images.push_back(picture);
    return static_cast<int>(Images.size()) - 1;
}
