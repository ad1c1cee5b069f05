// Where the pictures of an interface file come from, in the tester and in
// tessary-cli alike: one rule over resolved paths, however the file is named
// (from inside its folder, with "..", through a link), and a missing
// picture's diagnostic that names every place that was searched. Each row
// loads the same file in both programs: the tester opens it as a file
// manager does (the file as the only argument, relative to the tester's
// current folder), tessary-cli renders and checks it from the same folder.

#include "app/ProblemsPane.h"
#include "app/TessaryDlg.h"
#include "resources/ResourceLocator.h"
#include "tests/TestSupport.h"
#include "tests/app/SilentTesterUi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using TestSupport::CCliResult;

// A window showing the picture "Where" over all of it, and the picture
// "Missing", which no folder has.
const QString kInterfaceText = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
    "<Interfaces Name=\"Pictures\" Version=\"1\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "  <Window Id=\"W\">\n"
    "    <WindowTmpl><Corners Shape=\"Rectangular\"/><Borders Type=\"None\"/></WindowTmpl>\n"
    "    <Position Width=\"60\" Height=\"60\"><IsAbsolute>true</IsAbsolute></Position>\n"
    "    <Elements>\n"
    "      <Element xsi:type=\"ImageElement\" Id=\"Shown\"><Position Left=\"0\" Top=\"0\"><Units>AllPixels</Units>"
    "</Position><Image><Name>Where</Name></Image></Element>\n"
    "      <Element xsi:type=\"ImageElement\" Id=\"Lost\"><Position Left=\"0\" Top=\"0\"><Units>AllPixels</Units>"
    "</Position><Image><Name>Missing</Name></Image></Element>\n"
    "    </Elements>\n"
    "  </Window>\n"
    "</Interfaces>\n");

// Each folder that holds an Images folder, with the colour of its picture
// "Where", so that a picture tells which folder it came from.
const std::map<QString, quint32> kPictureFolders = {
    {QStringLiteral("Interfaces"), 0xFFFF0000u},    {QStringLiteral("Skins/Blue"), 0xFF00FF00u},
    {QStringLiteral("Scripts/Mine"), 0xFF0000FFu},  {QStringLiteral("SkinsOld"), 0xFFFFFF00u},
    {QStringLiteral("Elsewhere"), 0xFF00FFFFu},
};

// The folders below a root, with their pictures and an interface file in
// each: skin.xml, script.xml, old.xml, other.xml and main.xml.
bool MakeFolders(const QString& root)
{
    for (const auto& [folder, color] : kPictureFolders) {
        if (!TestSupport::WriteBytes(root + u'/' + folder + QStringLiteral("/Images/Where.png"),
                                     TestSupport::MakePngBytes(60, 60, color)))
            return false;
    }
    const std::map<QString, QString> files = {
        {QStringLiteral("Skins/Blue/skin.xml"), {}},      {QStringLiteral("Scripts/Mine/script.xml"), {}},
        {QStringLiteral("SkinsOld/old.xml"), {}},         {QStringLiteral("Elsewhere/other.xml"), {}},
        {QStringLiteral("Interfaces/main.xml"), {}},
    };
    for (const auto& entry : files) {
        if (!TestSupport::WriteUtf16File(root + u'/' + entry.first, kInterfaceText))
            return false;
    }
    return true;
}

// The path with links followed, as the programs name folders.
QString Resolved(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

struct CFolderRow
{
    const char* Name;
    // The current folder of both programs, below the root.
    const char* WorkingFolder;
    // The file as both programs are given it; "/" first means below the root.
    const char* File;
    // The folder (below the root) whose Images the pictures come from.
    const char* PictureFolder;
};

void PrintTo(const CFolderRow& row, std::ostream* out)
{
    *out << row.Name;
}

const CFolderRow kInstalledRows[] = {
    {"SkinFileByItsFullPath", "Interfaces", "/Skins/Blue/skin.xml", "Skins/Blue"},
    {"SkinFileFromInsideItsFolder", "Skins/Blue", "skin.xml", "Skins/Blue"},
    {"SkinFileThroughDotDot", "Interfaces", "../Skins/Blue/skin.xml", "Skins/Blue"},
    {"ScriptFileWithDotSegments", "Scripts", "./Mine/../Mine/script.xml", "Scripts/Mine"},
    {"SkinFileThroughALinkFromElsewhere", "Elsewhere", "Linked/skin.xml", "Skins/Blue"},
    {"InterfacesFileThroughTheSkinsFolder", "Skins", "../Interfaces/main.xml", "Interfaces"},
    // A folder whose name only begins with the skins folder's is not in it.
    {"FileBesideTheSkinsFolder", "SkinsOld", "old.xml", "Interfaces"},
    {"FileOutsideTheInstallation", "Elsewhere", "other.xml", "Interfaces"},
};

class PictureFolders : public ::testing::TestWithParam<CFolderRow>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_installation.IsValid());
        m_root = Resolved(m_installation.Root());
        ASSERT_TRUE(MakeFolders(m_root));
        // A link from outside the installation to a skin's folder.
        ASSERT_TRUE(QFile::link(m_root + QStringLiteral("/Skins/Blue"), m_root + QStringLiteral("/Elsewhere/Linked")));
    }

    TestSupport::CTestInstallation m_installation;
    QString m_root;
};

