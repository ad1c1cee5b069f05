#pragma once

// An image list as the controls that show icons keep one (list view, tree
// view): the pictures of one list of icons, in the order of their keys, all
// of the size of the first one and drawn over white, with the overlay
// images numbered from 1. The entries of a definition get their index in
// the list.

#include <QIcon>
#include <QImage>
#include <QSize>
#include <vector>

struct CImageList
{
    QSize ImageSize;
    std::vector<QImage> Images;
    // Overlay image n (from 1) is Images[Overlays[n - 1]].
    std::vector<int> Overlays;

    bool IsEmpty() const { return Images.empty(); }
    // The picture at an index as an icon; a null icon for an index that is
    // not in the list (-1: none).
    QIcon Icon(int index) const;
};

// The picture as the list keeps it: drawn over white and brought to the
// list's size (a picture of another size than the first is scaled).
QImage ImageListPicture(const QImage& image, QSize size);

// Builds the list from a map of entries ordered by key, each with the
// fields Image (a shared picture), IsOverlay and ImageListIndex; stores each
// entry's index in the list. With `withOverlays` the overlay entries are
// registered as overlay images in key order.
template <typename TMap>
CImageList BuildImageList(TMap& entries, bool withOverlays)
{
    CImageList list;
    for (auto& [key, entry] : entries) {
        if (!entry.Image || entry.Image->isNull())
            continue;
        if (list.Images.empty())
            list.ImageSize = entry.Image->size();
        entry.ImageListIndex = int(list.Images.size());
        list.Images.push_back(ImageListPicture(*entry.Image, list.ImageSize));
        if (withOverlays && entry.IsOverlay)
            list.Overlays.push_back(entry.ImageListIndex);
    }
    return list;
}
