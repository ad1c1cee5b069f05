// tessary-cli: the headless companion of the tester. It needs no display
// and no installation of the add-on.
//
//   tessary-cli list FILE [--validate]   the status line and the window ids
//   tessary-cli dump FILE                every window definition as JSON
//   tessary-cli render FILE WINDOW_ID OUT.png [--base-color RRGGBB] [--inactive]
//   tessary-cli render FILE --all OUT_DIR [--base-color RRGGBB] [--inactive]
//                                        the window drawn as the tester shows it

#include "app/AddOnInstallation.h"
#include "app/DefinitionDump.h"
#include "app/InterfaceSession.h"
#include "definitions/LoaderDiagnostics.h"
#include "loader/InterfaceLoader.h"
#include "resources/DefaultFont.h"
#include "resources/ResourceLibrary.h"
#include "resources/ResourceLocator.h"
#include "window/InterfaceWindow.h"

#include <QDir>

#include <QApplication>
#include <QJsonDocument>
#include <QStringList>

#include <cstdio>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

const char* const kUsage =
    "Usage:\n"
    "  tessary-cli list FILE [--validate]\n"
    "  tessary-cli dump FILE\n"
    "  tessary-cli render FILE WINDOW_ID OUT.png [--base-color RRGGBB] [--inactive]\n"
    "  tessary-cli render FILE --all OUT_DIR [--base-color RRGGBB] [--inactive]\n";

class CStderrDiagnostics : public ILoaderDiagnostics
{
public:
    void Report(int line, const QString& message) override
    {
        std::fprintf(stderr, "tessary-cli: line %d: %s\n", line, qPrintable(message));
    }
};

