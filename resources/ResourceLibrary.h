#pragma once

// The add-on's resource library: a Qt binary resource bundle (.rcc) that
// holds the pictures and icons the add-on ships inside its program files.
//
// Inside the bundle, pictures live at "/<TYPE>/IMG_<name>" (TYPE is PNG, JPEG
// or GIF) and icons at "/ICON/<name>" or "/ICON/<number>", each icon being a
// whole .ico file. Every library registers its bundle under a map root of its
// own, so two libraries, or a library and the program's own resources, never
// see each other's files.

#include <QByteArray>
#include <QString>

class CResourceLibrary
{
public:
    CResourceLibrary();
    // Unregisters the bundle.
    ~CResourceLibrary();
    CResourceLibrary(const CResourceLibrary&) = delete;
    CResourceLibrary& operator=(const CResourceLibrary&) = delete;

    // Registers the bundle at that path; a library that was loaded before is
    // unloaded first. False when the file is missing or is no bundle.
    bool Load(const QString& rccPath);
    void Unload();
    bool IsLoaded() const;
    // The bundle's file as it was given to Load; empty when not loaded.
    const QString& Path() const { return m_rccPath; }

    // The root under which this library's resources are visible, as a
    // resource path (for example "/tessary-library-3"); empty when not loaded.
    const QString& MapRoot() const { return m_mapRoot; }

    // The bytes of the picture "IMG_<name>" of that resource type ("PNG",
    // "JPEG" or "GIF"); empty when there is none. Names compare exactly
    // first, then ignoring case, as resource names of the add-on's platform do.
    QByteArray PictureBytes(const QString& name, const QString& type) const;
    // The bytes of the icon file of that name or number; empty when there is none.
    QByteArray IconBytes(const QString& name) const;
    QByteArray IconBytes(int number) const;

private:
    QByteArray ResourceBytes(const QString& folder, const QString& name) const;

    QString m_rccPath;
    QString m_mapRoot;
};
