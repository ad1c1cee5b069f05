// libFuzzer target: the input is an interface file's bytes (UTF-16 with a
// byte-order mark). It is loaded, all its windows are read and described as
// `tessary-cli dump` describes them.

#include "fuzz/FuzzSteps.h"
#include "fuzz/InputFile.h"
#include "platform/FontTable.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>

namespace {

CFuzzInputFile* g_input = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Pictures, icons and fonts that the readers load need a GUI
    // application; it never needs a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application lives until the process ends and is never destroyed:
    // libFuzzer ends the process with exit(), and destroying it from the
    // exit handlers would reach Qt's per-thread font cache after it is gone.
    PinFontConfiguration();
    new QApplication(*argc, *argv);
    static CFuzzInputFile input;
    g_input = &input;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzSteps::CLoadedFile file = FuzzSteps::LoadAndDump(g_input->Write(data, size));
    // A loaded file has a header, so its description is never empty.
    if (file.Outcome.Loaded && file.Dump.isEmpty())
        std::abort();
    return 0;
}
