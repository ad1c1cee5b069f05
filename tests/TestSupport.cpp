#include "TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QSettings>
#include <QtEndian>

namespace TestSupport {

bool WriteUtf16File(const QString& path, const QString& text)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + text.size() * 2);
    for (const QChar c : text) {
        const char16_t unit = qToLittleEndian(c.unicode());
        bytes.append(reinterpret_cast<const char*>(&unit), 2);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray MakePngBytes(int width, int height, quint32 argb)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(argb));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool MakeRccBundle(const QString& rccPath, const std::map<QString, QByteArray>& files)
{
    QTemporaryDir work;
    if (!work.isValid())
        return false;
    QString qrc = QStringLiteral("<RCC><qresource prefix=\"/\">\n");
    int number = 0;
    for (const auto& [alias, bytes] : files) {
        const QString name = QStringLiteral("file%1.bin").arg(number++);
        QFile file(work.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
        qrc += QStringLiteral("<file alias=\"%1\">%2</file>\n").arg(alias.toHtmlEscaped(), name);
    }
    qrc += QStringLiteral("</qresource></RCC>\n");
    QFile qrcFile(work.filePath(QStringLiteral("bundle.qrc")));
    if (!qrcFile.open(QIODevice::WriteOnly) || qrcFile.write(qrc.toUtf8()) < 0)
        return false;
    qrcFile.close();

    const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/rcc");
    QProcess process;
    process.setWorkingDirectory(work.path());
    process.start(rcc, {QStringLiteral("--binary"), QStringLiteral("-o"), rccPath, qrcFile.fileName()});
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0 && QFileInfo(rccPath).isFile();
}

CScopedEnvironmentVariable::CScopedEnvironmentVariable(const char* name, const QByteArray& value) : m_name(name)
{
    if (qEnvironmentVariableIsSet(name))
        m_previous = qgetenv(name);
    qputenv(name, value);
}

CScopedEnvironmentVariable::~CScopedEnvironmentVariable()
{
    if (m_previous)
        qputenv(m_name.constData(), *m_previous);
    else
        qunsetenv(m_name.constData());
}

CTestInstallation::CTestInstallation()
    : m_settingsDir("TESSARY_SETTINGS_DIR", QFile::encodeName(m_dir.path() + QStringLiteral("/Settings")))
{
    if (!m_dir.isValid())
        return;
    QDir root(Root());
    for (const char* folder : {"Interfaces/Images", "Interfaces/Icons", "Scripts", "Skins", "App"}) {
        if (!root.mkpath(QString::fromLatin1(folder)))
            return;
    }
    if (!MakeRccBundle(AppDir() + u'/' + LibraryFileName(),
                       {{QStringLiteral("PNG/IMG_LibraryPicture"), MakePngBytes(2, 2, 0xFF00FF00u)}}))
        return;
    m_valid = WriteSettings(DefaultSettings());
}

QString CTestInstallation::MachineSettingsFile() const
{
    return SettingsDir() + QStringLiteral("/machine/Brannock/Quillmate.ini");
}

std::map<QString, QString> CTestInstallation::DefaultSettings() const
{
    return {
        {QStringLiteral("InterfacesDir"), InterfacesDir()},
        {QStringLiteral("ScriptsDir"), ScriptsDir()},
        {QStringLiteral("SkinsDir"), SkinsDir()},
        {QStringLiteral("AppDir"), AppDir()},
        {QStringLiteral("ResourcesDll"), LibraryFileName()},
    };
}

bool CTestInstallation::WriteSettings(const std::map<QString, QString>& values) const
{
    const QString path = MachineSettingsFile();
    QFile::remove(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSettings settings(path, QSettings::IniFormat);
    for (const auto& [name, value] : values)
        settings.setValue(name, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace TestSupport
