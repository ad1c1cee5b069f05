// `tessary-cli diff OLD.xml NEW.xml OUT_DIR`: the windows of two versions of
// a file rendered and compared, with the pictures of the changed ones and a
// table on standard output.

#include "tests/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using TestSupport::CCliResult;
using TestSupport::RunCli;
using TestSupport::WriteUtf16File;

namespace {

// Opaque magenta in QRgb's alpha-red-green-blue order. QImage::pixel returns the same layout, so a
// pixel of the diff picture can be compared with it directly, alpha included.
constexpr QRgb kHighlight = 0xFFFF00FFu;

// A borderless, rectangular window whose plain background has nothing
// that depends on its size, holding the given elements.
QString WindowXml(const QString& id, int width, int height, const QString& elements = {},
                  const QString& title = QStringLiteral("<TitleBar/>"))
{
    // Placeholders are filled by number, not by position: the three single calls take %1 to %3,
    // and the last call fills %4 and %5 in one pass, so a percent sign in the elements cannot
    // swallow the title. All arguments go in as raw XML, so an id must not hold an apostrophe or
    // other markup characters.
    return QStringLiteral("<Window Id='%1'><WindowTmpl><Corners Shape='Rectangular'/><Borders Type='None'/>"
                          "</WindowTmpl>%5<Position Width='%2' Height='%3'><IsAbsolute>true</IsAbsolute>"
                          "</Position><Elements xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>%4"
                          "</Elements></Window>")
        .arg(id)
        .arg(width)
        .arg(height)
        .arg(elements, title);
}

// A filled rectangle without a border at 10,10, 30 x 20 pixels.
QString BoxXml(const QString& rgb)
{
    // The colour is an XML fragment of channel elements, such as kRed, not a colour name. Position
    // and size must stay equal to kBoxRect, which the pixel checks rely on.
    return QStringLiteral("<Element xsi:type='FigureElement' Id='Box'><Position Left='10' Top='10' Width='30' "
                          "Height='20'><Units>AllPixels</Units></Position><Figure><Rectangle/></Figure>"
                          "<Fill><PlainColor>%1</PlainColor></Fill></Element>")
        .arg(rgb);
}

// The two colours swap their red and blue channels and share the green, so every pixel of the box
// differs between them.
const QString kRed = QStringLiteral("<Red>200</Red><Green>30</Green><Blue>30</Blue>");
const QString kBlue = QStringLiteral("<Red>30</Red><Green>30</Green><Blue>200</Blue>");
// Covers x 10 to 39 and y 10 to 29, which is 30 x 20 = 600 pixels, the count expected in the table
// when the box changes colour.
const QRect kBoxRect(10, 10, 30, 20);

// A test writes both versions with WriteFile, runs Diff on them, then checks the exit code, the
// table and the files in OutDir. GoogleTest builds a new fixture for each test, so no test sees
// another's files.
class VisualDiffTest : public ::testing::Test
{
protected:
    // Wraps the windows in the root element and returns the full path for the command line. The
    // check inside is EXPECT because ASSERT cannot be used in a function that returns a value.
    QString WriteFile(const QString& name, const QString& windows)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(WriteUtf16File(path, QStringLiteral("<Interfaces Name='D' Version='1'>") + windows
                                             + QStringLiteral("</Interfaces>")));
        return path;
    }
    // Only names the folder and must not create it: several tests take its absence as proof that
    // the command wrote nothing.
    QString OutDir() const { return m_dir.filePath(QStringLiteral("out")); }
    // The base colour is given explicitly, so the pictures do not hang on whatever colour the
    // command would choose itself.
    CCliResult Diff(const QString& before, const QString& after)
    {
        return RunCli({QStringLiteral("diff"), before, after, OutDir(), QStringLiteral("--base-color"),
                       QStringLiteral("83C0D9")});
    }
    // Sorted by name, so expected lists must be in that order too. A folder that does not exist
    // also gives an empty list, which is why tests for "nothing written" ask for the folder
    // instead.
    QStringList Written() const { return QDir(OutDir()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir m_dir;
};

TEST_F(VisualDiffTest, AnElementsColourChangeMarksExactlyThatElement)
{
    const QString before = WriteFile(QStringLiteral("old.xml"), WindowXml(QStringLiteral("Main"), 120, 60, BoxXml(kRed))
                                                                    + WindowXml(QStringLiteral("Other"), 80, 40, BoxXml(kRed)));
    // Only Main's box changes colour. Other is the control: it counts among the 2 windows but gets
    // no table row and no pictures.
    const QString after = WriteFile(QStringLiteral("new.xml"), WindowXml(QStringLiteral("Main"), 120, 60, BoxXml(kBlue))
                                                                   + WindowXml(QStringLiteral("Other"), 80, 40, BoxXml(kRed)));
    const CCliResult result = Diff(before, after);
    EXPECT_EQ(result.ExitCode, 1) << result.Err.toStdString();
    EXPECT_EQ(result.Out, QStringLiteral("WINDOW  CHANGED PIXELS  SIZE\n"
                                         "Main    600             120x60\n"
                                         "1 of 2 windows changed, 0 added, 0 removed, 0 not drawn.\n"));
    EXPECT_EQ(Written(), (QStringList{QStringLiteral("Main.diff.png"), QStringLiteral("Main.new.png"),
                                      QStringLiteral("Main.old.png")}));

    const QImage highlight(QDir(OutDir()).filePath(QStringLiteral("Main.diff.png")));
    const QImage oldPicture(QDir(OutDir()).filePath(QStringLiteral("Main.old.png")));
    const QImage newPicture(QDir(OutDir()).filePath(QStringLiteral("Main.new.png")));
    // Fatal on purpose, since the loop below uses these dimensions to read the new picture as
    // well.
    ASSERT_EQ(highlight.size(), QSize(120, 60));
    // Every pixel of the box and no other is marked; the rest is a faded
    // copy of the new picture, lighter than the original.
    for (int y = 0; y < highlight.height(); ++y) {
        for (int x = 0; x < highlight.width(); ++x) {
            const QRgb pixel = highlight.pixel(x, y);
            if (kBoxRect.contains(x, y)) {
                // ASSERT ends the test at the first wrong pixel; with EXPECT a wholly wrong
                // picture could report thousands of the 7200.
                ASSERT_EQ(pixel, kHighlight) << x << "," << y;
            } else {
                ASSERT_NE(pixel, kHighlight) << x << "," << y;
                // Equal grey is accepted because a pixel that is already white cannot become
                // lighter.
                ASSERT_GE(qGray(pixel), qGray(newPicture.pixel(x, y))) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(QColor(oldPicture.pixel(kBoxRect.center())), QColor(200, 30, 30));
    EXPECT_EQ(QColor(newPicture.pixel(kBoxRect.center())), QColor(30, 30, 200));
}

TEST_F(VisualDiffTest, IdenticalFilesEndWithZeroAndWriteNothing)
{
    const QString windows = WindowXml(QStringLiteral("Main"), 120, 60, BoxXml(kRed))
                            + WindowXml(QStringLiteral("Other"), 80, 40);
    // The order in which the two arguments are evaluated is unspecified, which does no harm here
    // as each call writes its own file.
    const CCliResult result = Diff(WriteFile(QStringLiteral("old.xml"), windows), WriteFile(QStringLiteral("new.xml"), windows));
    EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_EQ(result.Out, QStringLiteral("No window changed (2 compared).\n"));
    EXPECT_FALSE(QFileInfo::exists(OutDir()));
}

// Added, removed and resized windows, and one that the new version breaks,
// are all listed; none of them stops the others from being compared.
TEST_F(VisualDiffTest, ListsAddedRemovedResizedAndUnbuildableWindows)
{
    // Given to Broken in the new file only, so the old version still draws and the failure is
    // reported with "new:".
    const QString brokenTitle = QStringLiteral("<TitleBar><Title><Prefix>Neutral</Prefix><Text>T</Text></Title></TitleBar>");
    const QString before = WriteFile(
        QStringLiteral("old.xml"), WindowXml(QStringLiteral("Broken"), 60, 40) + WindowXml(QStringLiteral("Gone"), 50, 30)
                                       + WindowXml(QStringLiteral("Same"), 60, 40, BoxXml(kRed))
                                       + WindowXml(QStringLiteral("Wide"), 100, 80, BoxXml(kRed)));
    const QString after = WriteFile(QStringLiteral("new.xml"),
                                    WindowXml(QStringLiteral("Added"), 70, 30)
                                        + WindowXml(QStringLiteral("Broken"), 60, 40, {}, brokenTitle)
                                        + WindowXml(QStringLiteral("Same"), 60, 40, BoxXml(kRed))
                                        + WindowXml(QStringLiteral("Wide"), 110, 80, BoxXml(kRed)));
    const CCliResult result = Diff(before, after);
    EXPECT_EQ(result.ExitCode, 1) << result.Err.toStdString();
    // The ten new columns of the wider window are its only change.
    EXPECT_EQ(result.Out,
              QStringLiteral("WINDOW  CHANGED PIXELS  SIZE\n"
                             "Added   added           -> 70x30\n"
                             "Broken  not drawn       new: An error occured while loading the template.\n"
                             "Gone    removed         50x30 ->\n"
                             "Wide    800             100x80 -> 110x80\n"
                             "1 of 5 windows changed, 1 added, 1 removed, 1 not drawn.\n"));
    // A window found in one file has just that side's picture and no diff. Broken leaves none at
    // all, not even of its old version.
    EXPECT_EQ(Written(), (QStringList{QStringLiteral("Added.new.png"), QStringLiteral("Gone.old.png"),
                                      QStringLiteral("Wide.diff.png"), QStringLiteral("Wide.new.png"),
                                      QStringLiteral("Wide.old.png")}));
    const QImage highlight(QDir(OutDir()).filePath(QStringLiteral("Wide.diff.png")));
    ASSERT_EQ(highlight.size(), QSize(110, 80));
    // Column 105 lies in the added strip, x 100 to 109; column 95 lies in the area both versions
    // share.
    EXPECT_EQ(highlight.pixel(105, 40), kHighlight);
    EXPECT_NE(highlight.pixel(95, 40), kHighlight);
}

TEST_F(VisualDiffTest, AFileThatDoesNotLoadIsReportedWithoutPictures)
{
    const QString good = WriteFile(QStringLiteral("good.xml"), WindowXml(QStringLiteral("Main"), 60, 40));
    const QString broken = m_dir.filePath(QStringLiteral("broken.xml"));
    ASSERT_TRUE(WriteUtf16File(broken, QStringLiteral("<Interfaces Name='D'><Window")));
    // The broken file is tried as the new and as the old version. Both rounds share one output
    // folder, so the second check means something only because the first round must not create it.
    for (const auto& [before, after] : {std::pair{good, broken}, std::pair{broken, good}}) {
        const CCliResult result = Diff(before, after);
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_TRUE(result.Out.contains(QStringLiteral("An error occured while loading the XML file.")))
            << result.Out.toStdString();
        EXPECT_TRUE(result.Out.endsWith(QStringLiteral("Nothing was compared: \"%1\" does not load.\n").arg(broken)))
            << result.Out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(OutDir()));
    }
}

TEST_F(VisualDiffTest, IdsThatShareAFileNameKeepTheirOwnPictures)
{
    // Three ids that all give the file name "a_b", told apart by their widths.
    const auto windows = [](const QString& rgb) {
        // Each id has its own width, 60, 70 or 80, which later shows whose picture a file holds.
        return WindowXml(QStringLiteral("a b"), 60, 40, BoxXml(rgb)) + WindowXml(QStringLiteral("a_b"), 70, 40, BoxXml(rgb))
               + WindowXml(QStringLiteral("a/b"), 80, 40, BoxXml(rgb));
    };
    const QString before = WriteFile(QStringLiteral("old.xml"), windows(kRed));
    const QString after = WriteFile(QStringLiteral("new.xml"), windows(kBlue));
    const CCliResult result = Diff(before, after);
    EXPECT_EQ(result.ExitCode, 1) << result.Err.toStdString();
    QStringList expected;
    for (const char* name : {"a_b-2", "a_b-3", "a_b"})
        for (const char* suffix : {".diff.png", ".new.png", ".old.png"})
            expected << QLatin1String(name) + QLatin1String(suffix);
    expected.sort();
    EXPECT_EQ(Written(), expected);

    // A separate folder keeps these pictures out of Written. Rendering all windows must give each
    // id the same file name as the diff does.
    const QString all = m_dir.filePath(QStringLiteral("all"));
    ASSERT_EQ(RunCli({QStringLiteral("render"), after, all, QStringLiteral("--all")}).ExitCode, 0);
    // The id that is a file name keeps it; the others follow in the order of their ids.
    for (const auto& [name, width] : {std::pair{"a_b", 70}, std::pair{"a_b-2", 60}, std::pair{"a_b-3", 80}}) {
        SCOPED_TRACE(name);
        // A missing or unreadable picture loads as a null image of width 0, so it fails here too.
        EXPECT_EQ(QImage(QDir(all).filePath(QLatin1String(name) + QStringLiteral(".png"))).width(), width);
        EXPECT_EQ(QImage(QDir(OutDir()).filePath(QLatin1String(name) + QStringLiteral(".new.png"))).width(), width);
    }
}

} // namespace
