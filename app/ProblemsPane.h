#pragma once

// The tester's list of what is wrong with the loaded file: the loader's
// diagnostics and those of the shown window, one row each. Double-clicking
// a row opens the file in the author's editor at the row's line.

#include "definitions/Diagnostic.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// How to open a file at a line: a program with its arguments, or, when no
// editor is configured, the desktop's handler for the file.
struct CEditorCommand
{
    bool UseDesktop = false;
    QString Program;
    QStringList Arguments;
    // The file to open, for the desktop's handler.
    QString File;

    bool operator==(const CEditorCommand&) const = default;
};

// The command that opens `file` at `line` with the editor the environment
// names: `visual` ($VISUAL) when set, else `editor` ($EDITOR). The variable
// is split into program and arguments the way a command line is quoted (no
// shell ever sees it), then "+LINE" (only for a known line) and the file as
// a single argument follow. Without either variable, or when the variable
// holds no program, the desktop's handler opens the file.
CEditorCommand MakeEditorCommand(const QString& visual, const QString& editor, const QString& file, int line);

// Starts what the command says: the program detached, or the desktop's
// handler for the file. False when nothing could be started.
bool LaunchEditorCommand(const CEditorCommand& command);

class CProblemsPane : public QWidget
{
    Q_OBJECT
public:
    using Launcher = std::function<void(const CEditorCommand&)>;

    explicit CProblemsPane(QWidget* parent = nullptr);

    // Replaces every row: the loader's diagnostics first, then the shown
    // window's.
    void SetDiagnostics(const CDiagnosticList& diagnostics);
    const CDiagnosticList& Diagnostics() const { return m_diagnostics; }

    // Replaces what a double-click runs (tests launch nothing). By default
    // it reads $VISUAL and $EDITOR and starts the result.
    void SetLauncher(Launcher launcher) { m_launcher = std::move(launcher); }
    // Opens the file of a row at its line, as a double-click does.
    void OpenRow(int row);
    // Opens a file at a line in the author's editor, as a row does.
    void OpenFile(const QString& file, int line);
    // Selects the first row at the line (and shows it); false when no row
    // is about that line.
    bool SelectLine(int line);
    // The row selected now, -1 for none.
    int SelectedRow() const;

    // Whether the list is shown; it is collapsed while there are no rows.
    bool IsExpanded() const;

signals:
    // The list appeared or disappeared; the owner makes room for it.
    void ExpandedChanged(bool expanded);

private:
    QLabel* m_header = nullptr;
    QTreeWidget* m_list = nullptr;
    CDiagnosticList m_diagnostics;
    Launcher m_launcher;
};

// "12:5" for a place in a file, "12" without a column, empty when unknown.
QString DiagnosticPlaceText(const CDiagnostic& diagnostic);
