// Golden dumps: each folder of tests/data/golden holds an interface file
// (input.xml) and the JSON that `tessary-cli dump` must print for it
// (expected.json). On a mismatch the actual output is kept as actual.json in
// the build folder (the failure names it); TESSARY_UPDATE_GOLDEN=1 rewrites
// expected.json instead.

#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList GoldenCases()
{
    // The folders are listed when the test program runs, so a new case folder becomes a test
    // without a code change.
    return QDir(QStringLiteral(TESSARY_TEST_DATA "/golden")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// A file that can't be opened reads as empty, so a missing expected.json ends in the mismatch
// branch for any dump that printed something.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class GoldenDump : public ::testing::TestWithParam<QString>
{
};

TEST_P(GoldenDump, MatchesTheExpectedJson)
{
    const QDir folder(QStringLiteral(TESSARY_TEST_DATA "/golden/") + GetParam());
    // Declared before the process so that the folder outlives it; the child inherits every other
    // environment variable.
    QTemporaryDir noInstallation;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TESSARY_SETTINGS_DIR"), noInstallation.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TESSARY_CLI_PATH), {QStringLiteral("dump"), folder.filePath(QStringLiteral("input.xml"))});
    // False on a failed start as well as after 60 seconds.
    ASSERT_TRUE(process.waitForFinished(60000));
    // The message is evaluated only on failure; otherwise it would drain the output that the next
    // line reads.
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
    const QByteArray actual = process.readAllStandardOutput();

    const QString expectedPath = folder.filePath(QStringLiteral("expected.json"));
    // Comes after the exit code check, so a failed dump never overwrites expected.json. Unset or
    // non-numeric values read as 0 and compare as usual.
    if (qEnvironmentVariableIntValue("TESSARY_UPDATE_GOLDEN") == 1) {
        QFile out(expectedPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual);
        return;
    }
    const QByteArray expected = ReadAll(expectedPath);
    // Compares bytes, so white space and line ends count too.
    if (expected != actual) {
        const QString actualPath = TestSupport::GoldenActualPath(expectedPath, QStringLiteral("actual.json"));
        QFile out(actualPath);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(actual);
        FAIL() << "the dump differs from " << expectedPath.toStdString() << " (kept as " << actualPath.toStdString() << ") at "
               << TestSupport::FirstDifference(expected, actual);
    }
}

// Folder names become test names, so they may hold only ASCII letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GoldenDump, ::testing::ValuesIn(GoldenCases()),
                         [](const auto& info) { return info.param.toStdString(); });

} // namespace
