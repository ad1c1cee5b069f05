/*
 * Checks how CResourceLocator finds pictures and icons in the installation's folders and, failing
 * that, in a resource library. Where several sources compete for one name, each holds its own
 * colour, so the colour of the loaded picture tells which source won. LoadLibrary must succeed
 * before a locator can find anything in m_library, and the tests that need it skip themselves when
 * it returns false. SetUp moves the whole process into a temporary current folder and TearDown
 * moves it back, so nothing else in the process may rely on the current folder meanwhile.
 */
#include "resources/ResourceLocator.h"

#include "resources/ResourceLibrary.h"

#include "ResourceTestSupport.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ResourceTest;

namespace
{

// A 1 x 1 white GIF; Qt reads GIF pictures but cannot write them.
const QByteArray kWhiteGif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs=");

// JPEG changes colours slightly; the strongest channel tells them apart.
char DominantChannel(const std::shared_ptr<QImage>& image)
{
    // A failed load gets its own letter, so a test failure shows whether the picture was absent
    // ('-') or had an unexpected colour ('?').
    if (!image || image->isNull())
        return '-';
    // The centre exists in the smallest picture too: 4 x 4 gives pixel (2, 2) and 1 x 1 gives (0,
    // 0).
    const QColor c = image->pixelColor(image->width() / 2, image->height() / 2);
    if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
        return 'r';
    if (c.green() > 200 && c.red() < 80 && c.blue() < 80)
        return 'g';
    if (c.blue() > 200 && c.red() < 80 && c.green() < 80)
        return 'b';
    if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
        return 'w';
    return '?';
}

// An installation folder (with Images and Icons), a current folder for the
// bare-name look-up and, when rcc is installed, a resource library.
class ResourceLocatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_base = m_dir.filePath(QStringLiteral("base"));
        m_current = m_dir.filePath(QStringLiteral("current"));
        ASSERT_TRUE(QDir().mkpath(m_base + QStringLiteral("/Images")));
        ASSERT_TRUE(QDir().mkpath(m_current));
        // Must be read before setCurrent below, or TearDown would return to the temporary folder.
        m_previousCurrent = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_current));
    }
    // Runs before the fixture's members are destroyed, so the process has left the temporary
    // folder by the time m_dir deletes it; some platforms refuse to remove a current folder.
    void TearDown() override { QDir::setCurrent(m_previousCurrent); }

    // Keys are resource paths inside the bundle: the type, a slash, then IMG_ and the name for
    // pictures ("PNG/IMG_logo"), or the bare name or number for icons ("ICON/7").
    bool LoadLibrary(const std::map<QString, QByteArray>& files)
    {
        if (ResourceCompilerPath().isEmpty())
            return false;
        const QString rcc = m_dir.filePath(QStringLiteral("bundle.rcc"));
        return MakeRccBundle(rcc, files) && m_library.Load(rcc);
    }
    QString Images(const QString& file) const { return m_base + QStringLiteral("/Images/") + file; }

    QTemporaryDir m_dir;
    QString m_base;
    QString m_current;
    QString m_previousCurrent;
    // Declared after m_dir and therefore destroyed before it, so the library is gone before the
    // folder with its bundle.rcc is deleted.
    CResourceLibrary m_library;
};

TEST(ImageFormatWords, MapIgnoringCaseWithPngAsDefault)
{
    struct Row
    {
        const char* word;
        int format;
    };
    // Only the whole word JPEG, in any case, selects JPEG. "jpg" is the file extension, not the
    // word, and falls to PNG like other unknown words.
    const Row rows[] = {{"PNG", kImagePng}, {"JPEG", kImageJpeg}, {"jpeg", kImageJpeg}, {"Gif", kImageGif},
                        {"bmp", kImagePng}, {"jpg", kImagePng}, {"", kImagePng}};
    for (const Row& row : rows)
        EXPECT_EQ(ImageFormatFromWord(QString::fromLatin1(row.word)), row.format) << row.word;
    EXPECT_EQ(ImageFormatExtension(kImageJpeg), QStringLiteral("jpg"));
    EXPECT_EQ(ImageFormatResourceType(kImageJpeg), QStringLiteral("JPEG"));
    EXPECT_TRUE(ImageFormatExtension(4).isEmpty());
}

