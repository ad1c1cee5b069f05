// The pixel budget of a file's pictures as `tessary-cli` shows it: with a
// small budget set for the run, the picture that does not fit is refused
// with a diagnostic on standard error, and the window is still drawn; with
// the normal budget the same file loads every picture.

#include "tests/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kRefusal = QStringLiteral("The picture \"Second\" was not loaded: the pictures of this file would take "
                                        "more than 100 pixels");

bool WritePicture(const QTemporaryDir& dir, const QString& name, int side, Qt::GlobalColor color)
{
    QImage picture(side, side, QImage::Format_ARGB32);
    picture.fill(color);
    return picture.save(dir.filePath(QStringLiteral("Images/%1.png").arg(name)));
}

QString ImageElement(const QString& id, int left, const QString& picture)
{
    return QStringLiteral("<Element xsi:type='ImageElement' Id='%1'><Position Left='%2' Top='10'>"
                          "<Units>AllPixels</Units></Position><Image><Name>%3</Name></Image></Element>")
        .arg(id)
        .arg(left)
        .arg(picture);
}

TEST(PictureBudgetCli, RefusesThePictureThatDoesNotFit)
{
    // Two 8 x 8 pictures take 128 pixels; a 6 x 6 one fits beside the first.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Images")));
    ASSERT_TRUE(WritePicture(dir, QStringLiteral("First"), 8, Qt::red));
    ASSERT_TRUE(WritePicture(dir, QStringLiteral("Second"), 8, Qt::green));
    ASSERT_TRUE(WritePicture(dir, QStringLiteral("Small"), 6, Qt::blue));
    const QString file = dir.filePath(QStringLiteral("pictures.xml"));
    ASSERT_TRUE(TestSupport::WriteUtf16File(
        file, QStringLiteral("<Interfaces Name='Pictures'><Window Id='Main'>"
                             "<WindowTmpl><Corners Shape='Rectangular'/><Borders Type='None'/></WindowTmpl>"
                             "<Position Width='100' Height='40'><IsAbsolute>true</IsAbsolute></Position>"
                             "<Elements xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>")
                  + ImageElement(QStringLiteral("A"), 10, QStringLiteral("First"))
                  + ImageElement(QStringLiteral("B"), 30, QStringLiteral("Second"))
                  + ImageElement(QStringLiteral("C"), 50, QStringLiteral("First"))
                  + ImageElement(QStringLiteral("D"), 70, QStringLiteral("Small"))
                  + QStringLiteral("</Elements></Window></Interfaces>")));
    const QString out = dir.filePath(QStringLiteral("window.png"));
    const QStringList render = {QStringLiteral("render"), file, QStringLiteral("Main"), out};

    const TestSupport::CCliResult limited =
        TestSupport::RunCli(render, {}, {{QStringLiteral("TESSARY_PICTURE_BUDGET"), QStringLiteral("100")}});
    ASSERT_EQ(limited.ExitCode, 0) << limited.Out.toStdString() << limited.Err.toStdString();
    EXPECT_EQ(limited.Err.count(kRefusal), 1) << limited.Err.toStdString();
    EXPECT_FALSE(limited.Err.contains(QStringLiteral("\"First\""))) << limited.Err.toStdString();
    EXPECT_FALSE(limited.Err.contains(QStringLiteral("\"Small\""))) << limited.Err.toStdString();
    // The refused element draws nothing; the others draw their pictures.
    const QImage image(out, "PNG");
    ASSERT_EQ(image.size(), QSize(100, 40));
    EXPECT_EQ(image.pixel(12, 12), qRgb(255, 0, 0));
    EXPECT_NE(image.pixel(32, 12), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(52, 12), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(72, 12), qRgb(0, 0, 255));

    const TestSupport::CCliResult normal = TestSupport::RunCli(render);
    ASSERT_EQ(normal.ExitCode, 0) << normal.Out.toStdString() << normal.Err.toStdString();
    EXPECT_FALSE(normal.Err.contains(QStringLiteral("picture"))) << normal.Err.toStdString();
    EXPECT_EQ(QImage(out, "PNG").pixel(32, 12), qRgb(0, 255, 0));
}

} // namespace
