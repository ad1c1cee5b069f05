#include "app/CommandLine.h"

const char* const kCommandLineHelpText = "Accepted Command Line Arguments:\n"
                                         "   /InterfaceFile=XML interface file\n"
                                         "   /WindowId=ID of the window to display";

bool IsHelpRequest(const QStringList& arguments)
{
    if (arguments.size() < 2)
        return false;
    // The help words are compared exactly. "-?" only counts on its own, so
    // that a value starting a longer command line is not mistaken for it.
    const QString& first = arguments.at(1);
    if (first == u"/?" || first == u"-help" || first == u"/help")
        return true;
    return arguments.size() == 2 && first == u"-?";
}

namespace {

// Splits "/Name=value" or "-Name=value" into its name and value; false for
// an argument that is not an option with a value.
bool SplitOption(const QString& argument, QString& name, QString& value)
{
    if (!argument.startsWith(u'/') && !argument.startsWith(u'-'))
        return false;
    const qsizetype equals = argument.indexOf(u'=');
    if (equals < 0)
        return false;
    name = argument.mid(1, equals - 1);
    value = argument.mid(equals + 1);
    return true;
}

// Whether the argument has the form of an option ("-anything", "/Name" or
// "/Name=value"). A path such as "/home/me/a.xml" is not one: an option's
// name never holds a '/' or a '.'.
bool LooksLikeOption(const QString& argument)
{
    if (argument.startsWith(u'-'))
        return true;
    if (!argument.startsWith(u'/'))
        return false;
    const qsizetype equals = argument.indexOf(u'=');
    const QString name = equals < 0 ? argument.mid(1) : argument.mid(1, equals - 1);
    return !name.contains(u'/') && !name.contains(u'.');
}

} // namespace

CCommandLine ParseCommandLine(const QStringList& arguments)
{
    CCommandLine result;
    if (arguments.size() <= 1)
        return result;
    if (IsHelpRequest(arguments)) {
        result.Action = ECommandLineAction::ShowHelp;
        return result;
    }

    // A file manager opens a file with its path as the only argument.
    if (arguments.size() == 2 && !arguments.at(1).isEmpty() && !LooksLikeOption(arguments.at(1))) {
        result.FileToOpen = arguments.at(1);
        return result;
    }

    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString name;
        QString value;
        if (!SplitOption(arguments.at(i), name, value))
            continue;
        if (name.compare(u"InterfaceFile", Qt::CaseInsensitive) == 0)
            result.InterfaceFile = value;
        else if (name.compare(u"WindowId", Qt::CaseInsensitive) == 0)
            result.WindowId = value;
    }

    // Direct-show mode needs both a file and a window; with only one of them
    // the dialog opens as usual.
    if (!result.InterfaceFile.isEmpty() && !result.WindowId.isEmpty())
        result.Action = ECommandLineAction::ShowWindow;
    return result;
}
