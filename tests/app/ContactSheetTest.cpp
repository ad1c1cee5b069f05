// `tessary-cli render FILE --sheet OUT.png`: every window in every colour
// in one labelled picture, and `--settled`, which draws fades at their end
// and animations at their middle frame.

#include "tests/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

using TestSupport::CCliResult;
using TestSupport::WriteUtf16File;

namespace {

const char* const kSheetData = TESSARY_TEST_DATA "/render-sheet";

// Runs tessary-cli at 96 dpi with the sample installation's pictures.
CCliResult RunWithSamples(const QStringList& arguments)
{
    // The font resolution and scale factor are fixed because the pictures are compared pixel by
    // pixel; settings of the desktop the test runs on would change text and sizes.
    return TestSupport::RunCli(arguments, {},
                               {{QStringLiteral("TESSARY_SETTINGS_DIR"), TestSupport::SampleSettingsFolder()},
                                {QStringLiteral("QT_FONT_DPI"), QStringLiteral("96")},
                                {QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1")}});
}

// Whether `picture` appears pixel for pixel somewhere in `sheet`.
bool Contains(const QImage& sheet, const QImage& picture)
{
    // Both pictures are brought to the same format of four bytes per pixel, so equal colours have
    // equal bytes and rows can be compared as memory.
    const QImage big = sheet.convertToFormat(QImage::Format_ARGB32);
    const QImage small = picture.convertToFormat(QImage::Format_ARGB32);
    // Bytes of one row of the small picture, 520 for one 130 pixels wide. Only that part of a
    // sheet row is compared.
    const size_t rowBytes = size_t(small.width()) * 4;
    // Tries each position where the picture fits completely, the right and bottom edges included.
    // A picture larger than the sheet is never found, while an empty one matches at once, so
    // callers have to make sure that the picture was drawn.
    for (int y = 0; y + small.height() <= big.height(); ++y) {
        for (int x = 0; x + small.width() <= big.width(); ++x) {
            bool same = true;
            // Stops at the first row that differs, which keeps the search quick, as most positions
            // already fail on their first row.
            for (int row = 0; same && row < small.height(); ++row)
                same = std::memcmp(big.constScanLine(y + row) + size_t(x) * 4, small.constScanLine(row), rowBytes) == 0;
            if (same)
                return true;
        }
    }
    return false;
}

TEST(ContactSheet, ThreeWindowsInTwoColoursMatchTheGoldenSheet)
{
    const QDir folder(QString::fromLatin1(kSheetData) + QStringLiteral("/three_windows"));
    QTemporaryDir output;
    const QString sheetPath = output.filePath(QStringLiteral("sheet.png"));
    const CCliResult result =
        RunWithSamples({QStringLiteral("render"), folder.filePath(QStringLiteral("input.xml")), QStringLiteral("--sheet"),
                        sheetPath, QStringLiteral("--base-colors"), QStringLiteral("83C0D9,D98383"),
                        QStringLiteral("--inactive-too")});
    ASSERT_EQ(result.ExitCode, 0) << result.Out.toStdString() << result.Err.toStdString();
    // The picture goes to the file and the progress to standard error, so nothing is left for
    // standard output.
    EXPECT_TRUE(result.Out.isEmpty()) << result.Out.toStdString();
    // Only lines that begin with "window " are compared, so other messages on standard error do no
    // harm. The order must be that of the windows, not just the set.
    EXPECT_EQ(result.Err.split(u'\n').filter(QRegularExpression(QStringLiteral("^window "))),
              (QStringList{QStringLiteral("window 1/3: Dialog"), QStringLiteral("window 2/3: Figures"),
                           QStringLiteral("window 3/3: Panel")}));
    const QImage sheet(sheetPath, "PNG");
    // Comes before the update branch, so a sheet that could not be read never replaces the
    // expected picture.
    ASSERT_FALSE(sheet.isNull());

    const QString expectedPath = folder.filePath(QStringLiteral("expected.png"));
    if (qEnvironmentVariableIntValue("TESSARY_UPDATE_GOLDEN") == 1) {
        ASSERT_TRUE(sheet.save(expectedPath, "PNG"));
        return;
    }
    const QImage expected(expectedPath, "PNG");
    // A small share of differing pixels is allowed, unlike in the text comparisons, where each
    // byte counts. The share is a fraction: 0.02 is reported as 2 %.
    const double share = TestSupport::DifferingShare(expected, sheet);
    if (share > TestSupport::kGoldenDifferingShare) {
        const QString actualPath = TestSupport::GoldenActualPath(expectedPath, QStringLiteral("actual.png"));
        sheet.save(actualPath, "PNG");
        FAIL() << "the sheet differs from " << expectedPath.toStdString() << " (kept as " << actualPath.toStdString()
               << "): " << share * 100.0 << " % of the pixels differ";
    }
}

// A window with a group that fades in and an animated picture next to the
// same picture standing still (which shows its middle frame).
class SettledPictureTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on the file
    // being there.
    void SetUp() override
    {
        m_file = m_dir.filePath(QStringLiteral("motion.xml"));
        // The positions are repeated as numbers in the test. The group covers 10 to 49 in both
        // directions and its square fills it completely, so the point (30, 30) lies inside and (5,
        // 5) on the bare window. The two pictures have the same name and size and differ only in
        // `AllowAnimate`, which is why their areas can be compared with each other.
        ASSERT_TRUE(WriteUtf16File(
            m_file,
            QStringLiteral(
                "<Interfaces Name='M' Version='1' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>"
                "<Window Id='Motion'><WindowTmpl><Corners Shape='Rectangular'/><Borders Type='None'/></WindowTmpl>"
                "<TitleBar/><Position Width='130' Height='60'><IsAbsolute>true</IsAbsolute></Position>"
                "<Elements>"
                "<Element xsi:type='ImageElement' Id='Running'><Position Left='60' Top='30' Width='24' Height='24'>"
                "<Units>AllPixels</Units></Position><Image><Name>Spinner</Name><Format>GIF</Format></Image>"
                "<Attributes><AllowAnimate>true</AllowAnimate></Attributes></Element>"
                "<Element xsi:type='ImageElement' Id='Still'><Position Left='96' Top='30' Width='24' Height='24'>"
                "<Units>AllPixels</Units></Position><Image><Name>Spinner</Name><Format>GIF</Format></Image>"
                "<Attributes><AllowAnimate>false</AllowAnimate></Attributes></Element>"
                "</Elements><ElementGroups><ElementGroup Id='Fading'>"
                "<Position Left='10' Top='10' Width='40' Height='40'><Units>AllPixels</Units></Position>"
                "<Transparency><General>255</General><FadeDuration>1000</FadeDuration>"
                "<FadeEffect>Showing</FadeEffect></Transparency><Elements>"
                "<Element xsi:type='FigureElement' Id='Square'><Position Left='0' Top='0' Width='40' Height='40'>"
                "<Units>AllPixels</Units></Position><Figure><Rectangle/></Figure><Fill><PlainColor><Red>200</Red>"
                "<Green>30</Green><Blue>30</Blue></PlainColor></Fill></Element>"
                "</Elements></ElementGroup></ElementGroups></Window></Interfaces>")));
    }

    // Draws the window on its own with the given options added at the end.
    QImage Render(const QStringList& options)
    {
        const QString out = m_dir.filePath(QStringLiteral("window.png"));
        // Each call writes to the same path. With the old file gone, a failed run gives a null
        // image instead of the picture of the call before.
        QFile::remove(out);
        const CCliResult result = RunWithSamples(QStringList{QStringLiteral("render"), m_file, QStringLiteral("Motion"),
                                                             out, QStringLiteral("--base-color"), QStringLiteral("83C0D9")}
                                                 + options);
        EXPECT_EQ(result.ExitCode, 0) << result.Out.toStdString() << result.Err.toStdString();
        return QImage(out, "PNG").convertToFormat(QImage::Format_ARGB32);
    }

    // Uses the same single base colour as `Render`; with another one the window's picture could
    // not be found in the sheet pixel for pixel.
    QImage Sheet(const QStringList& options)
    {
        const QString out = m_dir.filePath(QStringLiteral("sheet.png"));
        QFile::remove(out);
        const CCliResult result = RunWithSamples(QStringList{QStringLiteral("render"), m_file, QStringLiteral("--sheet"),
                                                             out, QStringLiteral("--base-colors"), QStringLiteral("83C0D9")}
                                                 + options);
        EXPECT_EQ(result.ExitCode, 0) << result.Out.toStdString() << result.Err.toStdString();
        return QImage(out, "PNG");
    }

    QTemporaryDir m_dir;
    QString m_file;
};

TEST_F(SettledPictureTest, SettledShowsTheFadesEndAndTheMiddleFrame)
{
    const QImage plain = Render({});
    const QImage settled = Render({QStringLiteral("--settled")});
    // One pixel per unit of the window, so the positions in the file can be used as they are. It
    // also rules out a null image, which `Contains` would report as found.
    ASSERT_EQ(plain.size(), QSize(130, 60));
    ASSERT_EQ(settled.size(), plain.size());
    // Below the system buttons, which a borderless window shows too.
    const QRect running(60, 30, 24, 24);
    const QRect still(96, 30, 24, 24);
    // A plain picture is the first moment: the group has not faded in yet
    // and the animation is on its first frame, unlike the still picture.
    EXPECT_EQ(plain.pixel(30, 30), plain.pixel(5, 5));
    // `copy` cuts out two areas of 24 by 24 pixels, so the comparison looks at the content only
    // and not at where it stands.
    EXPECT_NE(plain.copy(running), plain.copy(still));
    // Settled: the group at its full alpha, the animation on its middle frame.
    EXPECT_EQ(QColor(settled.pixel(30, 30)), QColor(200, 30, 30));
    EXPECT_EQ(settled.copy(running), settled.copy(still));
    // The option must leave a picture that stands still as it was. Together with the line above,
    // this ties the settled animation to the frame seen without the option.
    EXPECT_EQ(settled.copy(still), plain.copy(still));

    // The sheet draws the same pictures.
    EXPECT_TRUE(Contains(Sheet({QStringLiteral("--settled")}), settled));
    // The negative check shows that the sheet follows the option too, and does not draw the
    // settled state in every case. An exact match also needs a sheet small enough to be drawn
    // unscaled.
    const QImage plainSheet = Sheet({});
    EXPECT_TRUE(Contains(plainSheet, plain));
    EXPECT_FALSE(Contains(plainSheet, settled));
}

// Two hundred windows in ten colours: the sheet is scaled into its budget,
// one progress line per window goes to standard error, and a window that
// cannot be built gets a line there instead of failing the sheet.
TEST(ContactSheet, ManyWindowsStayWithinTheBudget)
{
    QTemporaryDir dir;
    QString windows;
    // Window 100 alone gets a title with text in its title bar. That is the only difference from
    // the others and the reason it is the one that cannot be built.
    for (int i = 1; i <= 200; ++i) {
        const QString title = i == 100 ? QStringLiteral("<TitleBar><Title><Prefix>Neutral</Prefix><Text>T</Text></Title></TitleBar>")
                                       : QStringLiteral("<TitleBar/>");
        // The number is padded to three digits, so the Ids run from W001 to W200. The second `arg`
        // fills `%2` with the title bar.
        windows += QStringLiteral("<Window Id='W%1'><WindowTmpl><Corners Shape='Rectangular'/><Borders Type='None'/>"
                                  "</WindowTmpl>%2<Position Width='40' Height='60'><IsAbsolute>true</IsAbsolute>"
                                  "</Position></Window>")
                       .arg(i, 3, 10, QChar(u'0'))
                       .arg(title);
    }
    const QString file = dir.filePath(QStringLiteral("many.xml"));
    ASSERT_TRUE(WriteUtf16File(file, QStringLiteral("<Interfaces Name='Many' Version='1'>") + windows
                                         + QStringLiteral("</Interfaces>")));
    const QString sheetPath = dir.filePath(QStringLiteral("sheet.png"));
    QStringList colours;
    // One `arg` replaces all three markers, which gives greys: i = 0 is 303030, i = 7 is a0a0a0
    // and i = 9 is c0c0c0. The digits are lower case, so the colour list has to accept those as
    // well.
    for (int i = 0; i < 10; ++i)
        colours << QStringLiteral("%1%1%1").arg(0x30 + i * 0x10, 2, 16, QChar(u'0'));
    const CCliResult result = RunWithSamples({QStringLiteral("render"), file, QStringLiteral("--sheet"), sheetPath,
                                              QStringLiteral("--base-colors"), colours.join(u',')});
    // Success in spite of the window that cannot be drawn. Only the end of standard error is
    // printed, since a run writes hundreds of lines there.
    ASSERT_EQ(result.ExitCode, 0) << result.Out.toStdString() << result.Err.right(2000).toStdString();

    const QImage sheet(sheetPath, "PNG");
    ASSERT_FALSE(sheet.isNull());
    // Unscaled, 200 rows of 60 pixels are 12000 pixels, so the scale can be at most about 0.68.
    // The lower limit on the height below catches a sheet shrunk much further than the budget asks
    // for.
    EXPECT_LE(sheet.width(), 8192);
    EXPECT_LE(sheet.height(), 8192);
    // 200 rows of windows 60 pixels high do not fit unscaled.
    EXPECT_GT(sheet.height(), 4096);
    // Window 100 has its progress line too, which makes the count 200. The line about its failure
    // starts with "tessary-cli: " and is not matched, because the pattern is anchored at the
    // start.
    const QStringList progress = result.Err.split(u'\n').filter(QRegularExpression(QStringLiteral("^window \\d+/200: ")));
    // Has to stop the test when it fails, as the first and last entry of an empty list must not be
    // read.
    ASSERT_EQ(progress.size(), 200);
    EXPECT_EQ(progress.front(), QStringLiteral("window 1/200: W001"));
    EXPECT_EQ(progress.back(), QStringLiteral("window 200/200: W200"));
    EXPECT_TRUE(result.Err.contains(QStringLiteral("tessary-cli: window \"W100\" could not be drawn: ")))
        << result.Err.right(2000).toStdString();
}

} // namespace
