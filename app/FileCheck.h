#pragma once

// The check of an interface file: everything an author should know about
// it, at its place in the file, as compilers report it. The file is loaded
// as the tester loads it, and every window is built and drawn off screen,
// so that the list holds what the loader dropped or defaulted and what
// happened while each window was built (items that failed to attach,
// controls that their kind refused, layout corrections).

#include "definitions/Diagnostic.h"

#include <QString>

struct CFileCheckResult
{
    // False when the file did not load; Diagnostics then end with why.
    bool Loaded = false;
    // Sorted by place in the file; each names the file as it was given.
    CDiagnosticList Diagnostics;

    // Whether any diagnostic is an error (a file that did not load has one).
    bool HasErrors() const;
};

// Checks the file at `path`; `validate` adds the schema pass, as in the
// tester. Needs a GUI application; the windows it builds stay hidden.
CFileCheckResult CheckInterfaceFile(const QString& path, bool validate);
