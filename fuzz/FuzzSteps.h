#pragma once

// The steps the fuzz targets take with one input, written once so that the
// targets and the test that replays the kept inputs
// (tests/data/fuzz-regressions/, tests/loader/FuzzRegressionTest.cpp) run
// exactly the same code:
//
//   LoadAndDump     loads an interface file as `tessary-cli dump` does: the
//                   loader reads the file, its header and all its windows,
//                   and every window is described as JSON.
//   RenderCapped    builds a window off screen as `tessary-cli render`
//                   does, hidden, and paints it once, with the window's
//                   size capped so that a huge window cannot exhaust memory.
//
// Pictures come from the sample installation's interfaces folder, so that
// inputs which name the sample pictures reach the picture code as well.

#include "app/DefinitionDump.h"
#include "app/InterfaceSession.h"
#include "loader/InterfaceLoader.h"
#include "resources/ResourceLocator.h"
#include "window/InterfaceWindow.h"

#include <QCoreApplication>
#include <QImage>
#include <QJsonDocument>
#include <QResizeEvent>

#include <algorithm>
#include <iterator>
#include <memory>

namespace FuzzSteps {

// The largest width and height a window is painted at.
constexpr int kMaxRenderSide = 1024;
// The messenger's window colour stands in for the base colour (no settings
// are read). Each window gets one of these by its id, so that an input can
// reach the colour arithmetic's edges: the default colour, then colours
// whose hue, saturation or lightness is 0 or 1.
constexpr CArgb kBaseColors[] = {CArgb{0xFF83C0D9u}, CArgb{0xFF000000u}, CArgb{0xFF808080u}, CArgb{0xFFFF0000u},
                                 CArgb{0xFFFFFFFFu}};

// The sum of the id's code units picks the colour: the same id always gets
// the same one, in every process.
inline CArgb BaseColorForId(const QString& id)
{
    size_t sum = 0;
    for (const QChar c : id)
        sum += c.unicode();
    return kBaseColors[sum % std::size(kBaseColors)];
}

inline QString PictureFolder()
{
    return QStringLiteral(TESSARY_SOURCE_DIR "/samples/interfaces");
}

struct CLoadedFile
{
    std::unique_ptr<CResourceLocator> Locator;
    std::unique_ptr<CInterfaceLoader> Loader;
    CWindowIndex Index;
    CLoadOutcome Outcome;
    // The dump's JSON text; empty when the file did not load.
    QByteArray Dump;
};

// Loads the file at `path` and describes every window it defines.
inline CLoadedFile LoadAndDump(const QString& path)
{
    CLoadedFile file;
    file.Locator = std::make_unique<CResourceLocator>(PictureFolder(), nullptr);
    file.Loader = std::make_unique<CInterfaceLoader>(file.Locator.get(), false);
    file.Outcome = LoadInterfaceFile(*file.Loader, path, file.Index);
    if (file.Outcome.Loaded)
        file.Dump = QJsonDocument(DescribeInterface(file.Loader->Info(), file.Index)).toJson();
    return file;
}

// What painting one window gave.
struct CRenderResult
{
    bool Loaded = false;
    bool Created = false;
    QSize ImageSize;
};

// Builds the window hidden with the base colour its id picks and paints it
// once at no more than kMaxRenderSide pixels each way.
inline CRenderResult RenderCapped(const CInterfaceWindowInfoPtr& definition, const CResourceLocator* locator)
{
    CRenderResult result;
    definition->LockOnClick = true;
    CInterfaceWindow window(locator, true, BaseColorForId(definition->Id));
    result.Loaded = window.LoadDefinition(definition);
    if (!result.Loaded)
        return result;
    result.Created = window.Create(nullptr, CInterfaceWindow::kOptionStandAlone | CInterfaceWindow::kOptionHidden,
                                   false);
    if (!result.Created)
        return result;
    const QSize size = window.size();
    const QSize capped(std::min(size.width(), kMaxRenderSide), std::min(size.height(), kMaxRenderSide));
    if (capped != size) {
        // The window's minimum size would hold it above the cap.
        window.setMinimumSize(window.minimumSize().boundedTo(capped));
        // A hidden widget only records a new size; the window lays out its
        // items in its resize handler, so it gets the event a shown window
        // would get.
        window.resize(capped);
        QResizeEvent resized(capped, size);
        QCoreApplication::sendEvent(&window, &resized);
    }
    result.ImageSize = window.RenderToImage(true).size();
    return result;
}

} // namespace FuzzSteps
