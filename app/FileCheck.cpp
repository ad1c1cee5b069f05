#include "app/FileCheck.h"

#include "app/AddOnInstallation.h"
#include "app/InterfaceSession.h"
#include "app/OffscreenWindow.h"
#include "definitions/LoaderDiagnostics.h"
#include "loader/InterfaceLoader.h"
#include "platform/FontMetrics.h"
#include "platform/FontTable.h"
#include "resources/DefaultFont.h"
#include "resources/ResourceLibrary.h"
#include "resources/ResourceLocator.h"

#include <algorithm>

namespace {

CDiagnostic MakeDiagnostic(const CSourcePlace& place, EDiagnosticSeverity severity, const QString& message)
{
    CDiagnostic diagnostic;
    diagnostic.Line = place.Line;
    diagnostic.Column = place.Column;
    diagnostic.Severity = severity;
    diagnostic.Message = message;
    return diagnostic;
}

// Builds one window as `tessary-cli render` does (hidden, stand-alone, with
// the messenger's own base colour) and draws it once, since some
// corrections are only found at the first paint.
void BuildWindow(const CInterfaceWindowInfoPtr& definition, const CResourceLocator* locator,
                 CDiagnosticList& diagnostics)
{
    COffscreenWindow window(definition, locator, CRenderOptions{});
    if (window.DefinitionRefused()) {
        diagnostics << MakeDiagnostic(definition->Source, EDiagnosticSeverity::Error,
                                      QStringLiteral("The window \"%1\" could not be loaded: a neutral title "
                                                     "carries no text")
                                          .arg(definition->Id));
        return;
    }
    const bool created = window.Error().isEmpty();
    if (created)
        window.Render(true);
    const CDiagnosticList& built = window.BuildDiagnostics();
    diagnostics << built;
    const bool explained = std::any_of(built.begin(), built.end(), [](const CDiagnostic& diagnostic) {
        return diagnostic.Severity == EDiagnosticSeverity::Error;
    });
    if (!created && !explained)
        diagnostics << MakeDiagnostic(definition->Source, EDiagnosticSeverity::Error,
                                      QStringLiteral("The window \"%1\" could not be created").arg(definition->Id));
}

} // namespace

bool CFileCheckResult::HasErrors() const
{
    return std::any_of(Diagnostics.begin(), Diagnostics.end(), [](const CDiagnostic& diagnostic) {
        return diagnostic.Severity == EDiagnosticSeverity::Error;
    });
}

CFileCheckResult CheckInterfaceFile(const QString& path, bool validate)
{
    CFileCheckResult result;
    CDiagnosticList& diagnostics = result.Diagnostics;
    CCollectingDiagnostics sink;

    const CFileResources resources = MakeResourcesForFile(path);
    CInterfaceLoader loader(resources.Locator.get(), validate);
    loader.SetExternalFolders(resources.ExternalFolders);
    loader.SetDiagnostics(&sink);
    CWindowIndex index;
    const CLoadOutcome outcome = LoadInterfaceFile(loader, path, index);
    result.Loaded = outcome.Loaded;
    diagnostics = sink.Diagnostics;

    if (!outcome.Loaded) {
        // The parse error at its place; else, when the loader said nothing
        // that explains the failure, the tester's own message.
        if (const std::optional<CXmlParseError>& error = loader.ParseError()) {
            diagnostics << MakeDiagnostic({error->Line, error->Position}, EDiagnosticSeverity::Error, error->Reason);
        } else if (!result.HasErrors()) {
            diagnostics << MakeDiagnostic({}, EDiagnosticSeverity::Error,
                                          outcome.Message.Text.section(u'\n', 0, 0));
        }
    } else {
        RegisterFonts();
        const bool hadDefaultFont = CDefaultFont::Instance() != nullptr;
        CDefaultFont::Create();
        for (const auto& entry : index)
            BuildWindow(entry.second, resources.Locator.get(), diagnostics);
        if (!hadDefaultFont)
            CDefaultFont::Destroy();
    }

    // Every diagnostic names the file as the caller gave it; the order is
    // the file's, and diagnostics at one place keep the order they came in.
    for (CDiagnostic& diagnostic : diagnostics)
        diagnostic.File = path;
    std::stable_sort(diagnostics.begin(), diagnostics.end(), [](const CDiagnostic& a, const CDiagnostic& b) {
        return std::pair(a.Line, a.Column) < std::pair(b.Line, b.Column);
    });
    return result;
}
