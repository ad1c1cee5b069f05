/*
 * Checks how the window's base colour is read from the messenger's per-user settings, and when the
 * default colour takes its place. The fixture writes real settings files into a temporary folder
 * and points the reader there through an environment variable. Each test starts with an empty
 * folder, while values written within one test stay until they are overwritten.
 */
#include "tests/TestSupport.h"
#include "window/HostBaseColor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A private settings folder with the messenger's per-user key for one user.
class HostBaseColor : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString UserFile(const QString& relative) const { return dir.filePath(QStringLiteral("user/") + relative); }

    void WriteValue(const QString& relative, const QString& name, const QString& value) const
    {
        const QString file = UserFile(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        // Being local, the settings object writes its value to disk when it is destroyed, before
        // the caller reads the file.
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(name, value);
    }

    void WriteColor(const QString& value) const
    {
        WriteValue(QStringLiteral("Messenger/PerAccountSettings/1234.ini"), QStringLiteral("MainWndLastColor"), value);
    }

    QTemporaryDir dir;
    // Must stay declared after the folder: its initialiser uses the folder's path, and members are
    // built in declaration order.
    TestSupport::CScopedEnvironmentVariable settingsDir{"TESSARY_SETTINGS_DIR", QFile::encodeName(dir.path())};
};

TEST_F(HostBaseColor, DefaultsWithoutKeyOrValue)
{
    EXPECT_EQ(ReadHostBaseColor(1234), kDefaultBaseColor) << "no key";
    WriteValue(QStringLiteral("Messenger/PerAccountSettings/1234.ini"), QStringLiteral("Other"), QStringLiteral("5"));
    EXPECT_EQ(ReadHostBaseColor(1234), kDefaultBaseColor) << "no value";
    WriteColor(QStringLiteral("255"));
    EXPECT_EQ(ReadHostBaseColor(4321), kDefaultBaseColor) << "another user's key";
}

TEST_F(HostBaseColor, ReadsAColourReferenceAndRejectsMarkersAndNonsense)
{
    struct Row
    {
        const char* value;
        CArgb expected;
    };
    // The markers count in signed and unsigned form alike: 4294967295 has the same 32 bits as -1.
    // One more, 4294967296, no longer fits 32 bits and gives the default, while 0 is a real
    // colour, black.
    const Row rows[] = {
        {"255", CArgb{0xFFFF0000u}},          // red is the low byte
        {"16711680", CArgb{0xFF0000FFu}},     // blue the third
        {"1193046", CArgb{0xFF563412u}},      // 0x123456: the channels swap places
        {"33554687", CArgb{0xFFFF0000u}},     // a top byte is not alpha
        {"-1", kDefaultBaseColor},
        {"-2", kDefaultBaseColor},
        {"-3", kDefaultBaseColor},
        {"4294967295", kDefaultBaseColor},
        {"4294967294", kDefaultBaseColor},
        {"4294967293", kDefaultBaseColor},
        {"-4", CArgb{0xFFFCFFFFu}},           // only the three markers mean "none"
        {"4294967296", kDefaultBaseColor},
        {"red", kDefaultBaseColor},
        {"", kDefaultBaseColor},
        {"0", CArgb{0xFF000000u}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        // Overwrites the same entry each time, so a reader that kept its first answer would fail
        // on the second row.
        WriteColor(QString::fromLatin1(row.value));
        EXPECT_EQ(ReadHostBaseColor(1234), row.expected);
    }
}

TEST_F(HostBaseColor, FollowsTheCurrentMessengerUser)
{
    // The user "AB" has the key 9895.
    WriteValue(QStringLiteral("Brannock/Quillmate.ini"), QStringLiteral("DefaultUser"), QStringLiteral("AB"));
    WriteValue(QStringLiteral("Messenger/PerAccountSettings/9895.ini"), QStringLiteral("MainWndLastColor"),
               QStringLiteral("65280"));
    // Without an argument the reader must find the user first; 65280 is 0x00FF00, pure green.
    EXPECT_EQ(ReadHostBaseColor(), CArgb{0xFF00FF00u});
}

} // namespace
