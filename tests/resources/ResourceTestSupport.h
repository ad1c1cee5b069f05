#pragma once

// Helpers shared by the resource suites: pictures written on the fly, a
// picture file that claims a huge size, and resource bundles compiled with
// Qt's resource compiler at test time.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <utility>
#include <vector>

namespace ResourceTest
{

// A size by size picture of one colour, with the given resolution.
QImage SolidImage(QColor color, int size = 4, double dpi = 96.0);
// Writes the picture in the format ("PNG", "JPEG", "ICO"); creates folders.
bool WritePicture(const QString& path, const QImage& image, const char* format);
bool WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray EncodePicture(const QImage& image, const char* format);

// An icon file holding every picture as one of its frames.
QByteArray IconFile(const std::vector<QImage>& frames);

// A valid PNG whose header claims width by height pixels but whose data is a
// few bytes: decoding it would allocate the claimed size.
QByteArray PngClaimingSize(quint32 width, quint32 height);

// The resource compiler, or an empty string when it is not installed.
QString ResourceCompilerPath();
// Compiles the files (resource path inside the bundle, bytes) into a binary
// bundle at rccPath, working in the folder `workFolder`.
bool BuildBundle(const QString& workFolder, const QString& rccPath,
                 const std::vector<std::pair<QString, QByteArray>>& files);

} // namespace ResourceTest
