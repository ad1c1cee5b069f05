#include "resources/ResourceLocator.h"

#include "platform/Bitmap.h"
#include "platform/Settings.h"
#include "resources/ResourceLibrary.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace
{

// An icon file holds a handful of sizes; more frames than this are not an
// icon anyone drew, and reading them would only cost time and memory.
constexpr int kMaxIconFrames = 64;

// The segments of a name below a folder of the installation: relative, with
// no empty, "." or ".." segment, so that the name stays inside that folder.
// Names written for the add-on's platform separate folders with backslashes.
std::optional<QStringList> SegmentsBelow(const QString& name)
{
    if (name.isEmpty() || name.contains(QChar(0)))
        return std::nullopt;
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(path) || (path.size() >= 2 && path.at(1) == QLatin1Char(':')))
        return std::nullopt;
    const QStringList segments = path.split(QLatin1Char('/'));
    for (const QString& segment : segments)
    {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return std::nullopt;
    }
    return segments;
}

// The file "<base>/<folder>/<name>.<extension>", found ignoring case as the
// add-on's platform finds files; empty when the name is not acceptable or
// there is no such file. A file reached through a link that leads out of
// the folder counts as none: skin packs come from strangers, and a link in
// one must not make the tool read a file elsewhere on the machine.
QString FindInstallationFile(const QString& base, const QString& folder, const QString& name,
                             const QString& extension)
{
    std::optional<QStringList> segments = SegmentsBelow(name);
    if (!segments)
        return {};
    segments->back() += QLatin1Char('.') + extension;
    segments->prepend(folder);
    const QString found = FindFileIgnoringCase(base, *segments);
    if (found.isEmpty())
        return {};
    const QString resolvedFolder = QDir(QDir(base).filePath(folder)).canonicalPath();
    const QString resolvedFile = QFileInfo(found).canonicalFilePath();
    if (resolvedFolder.isEmpty() || !resolvedFile.startsWith(resolvedFolder + QLatin1Char('/')))
        return {};
    return found;
}

// The name taken as a file of its own is only accepted as a plain file name
// in the current folder: a picture name comes from an interface file, and a
// path in it must not make the tool read arbitrary files.
bool IsPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QChar(0)) && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1String("..")) &&
           !(name.size() >= 2 && name.at(1) == QLatin1Char(':'));
}

std::shared_ptr<QImage> ReadPictureFile(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return ReadSafeImage(reader);
}

std::shared_ptr<QImage> ReadPictureBytes(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return ReadSafeImage(reader);
}

// Where a shared picture is decoded from: a file, or the bytes of the
// library's picture when there is no path.
struct CPictureSource
{
    QString Path;
    QByteArray Bytes;
};

// The cache's name of a file: the file itself, so that names that reach it
// in another letter case or through a link share one picture.
QString FileSourceKey(const QString& path)
{
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    return QStringLiteral("file:") + (canonical.isEmpty() ? file.absoluteFilePath() : canonical);
}

// The cache's name of a library picture; the library ignores letter case.
QString LibrarySourceKey(const QString& name, int format)
{
    return QStringLiteral("library:%1/IMG_%2").arg(ImageFormatResourceType(format), name.toCaseFolded());
}

// Decodes the still picture at 96 dpi with the safe limits, refusing it
// before any pixel is decoded when its header states more pixels than are
// allowed.
CPictureResult<QImage> DecodeStill(QImageReader& reader, qint64 allowedPixels)
{
    if (!PrepareSafeImageReader(reader))
        return {};
    const QSize stated = reader.size();
    if (stated.isValid() && qint64(stated.width()) * stated.height() > allowedPixels)
        return {nullptr, true};
    const std::shared_ptr<QImage> image = DecodeCurrentImage(reader);
    if (!image)
        return {};
    NormaliseResolution(*image, 96.0, 96.0);
    return {image, false};
}

