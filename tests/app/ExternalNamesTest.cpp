// The DTD and schema an interface file names are read only from the file's
// own folder and below. A file from a stranger's skin pack that names any
// other local file (by absolute path, by "../", through /proc, or through a
// symbolic link that leads out of the folder) is refused by every command,
// with a message that names the path and shows nothing of the file.

#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using TestSupport::RunCli;

// The first line of every file outside the interface's folder, so that any
// line of such a file shown by a command gives itself away.
const QString kMarker = QStringLiteral("OUTSIDE-MARKER-7f3c1e");

enum class EExternal
{
    Dtd,
    Schema,
};

struct CExternalNameRow
{
    const char* Name;
    EExternal Kind;
    // The name the interface file gives; "%OUT%" stands for the absolute
    // path of the folder beside the interface's folder.
    QString Given;
    // The path the refusal names; "%IN%" and "%OUT%" as above.
    QString Named;
};

void PrintTo(const CExternalNameRow& row, std::ostream* out)
{
    *out << row.Name;
}

const CExternalNameRow kRows[] = {
    {"DtdByAbsolutePath", EExternal::Dtd, QStringLiteral("%OUT%/secret.dtd"), QStringLiteral("%OUT%/secret.dtd")},
    {"DtdByParentFolder", EExternal::Dtd, QStringLiteral("../outside/secret.dtd"), QStringLiteral("%OUT%/secret.dtd")},
    {"DtdByFileUrl", EExternal::Dtd, QStringLiteral("file://%OUT%/secret.dtd"), QStringLiteral("%OUT%/secret.dtd")},
    {"DtdInProc", EExternal::Dtd, QStringLiteral("/proc/self/environ"), QStringLiteral("/proc/self/environ")},
    {"DtdThroughLinkLeadingOut", EExternal::Dtd, QStringLiteral("link.dtd"), QStringLiteral("%IN%/link.dtd")},
    {"SchemaByAbsolutePath", EExternal::Schema, QStringLiteral("%OUT%/secret.xsd"), QStringLiteral("%OUT%/secret.xsd")},
    {"SchemaByParentFolder", EExternal::Schema, QStringLiteral("../outside/secret.xsd"),
     QStringLiteral("%OUT%/secret.xsd")},
    {"SchemaThroughLinkLeadingOut", EExternal::Schema, QStringLiteral("link.xsd"), QStringLiteral("%IN%/link.xsd")},
};

class ExternalNames : public ::testing::TestWithParam<CExternalNameRow>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_inside = m_root.filePath(QStringLiteral("inside"));
        m_outside = m_root.filePath(QStringLiteral("outside"));
        ASSERT_TRUE(QDir().mkpath(m_inside));
        // Neither file is a valid DTD or schema, so a command that read one
        // would report an error in it at its first line.
        for (const char* name : {"secret.dtd", "secret.xsd"})
            ASSERT_TRUE(TestSupport::WriteBytes(m_outside + u'/' + QLatin1String(name), kMarker.toUtf8() + "\n<\n"));
        ASSERT_TRUE(QFile::link(m_outside + QStringLiteral("/secret.dtd"), m_inside + QStringLiteral("/link.dtd")));
        ASSERT_TRUE(QFile::link(m_outside + QStringLiteral("/secret.xsd"), m_inside + QStringLiteral("/link.xsd")));
    }

    QString Expand(const QString& text) const
    {
        return QString(text).replace(QStringLiteral("%OUT%"), m_outside).replace(QStringLiteral("%IN%"), m_inside);
    }

    QString InterfaceText(const CExternalNameRow& row) const
    {
        const QString body = QStringLiteral(
            "<Interfaces Name='N' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'%1>\n"
            "<Window Id='W'><Position Width='10' Height='10'/></Window>\n"
            "</Interfaces>\n");
        if (row.Kind == EExternal::Dtd)
            return QStringLiteral("<!DOCTYPE Interfaces SYSTEM '%1'>\n").arg(Expand(row.Given)) + body.arg(QString());
        return body.arg(QStringLiteral(" xsi:noNamespaceSchemaLocation='%1'").arg(Expand(row.Given)));
    }

    QTemporaryDir m_root;
    QString m_inside;
    QString m_outside;
};

TEST_P(ExternalNames, AreRefusedByNameWithoutShowingTheFile)
{
    const CExternalNameRow& row = GetParam();
    ASSERT_TRUE(TestSupport::WriteUtf16File(m_inside + QStringLiteral("/input.xml"), InterfaceText(row)));
    // The marker reaches /proc/self/environ through the environment.
    const std::map<QString, QString> environment{{QStringLiteral("TESSARY_TEST_MARKER"), kMarker}};
    const QString named = Expand(row.Named);

    for (const char* command : {"list", "check"}) {
        for (bool validate : {false, true}) {
            SCOPED_TRACE(std::string(command) + (validate ? " --validate" : ""));
            QStringList arguments{QLatin1String(command), QStringLiteral("input.xml")};
            if (validate)
                arguments << QStringLiteral("--validate");
            const TestSupport::CCliResult result = RunCli(arguments, m_inside, environment);
            const std::string output = (result.Out + result.Err).toStdString();
            EXPECT_FALSE(output.find(kMarker.toStdString()) != std::string::npos) << output;
            // A DTD is read by every command; a schema only with --validate,
            // and without it the file loads as if it named none.
            const bool refused = row.Kind == EExternal::Dtd || validate;
            if (refused) {
                EXPECT_NE(result.ExitCode, 0) << output;
                EXPECT_NE(output.find("\"" + named.toStdString() + "\" lies outside the interface file's folder"),
                          std::string::npos)
                    << output;
            } else {
                EXPECT_EQ(result.ExitCode, 0) << output;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Names, ExternalNames, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<CExternalNameRow>& info) { return info.param.Name; });

// A DTD in the interface's folder or below is still read and applied.
TEST(ExternalNamesInside, ADtdBelowTheFolderIsApplied)
{
    QTemporaryDir dir;
    ASSERT_TRUE(TestSupport::WriteBytes(dir.filePath(QStringLiteral("dtd/i.dtd")),
                                        "<!ELEMENT Interfaces (Window)>\n<!ATTLIST Interfaces Name CDATA #IMPLIED>\n"
                                        "<!ELEMENT Window EMPTY>\n<!ATTLIST Window Id CDATA #REQUIRED>\n"));
    ASSERT_TRUE(TestSupport::WriteUtf16File(dir.filePath(QStringLiteral("input.xml")),
                                            QStringLiteral("<!DOCTYPE Interfaces SYSTEM 'dtd/i.dtd'>\n"
                                                           "<Interfaces Name='N'>\n<Window/>\n</Interfaces>\n")));
    const TestSupport::CCliResult result = RunCli({QStringLiteral("check"), QStringLiteral("input.xml")}, dir.path());
    EXPECT_EQ(result.ExitCode, 1);
    // The missing Id breaks the DTD, and that is what the check reports.
    EXPECT_TRUE(result.Out.startsWith(QStringLiteral("input.xml:3:"))) << result.Out.toStdString();
    EXPECT_FALSE(result.Out.contains(QStringLiteral("outside"))) << result.Out.toStdString();
}

} // namespace
