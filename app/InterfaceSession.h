#pragma once

// The loading steps that the tester's main dialog and the command-line tool
// share: load a file, read its header and windows, and produce the status
// text and the message the dialog shows.

#include "definitions/InterfaceWindowInfo.h"

#include <QString>
#include <QVariant>

class CInterfaceLoader;

enum class EMessageIcon
{
    Information,
    Warning,
    Error,
};

// A message box's text, title and icon.
struct CMessageText
{
    QString Text;
    QString Title;
    EMessageIcon Icon = EMessageIcon::Warning;
    // What an author needs to find the cause, shown on request; may be empty.
    QString Details;
};

struct CLoadOutcome
{
    bool Loaded = false;
    // The status line after the attempt.
    QString StatusText;
    // The message to show when the load failed.
    CMessageText Message;
};

extern const char* const kNoInterfaceLoaded;

// Loads `path` with the loader and fills `index` with its windows (the index
// is not emptied first). Formats the status text and the failure message
// exactly as the tester shows them.
CLoadOutcome LoadInterfaceFile(CInterfaceLoader& loader, const QString& path, CWindowIndex& index);

// "ID: %s" for a window of the list.
QString WindowListItemText(const QString& id);

// The tester's events line for a command a shown window reported, e.g.
// "Command 2450 from menu button Options".
QString CommandEventText(const QString& controlId, EControlKind kind, int commandId);
// The events line for a control's private message with its parameters,
// e.g. "Message 0x81C8 (46, 0) from code editor Script", or "Message 0x81D7
// (Open, state of 2450) from menu button Options" for the state of a menu
// entry that its window may fill in.
QString MessageEventText(const QString& controlId, EControlKind kind, int message, const QVariant& first,
                         const QVariant& second);
