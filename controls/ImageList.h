#pragma once

// An image list as the platform's list and tree views keep one: pictures of
// one size in the order they were added, some of them also registered as
// overlay images numbered from 1. The list and tree views build theirs the
// same way from a map of image entries, which is what BuildImageList does.

#include <QImage>
#include <QSize>
#include <vector>

struct CImageList
{
    // The size of every picture of the list: that of the first one added.
    QSize ImageSize;
    std::vector<QImage> Images;
    // Overlays[n - 1] is the list index of overlay image n.
    std::vector<int> Overlays;

    bool IsEmpty() const { return Images.empty(); }
    // The picture at a list index; a null picture outside the list.
    QImage Image(int index) const;
    // The list index of overlay image n (from 1); -1 when there is none.
    int OverlayIndex(int overlay) const;
    // Adds a picture and returns its index. It is put on white, as the
    // platform's lists hold pictures without transparency, and brought to
    // the list's size so that a picture of another size cannot spill into
    // the places of the next ones.
    int Add(const QImage& image);
};

// Builds a list from a map of image entries (fields Image, IsOverlay and
// ImageListIndex), in the map's key order, and stores each entry's index in
// it. With `withOverlays`, each overlay entry is registered as the next
// overlay image. Entries without a picture are passed over.
template <typename TImageMap>
CImageList BuildImageList(TImageMap& entries, bool withOverlays)
{
    CImageList list;
    for (auto& [key, entry] : entries) {
        if (!entry.Image || entry.Image->isNull())
            continue;
        entry.ImageListIndex = list.Add(*entry.Image);
        if (withOverlays && entry.IsOverlay)
            list.Overlays.push_back(entry.ImageListIndex);
    }
    return list;
}