TEST_F(ResourceLocatorTest, SearchesImagesFolderThenBareNameThenLibrary)
{
    if (!LoadLibrary({{QStringLiteral("JPEG/IMG_logo"), EncodePicture(SolidImage(Qt::blue), "JPEG")}}))
        GTEST_SKIP() << "Qt's resource compiler (rcc) is not installed";
    // Three pictures answer to "logo": red in Images, green in the current folder, blue in the
    // library. Deleting the winner each time uncovers the next source.
    ASSERT_TRUE(WritePicture(Images(QStringLiteral("logo.jpg")), SolidImage(Qt::red), "JPEG"));
    // The bare name carries no extension, and the content is PNG although JPEG is asked for below:
    // the look-up must decode what the file holds, not what the format says.
    ASSERT_TRUE(WritePicture(m_current + QStringLiteral("/logo"), SolidImage(Qt::green), "PNG"));

    const CResourceLocator locator(m_base, &m_library);
    ASSERT_TRUE(locator.BaseFolderUsable());
    EXPECT_EQ(DominantChannel(locator.LoadInterfaceImage(QStringLiteral("logo"), kImageJpeg)), 'r');

    // The same locator is used after the deletion, so the next result also shows that it keeps no
    // earlier picture.
    ASSERT_TRUE(QFile::remove(Images(QStringLiteral("logo.jpg"))));
    EXPECT_EQ(DominantChannel(locator.LoadInterfaceImage(QStringLiteral("logo"), kImageJpeg)), 'g');

    ASSERT_TRUE(QFile::remove(m_current + QStringLiteral("/logo")));
    EXPECT_EQ(DominantChannel(locator.LoadInterfaceImage(QStringLiteral("logo"), kImageJpeg)), 'b');
    // The resource type follows the format: there is no PNG of that name.
    EXPECT_EQ(locator.LoadInterfaceImage(QStringLiteral("logo"), kImagePng), nullptr);
}

TEST_F(ResourceLocatorTest, WithoutUsableBaseFolderGoesStraightToLibrary)
{
    if (!LoadLibrary({{QStringLiteral("PNG/IMG_logo"), EncodePicture(SolidImage(Qt::blue), "PNG")}}))
        GTEST_SKIP() << "Qt's resource compiler (rcc) is not installed";
    // A bare-name file in the current folder is not even looked at.
    ASSERT_TRUE(WritePicture(m_current + QStringLiteral("/logo"), SolidImage(Qt::green), "PNG"));
    // An empty path and a folder that was never created must behave alike. The green file above
    // would turn the result into 'g' if the current folder were searched.
    for (const QString& base : {QString(), m_dir.filePath(QStringLiteral("missing"))})
    {
        const CResourceLocator locator(base, &m_library);
        EXPECT_FALSE(locator.BaseFolderUsable());
        EXPECT_EQ(DominantChannel(locator.LoadInterfaceImage(QStringLiteral("logo"), kImagePng)), 'b');
    }
    // With neither folder nor library, the null library pointer must lead to a null picture.
    const CResourceLocator noLibrary(QString(), nullptr);
    EXPECT_EQ(noLibrary.LoadInterfaceImage(QStringLiteral("logo"), kImagePng), nullptr);
}

