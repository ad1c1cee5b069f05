// Runs tessary-cli with the arguments a user types: help and version, the
// options before or after the file, and the usage errors.

#include "tests/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using TestSupport::CCliResult;
using TestSupport::RunCli;
using TestSupport::WriteBytes;
using TestSupport::WriteUtf16File;

namespace {

// The first two lines of the usage text. Help must start with them on standard output, while a
// usage error only has to contain them on standard error, so changing the first command in the
// usage text means changing this constant too.
const QString kUsageStart = QStringLiteral("Usage:\n  tessary-cli list FILE [--validate]\n");

// Asking for help is a success, not a usage error: the text moves to standard output and the exit
// code is 0 instead of 2.
TEST(CliArguments, HelpGoesToStandardOutputAndEndsWithZero)
{
    // The last form matters most: `list` without a file is a usage error in the test further down,
    // so a help option after the command has to win over the check for missing arguments.
    for (const QStringList& arguments : {QStringList{QStringLiteral("--help")}, QStringList{QStringLiteral("-h")},
                                         QStringList{QStringLiteral("list"), QStringLiteral("--help")}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const CCliResult result = RunCli(arguments);
        EXPECT_EQ(result.ExitCode, 0);
        EXPECT_TRUE(result.Out.startsWith(kUsageStart)) << result.Out.toStdString();
        // A sample of options from several commands, so the help has to cover the whole tool even
        // when it is asked for after `list`. An option that is renamed must be renamed here as
        // well.
        for (const char* option : {"--validate", "--all", "--base-color", "--inactive", "--sheet", "--base-colors",
                                   "--inactive-too", "--settled", "diff OLD.xml", "--help", "--version"})
            EXPECT_TRUE(result.Out.contains(QLatin1String(option))) << option;
        // Standard error need not be empty, it only must not carry the usage text a second time.
        EXPECT_FALSE(result.Err.contains(QStringLiteral("Usage:"))) << result.Err.toStdString();
    }
}

TEST(CliArguments, VersionGoesToStandardOutputAndEndsWithZero)
{
    const CCliResult result = RunCli({QStringLiteral("--version")});
    EXPECT_EQ(result.ExitCode, 0);
    // Two or three numeric parts and a line end, with nothing before them: "tessary-cli 1.4" and
    // "tessary-cli 1.4.2" pass, "tessary-cli 1" and "tessary-cli 1.4-beta" do not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^tessary-cli \\d+\\.\\d+(\\.\\d+)?\n$")).match(result.Out).hasMatch())
        << result.Out.toStdString();
    EXPECT_FALSE(result.Err.contains(QStringLiteral("Usage:"))) << result.Err.toStdString();
}

// Exit code 2 is kept for a command line that makes no sense. A file that fails to load ends with
// 1, so a caller can tell the two apart.
TEST(CliArguments, UsageErrorsPrintTheUsageOnStandardErrorAndEndWithTwo)
{
    // None of the named files is created, so each row must be refused for its arguments alone;
    // reaching the load would end with 1, not 2. The rows cover too few or too many arguments
    // (`render a.xml W` lacks the output path, `diff` with two files lacks the third argument),
    // options that belong to another command, an unknown command or option, and bad values:
    // "12345" has five digits, and one bad entry, "red", refuses the whole colour list.
    const QStringList rows[] = {
        {},
        {QStringLiteral("list")},
        {QStringLiteral("list"), QStringLiteral("a.xml"), QStringLiteral("b.xml")},
        {QStringLiteral("list"), QStringLiteral("a.xml"), QStringLiteral("--bogus")},
        {QStringLiteral("list"), QStringLiteral("a.xml"), QStringLiteral("--inactive")},
        {QStringLiteral("list"), QStringLiteral("a.xml"), QStringLiteral("--sample-items")},
        {QStringLiteral("dump"), QStringLiteral("a.xml"), QStringLiteral("--validate")},
        {QStringLiteral("frobnicate"), QStringLiteral("a.xml")},
        {QStringLiteral("render"), QStringLiteral("a.xml"), QStringLiteral("W")},
        {QStringLiteral("render"), QStringLiteral("a.xml"), QStringLiteral("--all")},
        {QStringLiteral("render"), QStringLiteral("a.xml"), QStringLiteral("W"), QStringLiteral("o.png"),
         QStringLiteral("--base-color"), QStringLiteral("12345")},
        {QStringLiteral("render"), QStringLiteral("a.xml"), QStringLiteral("W"), QStringLiteral("o.png"),
         QStringLiteral("--base-color")},
        // A sheet takes the file alone, its own colour list and no single colour or activation.
        {QStringLiteral("render"), QStringLiteral("a.xml"), QStringLiteral("W"), QStringLiteral("--sheet"),
         QStringLiteral("s.png")},
        {QStringLiteral("render"), QStringLiteral("a.xml"), QStringLiteral("--sheet"), QStringLiteral("s.png"),
         QStringLiteral("--base-color"), QStringLiteral("83C0D9")},
        {QStringLiteral("render"), QStringLiteral("a.xml"), QStringLiteral("--sheet"), QStringLiteral("s.png"),
         QStringLiteral("--base-colors"), QStringLiteral("83C0D9,red")},
        {QStringLiteral("render"), QStringLiteral("a.xml"), QStringLiteral("W"), QStringLiteral("o.png"),
         QStringLiteral("--inactive-too")},
        {QStringLiteral("diff"), QStringLiteral("a.xml"), QStringLiteral("b.xml")},
        {QStringLiteral("diff"), QStringLiteral("a.xml"), QStringLiteral("b.xml"), QStringLiteral("out"),
         QStringLiteral("--inactive")},
        {QStringLiteral("list"), QStringLiteral("a.xml"), QStringLiteral("--settled")},
    };
    for (const QStringList& arguments : rows) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const CCliResult result = RunCli(arguments);
        EXPECT_EQ(result.ExitCode, 2);
        // Anything reading the command's output through a pipe gets nothing from a refused command
        // line.
        EXPECT_TRUE(result.Out.isEmpty()) << result.Out.toStdString();
        // Contained rather than at the start, which leaves room for a line that says what was
        // wrong before the usage.
        EXPECT_TRUE(result.Err.contains(kUsageStart)) << result.Err.toStdString();
    }
}

// Options mean the same before the command, between the arguments and after
// them.
TEST(CliArguments, OptionsGoBeforeOrAfterTheFile)
{
    // Holds the schema, the input and every picture of this test. It is deleted when the test
    // ends, so it has to outlive all the runs.
    QTemporaryDir dir;
    // The schema only allows the root attribute Name, so --validate makes the load fail.
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("i.xsd")),
                           "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:element name='Interfaces'>"
                           "<xs:complexType><xs:sequence><xs:any processContents='skip' minOccurs='0' "
                           "maxOccurs='unbounded'/></xs:sequence><xs:attribute name='Name' type='xs:string'/>"
                           "</xs:complexType></xs:element></xs:schema>"));
    const QString file = dir.filePath(QStringLiteral("file.xml"));
    // `Version` is the attribute the schema does not know. The file loads without validation,
    // where the 2 shows up as "2.00" in the list output, and fails with it. The window's content
    // plays no part, since the schema skips what is inside the root.
    ASSERT_TRUE(WriteUtf16File(file, QStringLiteral("<Interfaces xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'"
                                                    " xsi:noNamespaceSchemaLocation='i.xsd' Name='O' Version='2'>\n"
                                                    "<Window Id='W'><WindowTmpl/><Attributes><Caption>Title</Caption>"
                                                    "</Attributes><Position Width='80' Height='40'/></Window>\n"
                                                    "</Interfaces>")));
    const QString list = QStringLiteral("list");
    const QString validate = QStringLiteral("--validate");
    const CCliResult plain = RunCli({list, file});
    EXPECT_EQ(plain.ExitCode, 0);
    EXPECT_EQ(plain.Out, QStringLiteral("Loaded: O 2.00\nID: W\n"));
    // The option after the file is the reference. The other two orders are compared with this
    // run's exit code and output, so the exact wording of the reason is not fixed here.
    const CCliResult validatedAfter = RunCli({list, file, validate});
    EXPECT_EQ(validatedAfter.ExitCode, 1);
    EXPECT_TRUE(validatedAfter.Out.contains(QStringLiteral("Reason: "))) << validatedAfter.Out.toStdString();
    // The second order puts the option before the command itself, so the command is the first
    // argument that is not an option, not simply the first argument.
    for (const QStringList& arguments : {QStringList{list, validate, file}, QStringList{validate, list, file}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const CCliResult result = RunCli(arguments);
        EXPECT_EQ(result.ExitCode, validatedAfter.ExitCode);
        EXPECT_EQ(result.Out, validatedAfter.Out);
    }

    // The same picture whichever place the render options take, and not the
    // picture without them.
    const QString render = QStringLiteral("render");
    const QString window = QStringLiteral("W");
    const QStringList options{QStringLiteral("--inactive"), QStringLiteral("--base-color"), QStringLiteral("204060")};
    // Appends the output path as the last argument and reads the picture back. Each call needs a
    // name of its own, or a failed run could hand back the picture of an earlier one. A failed run
    // does not stop the test; it records a failure and returns a null image.
    const auto renderTo = [&](const QString& name, const QStringList& arguments) {
        const QString out = dir.filePath(name);
        const CCliResult result = RunCli(QStringList(arguments) << out);
        EXPECT_EQ(result.ExitCode, 0) << name.toStdString() << ": " << result.Out.toStdString();
        return QImage(out);
    };
    const QImage withoutOptions = renderTo(QStringLiteral("none.png"), {render, file, window});
    // The value 204060 stands directly before the file here. It must be consumed by
    // `--base-color`; counted as an argument of its own, it would push the file, the window and
    // the output path one place along.
    const QImage optionsFirst = renderTo(QStringLiteral("first.png"), QStringList{render} << options << file << window);
    const QImage optionsBetween = renderTo(QStringLiteral("between.png"), QStringList{render, file} << options << window);
    // Options after the output path.
    const QString lastOut = dir.filePath(QStringLiteral("last.png"));
    // `renderTo` cannot be used for this order because it puts the path last.
    EXPECT_EQ(RunCli(QStringList{render, file, window, lastOut} << options).ExitCode, 0);
    const QImage optionsLast(lastOut);
    // Two null images compare equal, so without this check the comparisons below could pass with
    // no picture drawn at all.
    ASSERT_FALSE(optionsLast.isNull());
    // Shows that the options change the picture. Otherwise equal pictures would also result from
    // options that are ignored in every place.
    EXPECT_NE(optionsLast, withoutOptions);
    EXPECT_EQ(optionsFirst, optionsLast);
    EXPECT_EQ(optionsBetween, optionsLast);

    // --all before the file and after the folder.
    for (const QStringList& arguments :
         {QStringList{render, QStringLiteral("--all"), file, dir.filePath(QStringLiteral("allFirst"))},
          QStringList{render, file, dir.filePath(QStringLiteral("allLast")), QStringLiteral("--all")}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        EXPECT_EQ(RunCli(arguments).ExitCode, 0);
        // Picks the folder out of the argument list: with `--all` at index 1 the folder is at
        // index 3, otherwise index 1 is the file and the folder is at index 2. The file has one
        // window, so exactly one picture named after its Id is expected.
        EXPECT_EQ(QDir(arguments.at(arguments.at(1) == u"--all" ? 3 : 2)).entryList(QDir::Files),
                  QStringList{QStringLiteral("W.png")});
    }
}

} // namespace
