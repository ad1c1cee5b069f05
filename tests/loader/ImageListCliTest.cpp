// The image lists of list and tree views as `tessary-cli` shows them: the
// names of their `Image` children ignore case as every name met among
// children does, the entries that name one picture share its decoded
// pixels, so that a small file naming a large picture many times draws
// within a memory limit, and the copies a list makes count in the file's
// picture budget.

#include "tests/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

using TestSupport::CCliResult;
using TestSupport::RunCli;

// A folder with the pictures Images/Big.png (side x side, half transparent
// red) and Images/Small.png (8 x 8, opaque blue).
class ImageListCli : public ::testing::Test
{
protected:
    void WritePictures(int side)
    {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Images")));
        QImage big(side, side, QImage::Format_ARGB32);
        big.fill(QColor(255, 0, 0, 128));
        ASSERT_TRUE(big.save(m_dir.filePath(QStringLiteral("Images/Big.png"))));
        QImage small(8, 8, QImage::Format_RGB32);
        small.fill(Qt::blue);
        ASSERT_TRUE(small.save(m_dir.filePath(QStringLiteral("Images/Small.png"))));
    }
    // Writes a window "W" with these controls as file.xml and gives its path.
    QString WriteFile(const QString& controls)
    {
        const QString path = m_dir.filePath(QStringLiteral("file.xml"));
        EXPECT_TRUE(TestSupport::WriteUtf16File(
            path, QStringLiteral("<Interfaces Name='Lists' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>"
                                 "<Window Id='W'><WindowTmpl><Corners Shape='Rectangular'/><Borders Type='None'/>"
                                 "</WindowTmpl><TitleBar><AllowMinimize>false</AllowMinimize><AllowClose>false"
                                 "</AllowClose><Title><Prefix>None</Prefix></Title></TitleBar>"
                                 "<Position Width='200' Height='100'><IsAbsolute>true</IsAbsolute></Position>"
                                 "<Controls>%1</Controls></Window></Interfaces>")
                      .arg(controls)));
        return path;
    }
    QString OutPath() const { return m_dir.filePath(QStringLiteral("window.png")); }

    QTemporaryDir m_dir;
};

// `count` entries naming the picture `name`, each with an `Id` of its own.
QString Entries(int count, const char* name)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out += QStringLiteral("<Image Id='e%1'><Name>%2</Name><Format>png</Format></Image>")
                   .arg(i, 3, 10, QChar(u'0'))
                   .arg(QLatin1String(name));
    return out;
}

// A report view whose one column shows the small icon `headerImage` in its
// header.
QString ReportWithSmallIcons(const QString& entries, const char* headerImage = "e000")
{
    return QStringLiteral("<Control xsi:type='ListViewControl' Id='List'><Position Left='0' Top='0' Width='200' "
                          "Height='100'><Units>AllPixels</Units></Position><Attributes><HasBorder>false</HasBorder>"
                          "</Attributes><ReportView/><Images><SmallIcons>%1</SmallIcons></Images><Columns><Column>"
                          "<ColumnId>A</ColumnId><Label>A</Label><Width>100</Width><HeaderImage>%2</HeaderImage>"
                          "</Column></Columns></Control>")
        .arg(entries, QLatin1String(headerImage));
}