// What a missing picture's diagnostic says, with the folders it names.
QString MissingMessage(const QString& picturesFolder, const QString& currentFolder, const QString& library)
{
    const QString places =
        library.isEmpty()
            ? QStringLiteral("\"%1/Images\" and the current folder \"%2\"").arg(picturesFolder, currentFolder)
            : QStringLiteral("\"%1/Images\", the current folder \"%2\" and the resource library \"%3\"")
                  .arg(picturesFolder, currentFolder, library);
    return QStringLiteral("The picture \"Missing\" could not be loaded; looked in ") + places;
}

// What one of the programs made of a file: the colour it drew the window's
// picture in (0 when it drew nothing) or the folder its locator uses, and
// the diagnostics it gave.
struct CProgramView
{
    QRgb Color = 0;
    QString BaseFolder;
    QStringList Diagnostics;
    QString Failure;
};

// tessary-cli (this copy of it) renders the file and checks it.
CProgramView RunCommandLine(const QString& program, const QString& file, const QString& workingFolder,
                            const std::map<QString, QString>& environment)
{
    CProgramView view;
    QTemporaryDir out;
    const QString picture = out.filePath(QStringLiteral("w.png"));
    const CCliResult render = TestSupport::RunCliProgram(
        program, {QStringLiteral("render"), file, QStringLiteral("W"), picture}, workingFolder, environment);
    const QImage image(picture);
    if (render.ExitCode == 0 && !image.isNull())
        view.Color = image.pixel(30, 50);
    else
        view.Failure = render.Out + render.Err;
    const CCliResult check =
        TestSupport::RunCliProgram(program, {QStringLiteral("check"), file}, workingFolder, environment);
    view.Diagnostics = check.Out.split(u'\n', Qt::SkipEmptyParts);
    return view;
}

// The tester opens the file as a file manager has it open it: the file as
// its only argument, relative to the tester's current folder.
CProgramView OpenInTester(const QString& file, const QString& workingFolder, const QString& bundled = {})
{
    CProgramView view;
    const TestSupport::CScopedCurrentFolder current(workingFolder);
    TestSupport::CSilentUi ui;
    CTessaryDlg dialog(ui);
    if (!bundled.isEmpty())
        dialog.SetBundledInstallation(bundled);
    if (!current.IsValid() || dialog.Initialise({QStringLiteral("tessary"), file}).Outcome != EStartupOutcome::OpenDialog
        || dialog.Locator() == nullptr) {
        view.Failure = QStringLiteral("the tester did not open the file: ") + ui.Messages.join(u'\n');
        return view;
    }
    view.BaseFolder = dialog.Locator()->BaseFolder();
    for (const CDiagnostic& diagnostic : dialog.findChild<CProblemsPane*>(QStringLiteral("problems"))->Diagnostics())
        view.Diagnostics << diagnostic.Message;
    return view;
}

// Whether one of the lines ends with the text (tessary-cli's lines start
// with the file and the place).
bool HasLineEndingWith(const QStringList& lines, const QString& text)
{
    return std::any_of(lines.begin(), lines.end(), [&text](const QString& line) { return line.endsWith(text); });
}

// Both programs took the pictures from `pictures` and said so where one was missing.
void ExpectBothUse(const CProgramView& cli, const CProgramView& tester, const QString& pictures, quint32 color,
                   const QString& missingMessage)
{
    EXPECT_EQ(cli.Color, QColor::fromRgba(color).rgba()) << qPrintable(cli.Failure);
    EXPECT_TRUE(HasLineEndingWith(cli.Diagnostics, missingMessage))
        << "expected: " << missingMessage.toStdString() << "\nactual:\n" << cli.Diagnostics.join(u'\n').toStdString();
    EXPECT_EQ(tester.BaseFolder, pictures) << qPrintable(tester.Failure);
    EXPECT_TRUE(tester.Diagnostics.contains(missingMessage))
        << "expected: " << missingMessage.toStdString() << "\nactual:\n"
        << tester.Diagnostics.join(u'\n').toStdString();
}

