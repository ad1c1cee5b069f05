/*
 * Keeps decoding outcomes by source key and charges their pixels to one running total, m_used.
 * Picture and Frames share Lookup, while Reserve charges the same total without decoding. Only
 * Clear lowers the total, so earlier calls get the room first.
 */
#include "resources/PictureCache.h"

#include "platform/Bitmap.h"

#include <QByteArray>

#include <algorithm>

namespace
{

qint64 PixelCount(const QImage& picture)
{
    return qint64(picture.width()) * picture.height();
}

// Every frame of an animated picture is a full picture of its size.
qint64 PixelCount(const CBitmap& frames)
{
    return qint64(frames.FrameCount()) * frames.Width() * frames.Height();
}

} // namespace

CPictureCache::CPictureCache(qint64 pixelBudget) : m_budget(pixelBudget) {}

qint64 CPictureCache::BudgetFromEnvironment()
{
    bool ok = false;
    const qint64 budget = qEnvironmentVariable(kBudgetVariable).toLongLong(&ok);
    // An unset, non-numeric or out-of-range value leaves ok false and so gives the default.
    return ok && budget > 0 ? budget : kDefaultPixelBudget;
}

void CPictureCache::Clear()
{
    m_used = 0;
    m_pictures.clear();
    m_frames.clear();
    m_reserved.clear();
}

template <typename Kind>
CPictureResult<Kind> CPictureCache::Lookup(std::map<QString, CPictureResult<Kind>>& entries, const QString& source,
                                           const std::function<CPictureResult<Kind>(qint64)>& decode)
{
    if (const auto found = entries.find(source); found != entries.end())
        return found->second;
    CPictureResult<Kind> result = decode(m_budget - m_used);
    if (result.Image)
    {
        const qint64 pixels = PixelCount(*result.Image);
        // Checked again after decoding: with a budget of 100 and 60 used, a picture of 50 exceeds
        // the remaining 40, so it is dropped and m_used stays 60.
        if (pixels > m_budget - m_used)
            result = CPictureResult<Kind>{nullptr, true};
        else
            m_used += pixels;
    }
    entries.emplace(source, result);
    return result;
}

CPictureResult<QImage> CPictureCache::Picture(const QString& source, const CDecodePicture& decode)
{
    return Lookup(m_pictures, source, decode);
}

CPictureResult<CBitmap> CPictureCache::Frames(const QString& source, const CDecodeFrames& decode)
{
    return Lookup(m_frames, source, decode);
}

bool CPictureCache::Reserve(const QString& key, qint64 pixels)
{
    if (const auto found = m_reserved.find(key); found != m_reserved.end())
        return found->second;
    // Comparing with the remainder, not adding pixels to m_used, keeps a huge request from
    // overflowing.
    const bool fits = pixels <= m_budget - m_used;
    // A negative count adds nothing, so it cannot give room back.
    if (fits)
        m_used += std::max<qint64>(0, pixels);
    m_reserved.emplace(key, fits);
    return fits;
}
