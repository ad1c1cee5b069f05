#pragma once

// One window of an interface file built off screen exactly as the tester's
// Show builds it, for the pictures tessary-cli draws (render, contact
// sheets, visual diffs).

#include "definitions/Diagnostic.h"
#include "definitions/InterfaceWindowInfo.h"
#include "platform/ColorMath.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <set>

class CInterfaceWindow;
class CResourceLocator;

struct CRenderOptions
{
    // The messenger's window colour; without it the messenger's setting.
    std::optional<CArgb> BaseColor;
    bool Active = true;
    // Item controls without items show sample rows.
    bool SampleItems = false;
    // Fades drawn at their end and animations at their middle frame.
    bool Settled = false;
};

class COffscreenWindow
{
public:
    // Builds the window, hidden; Error() tells whether that worked.
    COffscreenWindow(const CInterfaceWindowInfoPtr& definition, const CResourceLocator* locator,
                     const CRenderOptions& options);
    ~COffscreenWindow();
    COffscreenWindow(const COffscreenWindow&) = delete;
    COffscreenWindow& operator=(const COffscreenWindow&) = delete;

    // Why the window could not be built; empty when it was.
    const QString& Error() const { return m_error; }
    // Whether the window refused its definition (a neutral title that
    // carries a text), before anything was built.
    bool DefinitionRefused() const { return m_definitionRefused; }
    // The whole window with its title as in an active or inactive window.
    // Null, with Error() saying why, when the window has no area to draw
    // or was not built.
    QImage Render(bool active);
    // What the window left out, why it could not be made and what its
    // controls corrected. Some of it is found only while the window paints
    // (a label that fits its text at its first paint), so it is complete
    // once the pictures are made.
    QStringList Diagnostics() const;
    // The same with severities and places in the file (the file left empty).
    const CDiagnosticList& BuildDiagnostics() const;
    // Prints Diagnostics() on standard error, one line each naming the window.
    void PrintDiagnostics() const;

private:
    QString m_id;
    std::unique_ptr<CInterfaceWindow> m_window;
    QString m_error;
    bool m_definitionRefused = false;
};

// A file name for a window id: characters that could leave the output
// folder or confuse a shell become underscores.
QString FileNameForId(const QString& id);
// One file name per id, none used twice: two ids that give the same name
// ("a b" and "a_b") would otherwise overwrite each other's pictures. An
// id that is its own file name keeps it; the others take the next free
// name with "-2", "-3" and so on. The same ids always give the same names.
std::map<QString, QString> FileNamesForIds(const std::set<QString>& ids);

// The colour as the six hexadecimal digits RRGGBB, in capitals.
QString ColorHex(CArgb color);