// A tree view reads its `Image` children whatever the case of their names,
// in both of its lists, as a list view does.
TEST_F(ImageListCli, TreeViewImagesIgnoreTheCaseOfTheirNames)
{
    WritePictures(16);
    const QString file = WriteFile(QStringLiteral(
        "<Control xsi:type='TreeViewControl' Id='Tree'><Position Left='0' Top='0' Width='100' Height='50'/>"
        "<Images><NormalIcons><image Id='a'><Name>Small</Name></image><IMAGE Id='b'><Name>Big</Name></IMAGE>"
        "<Image Id='c'><Name>Small</Name></Image></NormalIcons>"
        "<StateIcons><image><Name>Small</Name></image><iMaGe><Name>Big</Name></iMaGe></StateIcons></Images>"
        "</Control>"));
    const CCliResult dump = RunCli({QStringLiteral("dump"), file});
    ASSERT_EQ(dump.ExitCode, 0) << dump.Err.toStdString();
    const QJsonObject fields = QJsonDocument::fromJson(dump.Out.toUtf8())
                                   .object()[u"Windows"][0][u"Controls"][0][u"Fields"]
                                   .toObject();
    QStringList normal;
    for (const QJsonValue entry : fields[u"NormalIcons"].toArray())
        normal << entry[u"Key"].toString();
    QStringList state;
    for (const QJsonValue entry : fields[u"StateIcons"].toArray())
        state << entry[u"Key"].toString();
    EXPECT_EQ(normal, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(state, (QStringList{"Big", "Small"}));
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Four hundred entries naming one picture of 2048 x 2048 pixels (16 MB
// decoded) share it: the list holds one copy of it on white, so the window
// draws the header image of its last entry under a memory limit that one
// copy per entry (6 GB) would exceed by far.
TEST_F(ImageListCli, EntriesOfOnePictureShareItUnderAMemoryLimit)
{
    WritePictures(2048);
    const QString file = WriteFile(ReportWithSmallIcons(Entries(400, "Big"), "e399"));
    // The limit of the process's address space, in bytes: room for the
    // program and a few copies of the picture.
    constexpr rlim_t kLimit = rlim_t(1536) * 1024 * 1024;
    const CCliResult render = RunCli({QStringLiteral("render"), file, QStringLiteral("W"), OutPath()}, {}, {},
                                     [] {
                                         // AddressSanitizer reserves terabytes of address space for
                                         // its shadow memory, so the sanitizer build runs without the
                                         // limit; the normal build holds the program to it.
                                         if (!kAddressSanitizer) {
                                             const rlimit limit{kLimit, kLimit};
                                             setrlimit(RLIMIT_AS, &limit);
                                         }
                                     });
    ASSERT_EQ(render.ExitCode, 0) << render.Err.toStdString();
    EXPECT_FALSE(render.Err.contains(QStringLiteral("left out"))) << render.Err.toStdString();
    const QImage picture = QImage(OutPath(), "PNG").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    // The header image is the picture put on white: light red.
    int red = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            red += qRed(pixel) == 255 && qGreen(pixel) < 140 && qGreen(pixel) > 110 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 0) << "the header shows its image";
}

// The copy a list makes of a picture it cannot take as it is (a picture with
// transparency, or of another size than the list's) counts in the file's
// picture budget like every other picture: with room for the pictures but
// not for the copy, the list is left out and the author told; an opaque
// picture of the list's size needs no copy and fits.
TEST_F(ImageListCli, CopiesCountInThePictureBudget)
{
    WritePictures(16);
    struct CRow
    {
        const char* Name;
        const char* Picture;
        bool LeftOut;
    } const rows[] = {
        {"a picture with transparency", "Big", true},
        {"an opaque picture of the list's size", "Small", false},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const QString file = WriteFile(ReportWithSmallIcons(Entries(50, row.Picture)));
        // Room for the 16 x 16 picture and a little more, not for its copy.
        const CCliResult check =
            RunCli({QStringLiteral("check"), file}, {}, {{QStringLiteral("TESSARY_PICTURE_BUDGET"), QStringLiteral("300")}});
        const QString refusal = QStringLiteral("error: The small icons of the list view \"List\" were left out: the "
                                               "pictures of this file would take more than 300 pixels");
        EXPECT_EQ(check.Out.contains(refusal), row.LeftOut) << check.Out.toStdString();
        EXPECT_EQ(check.ExitCode, row.LeftOut ? 1 : 0) << check.Out.toStdString();
    }
}

} // namespace
