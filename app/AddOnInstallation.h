#pragma once

// Finds the add-on's installation for tools that can also run without one.

#include <QString>
#include <QStringList>
#include <memory>

class CResourceLibrary;
class CResourceLocator;

struct CAddOnInstallation
{
    QString InterfacesDir;
    QString ScriptsDir;
    QString SkinsDir;
    // AppDir and ResourcesDll joined; empty when either is missing.
    QString ResourceLibraryPath;

    // Reads the installation's settings; the result may be incomplete.
    static CAddOnInstallation Read();
    // Reads the installation's settings; when there are none at all, the
    // sample installation in `bundledFolder` stands in for the add-on (its
    // interfaces, scripts and skins folders and its resources.rcc), so that
    // an installed tester runs on a machine without the add-on.
    static CAddOnInstallation ReadOrBundled(const QString& bundledFolder);
    // The interfaces and scripts folders exist.
    bool FoldersExist() const;
    // The folders given of the interfaces, scripts and skins, from which an
    // interface file's DTD or schema may be read.
    QStringList ExternalFolders() const;
};

// A resource locator for an interface file: with an installation, the
// tester's rule (the file's own folder for the add-on's scripts and skins,
// the interfaces folder otherwise) and its resource library; without one,
// the file's own folder and no library.
struct CFileResources
{
    std::unique_ptr<CResourceLibrary> Library;
    std::unique_ptr<CResourceLocator> Locator;
    // With an installation, its interfaces, scripts and skins folders: a
    // file's DTD or schema may be read from them besides the file's folder.
    QStringList ExternalFolders;
};
CFileResources MakeResourcesForFile(const QString& filePath);

// The sample installation that is installed with the programs, found from
// the folder of the running program: "<prefix>/bin" gives
// "<prefix>/share/tessary/samples". A program run from its build folder has
// none there, and then only the add-on's own settings count.
QString BundledInstallationFolder(const QString& applicationDir);
