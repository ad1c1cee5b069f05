/*
 * Makes throwaway files, resource bundles and settings folders for tests, runs the command-line
 * program against them, opens windows in-process and compares output with expected files. The
 * helpers build on one another: WriteBytes puts down the inputs of MakeRccBundle, and
 * CTestInstallation combines that bundle with a settings file in its own temporary folder.
 * Environment variables and the current folder are state of the whole process, so two scoped
 * classes change them and put them back, and their objects must end in the reverse order of their
 * creation. Failures come back as false, an empty value or a text, so a test has to check the
 * result.
 */
#include "TestSupport.h"

#include "loader/InterfaceLoader.h"
#include "window/InterfaceWindow.h"

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QProxyStyle>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtEndian>

namespace TestSupport {

QByteArray Utf16WithBom(const QString& text)
{
    // One copy of the whole text: big inputs (tens of megabytes) are built
    // with this helper, so it must not append unit by unit.
    QByteArray bytes(2 + text.size() * 2, Qt::Uninitialized);
    bytes[0] = '\xFF';
    bytes[1] = '\xFE';
    // Converts in bulk and gives the same bytes on a big-endian machine: "A" becomes FF FE 41 00.
    // An empty text leaves just the two mark bytes.
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data() + 2);
    return bytes;
}

// A short write counts as failure, because the count written must equal the size asked for. mkpath
// also succeeds when the folder is already there.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool WriteUtf16File(const QString& path, const QString& text)
{
    return WriteBytes(path, Utf16WithBom(text));
}

// The buffer writes straight into `bytes`, so when Qt has no writer for the format nothing arrives
// and the empty array itself is the failure signal.
QByteArray EncodePicture(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray MakePngBytes(int width, int height, quint32 argb)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // fromRgba keeps the alpha byte, so 0xFF00FF00 fills with opaque green and a value with a
    // lower top byte gives a translucent picture.
    image.fill(QColor::fromRgba(argb));
    return EncodePicture(image, "PNG");
}

QString ResourceCompilerPath()
{
    // Distributions do not always install rcc where QLibraryInfo says, so
    // the usual Debian and Ubuntu place is tried as well.
    const QStringList candidates = {
        QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/rcc"),
        QStringLiteral("/usr/lib/qt6/libexec/rcc"),
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isExecutable())
            return candidate;
    }
    return {};
}

// Each entry is stored under a numbered name and gets its bundle path only through the alias, so a
// path such as "PNG/IMG_LibraryPicture" needs no matching folders on disk: its bytes go to
// file0.bin. `rccPath` should be absolute, since the compiler runs inside the work folder while
// the last check resolves the path against the test's own current folder.
bool MakeRccBundle(const QString& rccPath, const std::map<QString, QByteArray>& files)
{
    const QString compiler = ResourceCompilerPath();
    QTemporaryDir work;
    if (compiler.isEmpty() || !work.isValid())
        return false;
    QString qrc = QStringLiteral("<RCC><qresource prefix=\"/\">\n");
    int number = 0;
    for (const auto& [alias, bytes] : files) {
        const QString name = QStringLiteral("file%1.bin").arg(number++);
        if (!WriteBytes(work.filePath(name), bytes))
            return false;
        // The alias stands in an XML attribute, so quotes, ampersands and angle brackets in it
        // must be escaped or the file list would not parse.
        qrc += QStringLiteral("<file alias=\"%1\">%2</file>\n").arg(alias.toHtmlEscaped(), name);
    }
    qrc += QStringLiteral("</qresource></RCC>\n");
    const QString qrcPath = work.filePath(QStringLiteral("bundle.qrc"));
    if (!WriteBytes(qrcPath, qrc.toUtf8()))
        return false;

    QProcess process;
    process.setWorkingDirectory(work.path());
    process.start(compiler, {QStringLiteral("--binary"), QStringLiteral("-o"), rccPath, qrcPath});
    // The wait also fails when the compiler could not start. The exit status is tested before the
    // code because the code means nothing after a crash.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0 && QFileInfo(rccPath).isFile();
}

CScopedEnvironmentVariable::CScopedEnvironmentVariable(const char* name, const QByteArray& value) : m_name(name)
{
    // An unset variable leaves m_previous without a value, which differs from one set to an empty
    // value; the destructor relies on this to choose between removing and restoring.
    if (qEnvironmentVariableIsSet(name))
        m_previous = qgetenv(name);
    qputenv(name, value);
}

