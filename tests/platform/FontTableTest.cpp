// The pinned faces as the drawing code meets them: every face name of the
// table resolves to its own family through Qt's font matching, any other
// name to the fallback, and bold Tahoma is bold at every size while it
// keeps the bold file's advances.

#include "platform/FontMetrics.h"
#include "platform/FontTable.h"
#include "platform/Graphics.h"
#include "platform/TextLayout.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

class FontTable : public ::testing::Test
{
protected:
    void SetUp() override { RegisterFonts(); }
};

TEST_F(FontTable, EveryFaceResolvesToItsFamilyWhateverItsCase)
{
    for (const CFaceRow& row : FaceTable()) {
        for (const QString& name : {row.Face, row.Face.toUpper(), row.Face.toLower()}) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(ResolveFace(name).Family, row.Family);
            EXPECT_TRUE(ResolveFace(name).Pinned);
            for (const bool bold : {false, true}) {
                QFont font(name);
                font.setPixelSize(13);
                font.setBold(bold);
                EXPECT_EQ(QFontInfo(font).family(), row.Family) << (bold ? "bold" : "regular");
            }
        }
    }
}

TEST_F(FontTable, AnyOtherFaceIsDrawnInTheFallback)
{
    for (const char* name : {"Segoe UI", "Verdana", "Trebuchet MS", "Consolas", "No Such Face"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ResolveFace(QLatin1String(name)).Pinned);
        for (const QFont::StyleHint hint : {QFont::AnyStyle, QFont::SansSerif, QFont::TypeWriter, QFont::Serif}) {
            QFont font{QString::fromLatin1(name)};
            font.setStyleHint(hint);
            font.setPixelSize(13);
            EXPECT_EQ(QFontInfo(font).family(), FallbackFace().Family) << "style hint " << int(hint);
        }
    }
}

// The ink of a text: the sum of how dark its pixels are.
qint64 Ink(const QImage& image)
{
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += 255 - qGray(image.pixel(x, y));
    }
    return ink;
}

QImage Drawn(const QFont& qtFont, bool classic)
{
    const int height = QFontMetrics(qtFont).height() * 2;
    QImage image(QFontMetrics(qtFont).horizontalAdvance(QStringLiteral("Hamburgefonstiv")) + 20, height,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    CGraphics graphics(image);
    const CFont font(qtFont);
    if (classic) {
        QRect rect(2, 2, image.width() - 4, image.height() - 4);
        DrawClassicText(graphics, QStringLiteral("Hamburgefonstiv"), font, rect, 0, CArgb(0xFF000000u));
    } else {
        DrawString(graphics, QStringLiteral("Hamburgefonstiv"), font, QRectF(2, 2, image.width() - 4, image.height() - 4),
                   CStringFormat(), CArgb(0xFF000000u));
    }
    return image;
}

// The bold Tahoma file draws the regular outlines unless the program makes
// them bold; sizes from the dialog font's 8 points to past 63 pixels, on
// the classic and the anti-aliased text path.
TEST_F(FontTable, BoldTahomaIsBoldAtEverySize)
{
    for (const int pixels : {11, 13, 16, 20, 27, 48, 80}) {
        for (const bool classic : {true, false}) {
            SCOPED_TRACE(std::to_string(pixels) + (classic ? " px, classic" : " px, anti-aliased"));
            QFont regular(QStringLiteral("Tahoma"));
            regular.setPixelSize(pixels);
            QFont bold = regular;
            bold.setBold(true);
            const qint64 regularInk = Ink(Drawn(regular, classic));
            const qint64 boldInk = Ink(Drawn(bold, classic));
            ASSERT_GT(regularInk, 0);
            EXPECT_GT(double(boldInk) / double(regularInk), 1.25) << regularInk << " regular, " << boldInk << " bold";
        }
    }
}

// Emboldening the outlines must not widen anti-aliased text: its layout,
// trimming and wrapping measure with the bold file's advances. (Fully hinted
// text, which the classic path draws, takes the advances of its bitmaps or
// of the hinted outlines, as on the add-on's platform.)
TEST_F(FontTable, BoldTahomaKeepsTheBoldFilesAdvances)
{
    const QString path = QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf");
    const QString text = QStringLiteral("Hamburgefonstiv");
    for (const int pixels : {11, 13, 20, 80}) {
        for (const QFont::HintingPreference hinting :
             {QFont::PreferDefaultHinting, QFont::PreferNoHinting, QFont::PreferVerticalHinting}) {
            SCOPED_TRACE(std::to_string(pixels) + " px, hinting " + std::to_string(int(hinting)));
            QFont bold(QStringLiteral("Tahoma"));
            bold.setPixelSize(pixels);
            bold.setBold(true);
            bold.setKerning(false);
            bold.setHintingPreference(hinting);
            const QRawFont file(path, pixels, hinting);
            ASSERT_TRUE(file.isValid());
            double expected = 0.0;
            const QList<quint32> glyphs = file.glyphIndexesForString(text);
            for (const QPointF& advance : file.advancesForGlyphIndexes(glyphs))
                expected += advance.x();
            EXPECT_NEAR(QFontMetricsF(bold).horizontalAdvance(text), expected, 0.01);
        }
    }
}

} // namespace
