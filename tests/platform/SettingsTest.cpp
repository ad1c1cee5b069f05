#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Points TESSARY_SETTINGS_DIR at a temporary folder for the test and puts
// the previous value back afterwards.
class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_hadPrevious = qEnvironmentVariableIsSet("TESSARY_SETTINGS_DIR");
        m_previous = qgetenv("TESSARY_SETTINGS_DIR");
        qputenv("TESSARY_SETTINGS_DIR", QFile::encodeName(m_dir.path()));
    }
    void TearDown() override
    {
        if (m_hadPrevious)
            qputenv("TESSARY_SETTINGS_DIR", m_previous);
        else
            qunsetenv("TESSARY_SETTINGS_DIR");
    }

    // Writes values into the INI file below the scope folder ("machine" or "user").
    void Write(const QString& relativeFile, const QList<std::pair<QString, QVariant>>& values)
    {
        const QString path = m_dir.filePath(relativeFile);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QSettings settings(path, QSettings::IniFormat);
        for (const auto& [name, value] : values)
            settings.setValue(name, value);
        settings.sync();
        ASSERT_EQ(settings.status(), QSettings::NoError);
    }

    QTemporaryDir m_dir;
    bool m_hadPrevious = false;
    QByteArray m_previous;
};

TEST_F(SettingsTest, KeyPathNamesOneIniFileInItsScope)
{
    Write(QStringLiteral("machine/Brannock/Quillmate.ini"),
          {{QStringLiteral("InterfacesDir"), QStringLiteral("/opt/quillmate/interfaces")},
           {QStringLiteral("Other/Nested"), QStringLiteral("in a group")}});

    CSettingsKey key;
    ASSERT_TRUE(key.Open(ESettingsScope::LocalMachine, QStringLiteral("SOFTWARE\\Brannock\\Quillmate")));
    EXPECT_EQ(key.FilePath(), m_dir.filePath(QStringLiteral("machine/Brannock/Quillmate.ini")));
    EXPECT_EQ(key.ReadString(QStringLiteral("InterfacesDir")), QStringLiteral("/opt/quillmate/interfaces"));
    // Value names ignore case, like registry value names.
    EXPECT_EQ(key.ReadString(QStringLiteral("interfacesdir")), QStringLiteral("/opt/quillmate/interfaces"));
    EXPECT_EQ(key.ReadString(QStringLiteral("ScriptsDir")), std::nullopt);
    // Values live at the top level; a group is never reached through a name.
    EXPECT_EQ(key.ReadString(QStringLiteral("Other/Nested")), std::nullopt);
    EXPECT_EQ(key.ReadString(QStringLiteral("Other\\Nested")), std::nullopt);

    // Key names ignore case as well, and "SOFTWARE" is optional.
    CSettingsKey other;
    EXPECT_TRUE(other.Open(ESettingsScope::LocalMachine, QStringLiteral("software\\brannock\\QUILLMATE")));
    EXPECT_TRUE(other.Open(ESettingsScope::LocalMachine, QStringLiteral("Brannock/Quillmate")));
    // The other scope has its own folder.
    EXPECT_FALSE(other.Open(ESettingsScope::CurrentUser, QStringLiteral("SOFTWARE\\Brannock\\Quillmate")));
    EXPECT_FALSE(other.IsOpen());
    EXPECT_EQ(other.ReadString(QStringLiteral("InterfacesDir")), std::nullopt);
}

TEST_F(SettingsTest, ScopeFoldersFollowTheEnvironment)
{
    EXPECT_EQ(CSettingsKey::ScopeFolder(ESettingsScope::LocalMachine), QDir::cleanPath(m_dir.filePath(QStringLiteral("machine"))));
    EXPECT_EQ(CSettingsKey::ScopeFolder(ESettingsScope::CurrentUser), QDir::cleanPath(m_dir.filePath(QStringLiteral("user"))));
}

TEST_F(SettingsTest, MissingKeysDoNotOpen)
{
    Write(QStringLiteral("user/Brannock/Quillmate.ini"), {{QStringLiteral("DefaultUser"), QStringLiteral("anna")}});
    CSettingsKey key;
    EXPECT_FALSE(key.Open(ESettingsScope::CurrentUser, QStringLiteral("Software\\Brannock\\Missing")));
    // A folder of that name is no key.
    EXPECT_FALSE(key.Open(ESettingsScope::CurrentUser, QStringLiteral("Software\\Brannock")));
    ASSERT_TRUE(key.Open(ESettingsScope::CurrentUser, QStringLiteral("Software\\Brannock\\Quillmate")));
    // Opening another key that fails closes the first.
    EXPECT_FALSE(key.Open(ESettingsScope::CurrentUser, QStringLiteral("Software\\Nobody")));
    EXPECT_FALSE(key.IsOpen());
}

TEST_F(SettingsTest, KeyPathsCannotLeaveTheScopeFolder)
{
    // Files that the refused paths would reach if they were followed.
    Write(QStringLiteral("escape.ini"), {{QStringLiteral("Secret"), QStringLiteral("outside")}});
    Write(QStringLiteral("machine/escape.ini"), {{QStringLiteral("Secret"), QStringLiteral("machine")}});
    const char* refused[] = {
        "..\\escape",      "SOFTWARE\\..\\escape",     "Software\\..\\..\\escape", "..\\user\\..\\escape",
        "SOFTWARE\\\\escape", "\\escape",              "escape\\",                 ".\\escape",
        "",                "SOFTWARE",                 "../escape",
    };
    for (const char* path : refused)
    {
        CSettingsKey key;
        EXPECT_FALSE(key.Open(ESettingsScope::CurrentUser, QString::fromLatin1(path))) << path;
        EXPECT_FALSE(CSettingsKey::KeySegments(QString::fromLatin1(path)).has_value()) << path;
    }
    CSettingsKey plain;
    EXPECT_TRUE(plain.Open(ESettingsScope::LocalMachine, QStringLiteral("escape")));
}

TEST_F(SettingsTest, ListValuesReadBackAsText)
{
    // An unquoted comma makes an INI value a list; written by hand, it is
    // still one string value.
    const QString path = m_dir.filePath(QStringLiteral("user/Messenger.ini"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Names=Anna, Bert\nQuoted=\"Anna, Bert\"\n");
    file.close();
    CSettingsKey key;
    ASSERT_TRUE(key.Open(ESettingsScope::CurrentUser, QStringLiteral("Software\\Messenger")));
    EXPECT_EQ(key.ReadString(QStringLiteral("Names")), QStringLiteral("Anna, Bert"));
    EXPECT_EQ(key.ReadString(QStringLiteral("Quoted")), QStringLiteral("Anna, Bert"));
}

} // namespace
