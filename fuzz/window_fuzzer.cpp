// libFuzzer target: the input is an interface file's bytes (UTF-16 with a
// byte-order mark). It is loaded, and each of its windows is built hidden
// and painted once as `tessary-cli render` does, at a capped size.

#include "controls/PlatformStyle.h"
#include "fuzz/FuzzSteps.h"
#include "fuzz/InputFile.h"
#include "platform/FontTable.h"
#include "resources/DefaultFont.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>

namespace {

CFuzzInputFile* g_input = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Windows and fonts need a GUI application; it never needs a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application lives until the process ends and is never destroyed:
    // libFuzzer ends the process with exit(), and destroying it from the
    // exit handlers would reach Qt's per-thread font cache after it is gone.
    PinFontConfiguration();
    new QApplication(*argc, *argv);
    CPlatformStyle::Install();
    RegisterFonts();
    CDefaultFont::Create();
    static CFuzzInputFile input;
    g_input = &input;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzSteps::CLoadedFile file = FuzzSteps::LoadAndDump(g_input->Write(data, size));
    for (const auto& [id, definition] : file.Index) {
        const FuzzSteps::CRenderResult result = FuzzSteps::RenderCapped(definition, file.Locator.get());
        if (result.ImageSize.width() > FuzzSteps::kMaxRenderSide ||
            result.ImageSize.height() > FuzzSteps::kMaxRenderSide)
            std::abort();
    }
    return 0;
}
