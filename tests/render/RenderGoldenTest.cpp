// Golden images of whole windows: each folder of tests/data/render holds an
// interface file (input.xml), the window id and render options to pass to
// `tessary-cli render` (args.txt) and the picture it must produce
// (expected.png). On a mismatch the actual picture is kept as actual.png in
// the build folder (the failure names it); TESSARY_UPDATE_GOLDEN=1 rewrites
// expected.png instead.
//
// The pictures of the frame come from the sample installation: the test
// writes a settings folder that names the sample's interface folder, so that
// every case uses the same committed skin pictures without copies of them.
// Rendering uses 96 dpi and a fixed base colour, so that the result depends
// neither on the machine's screen nor on the messenger's settings.

#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cstdlib>

namespace {

const char* const kRenderData = TESSARY_TEST_DATA "/render";

QStringList RenderCases()
{
    return QDir(QString::fromLatin1(kRenderData)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

struct CRenderResult
{
    int ExitCode = -1;
    QString Output;
    QImage Image;
    // The PNG file as written.
    QByteArray Bytes;
};

// Runs `tessary-cli render FILE ARGS... OUT.png` at 96 dpi with the base
// colour 83C0D9 unless the arguments name another, with the environment
// variables given on top.
CRenderResult Render(const QString& file, const QString& windowId, QStringList options,
                     const std::map<QString, QString>& variables = {})
{
    QTemporaryDir output;
    const QString outPath = output.filePath(QStringLiteral("window.png"));
    if (!options.contains(QStringLiteral("--base-color")))
        options << QStringLiteral("--base-color") << QStringLiteral("83C0D9");

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TESSARY_SETTINGS_DIR"), TestSupport::SampleSettingsFolder());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("96"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
    environment.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
    environment.remove(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"));
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TESSARY_CLI_PATH),
                  QStringList {QStringLiteral("render"), file, windowId, outPath} + options);
    CRenderResult result;
    if (!process.waitForFinished(60000))
        return result;
    result.ExitCode = process.exitCode();
    result.Output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    QFile written(outPath);
    if (written.open(QIODevice::ReadOnly))
        result.Bytes = written.readAll();
    result.Image.loadFromData(result.Bytes, "PNG");
    return result;
}

class RenderGolden : public ::testing::TestWithParam<QString>
{
};

TEST_P(RenderGolden, MatchesTheExpectedPicture)
{
    const QDir folder(QString::fromLatin1(kRenderData) + u'/' + GetParam());
    QFile argsFile(folder.filePath(QStringLiteral("args.txt")));
    ASSERT_TRUE(argsFile.open(QIODevice::ReadOnly | QIODevice::Text)) << "args.txt is missing";
    QStringList args = QString::fromUtf8(argsFile.readAll()).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                   Qt::SkipEmptyParts);
    ASSERT_FALSE(args.isEmpty()) << "args.txt names no window";
    const QString windowId = args.takeFirst();

    const CRenderResult result = Render(folder.filePath(QStringLiteral("input.xml")), windowId, args);
    ASSERT_EQ(result.ExitCode, 0) << result.Output.toStdString();
    ASSERT_FALSE(result.Image.isNull());

    const QString expectedPath = folder.filePath(QStringLiteral("expected.png"));
    if (qEnvironmentVariableIntValue("TESSARY_UPDATE_GOLDEN") == 1) {
        ASSERT_TRUE(result.Image.save(expectedPath, "PNG"));
        return;
    }
    const QImage expected(expectedPath, "PNG");
    const double share = TestSupport::DifferingShare(expected, result.Image);
    if (share > TestSupport::kGoldenDifferingShare) {
        const QString actualPath = TestSupport::GoldenActualPath(expectedPath, QStringLiteral("actual.png"));
        result.Image.save(actualPath, "PNG");
        FAIL() << "the picture differs from " << expectedPath.toStdString() << " (kept as "
               << actualPath.toStdString() << "): "
               << expected.width() << " x " << expected.height() << " expected, " << result.Image.width() << " x "
               << result.Image.height() << " rendered, " << share * 100.0 << " % of the pixels differ";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderGolden, ::testing::ValuesIn(RenderCases()),
                         [](const auto& info) { return info.param.toStdString(); });

// The dialog template always fills with the base colour: a definition that
// also names a background colour looks exactly like one without it.
TEST(RenderDialogTemplate, IgnoresTheBackgroundColour)
{
    const QString file = QString::fromLatin1(kRenderData) + QStringLiteral("/dialog_template/input.xml");
    const CRenderResult coloured = Render(file, QStringLiteral("Dlg"), {});
    const CRenderResult plain = Render(file, QStringLiteral("DlgPlain"), {});
    ASSERT_EQ(coloured.ExitCode, 0) << coloured.Output.toStdString();
    ASSERT_EQ(plain.ExitCode, 0) << plain.Output.toStdString();
    ASSERT_FALSE(plain.Image.isNull());
    EXPECT_EQ(coloured.Image.convertToFormat(QImage::Format_ARGB32), plain.Image.convertToFormat(QImage::Format_ARGB32));
    // And the window is not red: the middle is the light base-colour fill.
    const QColor middle = plain.Image.pixelColor(plain.Image.width() / 2, plain.Image.height() / 2);
    EXPECT_GT(middle.blue(), middle.red());
}

// A 40-pixel footer in a dialog-template window that cannot be resized is
// drawn full height only from 120 pixels on, three quarters of it from 80
// and two thirds below. The footer picture starts with a darker edge line,
// the strongest darkening of the window's middle column below its middle.
TEST(RenderDialogTemplate, FooterHeightFollowsTheWindowHeight)
{
    struct CRow
    {
        const char* Case;
        int FooterHeight;
    };
    for (const CRow& row : {CRow {"footer_dialog_70", 26}, CRow {"footer_dialog_100", 30}, CRow {"footer_dialog_120", 40}}) {
        SCOPED_TRACE(row.Case);
        const QString file = QString::fromLatin1(kRenderData) + u'/' + QLatin1String(row.Case) + QStringLiteral("/input.xml");
        const CRenderResult result = Render(file, QStringLiteral("Dlg"), {});
        ASSERT_EQ(result.ExitCode, 0) << result.Output.toStdString();
        const QImage& image = result.Image;
        ASSERT_FALSE(image.isNull());
        const int x = image.width() / 2;
        int edge = -1;
        int strongest = 0;
        // The bottom rows belong to the border, which is darker still.
        for (int y = image.height() / 2; y < image.height() - 4; ++y) {
            const int drop = qGray(image.pixel(x, y - 1)) - qGray(image.pixel(x, y));
            if (drop > strongest) {
                strongest = drop;
                edge = y;
            }
        }
        // The footer sits 3 pixels above the bottom edge, inside the frame.
        EXPECT_EQ(edge, image.height() - 3 - row.FooterHeight);
    }
}

// A window whose element cannot be attached is not shown half-built: the
// render fails with the tester's message, names the element and the reason,
// and writes no picture.
TEST(RenderFailure, AnElementThatCannotBeAttachedFailsTheWindow)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("angle.xml"));
    ASSERT_TRUE(TestSupport::WriteUtf16File(
        file, QStringLiteral(
                  "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Interfaces Name=\"Angle\">\n"
                  "<Window Id=\"Win\"><WindowTmpl/><Position Width=\"120\" Height=\"80\"/>"
                  "<Elements xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                  "<Element xsi:type=\"FigureElement\" Id=\"Slanted\"><Position Left=\"4\" Top=\"4\" Width=\"40\" "
                  "Height=\"40\"/><Figure><Rectangle/></Figure><Fill><LinearGradient Angle=\"30\"><Color1><Red>1</Red>"
                  "<Green>2</Green><Blue>3</Blue></Color1><Color2><Red>200</Red><Green>2</Green><Blue>3</Blue></Color2>"
                  "</LinearGradient></Fill></Element></Elements></Window>\n</Interfaces>\n")));
    const CRenderResult result = Render(file, QStringLiteral("Win"), {});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_TRUE(result.Output.contains(QStringLiteral("An error occured while creating the window."))) << result.Output.toStdString();
    EXPECT_TRUE(result.Output.contains(QStringLiteral("\"Slanted\""))) << result.Output.toStdString();
    EXPECT_TRUE(result.Output.contains(QStringLiteral("30 degrees"))) << result.Output.toStdString();
    EXPECT_TRUE(result.Image.isNull()) << "no picture of a window that could not be made";
}