TEST_F(ResourceLocatorTest, FormatChoosesExtensionAndPicturesAreArgb32)
{
    // Three files share the name "pic" and differ in extension and colour, so a wrong extension
    // shows up as a wrong colour.
    ASSERT_TRUE(WritePicture(Images(QStringLiteral("pic.png")), SolidImage(Qt::red), "PNG"));
    ASSERT_TRUE(WritePicture(Images(QStringLiteral("pic.jpg")), SolidImage(Qt::green), "JPEG"));
    ASSERT_TRUE(WriteBytes(Images(QStringLiteral("pic.gif")), kWhiteGif));
    const CResourceLocator locator(m_base, nullptr);
    const std::pair<int, char> rows[] = {{kImagePng, 'r'}, {kImageJpeg, 'g'}, {kImageGif, 'w'}};
    for (const auto& [format, channel] : rows)
    {
        const std::shared_ptr<QImage> image = locator.LoadInterfaceImage(QStringLiteral("pic"), format);
        EXPECT_EQ(DominantChannel(image), channel) << "format " << format;
        // The colour check above does not stop the test on failure, so a null picture can get this
        // far and must not be dereferenced.
        if (image)
            EXPECT_EQ(image->format(), QImage::Format_ARGB32) << "format " << format;
    }
    // 4 is not one of the formats and has no extension; it must not fall back to pic.png, which
    // exists.
    EXPECT_EQ(locator.LoadInterfaceImage(QStringLiteral("pic"), 4), nullptr);
    // Every call loads again: a changed file is seen at once.
    ASSERT_TRUE(WritePicture(Images(QStringLiteral("pic.png")), SolidImage(Qt::blue), "PNG"));
    EXPECT_EQ(DominantChannel(locator.LoadInterfaceImage(QStringLiteral("pic"), kImagePng)), 'b');
    // Names were written for a platform whose file names ignore case.
    EXPECT_EQ(DominantChannel(locator.LoadInterfaceImage(QStringLiteral("PIC"), kImagePng)), 'b');
}

TEST_F(ResourceLocatorTest, BrokenOrOversizedPicturesGiveNothing)
{
    // Varied pixels compress badly, so half of the PNG's bytes ends well inside the pixel data.
    // The products stay in range: x * 4 is at most 252, and x * y is cut to its low eight bits.
    QImage noisy(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, qRgba(x * 4, y * 4, (x * y) & 0xFF, 255));
    const QByteArray png = EncodePicture(noisy, "PNG");
    struct Row
    {
        const char* name;
        QByteArray bytes; // empty: no file at all
    };
    // "bomb" states 10,000,000,000 pixels in a tiny file, while "too_wide" is a real picture just
    // one pixel past the side limit. Its pixels are never set, since only its size matters.
    const Row rows[] = {
        {"missing", {}},
        {"truncated", png.left(png.size() / 2)},
        {"text", "this is not a picture"},
        {"bomb", PngClaimingSize(100000, 100000)},
        {"too_wide", EncodePicture(QImage(kMaxPictureSide + 1, 1, QImage::Format_ARGB32), "PNG")},
    };
    const CResourceLocator locator(m_base, nullptr);
    for (const Row& row : rows)
    {
        const QString name = QString::fromLatin1(row.name);
        if (!row.bytes.isEmpty())
            ASSERT_TRUE(WriteBytes(Images(name + QStringLiteral(".png")), row.bytes));
        EXPECT_EQ(locator.LoadInterfaceImage(name, kImagePng), nullptr) << row.name;
    }
    // The huge claim is refused from the header alone.
    QImageReader reader(Images(QStringLiteral("bomb.png")));
    // Qt can read the stated size, so the refusal that follows comes from the size and not from an
    // unreadable header.
    EXPECT_EQ(reader.size(), QSize(100000, 100000));
    EXPECT_FALSE(PrepareSafeImageReader(reader));
    // A picture of the largest accepted side still loads.
    ASSERT_TRUE(WritePicture(Images(QStringLiteral("long.png")), QImage(kMaxPictureSide, 1, QImage::Format_ARGB32), "PNG"));
    // The limit is inclusive: kMaxPictureSide loads here, while kMaxPictureSide + 1 was refused
    // above.
    EXPECT_NE(locator.LoadInterfaceImage(QStringLiteral("long"), kImagePng), nullptr);
}

TEST_F(ResourceLocatorTest, BrokenFileFallsBackToLibrary)
{
    if (!LoadLibrary({{QStringLiteral("PNG/IMG_logo"), EncodePicture(SolidImage(Qt::blue), "PNG")}}))
        GTEST_SKIP() << "Qt's resource compiler (rcc) is not installed";
    // The file exists under the right name but cannot be decoded; the search must go on as if it
    // were missing.
    ASSERT_TRUE(WriteBytes(Images(QStringLiteral("logo.png")), "not a picture"));
    const CResourceLocator locator(m_base, &m_library);
    EXPECT_EQ(DominantChannel(locator.LoadInterfaceImage(QStringLiteral("logo"), kImagePng)), 'b');
}

