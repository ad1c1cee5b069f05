// Runs `tessary-cli list` on files with bad or unusual content and checks
// the exact texts and exit codes that the tester's messages would give.

#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using TestSupport::CCliResult;
using TestSupport::RunCli;
using TestSupport::Utf16WithBom;
using TestSupport::WriteBytes;
using TestSupport::WriteUtf16File;

namespace {

const QString kHead = QStringLiteral("<Interfaces Name='Bad'>");
const QString kWindow = QStringLiteral("<Window Id='W'><Position Width='10' Height='10'/></Window>");
// This text and the next make up the whole output for a file refused without a position to show; a
// parse error follows them with a reason, a source excerpt and a line.
const QString kNotLoaded = QStringLiteral("No interface is currently loaded\n");
const QString kLoadError = QStringLiteral("An error occured while loading the XML file.\n");

// One input file and what the list command must print for it. The rows exist while the tests are
// registered, before any runs, so each keeps its bytes small or supplies Build.
struct CBadFile
{
    const char* Name;
    QByteArray Bytes;
    int ExitCode;
    // The whole standard output, or a pattern it must match when Exact is false.
    QString Out;
    bool Exact = true;
    // Builds the bytes when the test runs, for inputs too big to build while
    // the tests register; Bytes is then empty.
    QByteArray (*Build)() = nullptr;

