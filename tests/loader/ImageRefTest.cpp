/*
 * Checks how a CInterfaceLoader turns a reference node, a Name with an optional Format, into a
 * picture. The tests write real files into the Images folder of a temporary directory, point a
 * CResourceLocator at that directory, parse a short XML text and hand its child nodes to
 * ReadImageRef or ReadElement. The loader carries state from one call to the next: pixels already
 * decoded are shared by later references, and the pixels taken so far count against the budget.
 * The order of the calls on one loader is therefore part of what is tested.
 */
#include "definitions/LoaderDiagnostics.h"
#include "elements/InterfaceImageElmt.h"
#include "loader/InterfaceLoader.h"
#include "resources/ResourceLocator.h"
#include "tests/TestSupport.h"
#include "tests/platform/GifTestSupport.h"

#include <QDir>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ReadImageRef, LoadsByNameAndFormatAndNormalisesTheResolution)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Images")));
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // 2835 dots per metre times 0.0254 gives 72.01 dpi, so the 96 dpi expected further down can
    // come from the loader but not from the file.
    picture.setDotsPerMeterX(2835); // 72 dpi
    picture.setDotsPerMeterY(2835);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("Images/logo.png"))));
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("Images/logo.jpg")), "JPEG"));

    CResourceLocator locator(dir.path(), nullptr);
    CInterfaceLoader loader(&locator);
    const QString text = QStringLiteral("<Interfaces><A><Name>logo</Name></A><B><Name>logo</Name><Format>jpeg</Format></B>"
                                        "<C><Name>missing</Name></C><D><Format>PNG</Format></D></Interfaces>");
    CXmlDocument doc;
    // LoadFromText takes a char16_t pointer and a length. QString::utf16() gives a pointer into
    // the string's own storage, so the string is a named local that outlives the call and not a
    // temporary.
    ASSERT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {}));
    const CXmlNode root = doc.Root();

    std::shared_ptr<QImage> image;
    ASSERT_TRUE(loader.ReadImageRef(root.FirstChildElement("A"), image));
    EXPECT_EQ(image->size(), QSize(4, 3));
    EXPECT_NEAR(ImageDpiX(*image), 96.0, 0.5);
    EXPECT_NEAR(ImageDpiY(*image), 96.0, 0.5);
    ASSERT_TRUE(loader.ReadImageRef(root.FirstChildElement("B"), image)); // lower-case jpeg finds the .jpg
    // The picture of B is still in image at this point, which lets the next check tell a cleared
    // destination from one that was left alone.
    EXPECT_FALSE(loader.ReadImageRef(root.FirstChildElement("C"), image));
    EXPECT_FALSE(image); // the destination is replaced by the empty result
    EXPECT_FALSE(loader.ReadImageRef(root.FirstChildElement("D"), image)); // no Name

    // A loader can be built without a locator. The node that was found above then gives false, as
    // there is nothing to look the name up with.
    CInterfaceLoader withoutLocator(nullptr);
    EXPECT_FALSE(withoutLocator.ReadImageRef(root.FirstChildElement("A"), image));
}

// Diagnostics kept as they come.
using TestSupport::CCollectedDiagnostics;

// Writes a picture of that size, plain in one colour, as Images/<name>.png.
bool WritePicture(const QTemporaryDir& dir, const char* name, const QSize& size, Qt::GlobalColor color)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(color);
    // QImage::save does not create folders, so Images is made first. mkpath also succeeds when the
    // folder exists, which lets a test call this helper several times for one directory.
    return QDir(dir.path()).mkpath(QStringLiteral("Images"))
        && picture.save(dir.filePath(QStringLiteral("Images/%1.png").arg(QLatin1String(name))));
}

CXmlNode Child(const CXmlNode& root, const char* name)
{
    return root.FirstChildElement(name);
}

// Every reference that reaches one file, whatever the letter case of its
// name, gets the pixels decoded once; each holds its own picture object, so
// that changing one copies the pixels for that reference alone.
TEST(ReadImageRef, ReferencesToOneFileShareItsPixels)
{
    QTemporaryDir dir;
    // The two files hold equal pixels on purpose: sharing has to go by file, and a loader that
    // shared by content would fail the check on the third reference.
    ASSERT_TRUE(WritePicture(dir, "logo", QSize(4, 3), Qt::red));
    ASSERT_TRUE(WritePicture(dir, "other", QSize(4, 3), Qt::red));
    CResourceLocator locator(dir.path(), nullptr);
    CInterfaceLoader loader(&locator);
    const QString text = QStringLiteral("<Interfaces><A><Name>logo</Name></A><B><Name>LOGO</Name></B>"
                                        "<C><Name>other</Name></C></Interfaces>");
    CXmlDocument doc;
    ASSERT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {}));

    // The three pictures are held at the same time. If one were released before the next was read,
    // its memory could be used again and comparing addresses would prove nothing.
    std::shared_ptr<QImage> first;
    std::shared_ptr<QImage> second;
    std::shared_ptr<QImage> other;
    ASSERT_TRUE(loader.ReadImageRef(Child(doc.Root(), "A"), first));
    ASSERT_TRUE(loader.ReadImageRef(Child(doc.Root(), "B"), second));
    ASSERT_TRUE(loader.ReadImageRef(Child(doc.Root(), "C"), other));
    // constBits() reads the address without detaching. bits() would first copy shared pixels, and
    // the two addresses would then differ although the file was decoded once.
    EXPECT_EQ(first->constBits(), second->constBits()) << "one file is decoded once";
    EXPECT_NE(first->constBits(), other->constBits()) << "another file is another picture";
    EXPECT_NEAR(ImageDpiX(*second), 96.0, 0.5);

    ASSERT_NE(first.get(), second.get());
    second->fill(Qt::blue);
    EXPECT_EQ(first->pixel(0, 0), qRgb(255, 0, 0)) << "changing one reference leaves the others alone";
}