TEST_P(PictureFolders, BothProgramsTakeThePicturesFromOneFolderAndNameItWhenOneIsMissing)
{
    const CFolderRow& row = GetParam();
    const QString working = m_root + u'/' + QString::fromLatin1(row.WorkingFolder);
    const QString file = row.File[0] == '/' ? m_root + QString::fromLatin1(row.File) : QString::fromLatin1(row.File);
    const QString pictures = m_root + u'/' + QString::fromLatin1(row.PictureFolder);
    const std::map<QString, QString> environment{{QStringLiteral("TESSARY_SETTINGS_DIR"), m_installation.SettingsDir()}};
    ExpectBothUse(RunCommandLine(QStringLiteral(TESSARY_CLI_PATH), file, working, environment),
                  OpenInTester(file, working), pictures, kPictureFolders.at(QString::fromLatin1(row.PictureFolder)),
                  MissingMessage(pictures, working, m_root + QStringLiteral("/App/Resources.rcc")));
}

INSTANTIATE_TEST_SUITE_P(Files, PictureFolders, ::testing::ValuesIn(kInstalledRows),
                         [](const ::testing::TestParamInfo<CFolderRow>& info) { return info.param.Name; });

// tessary-cli diff draws each version with the pictures of its own file: a
// skin named from inside its folder against the same window in the
// interfaces folder differs by the pictures each takes.
TEST(PictureFoldersInDiff, EachVersionTakesThePicturesOfItsOwnFile)
{
    TestSupport::CTestInstallation installation;
    ASSERT_TRUE(installation.IsValid());
    const QString root = Resolved(installation.Root());
    ASSERT_TRUE(MakeFolders(root));
    QTemporaryDir out;
    const CCliResult result = TestSupport::RunCli(
        {QStringLiteral("diff"), QStringLiteral("skin.xml"), QStringLiteral("../../Interfaces/main.xml"),
         out.filePath(QStringLiteral("diff"))},
        root + QStringLiteral("/Skins/Blue"), {{QStringLiteral("TESSARY_SETTINGS_DIR"), installation.SettingsDir()}});
    EXPECT_EQ(result.ExitCode, 1) << qPrintable(result.Out + result.Err);
    EXPECT_TRUE(result.Out.contains(QStringLiteral("1 of 1 windows changed"))) << qPrintable(result.Out);
    EXPECT_EQ(QImage(out.filePath(QStringLiteral("diff/W.old.png"))).pixel(30, 50), qRgb(0, 255, 0));
    EXPECT_EQ(QImage(out.filePath(QStringLiteral("diff/W.new.png"))).pixel(30, 50), qRgb(255, 0, 0));
}

// Without any settings of the add-on, the installed programs run on the
// sample installed beside them. An author's file then takes its pictures
// from its own folder in both, with the sample's resource library for the
// rest, wherever the file lies.
TEST(PictureFoldersWithoutTheAddOn, BothInstalledProgramsUseTheFilesOwnFolder)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString root = Resolved(scratch.path());
    const QString bundled = root + QStringLiteral("/share/tessary/samples");
    for (const char* folder : {"interfaces/Images", "scripts", "skins/Blue"})
        ASSERT_TRUE(QDir().mkpath(bundled + u'/' + QString::fromLatin1(folder)));
    const QString library = bundled + QStringLiteral("/resources.rcc");
    ASSERT_TRUE(TestSupport::MakeRccBundle(
        library, {{QStringLiteral("PNG/IMG_Other"), TestSupport::MakePngBytes(2, 2, 0xFF000000u)}}));
    ASSERT_TRUE(TestSupport::WriteBytes(bundled + QStringLiteral("/interfaces/Images/Where.png"),
                                        TestSupport::MakePngBytes(60, 60, 0xFFFF0000u)));
    ASSERT_TRUE(MakeFolders(root));
    ASSERT_TRUE(TestSupport::WriteUtf16File(bundled + QStringLiteral("/skins/Blue/skin.xml"), kInterfaceText));
    ASSERT_TRUE(TestSupport::WriteBytes(bundled + QStringLiteral("/skins/Blue/Images/Where.png"),
                                        TestSupport::MakePngBytes(60, 60, 0xFF00FF00u)));
    // tessary-cli as the package installs it, beside the sample.
    const QString program = root + QStringLiteral("/bin/tessary-cli");
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/bin")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARY_CLI_PATH), program));
    const QString noSettings = root + QStringLiteral("/no-settings");
    ASSERT_TRUE(QDir().mkpath(noSettings));
    const TestSupport::CScopedEnvironmentVariable settings("TESSARY_SETTINGS_DIR", QFile::encodeName(noSettings));
    const std::map<QString, QString> environment{{QStringLiteral("TESSARY_SETTINGS_DIR"), noSettings}};

    struct CRow
    {
        const char* Name;
        QString WorkingFolder;
        QString File;
        QString PictureFolder;
        quint32 Color;
    };
    const CRow rows[] = {
        {"FileOutsideTheSample", root + QStringLiteral("/Elsewhere"), QStringLiteral("other.xml"),
         root + QStringLiteral("/Elsewhere"), 0xFF00FFFFu},
        {"FileInTheSamplesSkins", bundled + QStringLiteral("/interfaces"), QStringLiteral("../skins/Blue/skin.xml"),
         bundled + QStringLiteral("/skins/Blue"), 0xFF00FF00u},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        ExpectBothUse(RunCommandLine(program, row.File, row.WorkingFolder, environment),
                      OpenInTester(row.File, row.WorkingFolder, BundledInstallationFolder(root + QStringLiteral("/bin"))),
                      row.PictureFolder, row.Color, MissingMessage(row.PictureFolder, row.WorkingFolder, library));
    }
}