    QByteArray FileBytes() const { return Build != nullptr ? Build() : Bytes; }
};

QByteArray HugeAttributeFile()
{
    return Utf16WithBom(QStringLiteral("<Interfaces Name='") + QString(50 * 1000 * 1000, u'n')
                        + QStringLiteral("'/>"));
}

// The whole output of a parse error on `line`. `sourcePattern` is a
// regular expression for the source excerpt; any excerpt when it is empty.
QString ParseErrorPattern(int line, const QString& sourcePattern = {})
{
    // Anchored at both ends, so other text before or after it fails the match. The reason may be
    // any non-empty line and the number in brackets any digits; the line number is exact. A source
    // excerpt has to fit on one line.
    return QStringLiteral("^No interface is currently loaded\nAn error occured while loading the XML file\\.\n\n"
                          "Reason: [^\n]+\nSource: ")
        + (sourcePattern.isEmpty() ? QStringLiteral("[^\n]*") : sourcePattern) + QStringLiteral("\nLine: ")
        + QString::number(line) + QStringLiteral(" \\(\\d+\\)\n$");
}

// A source excerpt that is exactly the text given.
QString LiteralSource(const QString& source)
{
    return QRegularExpression::escape(source);
}

// One 9 MB line with a tag mismatch in its middle: the message must show a
// short excerpt around the error, cut on both sides.
QByteArray ErrorInTheMiddleOfALongLine()
{
    // The mismatch sits after 4,500,000 characters and before as many, so an excerpt of 160
    // characters can reach neither end of the line.
    const qsizetype half = 4500 * 1000;
    return Utf16WithBom(QStringLiteral("<Interfaces Name='") + QString(half, u'n')
                        + QStringLiteral("'><a></b><!--") + QString(half, u'm') + QStringLiteral("-->"));
}

// Builds the rows that CliList runs over. It is called during test registration, where files of
// many megabytes would slow down each start of the test program, even one that runs other tests.
std::vector<CBadFile> BadFiles()
{
    // A correct document that some rows below damage: mid(2) takes off the two bytes of the mark,
    // left(size - 12) the last six characters, and one added byte leaves half a UTF-16 unit.
    const QByteArray good = Utf16WithBom(kHead + kWindow + QStringLiteral("</Interfaces>"));
    // Each entity names the one below it ten times, so l9 would expand to ten to the ninth power
    // copies of l0, from a file of well under 1,000 characters.
    QString bomb = QStringLiteral("<!DOCTYPE Interfaces [<!ENTITY l0 'lollollollollollollollollollol'>");
    for (int i = 1; i <= 9; ++i)
        bomb += QStringLiteral("<!ENTITY l%1 '%2'>").arg(i).arg(QStringLiteral("&l%1;").arg(i - 1).repeated(10));
    bomb += QStringLiteral("]>\n<Interfaces Name='&l9;'/>");

    return {
        {"empty file", QByteArray(), 1, kNotLoaded + kLoadError},
        {"UTF-8 file", (kHead + QStringLiteral("</Interfaces>")).toUtf8(), 1, kNotLoaded + kLoadError},
        {"UTF-16 without byte-order mark", good.mid(2), 1, kNotLoaded + kLoadError},
        {"only a byte-order mark", QByteArray("\xFF\xFE", 2), 1, ParseErrorPattern(0), false},
        {"odd byte count ending in a line feed", good + '\n', 0, QStringLiteral("Loaded: Bad\nID: W\n")},
        {"odd byte count ending in a letter", good + 'x', 1, ParseErrorPattern(1), false},
        {"truncated document", good.left(good.size() - 12), 1, ParseErrorPattern(1), false},
        {"wrong root", Utf16WithBom(QStringLiteral("<Interface/>")), 1, kNotLoaded + kLoadError},
        {"duplicate global colour",
         Utf16WithBom(kHead + QStringLiteral("<GlobalColors><GlobalColor Id='a'/><GlobalColor Id='a'/></GlobalColors>")
                      + kWindow + QStringLiteral("</Interfaces>")),
         1, kNotLoaded + kLoadError},
        {"global colour cycle",
         Utf16WithBom(kHead
                      + QStringLiteral("<GlobalColors><GlobalColor Id='a'><GlobalColor>b</GlobalColor></GlobalColor>"
                                       "<GlobalColor Id='b'><GlobalColor>a</GlobalColor></GlobalColor></GlobalColors>"
                                       "<Window Id='W'><WindowTmpl><BackgroundColor><GlobalColor>a</GlobalColor>"
                                       "</BackgroundColor></WindowTmpl><Position Width='10' Height='10'/></Window>"
                                       "</Interfaces>")),
         0, QStringLiteral("Loaded: Bad\nID: W\n")},
        {"entity-expansion bomb", Utf16WithBom(bomb), 1, ParseErrorPattern(2), false},
        {"10,000 nested elements",
         Utf16WithBom(kHead + QStringLiteral("<a>").repeated(10000) + QStringLiteral("</a>").repeated(10000)
                      + QStringLiteral("</Interfaces>")),
         1, ParseErrorPattern(1), false},
        {"50 MB attribute value", QByteArray(), 1, ParseErrorPattern(1), false, &HugeAttributeFile},
        // A window's size is a signed number: -1 is read (the live window
        // limits it), while a word is no size and leaves the window out.
        {"Width -1 is kept and Width abc leaves the window out",
         Utf16WithBom(kHead + QStringLiteral("<Window Id='A'><Position Width='-1' Height='10'/></Window>"
                                             "<Window Id='B'><Position Width='abc' Height='10'/></Window>")
                      + kWindow + QStringLiteral("</Interfaces>")),
         0, QStringLiteral("Loaded: Bad\nID: A\nID: W\n")},
        {"file without windows", Utf16WithBom(QStringLiteral("<interfaces Name='Empty' Version='0'/>")), 0,
         QStringLiteral("Loaded: Empty\n")},
        {"version and no name", Utf16WithBom(QStringLiteral("<Interfaces Version='1.5'/>")), 0,
         QStringLiteral("Loaded: (no name) 1.50\n")},
        // Texts from the file are put into the messages as they are, even
        // when they look like placeholders.
        {"percent placeholders in the name", Utf16WithBom(QStringLiteral("<Interfaces Name='Pack %1 of skins' Version='1.5'/>")),
         0, QStringLiteral("Loaded: Pack %1 of skins 1.50\n")},
        {"percent placeholders in the source line",
         Utf16WithBom(QStringLiteral("<Interfaces Name='%1 %2'>\n<Window Id='%1%2%3'></Wind>\n</Interfaces>")), 1,
         ParseErrorPattern(2, LiteralSource(QStringLiteral("<Window Id='%1%2%3'></Wind>"))), false},
        // A long line shows 160 characters around the error, with an
        // ellipsis where it was cut.
        {"error near the start of a long line",
         Utf16WithBom(QStringLiteral("<Interfaces Name='x'><a></b><!--") + QString(100000, u'm') + QStringLiteral("-->")),
         1, ParseErrorPattern(1, LiteralSource(QStringLiteral("<Interfaces Name='x'><a></b><!--")) + QStringLiteral("m{128}…")),
         false},
        {"error near the end of a long line",
         Utf16WithBom(QStringLiteral("<Interfaces Name='") + QString(100000, u'n') + QStringLiteral("'><a></b>")), 1,
         ParseErrorPattern(1, QStringLiteral("…n{151}") + LiteralSource(QStringLiteral("'><a></b>"))), false},
        {"error in the middle of a 9 MB line", QByteArray(), 1,
         ParseErrorPattern(1, QStringLiteral("…(?=n+'><a></b><!--m+…)[^\n]{160}…")), false, &ErrorInTheMiddleOfALongLine},
        {"duplicate and case-different window ids in code-unit order",
         Utf16WithBom(kHead + QStringLiteral("<Window Id='b'><Position Width='1' Height='1'/></Window>"
                                             "<WINDOW Id='B'><Position Width='1' Height='1'/></WINDOW>"
                                             "<Window Id='b'><Position ClientWidth='1' ClientHeight='1'/></Window>"
                                             "<Window><Position Width='1' Height='1'/></Window></Interfaces>")),
         0, QStringLiteral("Loaded: Bad\nID: B\nID: b\n")},
    };
}

class CliList : public ::testing::TestWithParam<CBadFile>
{
};

// Writes the row's bytes to a new folder, runs the program on them and compares the exit code and
// standard output. The folder goes away with dir, so the rows share no files.
TEST_P(CliList, GivesTheTestersTexts)
{
    const CBadFile& row = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.xml"));
    ASSERT_TRUE(WriteBytes(path, row.FileBytes()));
    const CCliResult result = RunCli({QStringLiteral("list"), path});
    EXPECT_EQ(result.ExitCode, row.ExitCode) << result.Out.toStdString();
    if (row.Exact)
        EXPECT_EQ(result.Out, row.Out);
    else
        EXPECT_TRUE(QRegularExpression(row.Out).match(result.Out).hasMatch()) << result.Out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, CliList, ::testing::ValuesIn(BadFiles()), [](const auto& info) {
    // Test names may hold only letters, digits and underscores: UTF-8 file becomes UTF_8_file. Two
    // rows whose names differ by punctuation alone would therefore clash.
    return QString::fromLatin1(info.param.Name)
        .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"))
        .toStdString();
});

// The entity's file lies beside the document, where a relative system name would be looked up, so
// a reader that follows external entities would find it and take its text as the caption.
TEST(CliListExtra, ExternalEntityContentAppearsNowhere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("secret.txt")), "TOP-SECRET-CONTENT"));
    const QString path = dir.filePath(QStringLiteral("file.xml"));
    ASSERT_TRUE(WriteUtf16File(
        path, QStringLiteral("<!DOCTYPE Interfaces [<!ENTITY x SYSTEM 'secret.txt'>]>\n"
                             "<Interfaces Name='X'><Window Id='W' Description='a'><Attributes><Caption>&x;</Caption>"
                             "</Attributes><Position Width='1' Height='1'/></Window></Interfaces>")));
    // Three ways through the program: plain, with validation and as a dump, which could print the
    // caption where a list shows ids alone. The exit codes are left open.
    for (const QStringList& arguments : {QStringList{QStringLiteral("list"), path},
                                         QStringList{QStringLiteral("list"), path, QStringLiteral("--validate")},
                                         QStringList{QStringLiteral("dump"), path}}) {
        const CCliResult result = RunCli(arguments);
        // The comparison heeds case, so a message naming secret.txt does not match; the file's
        // content would.
        EXPECT_FALSE(result.Out.contains(QStringLiteral("SECRET"))) << arguments.join(u' ').toStdString();
        EXPECT_FALSE(result.Err.contains(QStringLiteral("SECRET"))) << arguments.join(u' ').toStdString();
    }
}

