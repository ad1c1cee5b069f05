#pragma once

// The pictures of one interface file. Each source (a picture file, or a
// picture of the add-on's resource library) is decoded once and shared by
// every reference to it, and the decoded pixels of all sources together stay
// within a budget. Without it, a file of a few kilobytes could name one large
// picture hundreds of times and have it decoded as often, or name more large
// pictures than the machine has memory for. The loader keeps one cache per
// file; the resource locator finds the sources and decodes them.

#include <QImage>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>

class CBitmap;

// What decoding one source gave: a picture, nothing (no picture could be
// decoded), or a refusal because the picture does not fit in what is left
// of the budget.
template <typename Picture>
struct CPictureResult
{
    std::shared_ptr<const Picture> Image;
    bool OverBudget = false;
};

class CPictureCache
{
public:
    // The decoded pixels one file may use, at 4 bytes each: 256 Mi pixels
    // take 1 GiB. A single picture may have at most 64 Mi pixels (the
    // decoding limits of platform/SafeImage.h), so four of the largest
    // pictures fit. The interfaces, skins and showcases of the add-on use a
    // few dozen pictures of some thousand pixels each, and a file with twenty
    // full-screen backgrounds (2560 x 1440) still takes only 74 million
    // pixels, so no file made for windows on a screen comes near the budget.
    static constexpr qint64 kDefaultPixelBudget = qint64(256) * 1024 * 1024;
    // The environment variable that sets another budget for one run, as a
    // number of pixels above 0; tests use it to show a refusal with small
    // pictures.
    static constexpr char kBudgetVariable[] = "TESSARY_PICTURE_BUDGET";

    explicit CPictureCache(qint64 pixelBudget = kDefaultPixelBudget);

    // kDefaultPixelBudget, unless kBudgetVariable gives another.
    static qint64 BudgetFromEnvironment();

    qint64 PixelBudget() const { return m_budget; }
    qint64 PixelsUsed() const { return m_used; }
    // Forgets every source and starts the budget afresh, for the next file.
    // Pictures already handed out stay valid for those who hold them.
    void Clear();

    // A decoder is given the number of pixels still allowed and returns the
    // picture, nothing, or a refusal when the picture would need more; it
    // should find out before decoding when the picture's header tells.
    using CDecodePicture = std::function<CPictureResult<QImage>(qint64 allowedPixels)>;
    using CDecodeFrames = std::function<CPictureResult<CBitmap>(qint64 allowedPixels)>;

    // The still picture of a source, decoded by `decode` the first time and
    // shared afterwards; its pixels are counted once. The outcome of a
    // source (a refusal, or nothing decoded) is kept as well, so that a
    // source is never decoded twice. A picture that exceeds the allowance
    // after all is refused.
    CPictureResult<QImage> Picture(const QString& source, const CDecodePicture& decode);
    // The same for every frame of an animated picture; all its frames count.
    CPictureResult<CBitmap> Frames(const QString& source, const CDecodeFrames& decode);
    // Counts pictures that the file's definitions make from its pictures
    // (the copies an image list makes of them) under a key of their own,
    // once per key as a source is counted once: false when they do not fit
    // in what is left, and then never for that key.
    bool Reserve(const QString& key, qint64 pixels);

private:
    template <typename Kind>
    CPictureResult<Kind> Lookup(std::map<QString, CPictureResult<Kind>>& entries, const QString& source,
                                const std::function<CPictureResult<Kind>(qint64)>& decode);

    qint64 m_budget = kDefaultPixelBudget;
    qint64 m_used = 0;
    std::map<QString, CPictureResult<QImage>> m_pictures;
    std::map<QString, CPictureResult<CBitmap>> m_frames;
    std::map<QString, bool> m_reserved;
};
