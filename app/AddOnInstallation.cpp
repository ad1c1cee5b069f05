#include "app/AddOnInstallation.h"

#include "app/InterfaceSession.h"
#include "platform/Settings.h"
#include "resources/ResourceLibrary.h"
#include "resources/ResourceLocator.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char* const kInstallationKey = "SOFTWARE\\Brannock\\Quillmate";

bool IsExistingFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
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
    if (bundledFolder.isEmpty() || !QFileInfo(bundledFolder).isDir())
        return installation;
    const QDir folder(bundledFolder);
    installation.InterfacesDir = folder.filePath(QStringLiteral("interfaces"));
    installation.ScriptsDir = folder.filePath(QStringLiteral("scripts"));
    installation.SkinsDir = folder.filePath(QStringLiteral("skins"));
    installation.ResourceLibraryPath = folder.filePath(QStringLiteral("resources.rcc"));
    return installation;
}

QString BundledInstallationFolder(const QString& applicationDir)
{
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
    return IsExistingFolder(InterfacesDir) && IsExistingFolder(ScriptsDir);
}

CFileResources MakeResourcesForFile(const QString& filePath)
{
    CFileResources resources;
    const CAddOnInstallation installation = CAddOnInstallation::Read();
    QString baseFolder;
    if (installation.FoldersExist()) {
        if (!installation.ResourceLibraryPath.isEmpty()) {
            resources.Library = std::make_unique<CResourceLibrary>();
            if (!resources.Library->Load(installation.ResourceLibraryPath))
                resources.Library.reset();
        }
        baseFolder = PictureBaseFolder(filePath, installation.InterfacesDir, installation.ScriptsDir,
                                       installation.SkinsDir);
        resources.ExternalFolders = installation.ExternalFolders();
    } else {
        baseFolder = QFileInfo(filePath).absolutePath();
    }
    resources.Locator = std::make_unique<CResourceLocator>(baseFolder, resources.Library.get());
    return resources;
}