// Code 2 is for a wrong command line, apart from the 1 of a file that fails to load. The cases are
// no arguments, a command without its file, an unknown option and an unknown command.
TEST(CliListExtra, UsageErrorsExitWithTwo)
{
    EXPECT_EQ(RunCli({}).ExitCode, 2);
    EXPECT_EQ(RunCli({QStringLiteral("list")}).ExitCode, 2);
    EXPECT_EQ(RunCli({QStringLiteral("list"), QStringLiteral("a"), QStringLiteral("--bogus")}).ExitCode, 2);
    EXPECT_EQ(RunCli({QStringLiteral("frobnicate"), QStringLiteral("a")}).ExitCode, 2);
}

// The same file is listed twice: without the option the schema is ignored, with it the violation
// turns the result into an error.
TEST(CliListExtra, ValidateReportsSchemaErrorsWithReasonAndPosition)
{
    QTemporaryDir dir;
    // Id is declared as a whole number, so the W below breaks the schema though the document is
    // well-formed. The children of a window are skipped by the check.
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("i.xsd")),
                           "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:element name='Interfaces'>"
                           "<xs:complexType><xs:sequence><xs:element name='Window' maxOccurs='unbounded'>"
                           "<xs:complexType><xs:sequence><xs:any processContents='skip' maxOccurs='unbounded'/>"
                           "</xs:sequence><xs:attribute name='Id' type='xs:int'/></xs:complexType></xs:element>"
                           "</xs:sequence><xs:attribute name='Name' type='xs:string'/></xs:complexType>"
                           "</xs:element></xs:schema>"));
    const QString path = dir.filePath(QStringLiteral("file.xml"));
    ASSERT_TRUE(WriteUtf16File(path, QStringLiteral("<Interfaces xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'\n"
                                                    " xsi:noNamespaceSchemaLocation='i.xsd' Name='S'>\n"
                                                    "<Window Id='W'><Position Width='1' Height='1'/></Window>\n"
                                                    "</Interfaces>")));
    const CCliResult plain = RunCli({QStringLiteral("list"), path});
    EXPECT_EQ(plain.ExitCode, 0);
    EXPECT_EQ(plain.Out, QStringLiteral("Loaded: S\nID: W\n"));
    const CCliResult validated = RunCli({QStringLiteral("list"), path, QStringLiteral("--validate")});
    EXPECT_EQ(validated.ExitCode, 1);
    EXPECT_TRUE(QRegularExpression(ParseErrorPattern(3)).match(validated.Out).hasMatch()) << validated.Out.toStdString();
    EXPECT_TRUE(validated.Out.contains(QStringLiteral("Source: <Window Id='W'>"))) << validated.Out.toStdString();
}

