/*
 * Turns the add-on's machine-wide settings, or a bundled sample folder, into a set of folders, and
 * from these picks the base folder for an interface file's pictures. MakeResourcesForFile runs the
 * whole chain: it reads the installation, loads the resource library if the needed folders exist,
 * and builds the locator last. The locator does not own the library it is given, so CFileResources
 * carries both, and a caller must keep the library for as long as it uses the locator.
 */
#include "app/AddOnInstallation.h"

#include "platform/Settings.h"
#include "resources/ResourceLibrary.h"
#include "resources/ResourceLocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const char* const kInstallationKey = "SOFTWARE\\Brannock\\Quillmate";

bool IsExistingFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// The path made absolute, without "." and "..", with links followed where
// it exists; empty for an empty path.
QString ResolvedPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    // Qt gives an empty canonical path when nothing exists there, so a missing file is only made
    // absolute and cleaned as text, with its links left as they are.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

CAddOnInstallation CAddOnInstallation::Read()
{
    CAddOnInstallation installation;
    CSettingsKey key;
    if (!key.Open(ESettingsScope::LocalMachine, QString::fromLatin1(kInstallationKey)))
        return installation;
    installation.InterfacesDir = key.ReadString(QStringLiteral("InterfacesDir")).value_or(QString());
    installation.ScriptsDir = key.ReadString(QStringLiteral("ScriptsDir")).value_or(QString());
    installation.SkinsDir = key.ReadString(QStringLiteral("SkinsDir")).value_or(QString());
    const auto appDir = key.ReadString(QStringLiteral("AppDir"));
    const auto library = key.ReadString(QStringLiteral("ResourcesDll"));
    // Both values must be present: "C:/App" and "res.dll" give "C:/App/res.dll".
    if (appDir && library)
        installation.ResourceLibraryPath = *appDir + u'/' + *library;
    return installation;
}

CAddOnInstallation CAddOnInstallation::ReadOrBundled(const QString& bundledFolder)
{
    // Settings that exist but are incomplete describe a broken installation
    // of the add-on, which must be reported rather than papered over.
    if (CSettingsKey().Open(ESettingsScope::LocalMachine, QString::fromLatin1(kInstallationKey)))
        return Read();
    CAddOnInstallation installation;
    // With no usable sample, every path stays empty and StandsIn stays false, so FoldersExist
    // reports false to the callers.
    if (bundledFolder.isEmpty() || !QFileInfo(bundledFolder).isDir())
        return installation;
    const QDir folder(bundledFolder);
    installation.InterfacesDir = folder.filePath(QStringLiteral("interfaces"));
    installation.ScriptsDir = folder.filePath(QStringLiteral("scripts"));
    installation.SkinsDir = folder.filePath(QStringLiteral("skins"));
    installation.ResourceLibraryPath = folder.filePath(QStringLiteral("resources.rcc"));
    installation.StandsIn = true;
    return installation;
}

QString BundledInstallationFolder(const QString& applicationDir)
{
    // The ".." is removed as text, so "/opt/t/bin" gives "/opt/t/share/tessary/samples" whether or
    // not it exists; ReadOrBundled checks that.
    return QDir::cleanPath(applicationDir + QStringLiteral("/../share/tessary/samples"));
}

QStringList CAddOnInstallation::ExternalFolders() const
{
    QStringList folders;
    for (const QString& folder : {InterfacesDir, ScriptsDir, SkinsDir}) {
        if (!folder.isEmpty())
            folders.append(folder);
    }
    return folders;
}

bool CAddOnInstallation::FoldersExist() const
{
    // The skins folder is not required, so an installation without one still counts as present.
    return IsExistingFolder(InterfacesDir) && IsExistingFolder(ScriptsDir);
}

QString PictureBaseFolder(const QString& filePath, const CAddOnInstallation& installation)
{
    const QString file = ResolvedPath(filePath);
    if (file.isEmpty())
        return installation.FoldersExist() ? ResolvedPath(installation.InterfacesDir) : QString();
    if (!installation.FoldersExist() || installation.StandsIn)
        return QFileInfo(file).path();
    const auto inside = [&file](const QString& folder) {
        const QString resolved = ResolvedPath(folder);
        // An empty folder must stop here: its prefix would become "/", which every absolute Unix
        // path starts with.
        if (resolved.isEmpty())
            return false;
        // The closing slash keeps "/a/scripts" from matching "/a/scripts2/x.xml"; a root folder
        // already ends with one.
        const QString prefix = resolved.endsWith(u'/') ? resolved : resolved + u'/';
        return file.startsWith(prefix, Qt::CaseInsensitive);
    };
    if (inside(installation.ScriptsDir) || inside(installation.SkinsDir))
        return QFileInfo(file).path();
    return ResolvedPath(installation.InterfacesDir);
}

std::unique_ptr<CResourceLocator> MakeLocatorForFile(const QString& filePath, const CAddOnInstallation& installation,
                                                     const CResourceLibrary* library)
{
    return std::make_unique<CResourceLocator>(PictureBaseFolder(filePath, installation), library);
}

CFileResources MakeResourcesForFile(const QString& filePath)
{
    CFileResources resources;
    const CAddOnInstallation installation =
        CAddOnInstallation::ReadOrBundled(BundledInstallationFolder(QCoreApplication::applicationDirPath()));
    if (installation.FoldersExist()) {
        if (!installation.ResourceLibraryPath.isEmpty()) {
            resources.Library = std::make_unique<CResourceLibrary>();
            // A library that fails to load is dropped, so the locator below gets null and the
            // folders stay in use without it.
            if (!resources.Library->Load(installation.ResourceLibraryPath))
                resources.Library.reset();
        }
        resources.ExternalFolders = installation.ExternalFolders();
    }
    resources.Locator = MakeLocatorForFile(filePath, installation, resources.Library.get());
    return resources;
}
