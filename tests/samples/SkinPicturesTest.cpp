// The sample installation must carry every skin picture the window engine
// asks for, both in the interfaces folder's Images and in the resource
// bundle, so that the frame, the title bar and the system buttons of the
// sample windows are drawn complete whichever look-up finds them.

#include "resources/ResourceLibrary.h"
#include "resources/ResourceLocator.h"
#include "tests/TestSupport.h"

#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{

const QString kSamplesDir = QStringLiteral(TESSARY_SOURCE_DIR "/samples");

// A picture name the engine loads, with the sizes that fit where it is drawn.
struct SkinPictureRow {
    std::string name;
    int minWidth;
    int maxWidth;
    int minHeight;
    int maxHeight;
};

std::ostream& operator<<(std::ostream& out, const SkinPictureRow& row)
{
    return out << row.name;
}

// System buttons are always 17 pixels high; a taller picture would be cut off
// and a lower one would leave a gap under the window's top edge.
SkinPictureRow Button(const char* name)
{
    return {name, 12, 48, 17, 17};
}

std::vector<SkinPictureRow> EngineSkinPictures()
{
    std::vector<SkinPictureRow> rows = {
        // The title logo is drawn beside a title line of 18 pixels.
        {"titlebar_logo", 14, 22, 14, 22},
        {"titlebar_quillmatemark", 12, 96, 6, 20},
        // Headers, footers and bottom bars are stretched across the window,
        // so only their height matters: 34.5 and 55 dialog units for the
        // headers, about 40 pixels for the footers, 33 for the bottom bars.
        {"windowbg_header", 1, 512, 50, 62},
        {"windowbg_header_big", 1, 512, 84, 96},
        {"windowbg_header2", 1, 512, 50, 62},
        {"windowbg_footer", 1, 512, 26, 48},
        {"windowbg_footer2", 1, 512, 26, 48},
        {"bottombar_dark", 1, 512, 24, 40},
        {"bottombar_light", 1, 512, 24, 40},
    };
    // Every normal button picture but the minimise button's has its own hot
    // and pushed forms; the minimise button borrows the maximise button's.
    for (const char* base : {"close_right", "close_alone", "close_alone2", "max_middle", "max_left", "max_right",
                             "max_alone"}) {
        for (const char* ending : {"", "_hot", "_pushed"})
            rows.push_back(Button((std::string(base) + ending).c_str()));
    }
    rows.push_back(Button("min_left"));
    rows.push_back(Button("min_alone"));
    return rows;
}

QString ImagePath(const std::string& name)
{
    return kSamplesDir + QStringLiteral("/interfaces/Images/") + QString::fromStdString(name) + QStringLiteral(".png");
}

class SkinPictureTest : public ::testing::TestWithParam<SkinPictureRow>
{
protected:
    // The sample resource bundle, compiled from resources.qrc exactly as the
    // build does; null when rcc is missing or the bundle does not compile.
    static void SetUpTestSuite()
    {
        const QString compiler = TestSupport::ResourceCompilerPath();
        s_bundleDir = std::make_unique<QTemporaryDir>();
        if (compiler.isEmpty() || !s_bundleDir->isValid())
            return;
        const QString rccPath = s_bundleDir->filePath(QStringLiteral("resources.rcc"));
        QProcess process;
        process.start(compiler, {QStringLiteral("--binary"), kSamplesDir + QStringLiteral("/resources/resources.qrc"),
                                 QStringLiteral("-o"), rccPath});
        const bool compiled = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
                              process.exitCode() == 0;
        s_bundleError = QString::fromLocal8Bit(process.readAllStandardError());
        s_library = std::make_unique<CResourceLibrary>();
        if (!compiled || !s_library->Load(rccPath))
            s_library.reset();
    }

    static void TearDownTestSuite()
    {
        s_library.reset();
        s_bundleDir.reset();
    }

    static std::unique_ptr<QTemporaryDir> s_bundleDir;
    static std::unique_ptr<CResourceLibrary> s_library;
    static QString s_bundleError;
};

std::unique_ptr<QTemporaryDir> SkinPictureTest::s_bundleDir;
std::unique_ptr<CResourceLibrary> SkinPictureTest::s_library;
QString SkinPictureTest::s_bundleError;

// The engine's own look-up in the sample interfaces folder finds the picture,
// and the file is a real 32-bit PNG with alpha at 96 dpi and a fitting size.
TEST_P(SkinPictureTest, ImagesFolderHoldsAFittingPicture)
{
    const SkinPictureRow& row = GetParam();
    const QString path = ImagePath(row.name);

    // The colourisation works on 32-bit ARGB only, and the frame pictures are
    // shaped by their alpha, so the file itself must carry an alpha channel.
    QImageReader reader(path, "png");
    ASSERT_TRUE(reader.canRead()) << path.toStdString();
    const QImage decoded = reader.read();
    ASSERT_FALSE(decoded.isNull()) << reader.errorString().toStdString();
    EXPECT_TRUE(decoded.hasAlphaChannel());

    const CResourceLocator locator(kSamplesDir + QStringLiteral("/interfaces"), nullptr);
    const std::shared_ptr<QImage> picture = locator.LoadInterfaceImage(QString::fromStdString(row.name), kImagePng);
    ASSERT_TRUE(picture && !picture->isNull());
    EXPECT_GE(picture->width(), row.minWidth);
    EXPECT_LE(picture->width(), row.maxWidth);
    EXPECT_GE(picture->height(), row.minHeight);
    EXPECT_LE(picture->height(), row.maxHeight);
    EXPECT_NEAR(ImageDpiX(*picture), 96.0, 0.5);
    EXPECT_NEAR(ImageDpiY(*picture), 96.0, 0.5);

    // A picture that is fully transparent would pass every other check and
    // still draw nothing.
    bool anyVisible = false;
    for (int y = 0; y < picture->height() && !anyVisible; ++y) {
        for (int x = 0; x < picture->width() && !anyVisible; ++x)
            anyVisible = qAlpha(picture->pixel(x, y)) > 0;
    }
    EXPECT_TRUE(anyVisible);
}

// resources.qrc lists the picture as /PNG/IMG_<name>, and the bundle holds the
// same bytes as the Images folder, so both look-ups draw the same window.
TEST_P(SkinPictureTest, ResourceBundleHoldsTheSamePicture)
{
    if (TestSupport::ResourceCompilerPath().isEmpty())
        GTEST_SKIP() << "rcc is not installed";
    ASSERT_TRUE(s_library) << "resources.qrc does not compile: " << s_bundleError.toStdString();

    const SkinPictureRow& row = GetParam();
    const QByteArray bundled = s_library->PictureBytes(QString::fromStdString(row.name), QStringLiteral("PNG"));
    ASSERT_FALSE(bundled.isEmpty()) << "resources.qrc has no IMG_" << row.name;

    QFile file(ImagePath(row.name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared as a whole, so that a mismatch reports the name instead of bytes.
    EXPECT_TRUE(bundled == file.readAll()) << "the bundled copy of " << row.name << " differs from interfaces/Images";

    // With no Images folder the locator falls back to the bundle.
    const CResourceLocator locator(QString(), s_library.get());
    const std::shared_ptr<QImage> picture = locator.LoadInterfaceImage(QString::fromStdString(row.name), kImagePng);
    EXPECT_TRUE(picture && !picture->isNull());
}

INSTANTIATE_TEST_SUITE_P(Samples, SkinPictureTest, ::testing::ValuesIn(EngineSkinPictures()),
                         [](const ::testing::TestParamInfo<SkinPictureRow>& info) { return info.param.name; });

} // namespace