CScopedEnvironmentVariable::~CScopedEnvironmentVariable()
{
    if (m_previous)
        qputenv(m_name.constData(), *m_previous);
    else
        qunsetenv(m_name.constData());
}

// m_previous is declared before m_valid, so the old folder is read before the change. With the
// members swapped, the object would remember the new folder and never return.
CScopedCurrentFolder::CScopedCurrentFolder(const QString& folder)
    : m_previous(QDir::currentPath()), m_valid(QDir::setCurrent(folder))
{
}

CScopedCurrentFolder::~CScopedCurrentFolder()
{
    QDir::setCurrent(m_previous);
}

// m_dir is declared before m_settingsDir, so the folder exists when the variable is given its
// path, and on destruction the variable is restored before the folder is deleted. An early return
// leaves m_valid false.
CTestInstallation::CTestInstallation()
    : m_settingsDir("TESSARY_SETTINGS_DIR", QFile::encodeName(m_dir.path() + QStringLiteral("/Settings")))
{
    if (!m_dir.isValid())
        return;
    QDir root(Root());
    for (const char* folder : {"Interfaces/Images", "Interfaces/Icons", "Scripts", "Skins", "App"}) {
        if (!root.mkpath(QString::fromLatin1(folder)))
            return;
    }
    // The bundle goes into the App folder, which the loop above has to make first.
    if (!MakeRccBundle(AppDir() + u'/' + LibraryFileName(),
                       {{QStringLiteral("PNG/IMG_LibraryPicture"), MakePngBytes(2, 2, 0xFF00FF00u)}}))
        return;
    m_valid = WriteSettings(DefaultSettings());
}

QString CTestInstallation::MachineSettingsFile() const
{
    return SettingsDir() + QStringLiteral("/machine/Brannock/Quillmate.ini");
}

std::map<QString, QString> CTestInstallation::DefaultSettings() const
{
    return {
        {QStringLiteral("InterfacesDir"), InterfacesDir()},
        {QStringLiteral("ScriptsDir"), ScriptsDir()},
        {QStringLiteral("SkinsDir"), SkinsDir()},
        {QStringLiteral("AppDir"), AppDir()},
        {QStringLiteral("ResourcesDll"), LibraryFileName()},
    };
}

bool CTestInstallation::WriteSettings(const std::map<QString, QString>& values) const
{
    const QString path = MachineSettingsFile();
    // QSettings would keep the keys already in the file, so it is removed first; otherwise a
    // setting left out of `values` would survive.
    QFile::remove(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSettings settings(path, QSettings::IniFormat);
    for (const auto& [name, value] : values)
        settings.setValue(name, value);
    // Writes to disk now, so that the status below covers the writing and another reader sees the
    // new values.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

// The null test also covers two null pictures, whose sizes are equal and which would otherwise
// divide zero by zero. Both are converted to one 32-bit format so that their scan lines can be
// read as QRgb.
double DifferingShare(const QImage& expected, const QImage& actual)
{
    if (expected.size() != actual.size() || expected.isNull())
        return 1.0;
    const QImage a = expected.convertToFormat(QImage::Format_ARGB32);
    const QImage b = actual.convertToFormat(QImage::Format_ARGB32);
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max({std::abs(qRed(left[x]) - qRed(right[x])), std::abs(qGreen(left[x]) - qGreen(right[x])),
                                    std::abs(qBlue(left[x]) - qBlue(right[x])),
                                    std::abs(qAlpha(left[x]) - qAlpha(right[x]))});
            // The largest channel difference decides: 8 still counts as equal, 9 does not. In a
            // picture of 100 by 100, 50 such pixels give 0.005, just within kGoldenDifferingShare.
            if (d > kGoldenChannelTolerance)
                ++differing;
        }
    }
    return double(differing) / double(qint64(a.width()) * a.height());
}

CInterfaceWindowInfoPtr PlainWindowDefinition(int width, int height, bool absolute)
{
    auto definition = std::make_shared<CInterfaceWindowInfo>();
    definition->Id = QStringLiteral("Main");
    definition->Template = kTemplateWindow;
    definition->BorderType = kBorderNone;
    definition->Width = width;
    definition->Height = height;
    definition->IsAbsolute = absolute;
    return definition;
}

QString GoldenActualPath(const QString& expectedPath, const QString& fileName)
{
    const QFileInfo expected(expectedPath);
    // An expected file in the folder "golden" under the test data gives the relative folder
    // "golden", which is then repeated under the output folder, so equal file names from different
    // folders do not collide.
    const QString relativeFolder = QDir(QStringLiteral(TESSARY_TEST_DATA)).relativeFilePath(expected.absolutePath());
    const QDir folder(QStringLiteral(TESSARY_TEST_OUTPUT "/") + relativeFolder);
    QDir().mkpath(folder.path());
    return folder.filePath(fileName);
}

