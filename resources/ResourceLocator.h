#pragma once

// Turns the short picture and icon names of interface files and of the window
// engine into loaded pictures and icons: first from the add-on's Images and
// Icons folders, then from its resource library. Pictures are decoded with
// size limits, because their names and files come from outside.

#include "platform/SafeImage.h"
#include "resources/PictureCache.h"

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

class CBitmap;
class CResourceLibrary;
class QImageReader;
using CSharedBitmap = std::shared_ptr<CBitmap>;

enum EImageFormat : int
{
    kImagePng = 1,
    kImageJpeg = 2,
    kImageGif = 3,
};

// "PNG", "JPEG" or "GIF", ignoring case; any other word, or none, is PNG.
int ImageFormatFromWord(const QString& word);
// "png", "jpg", "gif"; empty for a number that is no format.
QString ImageFormatExtension(int format);
// "PNG", "JPEG", "GIF"; empty for a number that is no format.
QString ImageFormatResourceType(int format);

// The platform's default icon size, used when an icon is asked for at size 0
// from the resource library.
constexpr int kDefaultIconSize = 32;

class CResourceLocator
{
public:
    // The library is not owned and must outlive the locator; it may be null.
    CResourceLocator(const QString& baseFolder, const CResourceLibrary* library);

    // True when the base folder is set and is an existing folder.
    bool BaseFolderUsable() const { return m_baseFolderUsable; }
    const QString& BaseFolder() const { return m_baseFolder; }
    const CResourceLibrary* Library() const { return m_library; }
    // Every picture and icon file the locator has found so far, each once,
    // in the order first found. The tester watches them to reload a file
    // when one of its pictures is saved.
    const QStringList& FilesFound() const { return m_filesFound; }

    // Where a look-up of the picture `name` searches, in its order, in words
    // for a diagnostic: for example
    //   looked in "/base/Images", the current folder "/work" and the resource
    //   library "/app/resources.rcc"
    // so that an author whose picture is missing sees where to put it.
    QString DescribePictureSearch(const QString& name) const;

    // Looks in "<base>/Images/<name>.<ext>", then for a file named exactly
    // <name> in the current folder, then for the picture "IMG_<name>" of the
    // format's type in the library. Nothing is cached: every call loads again.
    // Empty when no picture was found or the format number is unknown.
    std::shared_ptr<QImage> LoadInterfaceImage(const QString& name, int format) const;
    // The same picture looked up the same way, with every frame of an
    // animated picture and its delays, each frame within the picture limits
    // and at 96 dpi. Empty when nothing was found or it cannot be decoded.
    CSharedBitmap LoadInterfaceAnimation(const QString& name, int format) const;

    // The picture looked up as LoadInterfaceImage does it, decoded at most
    // once per source for the cache: every call that reaches the same file
    // (whatever letter case the name has) or the same library picture gets
    // the same decoded pixels, at 96 dpi, the resolution interface pictures
    // are drawn at. Nothing is changed in them afterwards. A picture that
    // does not fit in what is left of the cache's pixel budget is refused
    // (OverBudget), and the library's picture is tried as for a file that
    // cannot be read.
    CPictureResult<QImage> LoadSharedInterfaceImage(const QString& name, int format, CPictureCache& cache) const;
    // The same for every frame of an animated picture, as
    // LoadInterfaceAnimation finds them.
    CPictureResult<CBitmap> LoadSharedInterfaceAnimation(const QString& name, int format,
                                                         CPictureCache& cache) const;

    // Looks in "<base>/Icons/<name>.ico", then for the library's icon of that
    // name, then for its icon with the fallback number. With a size above 0
    // the icon is made at size by size pixels; size 0 keeps a file's own
    // sizes and uses kDefaultIconSize for the library's icons. A null icon
    // when nothing was found.
    QIcon LoadInterfaceIcon(const QString& name, int fallbackNumber, int size) const;

private:
    // Remembers a file that a look-up found; empty paths are ignored.
    void NoteFileFound(const QString& path) const;
    // The folders a look-up of a picture file searches, in order; each is
    // empty when the look-up skips it.
    struct CPictureFolders
    {
        // "<base>/Images", when the base folder is usable and the name stays below it.
        QString Images;
        // The current folder, when the base folder is usable and the name is a
        // plain file name.
        QString Current;
    };
    CPictureFolders PictureFolders(const QString& name) const;
    // The picture file in the Images folder, or the plain file name in the
    // current folder; empty when there is none.
    QString FindImageFile(const QString& name, const QString& extension) const;
    // The library's picture of that name and format; empty when there is none.
    QByteArray LibraryPictureBytes(const QString& name, int format) const;
    // Tries the picture file, then the library's picture, each as a source
    // of the cache that `lookUp` consults; a refusal of either is reported
    // when neither gives a picture.
    template <typename Picture, typename LookUp>
    CPictureResult<Picture> LoadShared(const QString& name, int format, const LookUp& lookUp) const;

    bool m_baseFolderUsable = false;
    QString m_baseFolder;
    const CResourceLibrary* m_library = nullptr;
    // Look-ups are const to their callers; what they found is only a record.
    mutable QStringList m_filesFound;
};