// Shared pictures are found as LoadInterfaceImage finds them, broken files
// falling back to the library, and each source is decoded once per cache:
// names that reach it in another letter case get the same picture.
TEST_F(ResourceLocatorTest, SharedPicturesAreDecodedOncePerSource)
{
    // The bundle spells the name "Logo" while the loads below ask for "logo" and "LOGO", so
    // library names have to match in any case as well.
    if (!LoadLibrary({{QStringLiteral("PNG/IMG_Logo"), EncodePicture(SolidImage(Qt::blue), "PNG")},
                      {QStringLiteral("PNG/IMG_broken"), EncodePicture(SolidImage(Qt::green), "PNG")}}))
        GTEST_SKIP() << "Qt's resource compiler (rcc) is not installed";
    // Stored at 72 dpi on purpose: the 96 dpi check below can pass only if the shared load changes
    // the resolution.
    ASSERT_TRUE(WritePicture(Images(QStringLiteral("pic.png")), SolidImage(Qt::red, 4, 72.0), "PNG"));
    ASSERT_TRUE(WriteBytes(Images(QStringLiteral("broken.png")), QByteArray("not a picture")));
    const CResourceLocator locator(m_base, &m_library);
    CPictureCache cache;

    const auto load = [&](const char* name) {
        return locator.LoadSharedInterfaceImage(QLatin1String(name), kImagePng, cache).Image;
    };
    const std::shared_ptr<const QImage> file = load("pic");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_NEAR(ImageDpiX(*file), 96.0, 0.5) << "shared pictures are at 96 dpi";
    // Compares pointers, not pixels: the second spelling must return the very same picture object.
    EXPECT_EQ(load("PIC"), file);
    const std::shared_ptr<const QImage> library = load("logo");
    ASSERT_TRUE(library);
    EXPECT_EQ(library->pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(load("LOGO"), library);
    const std::shared_ptr<const QImage> fallback = load("broken");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->pixel(0, 0), qRgb(0, 255, 0));
    // Five loads reached three sources, so the total is 48 pixels; charging each load would give
    // 80.
    EXPECT_EQ(cache.PixelsUsed(), 3 * 16) << "three sources of 4 x 4 pixels, each counted once";
}

// A picture whose header states more pixels than the budget has left is
// refused before it is decoded: this one claims 20 x 20 pixels but holds
// almost no data, so decoding it would give nothing, not a refusal.
TEST_F(ResourceLocatorTest, SharedPicturePastTheBudgetIsRefusedBeforeDecoding)
{
    ASSERT_TRUE(WriteBytes(Images(QStringLiteral("claims.png")), PngClaimingSize(20, 20)));
    ASSERT_TRUE(WritePicture(Images(QStringLiteral("pic.png")), SolidImage(Qt::red), "PNG"));
    const CResourceLocator locator(m_base, nullptr);
    // One pixel short of the 20 x 20 = 400 that claims.png states, so the budget is what refuses
    // it.
    CPictureCache cache(399);
    const CPictureResult<QImage> claims = locator.LoadSharedInterfaceImage(QStringLiteral("claims"), kImagePng, cache);
    EXPECT_FALSE(claims.Image);
    EXPECT_TRUE(claims.OverBudget);
    const CPictureResult<QImage> missing = locator.LoadSharedInterfaceImage(QStringLiteral("none"), kImagePng, cache);
    EXPECT_FALSE(missing.Image);
    EXPECT_FALSE(missing.OverBudget) << "a missing picture is not a refusal";
    // The refusal must not use up the budget: 4 x 4 = 16 pixels still fit in 399, and the total
    // below counts those 16 alone.
    EXPECT_TRUE(locator.LoadSharedInterfaceImage(QStringLiteral("pic"), kImagePng, cache).Image);
    EXPECT_EQ(cache.PixelsUsed(), 16);
}

