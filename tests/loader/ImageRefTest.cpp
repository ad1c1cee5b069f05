#include "loader/InterfaceLoader.h"
#include "resources/ResourceLocator.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ReadImageRef, LoadsByNameAndFormatAndNormalisesTheResolution)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Images")));
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    picture.setDotsPerMeterX(2835); // 72 dpi
    picture.setDotsPerMeterY(2835);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("Images/logo.png"))));
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("Images/logo.jpg")), "JPEG"));

    CResourceLocator locator(dir.path(), nullptr);
    CInterfaceLoader loader(&locator);
    const QString text = QStringLiteral("<Interfaces><A><Name>logo</Name></A><B><Name>logo</Name><Format>jpeg</Format></B>"
                                        "<C><Name>missing</Name></C><D><Format>PNG</Format></D></Interfaces>");
    CXmlDocument doc;
    ASSERT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {}));
    const CXmlNode root = doc.Root();

    std::shared_ptr<QImage> image;
    ASSERT_TRUE(loader.ReadImageRef(root.FirstChildElement("A"), image));
    EXPECT_EQ(image->size(), QSize(4, 3));
    EXPECT_NEAR(ImageDpiX(*image), 96.0, 0.5);
    EXPECT_NEAR(ImageDpiY(*image), 96.0, 0.5);
    ASSERT_TRUE(loader.ReadImageRef(root.FirstChildElement("B"), image)); // lower-case jpeg finds the .jpg
    EXPECT_FALSE(loader.ReadImageRef(root.FirstChildElement("C"), image));
    EXPECT_FALSE(image); // the destination is replaced by the empty result
    EXPECT_FALSE(loader.ReadImageRef(root.FirstChildElement("D"), image)); // no Name

    CInterfaceLoader withoutLocator(nullptr);
    EXPECT_FALSE(withoutLocator.ReadImageRef(root.FirstChildElement("A"), image));
}

} // namespace
