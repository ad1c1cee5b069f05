#pragma once

// Helpers shared by the test suites: files written on the fly (interface
// files encoded the way the add-on's files are), resource bundles compiled
// with Qt's resource compiler, and a temporary installation of the add-on
// that the settings layer finds through TESSARY_SETTINGS_DIR.

#include "definitions/InterfaceWindowInfo.h"
#include "definitions/LoaderDiagnostics.h"
#include "definitions/Placement.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QWidget;

class CInterfaceWindow;

namespace TestSupport {

// Keeps what a loader reports, in order, for a test to look at.
class CCollectedDiagnostics : public ILoaderDiagnostics
{
public:
    void Report(const CDiagnostic& diagnostic) override
    {
        Messages << diagnostic.Message;
        Diagnostics << diagnostic;
    }
    QString All() const { return Messages.join(u'\n'); }
    QStringList Messages;
    CDiagnosticList Diagnostics;
};

// A placement whose rectangle is already in pixels (-1 leaves an edge not
// given), with the anchors given.
inline CPlacement PixelPlacement(int left, int top, int right, int bottom, int horizontal = kAnchorNear,
                                 int vertical = kAnchorNear)
{
    CPlacement placement;
    placement.Left = left;
    placement.Top = top;
    placement.Right = right;
    placement.Bottom = bottom;
    placement.PositionInPixels = true;
    placement.SizeInPixels = true;
    placement.HorizontalAnchor = horizontal;
    placement.VerticalAnchor = vertical;
    return placement;
}

// The text as UTF-16 little-endian bytes behind the byte-order mark FF FE.
QByteArray Utf16WithBom(const QString& text);

// Writes the bytes to the file, replacing it and creating missing folders.
// False when the file cannot be written.
bool WriteBytes(const QString& path, const QByteArray& bytes);

// Writes the text as Utf16WithBom does, creating missing folders. False when
// the file cannot be written.
bool WriteUtf16File(const QString& path, const QString& text);

// Qt's resource compiler (rcc), or an empty string when it is not installed.
// Suites that need a bundle skip their tests when this is empty.
QString ResourceCompilerPath();

// Builds a Qt binary resource bundle at `rccPath` holding the files (path
// inside the bundle, such as "PNG/IMG_logo", to bytes), with the compiler
// that ResourceCompilerPath finds. False when there is none or it fails.
bool MakeRccBundle(const QString& rccPath, const std::map<QString, QByteArray>& files);

// The picture encoded in the format ("PNG", "JPEG", "ICO"); empty when Qt
// cannot write that format.
QByteArray EncodePicture(const QImage& image, const char* format);

// A tiny PNG picture of that size and colour (ARGB).
QByteArray MakePngBytes(int width, int height, quint32 argb);

// Sets an environment variable for the object's lifetime and then restores
// its previous value (or removes it again).
class CScopedEnvironmentVariable
{
public:
    CScopedEnvironmentVariable(const char* name, const QByteArray& value);
    ~CScopedEnvironmentVariable();
    CScopedEnvironmentVariable(const CScopedEnvironmentVariable&) = delete;
    CScopedEnvironmentVariable& operator=(const CScopedEnvironmentVariable&) = delete;

private:
    QByteArray m_name;
    std::optional<QByteArray> m_previous;
};

// Makes a folder the process's current folder for the object's lifetime
// and then returns to the previous one.
class CScopedCurrentFolder
{
public:
    explicit CScopedCurrentFolder(const QString& folder);
    ~CScopedCurrentFolder();
    CScopedCurrentFolder(const CScopedCurrentFolder&) = delete;
    CScopedCurrentFolder& operator=(const CScopedCurrentFolder&) = delete;

    // The folder could be made current.
    bool IsValid() const { return m_valid; }

private:
    QString m_previous;
    bool m_valid = false;
};

// A complete installation of the add-on in a temporary folder:
//   <root>/Interfaces (with Images and Icons), <root>/Scripts, <root>/Skins,
//   <root>/App/Resources.rcc (holding the picture PNG/IMG_LibraryPicture),
//   <root>/Settings/machine/Brannock/Quillmate.ini naming all of them,
// with TESSARY_SETTINGS_DIR pointing at <root>/Settings while it lives.
class CTestInstallation
{
public:
    CTestInstallation();

