/*
 * Checks how CResourceLibrary loads compiled Qt resource bundles and finds pictures and icons in
 * them. The fixture compiles small bundles of one-coloured pictures into a temporary folder; a
 * test loads one, asks for bytes by type and name or number, and decodes them, so that the colour
 * tells which entry was found. Look-ups that find nothing give empty bytes. A loaded bundle stays
 * registered with Qt until its library is destroyed.
 */
#include "resources/ResourceLibrary.h"

#include "ResourceTestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ResourceTest;

namespace
{

// Gives each test its own temporary folder and the means to build bundles in it; the tests are
// skipped where rcc is missing.
class ResourceLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip or a failed ASSERT in SetUp keeps the test body from running, so the tests need
        // not check for the compiler themselves.
        if (ResourceCompilerPath().isEmpty())
            GTEST_SKIP() << "Qt's resource compiler (rcc) is not installed";
        ASSERT_TRUE(m_dir.isValid());
    }

    // A bundle with a red PNG "logo", a JPEG "photo" and the icons "app" and 7.
    QString MakeBundle(const QString& name, QColor logoColor)
    {
        const QString rcc = m_dir.filePath(name + QStringLiteral(".rcc"));
        // Entries are stored as type/name, where pictures have the prefix IMG_ and icons do not.
        // The library is asked for "logo", so it has to add the prefix itself.
        const bool built = MakeRccBundle(rcc,
                                         {{QStringLiteral("PNG/IMG_logo"), EncodePicture(SolidImage(logoColor), "PNG")},
                                          {QStringLiteral("JPEG/IMG_photo"), EncodePicture(SolidImage(Qt::blue), "JPEG")},
                                          {QStringLiteral("ICON/app"), EncodePicture(SolidImage(Qt::green, 16), "ICO")},
                                          {QStringLiteral("ICON/7"), EncodePicture(SolidImage(Qt::yellow, 16), "ICO")}});
        // An ASSERT cannot be used in a function that returns a value. After a failed build the
        // path is still returned, and the Load in the calling test then fails as well.
        EXPECT_TRUE(built) << "could not compile " << rcc.toStdString();
        return rcc;
    }

    // Bytes that are empty or cannot be decoded give a null image, whose pixel is an invalid
    // colour, so the comparison with the expected colour fails.
    static QColor FirstPixel(const QByteArray& bytes)
    {
        return QImage::fromData(bytes).pixelColor(0, 0);
    }

    // Outlives the libraries, which are local to the test bodies, so the bundle files are still
    // there while they are in use.
    QTemporaryDir m_dir;
};

TEST_F(ResourceLibraryTest, FindsPicturesAndIconsByTypeNameAndNumber)
{
    CResourceLibrary library;
    ASSERT_TRUE(library.Load(MakeBundle(QStringLiteral("one"), Qt::red)));
    ASSERT_TRUE(library.IsLoaded());

    EXPECT_EQ(FirstPixel(library.PictureBytes(QStringLiteral("logo"), QStringLiteral("PNG"))), QColor(Qt::red));
    // JPEG is lossy and may shift the blue slightly, so the bytes are just checked for being
    // there.
    EXPECT_FALSE(library.PictureBytes(QStringLiteral("photo"), QStringLiteral("JPEG")).isEmpty());
    // The type is part of the look-up: the JPEG picture is no PNG picture.
    EXPECT_TRUE(library.PictureBytes(QStringLiteral("photo"), QStringLiteral("PNG")).isEmpty());
    // Resource names ignore case, as on the add-on's platform.
    EXPECT_EQ(FirstPixel(library.PictureBytes(QStringLiteral("LOGO"), QStringLiteral("png"))), QColor(Qt::red));
    EXPECT_EQ(FirstPixel(library.IconBytes(QStringLiteral("app"))), QColor(Qt::green));
    // The number 7 finds the entry stored under the text "7".
    EXPECT_EQ(FirstPixel(library.IconBytes(7)), QColor(Qt::yellow));
    EXPECT_TRUE(library.IconBytes(8).isEmpty());
    EXPECT_TRUE(library.PictureBytes(QString(), QStringLiteral("PNG")).isEmpty());
}

TEST_F(ResourceLibraryTest, NamesCannotLeaveTheirFolder)
{
    CResourceLibrary library;
    ASSERT_TRUE(library.Load(MakeBundle(QStringLiteral("one"), Qt::red)));
    // Shows that the icon can be reached properly, so the empty result below comes from the name
    // and not from a missing entry.
    ASSERT_FALSE(library.IconBytes(7).isEmpty());
    // "/<root>/PNG/IMG_x/../../ICON/7" would clean up to the icon.
    EXPECT_TRUE(library.PictureBytes(QStringLiteral("x/../../ICON/7"), QStringLiteral("PNG")).isEmpty());
    // Joined to the icon folder, this would clean up to the existing picture PNG/IMG_logo.
    EXPECT_TRUE(library.IconBytes(QStringLiteral("../PNG/IMG_logo")).isEmpty());
    // The type is part of the path as well, so ".." is tried there too.
    EXPECT_TRUE(library.PictureBytes(QStringLiteral("logo"), QStringLiteral("..")).isEmpty());
}

TEST_F(ResourceLibraryTest, TwoLibrariesKeepTheirOwnResourcesAndUnregister)
{
    QString firstRoot;
    {
        CResourceLibrary red;
        CResourceLibrary green;
        ASSERT_TRUE(red.Load(MakeBundle(QStringLiteral("red"), Qt::red)));
        ASSERT_TRUE(green.Load(MakeBundle(QStringLiteral("green"), Qt::green)));
        // Both bundles hold the same inner paths, so they need separate roots; under a shared one,
        // a look-up for "logo" could find the other library's picture.
        EXPECT_NE(red.MapRoot(), green.MapRoot());
        EXPECT_EQ(FirstPixel(red.PictureBytes(QStringLiteral("logo"), QStringLiteral("PNG"))), QColor(Qt::red));
        EXPECT_EQ(FirstPixel(green.PictureBytes(QStringLiteral("logo"), QStringLiteral("PNG"))), QColor(Qt::green));
        firstRoot = red.MapRoot();
        // The same path is tested again after the scope. Finding the file here proves that the
        // path is right, so its absence there means that the bundle was unregistered.
        EXPECT_TRUE(QFileInfo(QLatin1Char(':') + firstRoot + QStringLiteral("/PNG/IMG_logo")).isFile());
    }
    // Destroying the library unregisters its bundle.
    EXPECT_FALSE(QFileInfo(QLatin1Char(':') + firstRoot + QStringLiteral("/PNG/IMG_logo")).exists());
}

TEST_F(ResourceLibraryTest, LoadFailsForMissingFilesAndNonBundles)
{
    CResourceLibrary library;
    EXPECT_FALSE(library.Load(m_dir.filePath(QStringLiteral("missing.rcc"))));
    EXPECT_FALSE(library.Load(QString()));
    const QString text = m_dir.filePath(QStringLiteral("text.rcc"));
    // The file exists but is no bundle, so Load has to fail on its content and not on a missing
    // path.
    ASSERT_TRUE(WriteBytes(text, "this is no resource bundle"));
    EXPECT_FALSE(library.Load(text));
    EXPECT_FALSE(library.IsLoaded());
    // Look-ups may be made without a loaded bundle and then give empty bytes.
    EXPECT_TRUE(library.PictureBytes(QStringLiteral("logo"), QStringLiteral("PNG")).isEmpty());
}

} // namespace