// The background layer is opaque as the screen is: a translucent background
// colour darkens the window, and no pixel inside the outline lets the
// desktop through.
TEST(RenderBackground, ATranslucentBackgroundColourLeavesTheWindowOpaque)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("translucent.xml"));
    ASSERT_TRUE(TestSupport::WriteUtf16File(
        file, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Interfaces Name=\"Glass\">\n"
                             "<Window Id=\"Win\"><WindowTmpl><BackgroundColor><Red>200</Red><Green>40</Green>"
                             "<Blue>40</Blue><Alpha>64</Alpha></BackgroundColor><Corners Shape=\"Rectangular\"/>"
                             "</WindowTmpl><Position Width=\"120\" Height=\"80\"/></Window>\n</Interfaces>\n")));
    const CRenderResult result = Render(file, QStringLiteral("Win"), {});
    ASSERT_EQ(result.ExitCode, 0) << result.Output.toStdString();
    ASSERT_FALSE(result.Image.isNull());
    const QImage image = result.Image.convertToFormat(QImage::Format_ARGB32);
    int translucent = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            translucent += qAlpha(image.pixel(x, y)) != 255 ? 1 : 0;
    }
    EXPECT_EQ(translucent, 0);
}

// Colours derived from the base colour with "power" factors below zero:
// on a zero component (grey has saturation 0) they give 0 x infinity, which
// is no number; the component then stays zero and the colour keeps the
// base's grey instead of turning black. Each figure is a 20-pixel square in
// a row from the window's top-left corner (no border, no title, no system
// buttons).
TEST(RenderBaseDerivedColours, PowerFactorsGiveDefinedColours)
{
    struct CRow
    {
        const char* Factor;
        QRgb Expected;
    } const rows[] = {
        {"<Saturation Combine='power'>-1</Saturation>", 0xFF808080u},
        {"<Saturation Combine='Power'>-1e300</Saturation>", 0xFF808080u},
        {"<Hue Combine='power'>-2</Hue><Saturation Combine='power'>-0.5</Saturation>", 0xFF808080u},
        // Components above zero: cubed, and pushed past 1.
        {"<Brightness Combine='power'>2</Brightness>", 0xFF202020u},
        {"<Brightness Combine='power'>-1e300</Brightness>", 0xFFFFFFFFu},
    };
    QString figures;
    int left = 0;
    for (const CRow& row : rows) {
        figures += QStringLiteral("<Element xsi:type='FigureElement' Id='F%1'><Position Left='%1' Top='0' Width='20' "
                                  "Height='20'><Units>AllPixels</Units></Position><Figure><Rectangle/></Figure>"
                                  "<Fill><PlainColor><BaseColor>%2</BaseColor></PlainColor></Fill></Element>")
                       .arg(left)
                       .arg(QLatin1String(row.Factor));
        left += 20;
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("input.xml"));
    ASSERT_TRUE(TestSupport::WriteUtf16File(
        file, QStringLiteral("<Interfaces Name='Power' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>"
                             "<Window Id='W'><WindowTmpl><Corners Shape='Rectangular'/><Borders Type='None'/></WindowTmpl>"
                             "<TitleBar><AllowMinimize>false</AllowMinimize><AllowClose>false</AllowClose>"
                             "<Title><Prefix>None</Prefix></Title></TitleBar>"
                             "<Position Width='120' Height='40'><IsAbsolute>true</IsAbsolute></Position>"
                             "<Elements>%1</Elements></Window></Interfaces>")
                  .arg(figures)));
    const CRenderResult result = Render(file, QStringLiteral("W"), {QStringLiteral("--base-color"), QStringLiteral("808080")});
    ASSERT_EQ(result.ExitCode, 0) << result.Output.toStdString();
    ASSERT_FALSE(result.Image.isNull());
    const QImage image = result.Image.convertToFormat(QImage::Format_ARGB32);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const QRgb actual = image.pixel(int(i) * 20 + 10, 10);
        EXPECT_EQ(actual, rows[i].Expected) << rows[i].Factor << ": " << std::hex << actual;
    }
}