// An unknown element type costs that element alone: the window is still listed, and the notice
// with the element's line goes to the other stream, so standard output can be compared as a whole.
TEST(CliListExtra, DiagnosticsGoToStandardErrorOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.xml"));
    ASSERT_TRUE(WriteUtf16File(path, QStringLiteral("<Interfaces Name='D' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>\n"
                                                    "<Window Id='W'><Position Width='1' Height='1'/><Elements>\n"
                                                    "<Element xsi:type='Bogus' Id='E'><Position Left='0' Top='0'/></Element>\n"
                                                    "</Elements></Window></Interfaces>")));
    const CCliResult result = RunCli({QStringLiteral("list"), path});
    EXPECT_EQ(result.Out, QStringLiteral("Loaded: D\nID: W\n"));
    EXPECT_TRUE(result.Err.contains(QStringLiteral("line 3: An element of the unknown type \"Bogus\" was dropped")))
        << result.Err.toStdString();
}

// A FIFO would block the reading until some other program wrote to it, and a
// folder or a device is no interface file: all are refused at once, with the
// message of a file that cannot be read.
TEST(CliListExtra, NonRegularFilesAreRefusedLikeUnreadableOnes)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.xml"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.xml"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Nothing writes to the FIFO during the test, so a plain open for reading, without a prior
    // look at the file's kind, would hang here instead of failing.
    for (const QString& path : {fifo, folder}) {
        const CCliResult result = RunCli({QStringLiteral("list"), path});
        EXPECT_EQ(result.ExitCode, 1) << path.toStdString();
        EXPECT_EQ(result.Out, kNotLoaded + kLoadError) << path.toStdString();
    }
}

