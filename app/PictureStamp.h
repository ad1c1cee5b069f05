#pragma once

// Every picture the tools write records how it was drawn, as PNG text
// chunks: the Tessary version, the fingerprint of the font set, the base
// colours and the render options. A later comparison of two pictures can
// then tell "drawn another way" from "the window changed".

#include "app/OffscreenWindow.h"

#include <QImage>
#include <QString>
#include <utility>
#include <vector>

// The text chunks of a picture drawn with `options` in `baseColors` (one
// per column of a sheet; none for a window, which is drawn in the options'
// colour or else the messenger's), in the order they are written.
std::vector<std::pair<QString, QString>> PictureStamp(const CRenderOptions& options,
                                                      const std::vector<CArgb>& baseColors = {},
                                                      bool inactiveToo = false);

// Writes the picture with its stamp as PNG; false when it could not be
// written.
bool SaveStampedPicture(QImage image, const QString& path, const CRenderOptions& options,
                        const std::vector<CArgb>& baseColors = {}, bool inactiveToo = false);