// Writes a window "W" of 300 x 200 pixels (no border, no title) holding the
// controls given, and renders it with sample items.
CRenderResult RenderControls(const QString& controls, QStringList options = {QStringLiteral("--sample-items")})
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("controls.xml"));
    if (!TestSupport::WriteUtf16File(
            file, QStringLiteral("<Interfaces Name='Lists' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>"
                                 "<Window Id='W'><WindowTmpl><Corners Shape='Rectangular'/><Borders Type='None'/>"
                                 "</WindowTmpl><TitleBar><AllowMinimize>false</AllowMinimize><AllowClose>false"
                                 "</AllowClose><Title><Prefix>None</Prefix></Title></TitleBar>"
                                 "<Position Width='300' Height='200'><IsAbsolute>true</IsAbsolute></Position>"
                                 "<Controls>%1</Controls></Window></Interfaces>")
                      .arg(controls)))
        return {};
    return Render(file, QStringLiteral("W"), options);
}

// The rows of every list kind show the dots of accented capitals: a row
// with "ÄÖÜ" has the ink of six dots more than the same row with "AOU".
// Rows as short as Qt's metrics make them, or under the frame's band, cut
// the dots off and draw both alike.
TEST(RenderListRows, AccentedCapitalsKeepTheirDots)
{
    const QString position = QStringLiteral("<Position Left='10' Top='10' Width='200' Height='%1'>"
                                            "<Units>AllPixels</Units></Position>");
    struct CRow
    {
        const char* Kind;
        // The control, with %1 for the text and %2 for the position.
        QString Control;
    } const rows[] = {
        {"list box item",
         QStringLiteral("<Control xsi:type='ListBoxControl' Id='Box'>%2<Items><Item Id='1'>%1 gjpqy</Item></Items>"
                        "</Control>")},
        {"report view header",
         QStringLiteral("<Control xsi:type='ListViewControl' Id='List'>%2<ReportView/><Columns><Column>"
                        "<ColumnId>C</ColumnId><Label>%1</Label></Column></Columns></Control>")},
        {"report view row",
         QStringLiteral("<Control xsi:type='ListViewControl' Id='List'>%2<ReportView><ColumnHeader>false"
                        "</ColumnHeader></ReportView><Columns><Column><ColumnId>C</ColumnId><Label>%1</Label>"
                        "</Column></Columns></Control>")},
        {"list view row",
         QStringLiteral("<Control xsi:type='ListViewControl' Id='%1'>%2<ListView/></Control>")},
        {"tree view row", QStringLiteral("<Control xsi:type='TreeViewControl' Id='%1'>%2</Control>")},
        {"combo box", QStringLiteral("<Control xsi:type='ComboBoxControl' Id='%1'>%2</Control>")},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Kind);
        const QString place = position.arg(80);
        const CRenderResult accented = RenderControls(row.Control.arg(QStringLiteral("ÄÖÜ"), place));
        const CRenderResult plain = RenderControls(row.Control.arg(QStringLiteral("AOU"), place));
        ASSERT_EQ(accented.ExitCode, 0) << accented.Output.toStdString();
        ASSERT_EQ(plain.ExitCode, 0) << plain.Output.toStdString();
        ASSERT_FALSE(accented.Image.isNull());
        ASSERT_EQ(accented.Image.size(), plain.Image.size());
        // The six dots are drawn in full: pixels far darker than the row's
        // white, not a faint edge of them.
        const QImage a = accented.Image.convertToFormat(QImage::Format_RGB32);
        const QImage b = plain.Image.convertToFormat(QImage::Format_RGB32);
        int inked = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x)
                inked += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64 ? 1 : 0;
        }
        EXPECT_GE(inked, 6) << "the dots are cut off";
    }
}

