// Controls are limited as windows are: `tessary-cli render` of a window
// whose button is far larger than any window, or moves by an extreme number
// of pixels when pushed, finishes with a picture of the window in which the
// button has the limited size (its pushed offset does not change its body).
// The buttons are painted pure red, so that the picture shows where they are.

#include "tests/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 200 x 120 pixel window without frame, holding one red button.
QString WindowWithButton(int left, int top, int width, int height, const QString& attributes)
{
    QString states;
    for (const char* state : {"Normal", "Hot", "Pushed"}) {
        states += QStringLiteral("<%1><Color1><Red>255</Red><Green>0</Green><Blue>0</Blue></Color1>"
                                 "<Color2><Red>255</Red><Green>0</Green><Blue>0</Blue></Color2>"
                                 "<ColorBorder><Red>255</Red><Green>0</Green><Blue>0</Blue></ColorBorder></%1>")
                      .arg(QLatin1String(state));
    }
    return QStringLiteral("<Interfaces Name='Limits'><Window Id='Main'>"
                          "<WindowTmpl><Corners Shape='Rectangular'/><Borders Type='None'/></WindowTmpl>"
                          "<Position Width='200' Height='120'><IsAbsolute>true</IsAbsolute></Position>"
                          "<Controls xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>"
                          "<Control xsi:type='ButtonControl' Id='Button'>"
                          "<Position Left='%1' Top='%2' Width='%3' Height='%4'><Units>AllPixels</Units></Position>"
                          "%5<CustomGradient>%6</CustomGradient></Control></Controls></Window></Interfaces>")
        .arg(left)
        .arg(top)
        .arg(width)
        .arg(height)
        .arg(attributes, states);
}

QString MoveWhenPushed(const char* value)
{
    return QStringLiteral("<Attributes><MoveWhenPushed>%1</MoveWhenPushed></Attributes>").arg(QLatin1String(value));
}

struct CLimitRow
{
    const char* Name;
    QString File;
    // Points of the window that show the button, and points that do not.
    std::vector<QPoint> Red;
    std::vector<QPoint> NotRed;
};

bool IsRed(const QImage& image, const QPoint& at)
{
    return image.pixel(at) == qRgba(255, 0, 0, 255);
}

TEST(SurfaceLimitsRender, ControlsAreLimitedLikeWindows)
{
    const std::vector<CLimitRow> rows = {
        // 16000 pixels from 4000 pixels above and left of the window: limited
        // to 4096 pixels, the button ends 96 pixels into the window.
        {"a huge button", WindowWithButton(-4000, -4000, 16000, 16000, {}), {{10, 10}, {80, 80}},
         {{110, 50}, {50, 110}, {190, 110}}},
        // A 60 x 24 button keeps its body however far it moves when pushed.
        {"MoveWhenPushed 30000", WindowWithButton(20, 20, 60, 24, MoveWhenPushed("30000")), {{50, 32}},
         {{100, 32}, {50, 60}}},
        {"MoveWhenPushed 2147483647", WindowWithButton(20, 20, 60, 24, MoveWhenPushed("2147483647")), {{50, 32}},
         {{100, 32}, {50, 60}}},
        // 2147483648 is no 32-bit number: the button does not move.
        {"MoveWhenPushed 2147483648", WindowWithButton(20, 20, 60, 24, MoveWhenPushed("2147483648")), {{50, 32}},
         {{100, 32}, {50, 60}}},
        // A move back makes the control smaller by as much: nothing is left.
        {"MoveWhenPushed -2147483648", WindowWithButton(20, 20, 60, 24, MoveWhenPushed("-2147483648")), {},
         {{50, 32}, {25, 25}}},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const CLimitRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const QString file = folder.filePath(QStringLiteral("limits.xml"));
        const QString out = folder.filePath(QStringLiteral("window.png"));
        QFile::remove(out);
        ASSERT_TRUE(TestSupport::WriteUtf16File(file, row.File));
        const TestSupport::CCliResult run =
            TestSupport::RunCli({QStringLiteral("render"), file, QStringLiteral("Main"), out});
        ASSERT_EQ(run.ExitCode, 0) << run.Out.toStdString() << run.Err.toStdString();
        const QImage image(out, "PNG");
        ASSERT_EQ(image.size(), QSize(200, 120));
        for (const QPoint& at : row.Red)
            EXPECT_TRUE(IsRed(image, at)) << "(" << at.x() << ", " << at.y() << ") should show the button";
        for (const QPoint& at : row.NotRed)
            EXPECT_FALSE(IsRed(image, at)) << "(" << at.x() << ", " << at.y() << ") should not show the button";
    }
}

} // namespace
