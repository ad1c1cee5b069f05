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
    // The folders are those of the sample installed beside the program,
    // which stands in for an add-on that has no settings at all.
    bool StandsIn = false;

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

// The folder whose Images and Icons the pictures of an interface file come
// from, the same for the tester and tessary-cli. With the add-on's folders:
// the file's own folder when the file lies in the scripts or skins folder
// (compared ignoring case, as the add-on's platform compares paths), the
// interfaces folder otherwise, and the interfaces folder for no file at all.
// Without the add-on (no folders, or only the sample that stands in for
// it): the file's own folder, since the author's pictures cannot be in the
// add-on's folders then; for no file, the sample's interfaces folder. Every
// path is resolved first (absolute, without "." and "..", links followed),
// so that how the file was named (relative, from inside a folder, with
// "..", through a link) does not change where its pictures come from. The
// folder is returned resolved as well.
QString PictureBaseFolder(const QString& filePath, const CAddOnInstallation& installation);

// The resource locator for the pictures of an interface file, with the base
// folder PictureBaseFolder gives and the library (not owned; may be null).
std::unique_ptr<CResourceLocator> MakeLocatorForFile(const QString& filePath, const CAddOnInstallation& installation,
                                                     const CResourceLibrary* library);

// A resource locator for an interface file as tessary-cli makes it: the
// installation the tester would run on (the add-on's, or the sample
// installed beside the program), its resource library, and the locator
// MakeLocatorForFile gives.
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
