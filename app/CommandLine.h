#pragma once

// The tester's command line, read once at start-up. This is pure parsing:
// it decides what the program does and never touches a widget.

#include <QString>
#include <QStringList>

// What the program does after reading its command line. The numbers are the
// results of the dialog's command-line step.
enum class ECommandLineAction : int
{
    // Open the main dialog as usual.
    OpenDialog = 0,
    // Show one window of one interface file directly, without the dialog.
    ShowWindow = 1,
    // Show the help box and end.
    ShowHelp = 2,
};

struct CCommandLine
{
    ECommandLineAction Action = ECommandLineAction::OpenDialog;
    // The values of the InterfaceFile= and WindowId= options (the later one
    // wins when an option is given twice).
    QString InterfaceFile;
    QString WindowId;
    // A file given on its own, as a file manager passes the file it opens
    // with the tester: the dialog opens with that file loaded.
    QString FileToOpen;
};

// The text of the help box; its title is "Quillmate" with an information icon.
extern const char* const kCommandLineHelpText;

// Whether the arguments ask for the help box. `arguments` holds the program
// name first, as QCoreApplication::arguments() does.
bool IsHelpRequest(const QStringList& arguments);

// Reads the arguments (program name first) into the action and the options.
CCommandLine ParseCommandLine(const QStringList& arguments);