// The custom frame is whole all round a list that scrolls: its scroll bars
// and header lie inside the frame's band, so every pixel of the one-pixel
// outline keeps the frame's colour.
TEST(RenderListFrames, TheOutlineIsWholeAroundScrollBars)
{
    const QString file = QString::fromLatin1(kRenderData) + QStringLiteral("/lists_framed_scrolling/input.xml");
    const CRenderResult result = Render(file, QStringLiteral("Frames"), {QStringLiteral("--sample-items")});
    ASSERT_EQ(result.ExitCode, 0) << result.Output.toStdString();
    const QImage image = result.Image.convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(image.isNull());
    struct CRow
    {
        const char* Id;
        QRgb Colour;
        QSize Size;
    } const rows[] = {
        {"Box", qRgb(200, 0, 0), QSize(120, 70)},
        {"Report", qRgb(0, 0, 200), QSize(264, 70)},
        {"Tree", qRgb(0, 150, 0), QSize(190, 70)},
        {"Icons", qRgb(160, 0, 160), QSize(130, 100)},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Id);
        // The outline is the only place of the window in the frame's colour.
        QRect outline;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == row.Colour)
                    outline |= QRect(x, y, 1, 1);
            }
        }
        EXPECT_EQ(outline.size(), row.Size);
        if (outline.size() != row.Size)
            continue;
        int whole = 0;
        for (int x = outline.left(); x <= outline.right(); ++x)
            whole += int(image.pixel(x, outline.top()) == row.Colour) + int(image.pixel(x, outline.bottom()) == row.Colour);
        for (int y = outline.top() + 1; y < outline.bottom(); ++y)
            whole += int(image.pixel(outline.left(), y) == row.Colour) + int(image.pixel(outline.right(), y) == row.Colour);
        EXPECT_EQ(whole, 2 * (row.Size.width() + row.Size.height()) - 4);
    }
}