TEST_F(ResourceLocatorTest, NamesCannotReachFilesOutsideTheInstallation)
{
    // Pictures that a climbing or absolute name would reach.
    const QString outside = m_dir.filePath(QStringLiteral("outside"));
    // Real pictures lie at each place the names could lead to, so a null result means that the
    // name was refused, not that nothing was there.
    ASSERT_TRUE(WritePicture(outside, SolidImage(Qt::red), "PNG"));
    ASSERT_TRUE(WritePicture(outside + QStringLiteral(".png"), SolidImage(Qt::red), "PNG"));
    ASSERT_TRUE(WritePicture(m_base + QStringLiteral("/secret.png"), SolidImage(Qt::red), "PNG"));
    // A picture in a sub-folder of Images is inside the installation.
    ASSERT_TRUE(WritePicture(Images(QStringLiteral("buttons/ok.png")), SolidImage(Qt::green), "PNG"));

    const CResourceLocator locator(m_base, nullptr);
    // "../../outside" climbs from Images to outside.png, and "../outside" climbs from the current
    // folder to the file without extension. "../secret" stays within the base folder but leaves
    // Images, and that is refused too.
    const char* refused[] = {"../secret", "../outside", "..\\secret", "../../outside", "./../secret", "buttons/../../secret"};
    for (const char* name : refused)
        EXPECT_EQ(locator.LoadInterfaceImage(QString::fromLatin1(name), kImagePng), nullptr) << name;
    EXPECT_EQ(locator.LoadInterfaceImage(outside, kImagePng), nullptr) << "absolute name";
    // A backslash counts as a folder separator on every platform, so both spellings reach the same
    // file.
    EXPECT_EQ(DominantChannel(locator.LoadInterfaceImage(QStringLiteral("buttons\\ok"), kImagePng)), 'g');
    EXPECT_EQ(DominantChannel(locator.LoadInterfaceImage(QStringLiteral("buttons/ok"), kImagePng)), 'g');
}

TEST_F(ResourceLocatorTest, ResolutionIsNormalised)
{
    ASSERT_TRUE(WritePicture(Images(QStringLiteral("print.png")), SolidImage(Qt::red, 4, 72.0), "PNG"));
    const CResourceLocator locator(m_base, nullptr);
    const std::shared_ptr<QImage> image = locator.LoadInterfaceImage(QStringLiteral("print"), kImagePng);
    ASSERT_NE(image, nullptr);
    // Unlike the shared load, LoadInterfaceImage keeps the file's own resolution. The tolerance
    // covers rounding: 72 dpi is stored as 2835 dots per metre, which reads back as about 72.01.
    EXPECT_NEAR(ImageDpiX(*image), 72.0, 0.5);

    // One zero argument blocks the change on both axes: the vertical value stays at 72 although 96
    // is passed for it.
    NormaliseResolution(*image, 0.0, 96.0); // no resolution: unchanged
    EXPECT_NEAR(ImageDpiY(*image), 72.0, 0.5);
    NormaliseResolution(*image, 96.0, 96.0);
    // 96 / 0.0254 is 3779.5, rounded to 3780 dots per metre.
    EXPECT_EQ(image->dotsPerMeterX(), 3780);
    EXPECT_EQ(image->dotsPerMeterY(), 3780);
    EXPECT_NEAR(ImageDpiX(*image), 96.0, 0.5);
    // Only the stated resolution changes; the pixels are not rescaled.
    EXPECT_EQ(image->size(), QSize(4, 4));

    QImage null;
    NormaliseResolution(null, 96.0, 96.0);
    EXPECT_TRUE(null.isNull());
}

// Reads the centre pixel of the icon drawn at the given size. The icon must be able to fill that
// size: QIcon may return a smaller pixmap, and the centre could then lie outside it.
QColor IconColor(const QIcon& icon, int size)
{
    return icon.pixmap(QSize(size, size)).toImage().pixelColor(size / 2, size / 2);
}

