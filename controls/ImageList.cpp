/*
 * Keeps a list of pictures of one size, set by the first one added, and looks them up by index.
 * Add turns pictures of another size or with an alpha channel into opaque copies, and makes one
 * copy per source however often it is added.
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
    // Overlay numbers start at 1: overlay 1 reads Overlays[0], and 0 gives -1.
    if (overlay < 1 || overlay > static_cast<int>(Overlays.size()))
        return -1;
    return Overlays[static_cast<std::size_t>(overlay - 1)];
}

QString CImageList::LeftOutMessage(const QString& what) const
{
    // The count is filled in before `what`, so a percent sign in `what` is not taken for a place
    // marker.
    if (LeftOut == 0)
        return {};
    return QStringLiteral("%1 of %2 were left out: there was not enough memory for their pictures")
        .arg(LeftOut)
        .arg(what);
}

bool CImageList::NeedsCopy(const QImage& image, QSize size)
{
    return image.size() != size || image.hasAlphaChannel();
}

int CImageList::Add(const QImage& image)
{
    if (Images.empty())
        ImageSize = image.size();
    // QImage shares its pixels between copies, so every entry of one source
    // holds the same picture.
    auto [found, added] = m_bySource.try_emplace(image.cacheKey());
    if (added) {
        if (!NeedsCopy(image, ImageSize)) {
            found->second = image;
        } else {
            // The picture is stretched to the list's size without keeping its proportions;
            // transparent parts turn white.
            QImage picture(ImageSize, QImage::Format_RGB32);
            if (picture.isNull()) {
                // Without this, the next Add of the same source would find the empty entry and
                // store a null picture.
                m_bySource.erase(found);
                if (Images.empty())
                    ImageSize = QSize();
                return -1;
            }
            picture.fill(Qt::white);
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect(QPoint(0, 0), ImageSize), image);
            painter.end();
            found->second = picture;
        }
    }
    Images.push_back(found->second);
    return static_cast<int>(Images.size()) - 1;
}
