#include "elements/Colourise.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// One pixel tinted with one colour and strength, and the pixel expected,
// worked out by hand from the tint's arithmetic (channels truncated).
struct CTintRow
{
    const char* Name;
    quint32 Colour;
    double Strength;
    QRgb Pixel;
    QRgb Expected;
};

QRgb TintOnePixel(CArgb colour, double strength, QRgb pixel)
{
    QImage picture(1, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, pixel);
    const std::shared_ptr<QImage> tinted = Colourise(picture, colour, strength);
    EXPECT_NE(tinted, nullptr);
    return tinted ? tinted->pixel(0, 0) : 0;
}

// Channels may differ by one: the arithmetic truncates reals close to whole numbers.
void ExpectPixelNear(QRgb actual, QRgb expected)
{
    EXPECT_LE(std::abs(qAlpha(actual) - qAlpha(expected)), 1) << "alpha " << qAlpha(actual);
    EXPECT_LE(std::abs(qRed(actual) - qRed(expected)), 1) << "red " << qRed(actual);
    EXPECT_LE(std::abs(qGreen(actual) - qGreen(expected)), 1) << "green " << qGreen(actual);
    EXPECT_LE(std::abs(qBlue(actual) - qBlue(expected)), 1) << "blue " << qBlue(actual);
}

TEST(Colourise, TintsEachPixelByItsLuminance)
{
    const CTintRow rows[] = {
        // Black has no hue or saturation: pixels become grey with lightness = luminance.
        {"black: orange pixel becomes its luminance 0.461", 0xFF000000, 1.0, qRgb(200, 100, 50), qRgb(117, 117, 117)},
        {"black: pure green becomes 0.7157", 0xFF000000, 1.0, qRgb(0, 255, 0), qRgb(182, 182, 182)},
        {"black: white stays white (luminance capped at 1)", 0xFF000000, 1.0, qRgb(255, 255, 255),
         qRgb(255, 255, 255)},
        // The colour's alpha scales each pixel's own alpha.
        {"half-transparent black halves alpha 200", 0x80000000, 1.0, qRgba(0, 255, 0, 200),
         qRgba(182, 182, 182, 100)},
        {"half-transparent black on an opaque pixel", 0x80000000, 1.0, qRgb(0, 255, 0), qRgba(182, 182, 182, 128)},
        // Dark colours (lightness below 0.35): the saturation shrinks to
        // Sc * Lc * 1.5 at full strength and Sc * Lc * 2.5 below 0.5, and
        // a weak tint darkens by Lc + strength.
        {"dark red at full strength: saturation 0.376", 0xFF800000, 1.0, qRgb(128, 128, 128), qRgb(175, 80, 80)},
        {"dark red at 0.35: saturation 0.627, lightness x 0.601", 0xFF800000, 0.35, qRgb(128, 128, 128),
         qRgb(125, 28, 28)},
        {"grey 0.2 at 0.35 darkens white to 0.55", 0xFF333333, 0.35, qRgb(255, 255, 255), qRgb(140, 140, 140)},
        {"grey 0.2 at 0.7 darkens white to 0.9", 0xFF333333, 0.7, qRgb(255, 255, 255), qRgb(229, 229, 229)},
        {"grey 0.2 at full strength leaves white", 0xFF333333, 1.0, qRgb(255, 255, 255), qRgb(255, 255, 255)},
        // From lightness 0.3 on, the strength is raised by 1.3 first.
        {"grey 0.32 at 0.35: strength 0.455, white to 0.777", 0xFF525252, 0.35, qRgb(255, 255, 255),
         qRgb(198, 198, 198)},
        {"grey 0.4 at 0.35: strength 0.455, white to 0.855", 0xFF666666, 0.35, qRgb(255, 255, 255),
         qRgb(218, 218, 218)},
        // A mid colour at full strength keeps its hue and saturation.
        {"blue 0.47 on grey 100", 0xFF3080C0, 1.0, qRgb(100, 100, 100), qRgb(40, 106, 160)},
        // Light colours lift the lightness toward white instead.
        {"light grey 0.90: black lifted to the colour", 0xFFE6E6E6, 1.0, qRgb(0, 0, 0), qRgb(230, 230, 230)},
        {"light grey 0.90: white lifted by half the rest", 0xFFE6E6E6, 1.0, qRgb(255, 255, 255),
         qRgb(242, 242, 242)},
        {"very light pink 0.96: black becomes the colour", 0xFFFFEBEB, 1.0, qRgb(0, 0, 0), qRgb(255, 234, 234)},
    };
    for (const CTintRow& row : rows) {
        SCOPED_TRACE(row.Name);
        ExpectPixelNear(TintOnePixel(CArgb{row.Colour}, row.Strength, row.Pixel), row.Expected);
    }
}

TEST(Colourise, WorksOnAWholePictureAndLeavesTheInputAlone)
{
    QImage picture(5, 3, QImage::Format_ARGB32);
    picture.fill(qRgb(200, 100, 50));
    picture.setPixel(4, 2, qRgba(0, 255, 0, 200));
    picture.setDotsPerMeterX(2835);
    const QImage before = picture.copy();

    const std::shared_ptr<QImage> tinted = Colourise(picture, CArgb{0x80000000u}, 1.0);
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(tinted->size(), picture.size());
    EXPECT_EQ(tinted->format(), QImage::Format_ARGB32);
    EXPECT_EQ(tinted->dotsPerMeterX(), 2835);
    ExpectPixelNear(tinted->pixel(0, 0), qRgba(117, 117, 117, 128));
    ExpectPixelNear(tinted->pixel(4, 1), qRgba(117, 117, 117, 128));
    ExpectPixelNear(tinted->pixel(4, 2), qRgba(182, 182, 182, 100));
    EXPECT_EQ(picture, before);
}

TEST(Colourise, RefusesPicturesThatAreNotStraightArgb32)
{
    EXPECT_EQ(Colourise(QImage(), CArgb{0xFF000000u}, 1.0), nullptr);
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888,
                                  QImage::Format_Indexed8, QImage::Format_RGBA8888}) {
        SCOPED_TRACE(int(format));
        QImage picture(2, 2, format);
        picture.fill(0);
        EXPECT_EQ(Colourise(picture, CArgb{0xFF000000u}, 1.0), nullptr);
    }
}

} // namespace