// A list that sorts follows the locale of the run: drawn with the Swedish
// locale, "Öl" sorts after "Zebra", with the German one before it (the
// golden picture of the folder).
TEST(RenderSortedLists, TheLocaleDecidesTheOrder)
{
    const QString file = QString::fromLatin1(kRenderData) + QStringLiteral("/lists_sorted_by_locale/input.xml");
    const CRenderResult german = Render(file, QStringLiteral("Sorted"), {QStringLiteral("--locale"), QStringLiteral("de_DE")});
    const CRenderResult swedish = Render(file, QStringLiteral("Sorted"), {QStringLiteral("--locale"), QStringLiteral("sv_SE")});
    ASSERT_EQ(german.ExitCode, 0) << german.Output.toStdString();
    ASSERT_EQ(swedish.ExitCode, 0) << swedish.Output.toStdString();
    EXPECT_GT(TestSupport::DifferingShare(german.Image, swedish.Image), 0.0);
}

} // namespace

// Pictures do not depend on the fonts or the font settings of the machine:
// the window with a text in every pinned face (and two unknown ones), and
// the code editor's monospace face, come out byte for byte the same under
// the machine's own font configuration, under one that offers nothing but
// the Ghostscript fonts, and under one that asks for other faces and other
// hinting, anti-aliasing and subpixel settings.
TEST(RenderFonts, PicturesDoNotDependOnTheMachinesFontConfiguration)
{
    QTemporaryDir configs;
    const auto writeConfig = [&configs](const char* name, const QString& body) {
        const QString path = configs.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                   "<fontconfig>\n<cachedir>%1</cachedir>\n")
                        .arg(configs.filePath(QStringLiteral("cache")))
                    + body + QStringLiteral("</fontconfig>\n"))
                       .toUtf8());
        return path;
    };
    const QString ghostscriptOnly = writeConfig(
        "ghostscript.conf", QStringLiteral("<dir>/usr/share/fonts/type1/urw-base35</dir>\n"
                                           "<dir>/usr/share/fonts/opentype/urw-base35</dir>\n"
                                           "<dir>/usr/share/fonts/type1/gsfonts</dir>\n"));
    const QString otherSettings = writeConfig(
        "other.conf",
        QStringLiteral("<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                       "<alias binding=\"strong\"><family>Tahoma</family><prefer><family>Noto Sans</family>"
                       "</prefer></alias>\n"
                       "<alias binding=\"strong\"><family>Courier New</family><prefer><family>Noto Mono</family>"
                       "</prefer></alias>\n"
                       "<match target=\"font\">\n"
                       " <edit name=\"antialias\" mode=\"assign\"><bool>false</bool></edit>\n"
                       " <edit name=\"hintstyle\" mode=\"assign\"><const>hintfull</const></edit>\n"
                       " <edit name=\"autohint\" mode=\"assign\"><bool>true</bool></edit>\n"
                       " <edit name=\"rgba\" mode=\"assign\"><const>rgb</const></edit>\n"
                       " <edit name=\"embeddedbitmap\" mode=\"assign\"><bool>false</bool></edit>\n"
                       "</match>\n"));

    struct CCase
    {
        const char* Folder;
        const char* Window;
        QStringList Options;
    };
    const CCase cases[] = {
        {"face_table", "Faces", {}},
        {"codeedit_sample_items", "CodeEdits", {QStringLiteral("--sample-items")}},
    };
    for (const CCase& test : cases) {
        SCOPED_TRACE(test.Folder);
        const QString file = QString::fromLatin1(kRenderData) + u'/' + QLatin1String(test.Folder) +
                             QStringLiteral("/input.xml");
        const CRenderResult plain = Render(file, QLatin1String(test.Window), test.Options);
        ASSERT_EQ(plain.ExitCode, 0) << plain.Output.toStdString();
        ASSERT_FALSE(plain.Bytes.isEmpty());
        for (const QString& config : {ghostscriptOnly, otherSettings}) {
            SCOPED_TRACE(config.toStdString());
            const CRenderResult other =
                Render(file, QLatin1String(test.Window), test.Options, {{QStringLiteral("FONTCONFIG_FILE"), config}});
            ASSERT_EQ(other.ExitCode, 0) << other.Output.toStdString();
            EXPECT_TRUE(other.Bytes == plain.Bytes)
                << TestSupport::DifferingShare(plain.Image, other.Image) * 100.0 << " % of the pixels differ";
        }
    }
}