QString SampleSettingsFolder()
{
    // Both statics are set up on the first call, in this order, because the lambda writes into the
    // folder. It is deleted when the program ends.
    static const QTemporaryDir folder;
    static const bool written = [] {
        const QDir samples(QStringLiteral(TESSARY_SOURCE_DIR "/samples"));
        QDir(folder.path()).mkpath(QStringLiteral("machine/Brannock"));
        QFile ini(folder.filePath(QStringLiteral("machine/Brannock/Quillmate.ini")));
        if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QTextStream out(&ini);
        // The quotes keep a path with a comma or semicolon in one piece when QSettings reads it.
        // The stream is destroyed before the file, which flushes the text.
        out << "[General]\n"
            << "InterfacesDir=\"" << samples.absoluteFilePath(QStringLiteral("interfaces")) << "\"\n"
            << "ScriptsDir=\"" << samples.absoluteFilePath(QStringLiteral("scripts")) << "\"\n"
            << "SkinsDir=\"" << samples.absoluteFilePath(QStringLiteral("skins")) << "\"\n";
        return true;
    }();
    Q_UNUSED(written);
    return folder.path();
}

std::string FirstDifference(const QByteArray& expected, const QByteArray& actual)
{
    const QList<QByteArray> a = expected.split('\n');
    const QList<QByteArray> b = actual.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray left = i < a.size() ? a[i] : QByteArray("<end>");
        const QByteArray right = i < b.size() ? b[i] : QByteArray("<end>");
        if (left != right)
            return "line " + std::to_string(i + 1) + ":\n  expected: " + left.toStdString() + "\n  actual:   "
                + right.toStdString();
    }
    return {};
}

CCliResult RunCli(const QStringList& arguments, const QString& workingDirectory,
                  const std::map<QString, QString>& environment)
{
    return RunCliProgram(QStringLiteral(TESSARY_CLI_PATH), arguments, workingDirectory, environment);
}

CCliResult RunCliProgram(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                         const std::map<QString, QString>& environment)
{
    static const QTemporaryDir noInstallation;
    QProcess process;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("TESSARY_SETTINGS_DIR"), noInstallation.path());
    variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The caller's variables go in last and win over the two above. A test that wants an
    // installation must pass TESSARY_SETTINGS_DIR here, as the value set in its own process is
    // replaced by the empty folder.
    for (const auto& [name, value] : environment)
        variables.insert(name, value);
    process.setProcessEnvironment(variables);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    // False both for a timeout and for a program that did not start. Any output so far is dropped,
    // and the second wait lets the killed process end before its object goes.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// `window` is filled before the definition is loaded and the window created, so it can be non-null
// after a failure; go by the returned text.
QString OpenLiveWindow(const QString& file, const QString& id, std::unique_ptr<CInterfaceWindow>& window,
                       ILoaderDiagnostics* diagnostics)
{
    CInterfaceLoader loader(nullptr);
    loader.SetDiagnostics(diagnostics);
    if (!loader.LoadFile(file))
        return loader.GetParseErrorText();
    auto definition = std::make_shared<CInterfaceWindowInfo>();
    if (!loader.ReadWindowById(id, *definition))
        return QStringLiteral("no window \"%1\" in %2").arg(id, file);
    window = std::make_unique<CInterfaceWindow>(nullptr, true, CArgb{0xFF83C0D9u});
    if (!window->LoadDefinition(definition))
        return QStringLiteral("the window \"%1\" does not take its definition").arg(id);
    if (!window->Create(nullptr, CInterfaceWindow::kOptionStandAlone, false))
        return window->Diagnostics().join(u'\n');
    window->activateWindow();
    // Delivers the pending show and activation events before the test looks at the window.
    QApplication::processEvents();
    return {};
}

void HideKeyboardCues(QWidget& widget)
{
    class CHiddenCuesStyle : public QProxyStyle
    {
    public:
        int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* target,
                      QStyleHintReturn* data) const override
        {
            return hint == SH_UnderlineShortcut ? 0 : QProxyStyle::styleHint(hint, option, target, data);
        }
    };
    auto* style = new CHiddenCuesStyle;
    // setStyle does not take ownership, so the parent is what deletes the style with the widget.
    // Child widgets do not inherit it and need a call of their own.
    style->setParent(&widget);
    widget.setStyle(style);
}

} // namespace TestSupport