CPictureResult<QImage> DecodeStill(const CPictureSource& source, qint64 allowedPixels)
{
    if (!source.Path.isEmpty())
    {
        QImageReader reader(source.Path);
        reader.setDecideFormatFromContent(true);
        return DecodeStill(reader, allowedPixels);
    }
    QBuffer buffer;
    buffer.setData(source.Bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return DecodeStill(reader, allowedPixels);
}

// Every frame at 96 dpi; the cache checks their pixels against what is
// allowed once they are decoded, as only the first frame's size is stated
// in advance. Decoding keeps within the limit of one picture meanwhile.
CPictureResult<CBitmap> DecodeFrames(const CPictureSource& source, qint64 /*allowedPixels*/)
{
    const CSharedBitmap frames =
        source.Path.isEmpty() ? CBitmap::FromBytes(source.Bytes) : CBitmap::FromFile(source.Path);
    if (!frames)
        return {};
    frames->SetResolution(96.0, 96.0);
    return {frames, false};
}

// Every frame of an icon file, each checked against the picture limits.
// Qt's icon reader answers "cannot read" once it has counted its frames or
// jumped to one, so every frame gets a reader of its own, checked before the
// jump.
std::vector<QImage> ReadIconFrames(QIODevice& device)
{
    std::vector<QImage> frames;
    int count = 1;
    {
        QImageReader counter(&device, "ico");
        count = std::clamp(counter.imageCount(), 1, kMaxIconFrames);
    }
    for (int i = 0; i < count; ++i)
    {
        if (!device.seek(0))
            break;
        QImageReader reader(&device, "ico");
        if (!PrepareSafeImageReader(reader))
            break;
        if (i > 0 && (!reader.jumpToImage(i) || !PictureSizeAcceptable(reader.size())))
            break;
        const std::shared_ptr<QImage> frame = DecodeCurrentImage(reader);
        if (!frame)
            break;
        frames.push_back(*frame);
    }
    return frames;
}

// Makes the icon from its frames: at size 0 every frame at its own size;
// otherwise the smallest frame at least that large (or the largest there is),
// scaled to exactly size by size pixels.
QIcon MakeIcon(const std::vector<QImage>& frames, int size)
{
    // Pixmaps need the GUI application; without one there is no icon.
    if (frames.empty() || qGuiApp == nullptr)
        return {};
    QIcon icon;
    if (size <= 0)
    {
        for (const QImage& frame : frames)
            icon.addPixmap(QPixmap::fromImage(frame));
        return icon;
    }

    const QImage* best = nullptr;
    for (const QImage& frame : frames)
    {
        const int side = std::max(frame.width(), frame.height());
        const int bestSide = best ? std::max(best->width(), best->height()) : 0;
        if (best == nullptr || (side >= size && (bestSide < size || side < bestSide)) ||
            (side < size && bestSide < size && side > bestSide))
            best = &frame;
    }
    const QImage scaled = best->size() == QSize(size, size)
                              ? *best
                              : best->scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    icon.addPixmap(QPixmap::fromImage(scaled));
    return icon;
}

QIcon IconFromBytes(const QByteArray& bytes, int size)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    return MakeIcon(ReadIconFrames(buffer), size);
}

} // namespace

int ImageFormatFromWord(const QString& word)
{
    const QString trimmed = word.trimmed();
    if (trimmed.compare(QLatin1String("JPEG"), Qt::CaseInsensitive) == 0)
        return kImageJpeg;
    if (trimmed.compare(QLatin1String("GIF"), Qt::CaseInsensitive) == 0)
        return kImageGif;
    return kImagePng;
}

QString ImageFormatExtension(int format)
{
    switch (format)
    {
    case kImagePng:
        return QStringLiteral("png");
    case kImageJpeg:
        return QStringLiteral("jpg");
    case kImageGif:
        return QStringLiteral("gif");
    default:
        return {};
    }
}

QString ImageFormatResourceType(int format)
{
    switch (format)
    {
    case kImagePng:
        return QStringLiteral("PNG");
    case kImageJpeg:
        return QStringLiteral("JPEG");
    case kImageGif:
        return QStringLiteral("GIF");
    default:
        return {};
    }
}

CResourceLocator::CResourceLocator(const QString& baseFolder, const CResourceLibrary* library)
    : m_baseFolderUsable(!baseFolder.isEmpty() && QFileInfo(baseFolder).isDir()), m_baseFolder(baseFolder),
      m_library(library)
{
}

void CResourceLocator::NoteFileFound(const QString& path) const
{
    if (!path.isEmpty() && !m_filesFound.contains(path))
        m_filesFound << path;
}

CResourceLocator::CPictureFolders CResourceLocator::PictureFolders(const QString& name) const
{
    CPictureFolders folders;
    if (!m_baseFolderUsable)
        return folders;
    if (SegmentsBelow(name))
        folders.Images = QDir(m_baseFolder).filePath(QStringLiteral("Images"));
    if (IsPlainFileName(name)) {
        const QString current = QDir::current().canonicalPath();
        folders.Current = current.isEmpty() ? QDir::currentPath() : current;
    }
    return folders;
}

QString CResourceLocator::FindImageFile(const QString& name, const QString& extension) const
{
    const CPictureFolders folders = PictureFolders(name);
    if (!folders.Images.isEmpty()) {
        const QString path = FindInstallationFile(m_baseFolder, QStringLiteral("Images"), name, extension);
        if (!path.isEmpty()) {
            NoteFileFound(path);
            return path;
        }
    }
    if (folders.Current.isEmpty())
        return QString();
    const QString inCurrent = QDir(folders.Current).filePath(name);
    if (!QFileInfo(inCurrent).isFile())
        return QString();
    NoteFileFound(inCurrent);
    return inCurrent;
}

