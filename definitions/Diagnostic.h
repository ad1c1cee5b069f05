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

// "error" or "warning".
QString SeverityWord(EDiagnosticSeverity severity);
// "FILE:LINE:COL: error: message", the form editors and CI parse; the
// parts that are unknown are left out ("FILE:LINE: warning: ...",
// "error: ...").
QString FormatDiagnostic(const CDiagnostic& diagnostic);
