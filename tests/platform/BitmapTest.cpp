/*
 * Checks CBitmap from decoding to pixel access: pictures from bytes and files, the frames and
 * delays of GIFs, locked writes, clones, flips and resolution. A picture that cannot be decoded
 * shows as an empty CSharedBitmap, and one that cannot be created as a bitmap for which IsNull is
 * true. Two kinds of state matter for the order of calls: the selected frame decides what Image
 * returns, and a lock has to be ended before the next one can begin.
 */
#include "platform/Bitmap.h"
#include "tests/TestSupport.h"
#include "tests/platform/GifTestSupport.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace
{

using GifTest::GifFrame;
using GifTest::MakeGif;

TEST(BitmapFrames, ReadsFramesAndDelaysOfAnAnimatedGif)
{
    const CSharedBitmap bitmap = CBitmap::FromBytes(MakeGif({{0, 10}, {1, 25}}));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->FrameCount(), 2);
    // Delays are passed on in the GIF's own unit of a hundredth of a second, so 25 is a quarter of
    // a second.
    EXPECT_EQ(bitmap->FrameDelays(), (std::vector<quint32>{10, 25}));
    EXPECT_TRUE(bitmap->Is32BitArgb());
    EXPECT_EQ(bitmap->Image().pixel(0, 0), 0xFFFF0000u);

    // The resolution is set before the frame is changed, so the 120 dpi read afterwards shows that
    // it carries over to the newly selected frame.
    ASSERT_TRUE(bitmap->SetResolution(120.0, 120.0));
    ASSERT_TRUE(bitmap->SelectFrame(1));
    EXPECT_EQ(bitmap->SelectedFrame(), 1);
    EXPECT_EQ(bitmap->Image().pixel(1, 0), 0xFF0000FFu);
    EXPECT_NEAR(bitmap->DpiX(), 120.0, 0.05);
    // With two frames the valid numbers are 0 and 1. A refused number leaves the selection where
    // it was.
    EXPECT_FALSE(bitmap->SelectFrame(2));
    EXPECT_FALSE(bitmap->SelectFrame(-1));
    EXPECT_EQ(bitmap->SelectedFrame(), 1);
}

TEST(BitmapFrames, DelaysAreEmptyWithoutControlExtensionsAndZeroWhereOneIsMissing)
{
    struct Row
    {
        const char* name;
        std::vector<GifFrame> frames;
        std::vector<quint32> delays;
    };
    // One control extension is enough to give the list an entry for each frame, with 0 where a
    // frame has none. Without a single one the list is empty, so callers can't count frames by its
    // size.
    const std::vector<Row> rows = {
        {"no delays at all", {{0, std::nullopt}, {1, std::nullopt}}, {}},
        {"the second frame has none", {{0, 7}, {1, std::nullopt}}, {7, 0}},
        {"a still GIF with a delay", {{1, 3}}, {3}},
    };
    for (const Row& row : rows)
    {
        const CSharedBitmap bitmap = CBitmap::FromBytes(MakeGif(row.frames));
        ASSERT_TRUE(bitmap) << row.name;
        EXPECT_EQ(bitmap->FrameCount(), static_cast<int>(row.frames.size())) << row.name;
        EXPECT_EQ(bitmap->FrameDelays(), row.delays) << row.name;
    }
}

TEST(BitmapFrames, DelayReaderStopsAtMalformedBlocks)
{
    const QByteArray gif = MakeGif({{0, 10}, {1, 25}});
    // Cutting 12 bytes off leaves the second frame incomplete. The delay read before the damage is
    // kept and the broken frame adds none.
    EXPECT_EQ(ReadGifFrameDelays(gif.left(gif.size() - 12)), (std::vector<quint32>{10}));
    // A GIF has 6 bytes of signature and 7 of screen description, and a control extension takes 8
    // more. With 20 bytes none can be complete.
    EXPECT_TRUE(ReadGifFrameDelays(gif.left(20)).empty());
    EXPECT_TRUE(ReadGifFrameDelays(QByteArray("PNG stuff and more bytes")).empty());
}

TEST(BitmapDecoding, RefusesWhatIsNoPictureOrTooLarge)
{
    struct Row
    {
        const char* name;
        QByteArray bytes;
    };
    // The last row below is a small file whose header claims 3600 million pixels, over 14 GB at
    // four bytes each, so the claimed size has to be refused and not just the amount of data.
    const QByteArray gif = MakeGif({{0, 10}});
    const Row rows[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("hello, this is not a picture")},
        {"truncated PNG", TestSupport::MakePngBytes(8, 8, 0xFF00FF00u).left(40)},
        {"a GIF claiming 60000 x 60000 pixels", MakeGif({{0, 10}}, 60000, 60000)},
    };
    for (const Row& row : rows)
        EXPECT_FALSE(CBitmap::FromBytes(row.bytes)) << row.name;

    const CSharedBitmap still = CBitmap::FromBytes(TestSupport::MakePngBytes(8, 8, 0xFF00FF00u));
    ASSERT_TRUE(still);
    EXPECT_EQ(still->FrameCount(), 1);
    EXPECT_TRUE(still->FrameDelays().empty());
    EXPECT_EQ(still->Image().pixel(3, 3), 0xFF00FF00u);

    EXPECT_TRUE(CBitmap(0, 5).IsNull());
    // A size that cannot be provided gives a null bitmap, which callers have to test for.
    EXPECT_TRUE(CBitmap(100000, 100000).IsNull());
}

