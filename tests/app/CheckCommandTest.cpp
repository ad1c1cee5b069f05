// `tessary-cli check`: every diagnostic of a file and of the windows built
// from it, one per line as FILE:LINE:COL: severity: message, and the exit
// code that editors and CI act on.
//
// Golden outputs: each folder of tests/data/golden holds check.txt beside
// its input.xml, the output of `tessary-cli check input.xml` run in that
// folder, with the folder's own path (which missing pictures name as a
// place searched) written as "<case>", so that the text is the same on every
// machine. On a mismatch the actual output is kept as check-actual.txt in
// the build folder; TESSARY_UPDATE_GOLDEN=1 rewrites check.txt instead.

#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TestSupport::RunCli;

QStringList GoldenCases()
{
    return QDir(QStringLiteral(TESSARY_TEST_DATA "/golden")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

class GoldenCheck : public ::testing::TestWithParam<QString>
{
};

TEST_P(GoldenCheck, MatchesTheExpectedOutput)
{
    const QDir folder(QStringLiteral(TESSARY_TEST_DATA "/golden/") + GetParam());
    const TestSupport::CCliResult result = RunCli({QStringLiteral("check"), QStringLiteral("input.xml")}, folder.path());
    const QByteArray actual =
        QString(result.Out).replace(QFileInfo(folder.path()).canonicalFilePath(), QStringLiteral("<case>")).toUtf8();
    // The exit code follows the lines: 1 exactly when one of them is an error.
    EXPECT_EQ(result.ExitCode, result.Out.contains(QStringLiteral(": error: ")) ? 1 : 0) << result.Err.toStdString();

    const QString expectedPath = folder.filePath(QStringLiteral("check.txt"));
    if (qEnvironmentVariableIntValue("TESSARY_UPDATE_GOLDEN") == 1) {
        QFile out(expectedPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual);
        return;
    }
    QFile expectedFile(expectedPath);
    const QByteArray expected = expectedFile.open(QIODevice::ReadOnly) ? expectedFile.readAll() : QByteArray();
    if (expected != actual) {
        const QString actualPath = TestSupport::GoldenActualPath(expectedPath, QStringLiteral("check-actual.txt"));
        QFile out(actualPath);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(actual);
        FAIL() << "the check output differs from " << expectedPath.toStdString() << " (kept as "
               << actualPath.toStdString() << ") at " << TestSupport::FirstDifference(expected, actual);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenCheck, ::testing::ValuesIn(GoldenCases()),
                         [](const auto& info) { return info.param.toStdString(); });

// An interface file whose one window holds `elements` in its "Elements"
// list, which starts on line 6, and `controls` in its "Controls" list.
QString InterfaceText(const QString& elements, const QString& controls = {})
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
                          "<Interfaces Name=\"Check\" Version=\"1\" "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                          "  <Window Id=\"Main\">\n"
                          "    <Position Width=\"100\" Height=\"60\"/>\n"
                          "    <Elements>\n")
        + elements
        + QStringLiteral("\n    </Elements>\n"
                         "    <Controls>\n")
        + controls
        + QStringLiteral("\n    </Controls>\n"
                         "  </Window>\n"
                         "</Interfaces>\n");
}

// Runs the check on the text written as input.xml in a fresh folder, with
// the file named relative to that folder.
TestSupport::CCliResult CheckText(const QString& text, bool validate = false)
{
    QTemporaryDir dir;
    EXPECT_TRUE(TestSupport::WriteUtf16File(dir.filePath(QStringLiteral("input.xml")), text));
    QStringList arguments{QStringLiteral("check"), QStringLiteral("input.xml")};
    if (validate)
        arguments << QStringLiteral("--validate");
    return RunCli(arguments, dir.path());
}

const QString kNoId = QStringLiteral("error: An element without \"Id\" was dropped");
const QString kLine = QStringLiteral("<Element xsi:type=\"LineElement\"/>");

struct CColumnCase
{
    const char* Name;
    QString Elements;
    QStringList Expected;
};

// Columns count characters from 1 at the start tag's "<": a tab is one
// character, and so is each character of other scripts, whatever its size
// in UTF-16 or UTF-8. Lines count on past 65535.
TEST(CheckCommand, PlacesEachDiagnosticAtItsStartTag)
{
    const CColumnCase cases[] = {
        {"tabs", QStringLiteral("\t\t") + kLine, {QStringLiteral("input.xml:6:3: ") + kNoId}},
        {"multi-byte characters",
         QStringLiteral("<!-- \u00e4\u20ac\U0001D11E --><Element xsi:type=\"LineElement\"/>"),
         {QStringLiteral("input.xml:6:13: ") + kNoId}},
        {"two elements on one line",
         QStringLiteral("      ") + kLine + QStringLiteral("  ") + kLine,
         {QStringLiteral("input.xml:6:7: ") + kNoId, QStringLiteral("input.xml:6:42: ") + kNoId}},
        // A diagnostic about an attribute is at its element, also when the
        // attribute stands on a later line.
        {"attribute on a later line",
         QStringLiteral("\n  <Element\n      xsi:type=\"Nope\" Id=\"A\"/>"),
         {QStringLiteral("input.xml:7:3: error: An element of the unknown type \"Nope\" was dropped")}},
        {"line past 65535", QString(70000, u'\n') + QStringLiteral("   ") + kLine,
         {QStringLiteral("input.xml:70006:4: ") + kNoId}},
    };
    for (const CColumnCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const TestSupport::CCliResult result = CheckText(InterfaceText(test.Elements));
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_EQ(result.Out.toStdString(), (test.Expected.join(u'\n') + u'\n').toStdString()) << result.Err.toStdString();
    }
}

TEST(CheckCommand, ExitsWithOneExactlyWhenThereIsAnError)
{
    const QString radio = QStringLiteral(
        "      <Control xsi:type=\"RadioControl\" Id=\"Choice\"><Position Left=\"2\" Top=\"2\" Width=\"40\" "
        "Height=\"10\"/>\n"
        "        <Attributes><Has3States>true</Has3States></Attributes></Control>");
    const QString figure = QStringLiteral("      <Element xsi:type=\"FigureElement\" Id=\"Box\"><Position Left=\"2\" "
                                          "Top=\"2\" Width=\"20\" Height=\"10\"/><Figure><Rectangle/></Figure>"
                                          "<Fill><PlainColor><Red>1</Red><Green>2</Green><Blue>3</Blue></PlainColor>"
                                          "</Fill></Element>");
    struct CCase
    {
        const char* Name;
        QString Text;
        int ExitCode;
        QString Out;
    };
    const CCase cases[] = {
        {"clean", InterfaceText(figure), 0, QString()},
        {"warnings only", InterfaceText(figure, radio), 0,
         QStringLiteral("input.xml:10:21: warning: A radio has no third state; \"Has3States\" is ignored\n")},
        {"an error among warnings", InterfaceText(kLine, radio), 1,
         QStringLiteral("input.xml:6:1: ") + kNoId
             + QStringLiteral("\ninput.xml:10:21: warning: A radio has no third state; \"Has3States\" is ignored\n")},
    };
    for (const CCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const TestSupport::CCliResult result = CheckText(test.Text);
        EXPECT_EQ(result.ExitCode, test.ExitCode);
        EXPECT_EQ(result.Out.toStdString(), test.Out.toStdString()) << result.Err.toStdString();
    }
}

TEST(CheckCommand, ReportsAFileThatDoesNotLoadInCompilerForm)
{
    // A start tag that is never closed: the parser's reason at its place.
    const TestSupport::CCliResult broken =
        CheckText(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Interfaces>\n  <Window Id=\"W\">\n"
                                 "</Interfaces>\n"));
    EXPECT_EQ(broken.ExitCode, 1);
    EXPECT_TRUE(broken.Out.startsWith(QStringLiteral("input.xml:4:"))) << broken.Out.toStdString();
    EXPECT_TRUE(broken.Out.contains(QStringLiteral(": error: Opening and ending tag mismatch")))
        << broken.Out.toStdString();
    EXPECT_EQ(broken.Out.count(u'\n'), 1);

    // A file that is not there has no place in it.
    QTemporaryDir dir;
    const TestSupport::CCliResult missing = RunCli({QStringLiteral("check"), QStringLiteral("gone.xml")}, dir.path());
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_EQ(missing.Out.toStdString(), "gone.xml: error: An error occured while loading the XML file.\n");

    // The root element is not "Interfaces": the loader's own reason, once.
    const TestSupport::CCliResult wrongRoot =
        CheckText(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n\n  <Windows/>\n"));
    EXPECT_EQ(wrongRoot.ExitCode, 1);
    EXPECT_EQ(wrongRoot.Out.toStdString(), "input.xml:3:3: error: The root element is \"Windows\", not \"Interfaces\"\n");
}

// With --validate, the schema the file names is applied first, as in the
// tester; a file that breaks it does not load.
TEST(CheckCommand, ValidateReportsTheSchemaErrorAtItsLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(TestSupport::WriteBytes(
        dir.filePath(QStringLiteral("i.xsd")),
        "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:element name='Interfaces'>"
        "<xs:complexType><xs:sequence><xs:element name='Window' maxOccurs='unbounded'>"
        "<xs:complexType><xs:sequence><xs:any processContents='skip' maxOccurs='unbounded'/>"
        "</xs:sequence><xs:attribute name='Id' type='xs:int'/></xs:complexType></xs:element>"
        "</xs:sequence><xs:attribute name='Name' type='xs:string'/></xs:complexType>"
        "</xs:element></xs:schema>"));
    ASSERT_TRUE(TestSupport::WriteUtf16File(dir.filePath(QStringLiteral("input.xml")),
                                            QStringLiteral("<Interfaces xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'\n"
                                                           " xsi:noNamespaceSchemaLocation='i.xsd' Name='S'>\n"
                                                           "<Window Id='W'><Position Width='1' Height='1'/></Window>\n"
                                                           "</Interfaces>")));
    const TestSupport::CCliResult plain = RunCli({QStringLiteral("check"), QStringLiteral("input.xml")}, dir.path());
    EXPECT_EQ(plain.ExitCode, 0);
    EXPECT_EQ(plain.Out.toStdString(), "");
    const TestSupport::CCliResult validated =
        RunCli({QStringLiteral("check"), QStringLiteral("input.xml"), QStringLiteral("--validate")}, dir.path());
    EXPECT_EQ(validated.ExitCode, 1);
    EXPECT_TRUE(validated.Out.startsWith(QStringLiteral("input.xml:3:"))) << validated.Out.toStdString();
    EXPECT_TRUE(validated.Out.contains(QStringLiteral(" error: "))) << validated.Out.toStdString();
    EXPECT_EQ(validated.Out.count(u'\n'), 1) << validated.Out.toStdString();
}

// What happens while the window is built is reported at the definition of
// the item it is about: a linear gradient only runs at multiples of 45
// degrees, so a figure slanted at 30 degrees reads but cannot be attached.
TEST(CheckCommand, ReportsWhatFailsWhileTheWindowIsBuiltAtTheItemsDefinition)
{
    const QString slanted = QStringLiteral(
        "      <Element xsi:type=\"FigureElement\" Id=\"Box\"><Position Left=\"2\" Top=\"2\" Width=\"20\" "
        "Height=\"10\"/><Figure><Rectangle/></Figure>\n"
        "        <Fill><PlainColor><Red>1</Red><Green>2</Green><Blue>3</Blue></PlainColor></Fill></Element>\n"
        "    \t<Element xsi:type=\"FigureElement\" Id=\"Slanted\">\n"
        "        <Position Left=\"2\" Top=\"20\" Width=\"40\" Height=\"20\"/><Figure><Rectangle/></Figure>\n"
        "        <Fill><LinearGradient Angle=\"30\"><Color1><Red>255</Red><Green>0</Green><Blue>0</Blue></Color1>"
        "<Color2><Red>0</Red><Green>0</Green><Blue>255</Blue></Color2></LinearGradient></Fill>\n"
        "      </Element>");
    const TestSupport::CCliResult result = CheckText(InterfaceText(slanted));
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_TRUE(result.Out.startsWith(QStringLiteral("input.xml:8:6: error: The element \"Slanted\" could not be "
                                                     "attached: ")))
        << result.Out.toStdString();
    EXPECT_EQ(result.Out.count(u'\n'), 1) << result.Out.toStdString();
}

// A check box starts a group, which a custom-look radio right after it
// joins unless it starts one of its own: clicking that radio unticks the
// check box, as the add-on does, and the check warns of it at the check box.
TEST(CheckCommand, WarnsOfACheckBoxThatARadioAfterItUnticks)
{
    const auto radio = [](const char* id, bool custom, bool newGroup) {
        return QStringLiteral("      <Control xsi:type=\"RadioControl\" Id=\"%1\"><Position Left=\"2\" Top=\"20\" "
                              "Width=\"40\" Height=\"10\"/>%2%3</Control>\n")
            .arg(QLatin1String(id),
                 newGroup ? QStringLiteral("<Attributes><IsNewGroup>true</IsNewGroup></Attributes>") : QString(),
                 custom ? QStringLiteral("<CustomLook><Normal><Checked/></Normal></CustomLook>")
                        : QStringLiteral("<Caption>%1</Caption>").arg(QLatin1String(id)));
    };
    // The check box is the first control, on line 9.
    const QString warning = QStringLiteral(
        "input.xml:9:7: warning: The check box \"Remember\" starts the group of the radio \"%1\" after it, so "
        "clicking that radio unticks the check box; give the radio \"IsNewGroup\" to start a group of its own");
    const struct
    {
        const char* Name;
        QString After;
        QStringList Expected;
    } cases[] = {
        {"a custom radio without a group of its own", radio("Light", true, false) + radio("Dark", true, false),
         {warning.arg(QStringLiteral("Light"))}},
        {"the first custom radio of the group is named", radio("Plain", false, false) + radio("Dark", true, false),
         {warning.arg(QStringLiteral("Dark"))}},
        {"a custom radio that starts a group", radio("Light", true, true) + radio("Dark", true, false), {}},
        {"standard radios, which uncheck only radios", radio("Light", false, false) + radio("Dark", false, false), {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        const QString controls =
            QStringLiteral("      <Control xsi:type=\"CheckBoxControl\" Id=\"Remember\"><Position Left=\"2\" Top=\"2\" "
                           "Width=\"80\" Height=\"10\"/><Caption>Remember my choice</Caption></Control>\n")
            + test.After;
        const TestSupport::CCliResult result = CheckText(InterfaceText({}, controls));
        EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        const QString expected = test.Expected.isEmpty() ? QString() : test.Expected.join(u'\n') + u'\n';
        EXPECT_EQ(result.Out.toStdString(), expected.toStdString()) << result.Err.toStdString();
    }
}

// A colour channel above 255 keeps its low 8 bits, as the add-on uses it,
// and the check says so at the channel: for red, green, blue and alpha of an
// explicit colour and for the transparency of a base colour, once per place
// although a global colour is read for every item that names it and a text
// colour is read twice.
TEST(CheckCommand, WarnsOfColourChannelsThatKeepTheirLowEightBits)
{
    const QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
        "<Interfaces Name=\"Channels\" Version=\"1\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "  <GlobalColors><GlobalColor Id=\"G\"><Red>0</Red><Green>300</Green><Blue>0</Blue></GlobalColor></GlobalColors>\n"
        "  <Window Id=\"W\">\n"
        "    <WindowTmpl><Corners Shape=\"Rectangular\"/><Borders Type=\"None\"/></WindowTmpl>\n"
        "    <Position Width=\"60\" Height=\"40\"><IsAbsolute>true</IsAbsolute></Position>\n"
        "    <Elements>\n"
        "<Element xsi:type=\"FigureElement\" Id=\"A\"><Position Left=\"0\" Top=\"0\" Width=\"20\" Height=\"20\">"
        "<Units>AllPixels</Units></Position><Figure><Rectangle/></Figure><Fill><PlainColor>"
        "<Red>340</Red><Green>256</Green><Blue>511</Blue><Alpha>767</Alpha></PlainColor></Fill></Element>\n"
        "<Element xsi:type=\"FigureElement\" Id=\"B\"><Position Left=\"20\" Top=\"0\" Width=\"20\" Height=\"20\">"
        "<Units>AllPixels</Units></Position><Figure><Rectangle/></Figure><Fill><PlainColor>"
        "<GlobalColor>G</GlobalColor></PlainColor></Fill></Element>\n"
        "<Element xsi:type=\"FigureElement\" Id=\"C\"><Position Left=\"40\" Top=\"0\" Width=\"20\" Height=\"20\">"
        "<Units>AllPixels</Units></Position><Figure><Rectangle/></Figure><Fill><PlainColor>"
        "<GlobalColor>G</GlobalColor></PlainColor></Fill></Element>\n"
        "<Element xsi:type=\"TextElement\" Id=\"T\"><Position Left=\"0\" Top=\"20\" Width=\"30\" Height=\"20\">"
        "<Units>AllPixels</Units></Position><Color><Red>1000</Red><Green>0</Green><Blue>0</Blue></Color>"
        "<Text>T</Text></Element>\n"
        "<Element xsi:type=\"TextElement\" Id=\"U\"><Position Left=\"30\" Top=\"20\" Width=\"30\" Height=\"20\">"
        "<Units>AllPixels</Units></Position><Color><BaseColor><Transparency>300</Transparency></BaseColor></Color>"
        "<Text>U</Text></Element>\n"
        "<Element xsi:type=\"FigureElement\" Id=\"D\"><Position Left=\"0\" Top=\"0\" Width=\"1\" Height=\"1\">"
        "<Units>AllPixels</Units></Position><Figure><Rectangle/></Figure><Fill><PlainColor>"
        "<BaseColor><Transparency>256</Transparency></BaseColor></PlainColor></Fill></Element>\n"
        "    </Elements>\n"
        "  </Window>\n"
        "</Interfaces>\n");
    QTemporaryDir dir;
    ASSERT_TRUE(TestSupport::WriteUtf16File(dir.filePath(QStringLiteral("input.xml")), text));
    const TestSupport::CCliResult result = RunCli({QStringLiteral("check"), QStringLiteral("input.xml")}, dir.path());
    EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    const QStringList expected{
        QStringLiteral("input.xml:3:49: warning: Green 300 uses its low 8 bits: 44"),
        QStringLiteral("input.xml:8:174: warning: Red 340 uses its low 8 bits: 84"),
        QStringLiteral("input.xml:8:188: warning: Green 256 uses its low 8 bits: 0"),
        QStringLiteral("input.xml:8:206: warning: Blue 511 uses its low 8 bits: 255"),
        QStringLiteral("input.xml:8:222: warning: Alpha 767 uses its low 8 bits: 255"),
        QStringLiteral("input.xml:11:133: warning: Red 1000 uses its low 8 bits: 232"),
        QStringLiteral("input.xml:12:145: warning: Transparency 300 uses its low 8 bits: 44"),
        QStringLiteral("input.xml:13:183: warning: Transparency 256 uses its low 8 bits: 0"),
    };
    EXPECT_EQ(result.Out.toStdString(), (expected.join(u'\n') + u'\n').toStdString());

    // The window is drawn with the low 8 bits of each channel.
    const QString picture = dir.filePath(QStringLiteral("w.png"));
    const TestSupport::CCliResult render = RunCli(
        {QStringLiteral("render"), QStringLiteral("input.xml"), QStringLiteral("W"), picture}, dir.path());
    ASSERT_EQ(render.ExitCode, 0) << render.Err.toStdString();
    const QImage image(picture);
    EXPECT_EQ(image.pixel(10, 10), qRgba(84, 0, 255, 255));
    EXPECT_EQ(image.pixel(30, 10), qRgba(0, 44, 0, 255));
    EXPECT_EQ(image.pixel(50, 10), qRgba(0, 44, 0, 255));
}

// A slider takes each end of its range cut to 16 bits, as the message that
// sets both carries them; the check names the file's value and the one the
// slider uses instead, and says nothing of ends that fit.
TEST(CheckCommand, SaysToWhatASlidersRangeEndIsCut)
{
    struct CRow
    {
        const char* Name;
        const char* Minimum;
        const char* Maximum;
        QStringList Expected;
    };
    const QString at = QStringLiteral("input.xml:9:1: warning: The slider \"S\" has its ");
    const CRow rows[] = {
        {"both fit", "-32768", "32767", {}},
        {"maximum past 16 bits", "0", "70000", {at + QStringLiteral("maximum 70000 cut to 16 bits: 4464")}},
        {"maximum one past", "0", "32768",
         {at + QStringLiteral("maximum 32768 cut to 16 bits: -32768"),
          at + QStringLiteral("minimum 0 above its maximum -32768; it runs from -32768 to 0 instead")}},
        {"minimum one below", "-32769", "100", {at + QStringLiteral("minimum -32769 cut to 16 bits: 32767"),
                                                at + QStringLiteral("minimum 32767 above its maximum 100; it runs "
                                                                    "from 100 to 32767 instead")}},
        {"smallest minimum", "-2147483648", "10", {at + QStringLiteral("minimum -2147483648 cut to 16 bits: 0")}},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const QString slider = QStringLiteral("<Control xsi:type=\"SliderControl\" Id=\"S\"><Position Left=\"2\" "
                                              "Top=\"2\" Width=\"80\"/><Range><Minimum>%1</Minimum><Maximum>%2"
                                              "</Maximum></Range></Control>")
                                   .arg(QLatin1String(row.Minimum), QLatin1String(row.Maximum));
        const TestSupport::CCliResult result = CheckText(InterfaceText(QString(), slider));
        EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        EXPECT_EQ(result.Out.split(u'\n', Qt::SkipEmptyParts), row.Expected) << result.Out.toStdString();
    }
}

} // namespace

// A face that the program does not have is drawn in the fallback face; the
// check says so once per face (ignoring case) at its first FaceName, for
// texts, labels, buttons and rich labels alike. Faces of the table, in any
// case, and names too long to be used at all, give no warning.
TEST(CheckCommand, WarnsOncePerFaceThatIsDrawnInTheFallback)
{
    const auto text = [](const char* id, int top, const QString& face) {
        return QStringLiteral("      <Element xsi:type=\"TextElement\" Id=\"%1\"><Position Left=\"0\" Top=\"%2\" "
                              "Width=\"50\" Height=\"8\"/><Font><FaceName>%3</FaceName></Font><Text>T</Text>"
                              "</Element>\n")
            .arg(QLatin1String(id))
            .arg(top)
            .arg(face);
    };
    const QString elements = text("A", 0, QStringLiteral("Segoe UI")) + text("B", 8, QStringLiteral("courier new"))
                             + text("C", 16, QStringLiteral("SEGOE UI")) + text("D", 24, QString(40, u'F'))
                             + text("E", 32, QStringLiteral("Calibri"));
    const QString controls = QStringLiteral(
        "      <Control xsi:type=\"ButtonControl\" Id=\"Go\"><Position Left=\"2\" Top=\"40\" Width=\"40\" "
        "Height=\"10\"/><Font><FaceName>Verdana</FaceName></Font><Caption>Go</Caption></Control>\n"
        "      <Control xsi:type=\"RichStaticControl\" Id=\"Rich\"><Position Left=\"2\" Top=\"50\" Width=\"40\" "
        "Height=\"10\"/><Font><FaceName>Trebuchet MS</FaceName></Font><Caption>R</Caption></Control>");
    const TestSupport::CCliResult result = CheckText(InterfaceText(elements, controls));
    EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    const QString unavailable = QStringLiteral("warning: The face \"%1\" is not available; DejaVu Sans is drawn in its place");
    const QStringList expected{
        QStringLiteral("input.xml:6:102: ") + unavailable.arg(QStringLiteral("Segoe UI")),
        QStringLiteral("input.xml:14:107: ") + unavailable.arg(QStringLiteral("Verdana")),
        QStringLiteral("input.xml:15:113: ") + unavailable.arg(QStringLiteral("Trebuchet MS")),
    };
    EXPECT_EQ(result.Out.toStdString(), (expected.join(u'\n') + u'\n').toStdString()) << result.Err.toStdString();
}