// Two image elements naming one animated picture share its frames too.
TEST(ReadImageRef, ReferencesToOneAnimationShareItsFrames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Images")));
    // The second number of each pair is the delay of that frame; three pairs make the three frames
    // counted at the end.
    ASSERT_TRUE(TestSupport::WriteBytes(dir.filePath(QStringLiteral("Images/spin.gif")),
                                        GifTest::MakeGif({{0, 10}, {1, 10}, {0, 10}})));
    CResourceLocator locator(dir.path(), nullptr);
    CInterfaceLoader loader(&locator);
    const QString text = QStringLiteral(
        "<Elements xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>"
        "<Element xsi:type='ImageElement' Id='One'><Position Left='0' Top='0'/>"
        "<Image><Name>spin</Name><Format>GIF</Format></Image></Element>"
        "<Element xsi:type='ImageElement' Id='Two'><Position Left='0' Top='0'/>"
        "<Image><Name>spin</Name><Format>GIF</Format></Image></Element></Elements>");
    CXmlDocument doc;
    ASSERT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {}));

    // The entries are plain addresses inside the elements, so the owning pointers are kept in the
    // vector beside it until the last check.
    std::vector<const CInterfaceImageElmt::CImageInfo*> infos;
    std::vector<CInterfaceElementPtr> elements;
    for (CXmlNode node = doc.Root().FirstChild(); node; node = node.Next()) {
        if (!node.NameIs("Element"))
            continue;
        CInterfaceElementPtr element;
        ASSERT_TRUE(loader.ReadElement(node, element));
        elements.push_back(element);
        // static_cast checks nothing at run time. It holds here because both elements of the text
        // are of type ImageElement; another type added to the text would need a test before the
        // cast.
        infos.push_back(&static_cast<const CInterfaceImageElmt::CImageInfo&>(element->GetInfo()));
    }
    ASSERT_EQ(infos.size(), 2u);
    ASSERT_TRUE(infos[0]->Frames && infos[1]->Frames);
    EXPECT_EQ(infos[0]->Frames->FrameCount(), 3);
    EXPECT_NE(infos[0]->Frames.get(), infos[1]->Frames.get()) << "each element selects frames of its own";
    // Both Frames objects still show the frame they started with, so equal addresses mean that the
    // same decoded frame stands behind both.
    EXPECT_EQ(infos[0]->Frames->Image().constBits(), infos[1]->Frames->Image().constBits());
}

// With a budget of 100 pixels, two 8 x 8 pictures do not fit: the second is
// refused with a diagnostic that names it, while more references to the
// first cost nothing and a 6 x 6 picture fills the budget exactly.
TEST(ReadImageRef, PicturesPastTheBudgetAreRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WritePicture(dir, "first", QSize(8, 8), Qt::red));
    ASSERT_TRUE(WritePicture(dir, "second", QSize(8, 8), Qt::green));
    ASSERT_TRUE(WritePicture(dir, "small", QSize(6, 6), Qt::blue));
    CResourceLocator locator(dir.path(), nullptr);
    CInterfaceLoader loader(&locator);
    CCollectedDiagnostics diagnostics;
    loader.SetDiagnostics(&diagnostics);
    // The first picture takes 8 * 8 = 64 of the 100 pixels and leaves 36. The second would bring
    // the sum to 128.
    loader.SetPictureBudget(100);
    const QString text = QStringLiteral("<Interfaces><A><Name>first</Name></A><B><Name>second</Name></B>"
                                        "<C><Name>small</Name></C></Interfaces>");
    CXmlDocument doc;
    ASSERT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {}));

    std::shared_ptr<QImage> image;
    EXPECT_TRUE(loader.ReadImageRef(Child(doc.Root(), "A"), image));
    EXPECT_FALSE(loader.ReadImageRef(Child(doc.Root(), "B"), image));
    EXPECT_FALSE(image);
    // Counted again, this reference would also reach 128 and be refused.
    EXPECT_TRUE(loader.ReadImageRef(Child(doc.Root(), "A"), image));
    // 64 + 36 = 100: the limit itself is still allowed, and a refused picture has taken nothing
    // from the budget.
    EXPECT_TRUE(loader.ReadImageRef(Child(doc.Root(), "C"), image));
    EXPECT_FALSE(loader.ReadImageRef(Child(doc.Root(), "B"), image)) << "a refusal stands";
    // B was asked for twice and the same message is expected twice, so a repeated refusal is
    // reported again. Comparing the whole list also shows that A and C added no message.
    EXPECT_EQ(diagnostics.Messages,
              QStringList(2, QStringLiteral("The picture \"second\" was not loaded: the pictures of this file would "
                                            "take more than 100 pixels")));
}

} // namespace