void PrintLine(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

int Usage()
{
    std::fputs(kUsage, stderr);
    return kExitUsage;
}

// One interface file loaded as the tester would load it, with the
// diagnostics going to standard error.
struct CCliSession
{
    CFileResources Resources;
    CStderrDiagnostics Diagnostics;
    std::unique_ptr<CInterfaceLoader> Loader;
    CWindowIndex Index;
    CLoadOutcome Outcome;

    CCliSession(const QString& path, bool validate) : Resources(MakeResourcesForFile(path))
    {
        Loader = std::make_unique<CInterfaceLoader>(Resources.Locator.get(), validate);
        Loader->SetDiagnostics(&Diagnostics);
        Outcome = LoadInterfaceFile(*Loader, path, Index);
    }

    // On failure prints what the tester shows and returns false.
    bool LoadedOrReport() const
    {
        if (!Outcome.Loaded) {
            PrintLine(Outcome.StatusText);
            PrintLine(Outcome.Message.Text);
        }
        return Outcome.Loaded;
    }
};

int RunList(const QString& path, bool validate)
{
    const CCliSession session(path, validate);
    if (!session.LoadedOrReport())
        return kExitFailure;
    PrintLine(session.Outcome.StatusText);
    for (const auto& entry : session.Index)
        PrintLine(WindowListItemText(entry.first));
    return 0;
}

int RunDump(const QString& path)
{
    const CCliSession session(path, false);
    if (!session.LoadedOrReport())
        return kExitFailure;
    const QByteArray json =
        QJsonDocument(DescribeInterface(session.Loader->Info(), session.Index)).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return 0;
}

struct CRenderOptions
{
    std::optional<CArgb> BaseColor;
    bool Active = true;
};

// A file name for a window id: characters that could leave the output
// folder or confuse a shell become underscores.
QString FileNameForId(const QString& id)
{
    QString name;
    for (const QChar c : id)
        name += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_' ? c : QChar(u'_');
    return name.isEmpty() ? QStringLiteral("_") : name;
}

// Builds the live window off screen exactly as the tester's Show does and
// saves its picture. Returns the message to print on failure.
std::optional<QString> RenderWindow(const CInterfaceWindowInfoPtr& definition, const CResourceLocator* locator,
                                    const CRenderOptions& options, const QString& outPath)
{
    definition->LockOnClick = true;
    CInterfaceWindow window(locator, true, options.BaseColor);
    if (!window.LoadDefinition(definition))
        return QStringLiteral("An error occured while loading the template.");
    const bool created =
        window.Create(nullptr, CInterfaceWindow::kOptionStandAlone | CInterfaceWindow::kOptionHidden, false);
    // What the window left out, or why it could not be made, goes with the
    // loader's diagnostics.
    for (const QString& diagnostic : window.Diagnostics())
        std::fprintf(stderr, "tessary-cli: window \"%s\": %s\n", qPrintable(definition->Id), qPrintable(diagnostic));
    if (!created)
        return QStringLiteral("An error occured while creating the window.");
    const QImage image = window.RenderToImage(options.Active);
    if (image.isNull())
        return QStringLiteral("The window \"%1\" has no area to draw.").arg(definition->Id);
    if (!image.save(outPath, "PNG"))
        return QStringLiteral("The picture could not be written to \"%1\".").arg(outPath);
    return std::nullopt;
}

int RunRender(const QString& path, const QString& windowId, const QString& out, bool all,
              const CRenderOptions& options)
{
    const CCliSession session(path, false);
    if (!session.LoadedOrReport())
        return kExitFailure;
    const CWindowIndex& index = session.Index;
    const CResourceLocator* locator = session.Resources.Locator.get();
    RegisterDialogFonts();
    CDefaultFont::Create();

    std::vector<std::pair<CInterfaceWindowInfoPtr, QString>> jobs;
    if (all) {
        if (!QDir().mkpath(out)) {
            PrintLine(QStringLiteral("The folder \"%1\" could not be made.").arg(out));
            return kExitFailure;
        }
        for (const auto& [id, definition] : index)
            jobs.emplace_back(definition, QDir(out).filePath(FileNameForId(id) + QStringLiteral(".png")));
    } else {
        const auto it = index.find(windowId);
        if (it == index.end()) {
            PrintLine(QStringLiteral("The file has no window with the id \"%1\".").arg(windowId));
            return kExitFailure;
        }
        jobs.emplace_back(it->second, out);
    }
    int result = 0;
    for (const auto& [definition, target] : jobs) {
        if (const std::optional<QString> error = RenderWindow(definition, locator, options, target)) {
            PrintLine(*error);
            result = kExitFailure;
        }
    }
    CDefaultFont::Destroy();
    return result;
}

bool ParseColor(const QString& text, CArgb& argb)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok || text.size() != 6)
        return false;
    argb = CArgb(0xFF000000u | value);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // The tool never needs a display; fonts and pictures still need a GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return Usage();

    const QString& command = args.first();
    if (command == u"list") {
        if (args.size() == 2)
            return RunList(args.at(1), false);
        if (args.size() == 3 && args.at(2) == u"--validate")
            return RunList(args.at(1), true);
        return Usage();
    }
    if (command == u"dump" && args.size() == 2)
        return RunDump(args.at(1));
    if (command == u"render") {
        QStringList positional;
        CRenderOptions options;
        bool all = false;
        for (qsizetype i = 1; i < args.size(); ++i) {
            const QString& arg = args.at(i);
            if (arg == u"--all") {
                all = true;
            } else if (arg == u"--inactive") {
                options.Active = false;
            } else if (arg == u"--base-color") {
                CArgb color;
                if (++i >= args.size() || !ParseColor(args.at(i), color))
                    return Usage();
                options.BaseColor = color;
            } else if (arg.startsWith(u"--")) {
                return Usage();
            } else {
                positional.append(arg);
            }
        }
        if (all && positional.size() == 2)
            return RunRender(positional.at(0), QString(), positional.at(1), true, options);
        if (!all && positional.size() == 3)
            return RunRender(positional.at(0), positional.at(1), positional.at(2), false, options);
    }
    return Usage();
}