QString CResourceLocator::DescribePictureSearch(const QString& name) const
{
    const CPictureFolders folders = PictureFolders(name);
    QStringList places;
    if (!folders.Images.isEmpty())
        places << QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(folders.Images));
    if (!folders.Current.isEmpty())
        places << QStringLiteral("the current folder \"%1\"").arg(QDir::toNativeSeparators(folders.Current));
    if (m_library != nullptr && m_library->IsLoaded())
    {
        const QFileInfo file(m_library->Path());
        const QString canonical = file.canonicalFilePath();
        places << QStringLiteral("the resource library \"%1\"")
                      .arg(QDir::toNativeSeparators(canonical.isEmpty() ? QDir::cleanPath(file.absoluteFilePath())
                                                                        : canonical));
    }
    if (places.isEmpty())
        return QStringLiteral("there is no folder of pictures and no resource library to look in");
    const QString last = places.takeLast();
    return QStringLiteral("looked in ")
           + (places.isEmpty() ? last : places.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last);
}

QByteArray CResourceLocator::LibraryPictureBytes(const QString& name, int format) const
{
    if (m_library == nullptr || !m_library->IsLoaded())
        return {};
    return m_library->PictureBytes(name, ImageFormatResourceType(format));
}

std::shared_ptr<QImage> CResourceLocator::LoadInterfaceImage(const QString& name, int format) const
{
    const QString extension = ImageFormatExtension(format);
    if (extension.isEmpty() || name.isEmpty())
        return {};

    const QString path = FindImageFile(name, extension);
    if (!path.isEmpty())
    {
        if (std::shared_ptr<QImage> image = ReadPictureFile(path))
            return image;
    }
    const QByteArray bytes = LibraryPictureBytes(name, format);
    if (!bytes.isEmpty())
        return ReadPictureBytes(bytes);
    return {};
}

CSharedBitmap CResourceLocator::LoadInterfaceAnimation(const QString& name, int format) const
{
    const QString extension = ImageFormatExtension(format);
    if (extension.isEmpty() || name.isEmpty())
        return {};

    CSharedBitmap frames;
    const QString path = FindImageFile(name, extension);
    if (!path.isEmpty())
        frames = CBitmap::FromFile(path);
    if (!frames)
    {
        const QByteArray bytes = LibraryPictureBytes(name, format);
        if (!bytes.isEmpty())
            frames = CBitmap::FromBytes(bytes);
    }
    // Interface pictures are drawn pixel for pixel at 96 dpi, whatever
    // resolution the file states (a GIF states none).
    if (frames)
        frames->SetResolution(96.0, 96.0);
    return frames;
}

template <typename Picture, typename LookUp>
CPictureResult<Picture> CResourceLocator::LoadShared(const QString& name, int format, const LookUp& lookUp) const
{
    const QString extension = ImageFormatExtension(format);
    if (extension.isEmpty() || name.isEmpty())
        return {};

    bool refused = false;
    const QString path = FindImageFile(name, extension);
    if (!path.isEmpty())
    {
        const CPictureResult<Picture> fromFile = lookUp(FileSourceKey(path), CPictureSource{path, {}});
        if (fromFile.Image)
            return fromFile;
        refused = fromFile.OverBudget;
    }
    const QByteArray bytes = LibraryPictureBytes(name, format);
    if (!bytes.isEmpty())
    {
        const CPictureResult<Picture> fromLibrary =
            lookUp(LibrarySourceKey(name, format), CPictureSource{{}, bytes});
        if (fromLibrary.Image)
            return fromLibrary;
        refused = refused || fromLibrary.OverBudget;
    }
    return {nullptr, refused};
}

CPictureResult<QImage> CResourceLocator::LoadSharedInterfaceImage(const QString& name, int format,
                                                                  CPictureCache& cache) const
{
    return LoadShared<QImage>(name, format, [&cache](const QString& key, const CPictureSource& source) {
        return cache.Picture(key, [&source](qint64 allowed) { return DecodeStill(source, allowed); });
    });
}

CPictureResult<CBitmap> CResourceLocator::LoadSharedInterfaceAnimation(const QString& name, int format,
                                                                       CPictureCache& cache) const
{
    return LoadShared<CBitmap>(name, format, [&cache](const QString& key, const CPictureSource& source) {
        return cache.Frames(key, [&source](qint64 allowed) { return DecodeFrames(source, allowed); });
    });
}

QIcon CResourceLocator::LoadInterfaceIcon(const QString& name, int fallbackNumber, int size) const
{
    const QString iconFile =
        m_baseFolderUsable ? FindInstallationFile(m_baseFolder, QStringLiteral("Icons"), name, QStringLiteral("ico"))
                           : QString();
    NoteFileFound(iconFile);
    if (!iconFile.isEmpty())
    {
        QFile file(iconFile);
        if (file.open(QIODevice::ReadOnly))
        {
            const QIcon icon = MakeIcon(ReadIconFrames(file), size);
            if (!icon.isNull())
                return icon;
        }
    }

    if (m_library == nullptr || !m_library->IsLoaded())
        return {};
    const int librarySize = size > 0 ? size : kDefaultIconSize;
    QIcon icon = IconFromBytes(m_library->IconBytes(name), librarySize);
    if (icon.isNull())
        icon = IconFromBytes(m_library->IconBytes(fallbackNumber), librarySize);
    return icon;
}
