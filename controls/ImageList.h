#pragma once

// An image list as the platform's list and tree views keep one: pictures of
// one size in the order they were added, some of them also registered as
// overlay images numbered from 1. The list and tree views build theirs the
// same way from a map of image entries, which is what BuildImageList does.
//
// Entries that name one picture share it: the list keeps one picture per
// source, and that is the decoded picture itself when it is already opaque
// and of the list's size. Only the other sources get a copy of their own,
// and the readers count those copies in the file's picture budget
// (ImageListCopyPixels), so that a small file naming one large picture
// many times takes no more memory than the picture.

#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <map>
#include <set>
#include <vector>

struct CImageList
{
    // The size of every picture of the list: that of the first one added.
    QSize ImageSize;
    std::vector<QImage> Images;
    // Overlays[n - 1] is the list index of overlay image n.
    std::vector<int> Overlays;
    // How many pictures could not be added: there was no memory for their copies.
    int LeftOut = 0;

    bool IsEmpty() const { return Images.empty(); }
    // What an author is to hear of the pictures left out, about `what` (as
    // "the small icons of the list view \"List\""); empty when none was.
    QString LeftOutMessage(const QString& what) const;
    // The picture at a list index; a null picture outside the list.
    QImage Image(int index) const;
    // The list index of overlay image n (from 1); -1 when there is none.
    int OverlayIndex(int overlay) const;
    // Adds a picture and returns its index. It is put on white, as the
    // platform's lists hold pictures without transparency, and brought to
    // the list's size so that a picture of another size cannot spill into
    // the places of the next ones. A picture added before (the same decoded
    // pixels) shares the list's picture of it. -1, and nothing added, when
    // there is no memory for the copy.
    int Add(const QImage& image);

    // Whether a picture becomes a copy of its own in a list of pictures of
    // `size`: unless it is opaque and of that size already.
    static bool NeedsCopy(const QImage& image, QSize size);

private:
    // The list's picture of each source, by the decoded pixels' key.
    std::map<qint64, QImage> m_bySource;
};

// Builds a list from a map of image entries (fields Image, IsOverlay and
// ImageListIndex), in the map's key order, and stores each entry's index in
// it (-1 for a picture the list could not take). With `withOverlays`, each
// overlay entry is registered as the next overlay image. Entries without a
// picture are passed over.
template <typename TImageMap>
CImageList BuildImageList(TImageMap& entries, bool withOverlays)
{
    CImageList list;
    for (auto& [key, entry] : entries) {
        if (!entry.Image || entry.Image->isNull())
            continue;
        entry.ImageListIndex = list.Add(*entry.Image);
        if (entry.ImageListIndex < 0)
            ++list.LeftOut;
        else if (withOverlays && entry.IsOverlay)
            list.Overlays.push_back(entry.ImageListIndex);
    }
    return list;
}

// The pixels of the copies that BuildImageList makes from these entries:
// one picture of the list's size for each source that needs a copy.
template <typename TImageMap>
qint64 ImageListCopyPixels(const TImageMap& entries)
{
    QSize size;
    std::set<qint64> sources;
    for (const auto& [key, entry] : entries) {
        if (!entry.Image || entry.Image->isNull())
            continue;
        if (!size.isValid())
            size = entry.Image->size();
        if (CImageList::NeedsCopy(*entry.Image, size))
            sources.insert(entry.Image->cacheKey());
    }
    return qint64(sources.size()) * size.width() * size.height();
}