TEST_F(ResourceLocatorTest, IconsComeFromIconsFolderThenLibraryNameThenNumber)
{
    // The number 7 is passed with "app" and "lib" as well, so blue would appear there if the
    // number were tried before the name.
    if (!LoadLibrary({{QStringLiteral("ICON/lib"), IconFile({SolidImage(Qt::green, 16)})},
                      {QStringLiteral("ICON/7"), IconFile({SolidImage(Qt::blue, 48)})}}))
        GTEST_SKIP() << "Qt's resource compiler (rcc) is not installed";
    ASSERT_TRUE(WriteBytes(m_base + QStringLiteral("/Icons/app.ico"),
                           IconFile({SolidImage(Qt::red, 16), SolidImage(Qt::yellow, 32)})));
    const CResourceLocator locator(m_base, &m_library);

    // From the file: the smallest frame at least as large, at exactly that size.
    const QIcon small = locator.LoadInterfaceIcon(QStringLiteral("app"), 7, 16);
    EXPECT_EQ(small.availableSizes(), QList<QSize>{QSize(16, 16)});
    EXPECT_EQ(IconColor(small, 16), QColor(Qt::red));
    // No frame is 24 pixels wide: the 16 frame is too small, so the yellow 32 frame is scaled down
    // to 24.
    const QIcon between = locator.LoadInterfaceIcon(QStringLiteral("app"), 7, 24);
    EXPECT_EQ(between.availableSizes(), QList<QSize>{QSize(24, 24)});
    EXPECT_EQ(IconColor(between, 24), QColor(Qt::yellow));
    // Size 0 keeps the file's own sizes.
    const QList<QSize> own = locator.LoadInterfaceIcon(QStringLiteral("app"), 7, 0).availableSizes();
    EXPECT_TRUE(own.contains(QSize(16, 16)) && own.contains(QSize(32, 32)));

    EXPECT_EQ(IconColor(locator.LoadInterfaceIcon(QStringLiteral("lib"), 7, 16), 16), QColor(Qt::green));
    // Neither a file nor a library entry is called "none", so entry 7 answers, its 48 pixel frame
    // scaled to 16.
    const QIcon fallback = locator.LoadInterfaceIcon(QStringLiteral("none"), 7, 16);
    EXPECT_EQ(fallback.availableSizes(), QList<QSize>{QSize(16, 16)});
    EXPECT_EQ(IconColor(fallback, 16), QColor(Qt::blue));
    // Size 0 from the library is the platform's default icon size.
    EXPECT_EQ(locator.LoadInterfaceIcon(QStringLiteral("lib"), 7, 0).availableSizes(),
              QList<QSize>{QSize(kDefaultIconSize, kDefaultIconSize)});
    // A number the library lacks, or no library at all, ends in a null icon.
    EXPECT_TRUE(locator.LoadInterfaceIcon(QStringLiteral("none"), 8, 16).isNull());
    EXPECT_TRUE(CResourceLocator(m_base, nullptr).LoadInterfaceIcon(QStringLiteral("none"), 7, 16).isNull());
}

TEST_F(ResourceLocatorTest, BrokenIconFileFallsBackToLibraryAndNamesStayInside)
{
    if (!LoadLibrary({{QStringLiteral("ICON/app"), IconFile({SolidImage(Qt::green, 16)})}}))
        GTEST_SKIP() << "Qt's resource compiler (rcc) is not installed";
    ASSERT_TRUE(WriteBytes(m_base + QStringLiteral("/Icons/app.ico"), "not an icon"));
    // A readable icon in the same folder shows that Icons is searched, so green for "app" comes
    // from its broken file.
    ASSERT_TRUE(WriteBytes(m_base + QStringLiteral("/Icons/plain.ico"), IconFile({SolidImage(Qt::red, 16)})));
    // "../../outside" climbs from Icons exactly to this valid file. The bundle has no entry 7, so
    // no fallback can hide a wrong answer.
    ASSERT_TRUE(WriteBytes(m_dir.filePath(QStringLiteral("outside.ico")), IconFile({SolidImage(Qt::red, 16)})));
    const CResourceLocator locator(m_base, &m_library);
    EXPECT_EQ(IconColor(locator.LoadInterfaceIcon(QStringLiteral("app"), 7, 16), 16), QColor(Qt::green));
    EXPECT_FALSE(locator.LoadInterfaceIcon(QStringLiteral("plain"), 7, 16).isNull());
    // A name that climbs out of the installation reaches no file.
    EXPECT_TRUE(locator.LoadInterfaceIcon(QStringLiteral("../../outside"), 7, 16).isNull());
}

} // namespace
