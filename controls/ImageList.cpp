#include "controls/ImageList.h"

#include "resources/HostHelpers.h"

#include <QPixmap>

QIcon CImageList::Icon(int index) const
{
    if (index < 0 || index >= int(Images.size()))
        return {};
    return QIcon(QPixmap::fromImage(Images[std::size_t(index)]));
}

QImage ImageListPicture(const QImage& image, QSize size)
{
    // White is the background colour the lists are made with.
    QImage flat = FlattenImageOnColour(image, CColorRef{0x00FFFFFFu});
    if (flat.size() != size && !size.isEmpty())
        flat = flat.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return flat;
}
