#pragma once

// Read-only access to registry-style settings keys, kept in INI files.
//
// A key path such as "SOFTWARE\Brannock\Quillmate" names one INI file under
// the folder of its scope: a leading "SOFTWARE" segment is dropped (ignoring
// case), the remaining segments become folders and the last one the file
// name, so that key becomes "<scope folder>/Brannock/Quillmate.ini". Values
// live at the top level of that file. The environment variable
// TESSARY_SETTINGS_DIR, when set, replaces the scope folders with
// "$TESSARY_SETTINGS_DIR/machine" and "$TESSARY_SETTINGS_DIR/user", so tests
// and the bundled sample never touch a user's real settings.
//
// INI files keep a value with an unquoted comma as a list; such a value is
// read back joined with ", ". Values that must keep their exact text should
// be written quoted (QSettings does that itself).

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSettings;

// The path of the entry `name` in the folder (a file or a folder, as asked),
// found the way the add-on's platform finds registry keys and resource names:
// ignoring case. An exact match wins; otherwise the first entry in name order
// that matches ignoring case, so that the choice does not depend on the order
// in which the file system lists entries. Empty when there is none. Works on
// resource paths (":/...") as well.
QString FindEntryIgnoringCase(const QString& folder, const QString& name, bool wantFolder);
// Walks the segments below the folder with FindEntryIgnoringCase: every
// segment but the last names a folder, the last one a file. The segments
// must already be checked (no empty, "." or ".." segment). Empty when a
// segment is missing.
QString FindFileIgnoringCase(const QString& folder, const QStringList& segments);

enum class ESettingsScope
{
    LocalMachine, // settings of the installation, shared by every user
    CurrentUser,  // settings of the user running the program
};

class CSettingsKey
{
public:
    CSettingsKey();
    ~CSettingsKey();
    CSettingsKey(const CSettingsKey&) = delete;
    CSettingsKey& operator=(const CSettingsKey&) = delete;

    // Opens the key for reading. It opens only when its file exists; a key
    // path that is empty, has empty, "." or ".." segments, or contains a NUL
    // character never opens. Opening again first closes the key.
    bool Open(ESettingsScope scope, const QString& keyPath);
    bool IsOpen() const;
    void Close();

    // The string value of that name (names compare ignoring case, like
    // registry value names), or nothing when the key is not open or has no
    // such value.
    std::optional<QString> ReadString(const QString& valueName) const;

    // The file the open key reads, or an empty string.
    QString FilePath() const;

    // The folder that holds the keys of a scope.
    static QString ScopeFolder(ESettingsScope scope);
    // The folder segments and file base name of a key path, without the
    // leading "SOFTWARE"; nothing when the path is not acceptable.
    static std::optional<QStringList> KeySegments(const QString& keyPath);

private:
    std::unique_ptr<QSettings> m_settings;
};