    // The folders were made, the bundle was built and the settings written.
    bool IsValid() const { return m_valid; }

    QString Root() const { return m_dir.path(); }
    QString InterfacesDir() const { return Root() + QStringLiteral("/Interfaces"); }
    QString ScriptsDir() const { return Root() + QStringLiteral("/Scripts"); }
    QString SkinsDir() const { return Root() + QStringLiteral("/Skins"); }
    QString AppDir() const { return Root() + QStringLiteral("/App"); }
    QString LibraryFileName() const { return QStringLiteral("Resources.rcc"); }
    QString SettingsDir() const { return Root() + QStringLiteral("/Settings"); }
    // The INI file of the local-machine key "SOFTWARE\Brannock\Quillmate".
    QString MachineSettingsFile() const;

    // InterfacesDir, ScriptsDir, SkinsDir, AppDir and ResourcesDll as made.
    std::map<QString, QString> DefaultSettings() const;
    // Replaces the installation's settings with exactly these values.
    bool WriteSettings(const std::map<QString, QString>& values) const;

private:
    QTemporaryDir m_dir;
    CScopedEnvironmentVariable m_settingsDir;
    bool m_valid = false;
};

// The tolerance of golden pictures: anti-aliased text may come out slightly
// differently with another build of the font rasteriser, so a pixel counts
// as equal when no channel differs by more than kGoldenChannelTolerance,
// and a picture matches while at most kGoldenDifferingShare of its pixels
// differ by more.
constexpr int kGoldenChannelTolerance = 8;
constexpr double kGoldenDifferingShare = 0.005;

// The share of pixels whose channels differ by more than the tolerance; 1
// when the sizes differ or the expected picture is missing.
double DifferingShare(const QImage& expected, const QImage& actual);

// Where a golden test keeps the output that did not match the expected file
// `expectedPath` (a file under tests/data): the same relative path under the
// build folder's golden-actual folder, with `fileName` in place of the
// expected file's name. The folder is made; the source tree stays clean.
QString GoldenActualPath(const QString& expectedPath, const QString& fileName);

// The first line where two texts differ, quoted from both, for a readable
// failure of a golden text; empty when they are equal.
std::string FirstDifference(const QByteArray& expected, const QByteArray& actual);

// A window definition with the id "Main", the window template and no
// border, of a size in dialog units (in pixels when `absolute`).
CInterfaceWindowInfoPtr PlainWindowDefinition(int width, int height, bool absolute);

// A settings folder (for TESSARY_SETTINGS_DIR) that describes the sample
// installation without its resource library: pictures are then read from
// samples/interfaces/Images, so golden pictures use the committed skin
// pictures without copies of them. Made once per test program.
QString SampleSettingsFolder();

// What a run of tessary-cli gave: its exit code (-1 when it did not end
// within two minutes or could not start) and its two output streams.
struct CCliResult
{
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// Runs tessary-cli off screen with the arguments, with no add-on installed
// (an empty settings folder), in `workingDirectory` when one is given and
// with the environment variables given on top.
CCliResult RunCli(const QStringList& arguments, const QString& workingDirectory = {},
                  const std::map<QString, QString>& environment = {});
// The same with another copy of tessary-cli, such as one installed beside
// a sample installation.
CCliResult RunCliProgram(const QString& program, const QStringList& arguments, const QString& workingDirectory = {},
                         const std::map<QString, QString>& environment = {});

// Makes the window `id` of an interface file live as the tester shows it:
// standing alone, shown and active, in the messenger's default colour.
// What the loader dropped or defaulted goes to `diagnostics` when given.
// Empty on success, otherwise what failed.
QString OpenLiveWindow(const QString& file, const QString& id, std::unique_ptr<CInterfaceWindow>& window,
                       ILoaderDiagnostics* diagnostics = nullptr);

// Gives `widget` a style that hides keyboard cues (the underlines of
// mnemonics) until the keyboard is used, as some desktops do. The widget
// owns the style.
void HideKeyboardCues(QWidget& widget);

} // namespace TestSupport
