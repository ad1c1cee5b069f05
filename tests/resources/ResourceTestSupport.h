#pragma once

// Helpers of the resource suites: pictures written on the fly, icon files of
// several frames and a picture file that claims a huge size. Writing bytes,
// encoding pictures and compiling resource bundles live in TestSupport.

#include "tests/TestSupport.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

namespace ResourceTest
{

// The shared helpers the resource suites use, so that `using namespace
// ResourceTest` gives a suite everything it needs in one line.
using TestSupport::EncodePicture;
using TestSupport::MakeRccBundle;
using TestSupport::ResourceCompilerPath;
using TestSupport::WriteBytes;

// A size by size picture of one colour, with the given resolution.
QImage SolidImage(QColor color, int size = 4, double dpi = 96.0);
// Writes the picture in the format ("PNG", "JPEG", "ICO"); creates folders.
bool WritePicture(const QString& path, const QImage& image, const char* format);

// An icon file holding every picture as one of its frames.
QByteArray IconFile(const std::vector<QImage>& frames);

// A valid PNG whose header claims width by height pixels but whose data is a
// few bytes: decoding it would allocate the claimed size.
QByteArray PngClaimingSize(quint32 width, quint32 height);

} // namespace ResourceTest
