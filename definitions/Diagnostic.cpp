/*
 * Turns a diagnostic into one line of text, with the known parts of its place before the severity
 * word and the message.
 */
#include "definitions/Diagnostic.h"

QString SeverityWord(EDiagnosticSeverity severity)
{
    return severity == EDiagnosticSeverity::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

QString FormatDiagnostic(const CDiagnostic& diagnostic)
{
    QString place = diagnostic.File;
    // A line counts only after a file, and a column only after a known line.
    if (!place.isEmpty() && diagnostic.Line > 0) {
        place += u':' + QString::number(diagnostic.Line);
        if (diagnostic.Column > 0)
            place += u':' + QString::number(diagnostic.Column);
    }
    const QString text = SeverityWord(diagnostic.Severity) + QStringLiteral(": ") + diagnostic.Message;
    return place.isEmpty() ? text : place + QStringLiteral(": ") + text;
}
