#pragma once

// Finds the add-on's installation for tools that can also run without one.

#include <QString>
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
    // The interfaces and scripts folders exist.
    bool FoldersExist() const;
};

// A resource locator for an interface file: with an installation, the
// tester's rule (the file's own folder for the add-on's scripts and skins,
// the interfaces folder otherwise) and its resource library; without one,
// the file's own folder and no library.
struct CFileResources
{
    std::unique_ptr<CResourceLibrary> Library;
    std::unique_ptr<CResourceLocator> Locator;
};
CFileResources MakeResourcesForFile(const QString& filePath);