// Without any installation at all (a build run from its build folder),
// tessary-cli takes the pictures from the file's own folder, and a missing
// picture names that folder and the current one.
TEST(PictureFoldersWithoutTheAddOn, TheCommandLineToolNamesTheFilesFolder)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString root = Resolved(scratch.path());
    ASSERT_TRUE(MakeFolders(root));
    const QString working = root + QStringLiteral("/Skins");
    const CProgramView cli =
        RunCommandLine(QStringLiteral(TESSARY_CLI_PATH), QStringLiteral("Blue/../../Elsewhere/other.xml"), working, {});
    EXPECT_EQ(cli.Color, QColor::fromRgba(0xFF00FFFFu).rgba()) << qPrintable(cli.Failure);
    const QString expected = MissingMessage(root + QStringLiteral("/Elsewhere"), working, QString());
    EXPECT_TRUE(HasLineEndingWith(cli.Diagnostics, expected))
        << "expected: " << expected.toStdString() << "\nactual:\n" << cli.Diagnostics.join(u'\n').toStdString();
}

} // namespace

namespace {

// A picture file that is a link leading out of the Images folder is not
// read, whatever it points at, and the check names it as missing; a link
// to a file inside the folder is read.
TEST(PictureFolderLinks, ALinkOutOfTheImagesFolderIsNotFollowed)
{
    QTemporaryDir root;
    const QString outside = root.filePath(QStringLiteral("outside/secret.png"));
    const QString inside = root.filePath(QStringLiteral("skin/Images/real/blue.png"));
    ASSERT_TRUE(TestSupport::WriteBytes(outside, TestSupport::MakePngBytes(60, 60, 0xFFFF0000u)));
    ASSERT_TRUE(TestSupport::WriteBytes(inside, TestSupport::MakePngBytes(60, 60, 0xFF0000FFu)));
    const QString file = root.filePath(QStringLiteral("skin/main.xml"));
    ASSERT_TRUE(TestSupport::WriteUtf16File(file, kInterfaceText));
    struct CRow
    {
        const char* Name;
        QString Target;
        bool Read;
    };
    const CRow rows[] = {
        {"a link out of the folder", outside, false},
        {"a link to a file inside it", inside, true},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const QString link = root.filePath(QStringLiteral("skin/Images/Where.png"));
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(row.Target, link));
        const QString picture = root.filePath(QStringLiteral("out.png"));
        const CCliResult render = TestSupport::RunCli({QStringLiteral("render"), file, QStringLiteral("W"), picture});
        ASSERT_EQ(render.ExitCode, 0) << qPrintable(render.Out + render.Err);
        const QRgb middle = QImage(picture).pixel(30, 30);
        EXPECT_NE(middle, qRgb(0xFF, 0, 0)) << "the file outside is never drawn";
        EXPECT_EQ(middle == qRgb(0, 0, 0xFF), row.Read);
        const CCliResult check = TestSupport::RunCli({QStringLiteral("check"), file});
        EXPECT_EQ(check.Out.contains(QStringLiteral("The picture \"Where\" could not be loaded")), !row.Read)
            << qPrintable(check.Out);
    }
}

} // namespace