// A valid file whose DTD lies beside it, in a folder whose name would mean
// something else in a URI, or named by a path relative to the working
// directory.
TEST(CliListExtra, FindsTheDtdBesideTheFileWhateverItsPathLooksLike)
{
    QTemporaryDir dir;
    // Allows a root with windows only, each holding one empty Position; kWindow fits this. The Id
    // is required.
    const QString dtd = QStringLiteral("<!ELEMENT Interfaces (Window*)>\n"
                                       "<!ATTLIST Interfaces Name CDATA #IMPLIED>\n"
                                       "<!ELEMENT Window (Position)>\n"
                                       "<!ATTLIST Window Id CDATA #REQUIRED>\n"
                                       "<!ELEMENT Position EMPTY>\n"
                                       "<!ATTLIST Position Width CDATA #IMPLIED Height CDATA #IMPLIED>\n");
    const QString head = QStringLiteral("<!DOCTYPE Interfaces SYSTEM 'i.dtd'>\n<Interfaces Name='Valid'>\n");
    struct CRow
    {
        const char* Folder;
        // When true, the path given to the program starts at dir, which is handed to RunCli as the
        // working directory.
        bool Relative;
    };
    // In a URI # starts a fragment and ? a query, so a path passed on as a URI without escaping
    // would be cut at that sign and the DTD not found.
    for (const CRow& row : {CRow{"plain", true}, CRow{"hash#folder", false}, CRow{"question?folder", false},
                            CRow{"hash#and?question", true}}) {
        const QString folder = QString::fromLatin1(row.Folder);
        SCOPED_TRACE(row.Folder);
        ASSERT_TRUE(WriteBytes(dir.filePath(folder + QStringLiteral("/i.dtd")), dtd.toUtf8()));
        ASSERT_TRUE(WriteUtf16File(dir.filePath(folder + QStringLiteral("/valid.xml")),
                                   head + kWindow + QStringLiteral("\n</Interfaces>")));
        // The same DTD rejects a root holding another element than windows,
        // which shows that it was read.
        ASSERT_TRUE(WriteUtf16File(dir.filePath(folder + QStringLiteral("/invalid.xml")),
                                   head + QStringLiteral("<Bogus/>\n</Interfaces>")));
        const auto path = [&](const char* name) {
            const QString relative = folder + u'/' + QString::fromLatin1(name);
            return row.Relative ? relative : dir.filePath(relative);
        };

        const CCliResult valid = RunCli({QStringLiteral("list"), path("valid.xml")}, dir.path());
        EXPECT_EQ(valid.ExitCode, 0);
        EXPECT_EQ(valid.Out, QStringLiteral("Loaded: Valid\nID: W\n"));
        const CCliResult invalid = RunCli({QStringLiteral("list"), path("invalid.xml")}, dir.path());
        EXPECT_EQ(invalid.ExitCode, 1);
        EXPECT_TRUE(QRegularExpression(ParseErrorPattern(2, LiteralSource(QStringLiteral("<Interfaces Name='Valid'>"))))
                        .match(invalid.Out)
                        .hasMatch())
            << invalid.Out.toStdString();
    }
}

// An error inside the DTD or the schema shows the line of that file, not
// the interface file's line with the same number.
TEST(CliListExtra, ErrorsInsideTheDtdOrSchemaShowTheirOwnLine)
{
    struct CRow
    {
        const char* Name;
        // The DTD or schema written beside the document; Line and Source refer to this file, not
        // to Document.
        const char* SideFile;
        const char* SideText;
        const char* Document;
        // False for the DTD, which is read in a plain list run; the schema needs --validate to be
        // looked at.
        bool Validate;
        int Line;
        const char* Source;
    };
    const CRow rows[] = {
        {"DTD", "i.dtd",
         "<!ELEMENT Interfaces (Window*)>\n"
         "<!ATTLIST Interfaces Name CDATA #IMPLIED>\n"
         "<!ELEMENT Window (Position>\n",
         "<!DOCTYPE Interfaces SYSTEM 'i.dtd'>\n<Interfaces Name='D'>\n<Window Id='W'/>\n</Interfaces>", false, 3,
         "<!ELEMENT Window (Position>"},
        {"schema", "i.xsd",
         "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>\n"
         "<xs:element name='Interfaces'>\n"
         "<xs:complexType><xs:sequence>\n"
         "  <xs:element name='Window' type='NoSuchType'/>\n"
         "</xs:sequence></xs:complexType>\n"
         "</xs:element></xs:schema>\n",
         "<Interfaces xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'\n"
         " xsi:noNamespaceSchemaLocation='i.xsd'\n Name='S'>\n<Window Id='W'/>\n</Interfaces>",
         true, 4, "  <xs:element name='Window' type='NoSuchType'/>"},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        QTemporaryDir dir;
        ASSERT_TRUE(WriteBytes(dir.filePath(QString::fromLatin1(row.SideFile)), row.SideText));
        const QString path = dir.filePath(QStringLiteral("file.xml"));
        ASSERT_TRUE(WriteUtf16File(path, QString::fromLatin1(row.Document)));
        QStringList arguments{QStringLiteral("list"), path};
        if (row.Validate)
            arguments << QStringLiteral("--validate");
        const CCliResult result = RunCli(arguments);
        EXPECT_EQ(result.ExitCode, 1);
        // LiteralSource keeps the bracket and star of the DTD line from acting as pattern signs,
        // and the two leading spaces of the schema line must appear as well.
        EXPECT_TRUE(QRegularExpression(ParseErrorPattern(row.Line, LiteralSource(QString::fromLatin1(row.Source))))
                        .match(result.Out)
                        .hasMatch())
            << result.Out.toStdString();
    }
}

} // namespace
