/*
 * Runs a table of argument lists through `ParseCommandLine` and compares the chosen action and
 * three strings with what each row expects. `IsHelpRequest` gets the same arguments and has to
 * agree with the parsed action. The program name is put in front of each row's arguments before
 * either call, so the rows hold only what a user types. Columns that a row leaves out keep their
 * defaults, which means the row also demands that those strings stay empty. The paths are plain
 * text and need not exist.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// The rows are filled by position, so a new field belongs at the end; anywhere else it shifts the
// values of the existing rows.
struct CCommandLineRow
{
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits and underscores.
    const char* Name;
    QStringList Arguments; // without the program name
    ECommandLineAction Action = ECommandLineAction::OpenDialog;
    QString InterfaceFile;
    QString WindowId;
    QString FileToOpen;
};

// GoogleTest finds this by argument type and prints the row's name in messages; without it, it
// would dump the bytes of the struct.
void PrintTo(const CCommandLineRow& row, std::ostream* out)
{
    *out << row.Name;
}

class CommandLineTest : public ::testing::TestWithParam<CCommandLineRow>
{
};

TEST_P(CommandLineTest, DecidesActionAndOptions)
{
    const CCommandLineRow& row = GetParam();
    const CCommandLine result = ParseCommandLine(QStringList{QStringLiteral("tessary")} + row.Arguments);
    EXPECT_EQ(result.Action, row.Action);
    EXPECT_EQ(result.InterfaceFile, row.InterfaceFile);
    EXPECT_EQ(result.WindowId, row.WindowId);
    EXPECT_EQ(result.FileToOpen, row.FileToOpen);
    // Checked in both directions: true for the rows that show help and false for all the others.
    EXPECT_EQ(IsHelpRequest(QStringList{QStringLiteral("tessary")} + row.Arguments),
              row.Action == ECommandLineAction::ShowHelp);
}

using A = ECommandLineAction;

// The window is shown only when both values are given and not empty. Option names ignore case,
// help words do not. A leading slash and an equals sign do not settle what an argument is:
// "/home/me/a=b.xml" is a file to open, "/Foo=bar" is an option that is ignored.
const CCommandLineRow kRows[] = {
    {"NoArguments", {}, A::OpenDialog},
    {"SlashQuestionAlone", {"/?"}, A::ShowHelp},
    {"SlashQuestionBeforeOthers", {"/?", "/InterfaceFile=a.xml", "/WindowId=Main"}, A::ShowHelp},
    {"DashHelp", {"-help"}, A::ShowHelp},
    {"SlashHelpBeforeOthers", {"/help", "more"}, A::ShowHelp},
    {"DashQuestionAlone", {"-?"}, A::ShowHelp},
    // "-?" only counts alone; the option after it is read but one option is not enough.
    {"DashQuestionWithMore", {"-?", "/InterfaceFile=a.xml"}, A::OpenDialog, "a.xml"},
    {"HelpWordsAreExact", {"/HELP"}, A::OpenDialog},
    {"HelpOnlyAsFirstArgument", {"x", "/?"}, A::OpenDialog},
    {"BothOptions", {"/InterfaceFile=C:\\ui\\a.xml", "/WindowId=Main"}, A::ShowWindow, "C:\\ui\\a.xml", "Main"},
    {"DashAndAnyCase", {"-WINDOWID=Main", "-interfacefile=a.xml"}, A::ShowWindow, "a.xml", "Main"},
    {"LaterOptionWins",
     {"/InterfaceFile=a.xml", "/WindowId=One", "/InterfaceFile=b.xml", "/WindowId=Two"},
     A::ShowWindow,
     "b.xml",
     "Two"},
    {"ValueIsEverythingAfterFirstEquals", {"/InterfaceFile=a=b.xml", "/WindowId=x="}, A::ShowWindow, "a=b.xml", "x="},
    {"OnlyFileOpensDialog", {"/InterfaceFile=a.xml"}, A::OpenDialog, "a.xml"},
    {"OnlyWindowOpensDialog", {"/WindowId=Main"}, A::OpenDialog, {}, "Main"},
    {"EmptyValueOpensDialog", {"/InterfaceFile=", "/WindowId=Main"}, A::OpenDialog, {}, "Main"},
    {"NoLeadingMarkIgnored", {"InterfaceFile=a.xml", "/WindowId=Main"}, A::OpenDialog, {}, "Main"},
    {"OtherNamesIgnored", {"/InterfaceFileX=a.xml", "/Window=Main", "/WindowId"}, A::OpenDialog},
    // A file manager passes the file it opens as the only argument.
    {"AbsolutePathAlone", {"/home/me/ui/skin.xml"}, A::OpenDialog, {}, {}, "/home/me/ui/skin.xml"},
    {"RelativePathAlone", {"skin.xml"}, A::OpenDialog, {}, {}, "skin.xml"},
    {"PathWithEqualsSign", {"/home/me/a=b.xml"}, A::OpenDialog, {}, {}, "/home/me/a=b.xml"},
    {"PathWithSpaces", {"/home/me/my ui/skin 2.xml"}, A::OpenDialog, {}, {}, "/home/me/my ui/skin 2.xml"},
    // Anything shaped like an option is not a file, and a path is only
    // taken when it is the one argument.
    {"UnknownOptionAloneIsNoFile", {"/Foo=bar"}, A::OpenDialog},
    {"DashWordAloneIsNoFile", {"-x"}, A::OpenDialog},
    {"EmptyArgumentIsNoFile", {""}, A::OpenDialog},
    {"PathWithOptionIsNoFile", {"/home/me/a.xml", "/WindowId=Main"}, A::OpenDialog, {}, "Main"},
    {"OptionAloneStaysOption", {"/InterfaceFile=a.xml"}, A::OpenDialog, "a.xml"},
};

INSTANTIATE_TEST_SUITE_P(Table, CommandLineTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<CCommandLineRow>& info) { return info.param.Name; });

} // namespace