TEST(BitmapDecoding, ReadsFiles)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("anim.gif"));
    ASSERT_TRUE(TestSupport::WriteBytes(path, MakeGif({{0, 4}, {1, 4}, {0, 4}})));
    const CSharedBitmap bitmap = CBitmap::FromFile(path);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->FrameCount(), 3);
    EXPECT_FALSE(CBitmap::FromFile(folder.filePath(QStringLiteral("missing.gif"))));
}

TEST(BitmapPixels, NewBitmapsAreTransparentArgbAt96Dpi)
{
    const CBitmap bitmap(6, 4);
    ASSERT_FALSE(bitmap.IsNull());
    EXPECT_EQ(bitmap.Size(), QSize(6, 4));
    EXPECT_EQ(bitmap.PixelFormat(), QImage::Format_ARGB32);
    // QImage stores whole dots per metre: 96 dpi is 3779.5, kept as 3780, which reads back as
    // 96.01. Hence the tolerance.
    EXPECT_NEAR(bitmap.DpiX(), 96.0, 0.05);
    EXPECT_NEAR(bitmap.DpiY(), 96.0, 0.05);
    // QImage leaves new pixels unset, so zero in the far corner shows that the bitmap clears them.
    EXPECT_EQ(bitmap.Image().pixel(5, 3), 0u);
    EXPECT_EQ(bitmap.FrameCount(), 1);
}

TEST(BitmapPixels, LockedWritesLandInThePicture)
{
    struct Row
    {
        const char* name;
        QImage::Format format;
        std::optional<QRect> area;
        QPoint written; // in picture coordinates
    };
    const Row rows[] = {
        {"whole ARGB picture", QImage::Format_ARGB32, std::nullopt, {3, 2}},
        {"area of an ARGB picture", QImage::Format_ARGB32, QRect(2, 1, 3, 2), {3, 2}},
        {"area of an RGB picture, converted and back", QImage::Format_RGB32, QRect(2, 1, 3, 2), {3, 2}},
    };
    for (const Row& row : rows)
    {
        QImage image(8, 4, row.format);
        image.fill(Qt::black);
        CBitmap bitmap(image);
        std::optional<CBitmapData> data = bitmap.LockBits(row.area);
        ASSERT_TRUE(data) << row.name;
        const QPoint origin = row.area ? row.area->topLeft() : QPoint(0, 0);
        EXPECT_EQ(data->Width, row.area ? row.area->width() : 8) << row.name;
        // A second lock waits for the first to end.
        EXPECT_FALSE(bitmap.LockBits()) << row.name;
        // Stride counts bytes, so it is applied before the cast to 32-bit pixels.
        auto* line = reinterpret_cast<quint32*>(data->Scan0 + (row.written.y() - origin.y()) * data->Stride);
        line[row.written.x() - origin.x()] = 0xFF00FF00u;
        // For the converted area the write reaches the picture when the lock ends. Ending the same
        // lock twice is refused.
        ASSERT_TRUE(bitmap.UnlockBits(*data)) << row.name;
        EXPECT_FALSE(bitmap.UnlockBits(*data)) << row.name;
        EXPECT_EQ(bitmap.PixelFormat(), row.format) << row.name;
        EXPECT_EQ(bitmap.Image().pixel(row.written), 0xFF00FF00u) << row.name;
        EXPECT_EQ(bitmap.Image().pixel(0, 0), 0xFF000000u) << row.name;
    }

    CBitmap bitmap(4, 4);
    // The area would reach column 5 of a picture 4 wide. It is refused and not cut to fit.
    EXPECT_FALSE(bitmap.LockBits(QRect(2, 2, 4, 4)));
}

TEST(BitmapPixels, ClonesFlipsAndResolution)
{
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, 0xFFFF0000u);
    image.setPixel(1, 1, 0xFF0000FFu);
    CBitmap bitmap(image);
    ASSERT_TRUE(bitmap.SetResolution(72.0, 72.0));
    EXPECT_FALSE(bitmap.SetResolution(0.0, 72.0));

    // The area starts at the blue pixel (1, 1), which becomes (0, 0) of the clone. The resolution
    // goes with it.
    const CSharedBitmap area = bitmap.Clone(QRect(1, 1, 2, 1));
    ASSERT_TRUE(area);
    EXPECT_EQ(area->Size(), QSize(2, 1));
    EXPECT_EQ(area->Image().pixel(0, 0), 0xFF0000FFu);
    EXPECT_NEAR(area->DpiX(), 72.0, 0.05);
    // 3 + 2 = 5 columns exceed the width of 4; an empty area is refused as well.
    EXPECT_FALSE(bitmap.Clone(QRect(3, 0, 2, 2)));
    EXPECT_FALSE(bitmap.Clone(QRect(0, 0, 0, 1)));

    // A full clone is independent of the original.
    const CSharedBitmap copy = bitmap.Clone();
    ASSERT_TRUE(copy);
    ASSERT_TRUE(bitmap.FlipHorizontal());
    // Flipping sends column x to 3 - x: red moves from 0 to 3 and blue from 1 to 2, in their own
    // rows.
    EXPECT_EQ(bitmap.Image().pixel(3, 0), 0xFFFF0000u);
    EXPECT_EQ(bitmap.Image().pixel(2, 1), 0xFF0000FFu);
    EXPECT_EQ(copy->Image().pixel(0, 0), 0xFFFF0000u);
    EXPECT_NEAR(bitmap.DpiY(), 72.0, 0.05);
}

} // namespace
