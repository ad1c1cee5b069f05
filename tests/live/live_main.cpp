#include "controls/PlatformStyle.h"
#include "platform/FontTable.h"

#include <QApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The programs' style (the desktop's look with the platform's metrics)
// with a short hover delay: the tests rest the pointer on many items, and
// each rest would otherwise cost the style's usual 700 ms. The tooltip
// reads the delay from the application's style, as it does on every
// desktop.
class CQuickHoverStyle : public CPlatformStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return kHoverDelayMs;
        return CPlatformStyle::styleHint(hint, option, widget, data);
    }

private:
    static constexpr int kHoverDelayMs = 100;
};

} // namespace

// The live tests move the X server's real pointer, so they run on the xcb
// platform under an X server of their own (tests/live/run-under-xvfb.sh),
// never offscreen.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "These tests need an X server; run them as\n"
                             "  bash tests/live/run-under-xvfb.sh %s [--gtest_filter=...]\n",
                     argv[0]);
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    PinFontConfiguration();
    QApplication app(argc, argv);
    QApplication::setStyle(new CQuickHoverStyle);
    // The pointer helpers work in X pixels, which are Qt's logical pixels
    // only without scaling.
    if (QGuiApplication::primaryScreen() == nullptr || QGuiApplication::primaryScreen()->devicePixelRatio() != 1.0) {
        std::fprintf(stderr, "The live tests need a screen without scaling (device pixel ratio 1).\n");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
