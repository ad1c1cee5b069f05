/*
 * Checks the dialog font and its unit conversion, then the shared default font record with its
 * text colours. Pixel sizes and families are read back through Qt, so the exact numbers depend on
 * screen resolution and installed fonts. The first test skips itself when either does not fit,
 * while the second guards only its family check.
 */
#include "platform/FontTable.h"
#include "resources/DefaultFont.h"

#include "resources/HostHelpers.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace
{

bool DialogFontsInstalled()
{
    return QFileInfo(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")).isFile();
}

TEST(DialogFontUnits, ShellDialogFontAt96DpiGivesSixByThirteen)
{
    if (!DialogFontsInstalled())
        GTEST_SKIP() << "Tahoma from fonts-wine is not installed";
    // The expected numbers hold at 96 dpi only: 8 points * 96 / 72 is 10.67, which rounds to 11
    // pixels.
    if (ScreenLogicalDpiY() != 96)
        GTEST_SKIP() << "the screen is not at 96 dpi";
    RegisterFonts();

    const QFont font = MakeDialogFont(QStringLiteral("MS Shell Dlg 2"), 8.0f);
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Tahoma"));
    const CDialogUnits units = DialogUnitsForFont(font);
    EXPECT_EQ(units.BaseWidth(), 6);
    EXPECT_EQ(units.BaseHeight(), 13);
    // Horizontal units are quarters of the base width and vertical units eighths of the base
    // height: 200 * 6 / 4 = 300, and 100 * 13 / 8 = 162.5, rounded up to 163.
    EXPECT_EQ(units.Map(QPoint(200, 100)), QPoint(300, 163));

    // The older face name is the same font.
    const CDialogUnits old = DialogUnitsForFont(MakeDialogFont(QStringLiteral("MS Shell Dlg"), 8.0f));
    EXPECT_EQ(old.BaseWidth(), 6);
    EXPECT_EQ(old.BaseHeight(), 13);

    // A larger font has larger units.
    const CDialogUnits larger = DialogUnitsForFont(MakeDialogFont(QStringLiteral("MS Shell Dlg 2"), 12.0f));
    EXPECT_GT(larger.BaseWidth(), 6);
    EXPECT_GT(larger.BaseHeight(), 13);
}

// Uses the process-wide record; one that another suite made is left in place.
TEST(DefaultFont, HoldsTheDialogFaceAndTextColours)
{
    // Must be read before Create, after which Instance is non-null in either case.
    const bool existed = CDefaultFont::Instance() != nullptr;
    ASSERT_TRUE(CDefaultFont::Create());
    const CDefaultFont* font = CDefaultFont::Instance();
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(CDefaultFont::Create());
    EXPECT_EQ(CDefaultFont::Instance(), font) << "a second Create keeps the record";

    EXPECT_EQ(font->FaceName(), QStringLiteral("MS Shell Dlg 2"));
    EXPECT_EQ(font->Size(), 8.0f);
    EXPECT_EQ(font->Style(), 0);
    // QFont pixel sizes are positive, so the sign of the converted height is dropped.
    EXPECT_EQ(font->Font().pixelSize(), std::abs(PointsToFontHeight(8.0f)));
    EXPECT_EQ(font->GdipFont().pointSizeF(), 8.0);
    if (DialogFontsInstalled())
        EXPECT_EQ(QFontInfo(font->Font()).family(), QStringLiteral("Tahoma"));

    const QColor windowText = QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
    EXPECT_EQ(font->TextColor(), CArgb{0xFF000000u | (windowText.rgb() & 0xFFFFFFu)});
    EXPECT_EQ(font->DisabledTextColor(), CArgb{0xFF949088u});
    // Red and blue swap places against the ARGB value: 0x949088 becomes 0x889094, with a zero top
    // byte.
    EXPECT_EQ(font->DisabledTextColorRef(), CColorRef{0x00889094u});
    EXPECT_EQ(font->TextColorRef(), ArgbToColorRef(font->TextColor()));
    // Stops the test here on a null colour object, since the lines below dereference all four.
    ASSERT_TRUE(font->TextColorObject() && font->DisabledTextColorObject() && font->ButtonTextColor() &&
                font->DisabledButtonTextColor());
    EXPECT_EQ(font->TextColorObject()->Argb, font->TextColor());
    EXPECT_EQ(font->DisabledTextColorObject()->Argb, CArgb{0xFF949088u});
    EXPECT_EQ(font->ButtonTextColor()->Argb, CArgb{0xFF001563u});
    EXPECT_EQ(font->DisabledButtonTextColor()->Argb, CArgb{0xFF968E96u});

    if (!existed)
    {
        CDefaultFont::Destroy();
        EXPECT_EQ(CDefaultFont::Instance(), nullptr);
    }
}

} // namespace
