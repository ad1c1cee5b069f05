// tessary-cli: the headless companion of the tester. It needs no display
// and no installation of the add-on.
//
//   tessary-cli list FILE [--validate]   the status line and the window ids
//   tessary-cli dump FILE                every window definition as JSON

#include "app/AddOnInstallation.h"
#include "app/InterfaceSession.h"
#include "loader/DefinitionDump.h"
#include "loader/InterfaceLoader.h"
#include "loader/LoaderDiagnostics.h"
#include "resources/ResourceLibrary.h"
#include "resources/ResourceLocator.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QStringList>

#include <cstdio>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

const char* const kUsage =
    "Usage:\n"
    "  tessary-cli list FILE [--validate]\n"
    "  tessary-cli dump FILE\n";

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

// Loads the file as the tester would; on failure prints what the tester
// shows and returns false.
bool Load(CInterfaceLoader& loader, const QString& path, CWindowIndex& index)
{
    const CLoadOutcome outcome = LoadInterfaceFile(loader, path, index);
    if (!outcome.Loaded) {
        PrintLine(outcome.StatusText);
        PrintLine(outcome.Message.Text);
        return false;
    }
    return true;
}

int RunList(const QString& path, bool validate)
{
    CFileResources resources = MakeResourcesForFile(path);
    CStderrDiagnostics diagnostics;
    CInterfaceLoader loader(resources.Locator.get(), validate);
    loader.SetDiagnostics(&diagnostics);
    CWindowIndex index;
    const CLoadOutcome outcome = LoadInterfaceFile(loader, path, index);
    PrintLine(outcome.StatusText);
    if (!outcome.Loaded) {
        PrintLine(outcome.Message.Text);
        return kExitFailure;
    }
    for (const auto& entry : index)
        PrintLine(WindowListItemText(entry.first));
    return 0;
}

int RunDump(const QString& path)
{
    CFileResources resources = MakeResourcesForFile(path);
    CStderrDiagnostics diagnostics;
    CInterfaceLoader loader(resources.Locator.get());
    loader.SetDiagnostics(&diagnostics);
    CWindowIndex index;
    if (!Load(loader, path, index))
        return kExitFailure;
    const QByteArray json = QJsonDocument(DescribeInterface(loader.Info(), index)).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The tool never needs a display; fonts and pictures still need a GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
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
    return Usage();
}
