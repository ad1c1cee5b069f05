#pragma once

#include <QList>
#include <QString>

// How bad a diagnostic is: an item that is dropped is an error, a value
// that falls back to its default is a warning.
enum class EDiagnosticSeverity
{
    Warning,
    Error,
};

// One thing an author should know about a file, at the place in the file
// it is about, as compilers report them.
struct CDiagnostic
{
    // The interface file; empty when the message is about no file.
    QString File;
    // 1-based; 0 when unknown.
    int Line = 0;
    // 1-based, counted in characters of the line; 0 when unknown.
    int Column = 0;
    EDiagnosticSeverity Severity = EDiagnosticSeverity::Warning;
    QString Message;

    bool operator==(const CDiagnostic&) const = default;
};

using CDiagnosticList = QList<CDiagnostic>;

// Where a definition was read: the line and column of its element's start
// tag, so that what happens to it later (while a window is built) can be
// reported at its place. 0 means unknown, as for items the window makes.
struct CSourcePlace
{
    int Line = 0;
    int Column = 0;

    bool IsKnown() const { return Line > 0; }
    bool operator==(const CSourcePlace&) const = default;
};

// "error" or "warning".
QString SeverityWord(EDiagnosticSeverity severity);
// "FILE:LINE:COL: error: message", the form editors and CI parse; the
// parts that are unknown are left out ("FILE:LINE: warning: ...",
// "error: ...").
QString FormatDiagnostic(const CDiagnostic& diagnostic);
