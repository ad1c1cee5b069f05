/*
 * Finds the INI file behind a registry-style key path and reads single string values from it
 * through QSettings. Open splits and checks the path with KeySegments, asks ScopeFolder where to
 * start, and walks down from there with FindFileIgnoringCase. The one piece of state is
 * m_settings, which is set only while a key is open; ReadString, FilePath and IsOpen all go by it,
 * so a value can be read only after Open has succeeded.
 */
#include "platform/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

namespace
{

constexpr char kSettingsDirVariable[] = "TESSARY_SETTINGS_DIR";

} // namespace

QString FindEntryIgnoringCase(const QString& folder, const QString& name, bool wantFolder)
{
    const QString exact = folder + QLatin1Char('/') + name;
    const QFileInfo exactInfo(exact);
    if (wantFolder ? exactInfo.isDir() : exactInfo.isFile())
        return exact;

    const QDir dir(folder);
    // Hidden entries are listed too, because the exact check above finds them as well.
    const QDir::Filters filters = (wantFolder ? QDir::Dirs : QDir::Files) | QDir::NoDotAndDotDot | QDir::Hidden;
    const QStringList entries = dir.entryList(filters, QDir::Name);
    for (const QString& entry : entries)
    {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + entry;
    }
    return {};
}

QString FindFileIgnoringCase(const QString& folder, const QStringList& segments)
{
    QString current = folder;
    // For "Brannock", "Quillmate.ini" the first step asks for a folder and the second for a file.
    // The walk must stop at an empty result, or the next segment would be looked up from the root
    // as "/name".
    for (qsizetype i = 0; i < segments.size() && !current.isEmpty(); ++i)
        current = FindEntryIgnoringCase(current, segments.at(i), i + 1 < segments.size());
    return segments.isEmpty() ? QString() : current;
}

// Defined here, where QSettings is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
CSettingsKey::CSettingsKey() = default;
CSettingsKey::~CSettingsKey() = default;

std::optional<QStringList> CSettingsKey::KeySegments(const QString& keyPath)
{
    if (keyPath.contains(QChar(0)))
        return std::nullopt;

    // Registry paths use backslashes; forward slashes are accepted as well so
    // that a key name can never smuggle a folder separator into a segment.
    QString path = keyPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList segments = path.split(QLatin1Char('/'));
    for (const QString& segment : segments)
    {
        // Empty, "." and ".." segments would let a key name leave the scope
        // folder or alias another key.
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return std::nullopt;
    }
    // front() is valid because split gives at least one segment. Only one leading segment is
    // dropped, and a path of just "SOFTWARE" has nothing left to name a file.
    if (segments.front().compare(QLatin1String("SOFTWARE"), Qt::CaseInsensitive) == 0)
        segments.removeFirst();
    if (segments.isEmpty())
        return std::nullopt;
    return segments;
}

QString CSettingsKey::ScopeFolder(ESettingsScope scope)
{
    const QString override = qEnvironmentVariable(kSettingsDirVariable);
    if (!override.isEmpty())
    {
        return QDir::cleanPath(override + QLatin1Char('/') +
                               (scope == ESettingsScope::LocalMachine ? QLatin1String("machine")
                                                                       : QLatin1String("user")));
    }

    // QSettings knows where each scope keeps its INI files; a probe object
    // with a two-part name reveals that folder without creating any file.
    const QSettings probe(QSettings::IniFormat,
                          scope == ESettingsScope::LocalMachine ? QSettings::SystemScope : QSettings::UserScope,
                          QStringLiteral("probe"), QStringLiteral("probe"));
    // The probe's file is "<folder>/probe/probe.ini"; the inner step removes the file name and the
    // outer one the organisation folder.
    return QFileInfo(QFileInfo(probe.fileName()).absolutePath()).absolutePath();
}

bool CSettingsKey::Open(ESettingsScope scope, const QString& keyPath)
{
    // Closing first means a failed Open leaves no earlier key readable.
    Close();
    const std::optional<QStringList> segments = KeySegments(keyPath);
    if (!segments)
        return false;

    QStringList fileSegments = *segments;
    // The suffix is added before the search, so its case is ignored too and "quillmate.INI" is
    // found.
    fileSegments.back() += QStringLiteral(".ini");
    const QString file = FindFileIgnoringCase(ScopeFolder(scope), fileSegments);
    if (file.isEmpty())
        return false;

    m_settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    if (m_settings->status() != QSettings::NoError)
    {
        m_settings.reset();
        return false;
    }
    return true;
}

bool CSettingsKey::IsOpen() const
{
    return m_settings != nullptr;
}

void CSettingsKey::Close()
{
    m_settings.reset();
}

QString CSettingsKey::FilePath() const
{
    return m_settings ? m_settings->fileName() : QString();
}

std::optional<QString> CSettingsKey::ReadString(const QString& valueName) const
{
    // QSettings reads both slashes in a name as a path into a group; a value
    // name never names a group, so such names cannot match.
    if (!m_settings || valueName.isEmpty() || valueName.contains(QLatin1Char('/')) ||
        valueName.contains(QLatin1Char('\\')))
        return std::nullopt;

    QString key;
    if (m_settings->contains(valueName))
    {
        key = valueName;
    }
    else
    {
        // No group is ever entered, so these are the top-level keys only.
        const QStringList keys = m_settings->childKeys();
        for (const QString& candidate : keys)
        {
            if (candidate.compare(valueName, Qt::CaseInsensitive) == 0)
            {
                key = candidate;
                break;
            }
        }
        if (key.isEmpty())
            return std::nullopt;
    }

    const QVariant value = m_settings->value(key);
    // An unquoted 10,20 arrives as a list and is returned as "10, 20".
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    if (!value.canConvert<QString>())
        return std::nullopt;
    return value.toString();
}
