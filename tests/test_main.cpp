#include "platform/FontTable.h"

#include <QApplication>
#include <gtest/gtest.h>

// Widgets and fonts need an application object; every suite runs offscreen
// and draws with the pinned faces only.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PinFontConfiguration();
    QApplication app(argc, argv);
    // Every test, also one run alone, measures and draws with the pinned faces.
    RegisterFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
