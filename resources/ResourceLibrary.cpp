#include "resources/ResourceLibrary.h"

#include "platform/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QResource>
#include <atomic>

namespace
{

// A resource name is one path segment. A slash would let a name walk the
// resource tree, and through ".." segments leave this library's map root
// for another library or the program's own resources.
bool IsResourceSegment(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

QString NextMapRoot()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("/tessary-library-%1").arg(++counter);
}

} // namespace

CResourceLibrary::CResourceLibrary() = default;

CResourceLibrary::~CResourceLibrary()
{
    Unload();
}

bool CResourceLibrary::Load(const QString& rccPath)
{
    Unload();
    if (rccPath.isEmpty() || !QFileInfo(rccPath).isFile())
        return false;

    const QString root = NextMapRoot();
    if (!QResource::registerResource(rccPath, root))
        return false;
    m_rccPath = rccPath;
    m_mapRoot = root;
    return true;
}

void CResourceLibrary::Unload()
{
    if (m_mapRoot.isEmpty())
        return;
    QResource::unregisterResource(m_rccPath, m_mapRoot);
    m_rccPath.clear();
    m_mapRoot.clear();
}

bool CResourceLibrary::IsLoaded() const
{
    return !m_mapRoot.isEmpty();
}

QByteArray CResourceLibrary::ResourceBytes(const QString& folder, const QString& name) const
{
    if (!IsLoaded() || !IsResourceSegment(folder) || !IsResourceSegment(name))
        return {};
    // Resource types and names ignore case, as on the add-on's platform.
    const QString folderPath = FindEntryIgnoringCase(QLatin1Char(':') + m_mapRoot, folder, true);
    const QString path = folderPath.isEmpty() ? QString() : FindEntryIgnoringCase(folderPath, name, false);
    if (path.isEmpty())
        return {};
    const QResource resource(path);
    if (!resource.isValid())
        return {};
    return resource.uncompressedData();
}

QByteArray CResourceLibrary::PictureBytes(const QString& name, const QString& type) const
{
    if (name.isEmpty())
        return {};
    return ResourceBytes(type, QStringLiteral("IMG_") + name);
}

QByteArray CResourceLibrary::IconBytes(const QString& name) const
{
    return ResourceBytes(QStringLiteral("ICON"), name);
}

QByteArray CResourceLibrary::IconBytes(int number) const
{
    return ResourceBytes(QStringLiteral("ICON"), QString::number(number));
}
