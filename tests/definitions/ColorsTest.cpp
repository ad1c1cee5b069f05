#include "definitions/Colors.h"
#include "loader/InterfaceLoader.h"

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

namespace {

// A pending colour writes an ARGB value and a colour reference into fields
// of those types only: a target made for one kind cannot stand for the other.
static_assert(!std::is_assignable_v<decltype(CPendingBaseColor::ArgbTarget)&, CColorFieldOffset<CColorRef>>);
static_assert(!std::is_assignable_v<decltype(CPendingBaseColor::ColorRefTarget)&, CColorFieldOffset<CArgb>>);

// A record with the three kinds of colour targets.
struct CColorRecord : CColorDefinition
{
    CArgb Argb{0x12345678u};
    CColorRef ColorRef{0x00ABCDEFu};
    CSharedColorPtr Object;
};

class ColorReading : public ::testing::Test
{
protected:
    void Load(const QString& body)
    {
        m_text = QStringLiteral("<Interfaces><GlobalColors>"
                                "<GlobalColor Id='orange'><Red>255</Red><Green>128</Green><Blue>0</Blue></GlobalColor>"
                                "<GlobalColor Id='loopA'><GlobalColor>loopB</GlobalColor></GlobalColor>"
                                "<GlobalColor Id='loopB'><GlobalColor>loopA</GlobalColor></GlobalColor>"
                                "<GlobalColor Id='self'><GlobalColor>self</GlobalColor><Red>1</Red><Green>2</Green><Blue>3</Blue></GlobalColor>"
                                "<GlobalColor Id='base'><BaseColor><Brightness>0.5</Brightness></BaseColor></GlobalColor>"
                                "</GlobalColors><C>")
            + body + QStringLiteral("</C></Interfaces>");
        ASSERT_TRUE(m_loader.LoadText(reinterpret_cast<const char16_t*>(m_text.utf16()), m_text.size()));
    }

    CInterfaceLoader m_loader{nullptr};
    QString m_text;
};

// The loader keeps its document private; the colour node is found again
// through a second parse of the same text.
CXmlNode FindC(CXmlDocument& doc, const QString& text)
{
    EXPECT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {}));
    return doc.Root().FirstChildElement("C");
}

TEST_F(ColorReading, ExplicitChannelsFillEveryForm)
{
    Load(QStringLiteral("<Red>255</Red><Green>128</Green><Blue>0</Blue>"));
    CXmlDocument doc;
    const CXmlNode c = FindC(doc, m_text);
    CArgb argb;
    CColorRef ref;
    CSharedColorPtr object;
    bool base = true;
    ASSERT_TRUE(m_loader.ReadColor(c, &argb, &ref, &object, &base));
    EXPECT_EQ(argb, CArgb{0xFFFF8000u});
    EXPECT_EQ(ref, CColorRef{0x000080FFu});
    ASSERT_TRUE(object);
    EXPECT_EQ(object->Argb, CArgb{0xFFFF8000u});
    EXPECT_FALSE(base);
}

TEST_F(ColorReading, ChannelsUseTheirLowEightBits)
{
    Load(QStringLiteral("<Red>300</Red><Green>0</Green><Blue>256</Blue><Alpha>128</Alpha>"));
    CXmlDocument doc;
    CArgb argb;
    ASSERT_TRUE(m_loader.ReadColor(FindC(doc, m_text), &argb, nullptr, nullptr, nullptr));
    EXPECT_EQ(argb, CArgb{0x802C0000u});
}

TEST_F(ColorReading, BaseColorThroughReadColorIsAFlagAndAPlaceholder)
{
    Load(QStringLiteral("<BaseColor><Transparency>128</Transparency></BaseColor>"));
    CXmlDocument doc;
    CArgb argb;
    CColorRef ref;
    bool base = false;
    ASSERT_TRUE(m_loader.ReadColor(FindC(doc, m_text), &argb, &ref, nullptr, &base));
    EXPECT_EQ(argb, CArgb{0x80000000u});
    EXPECT_EQ(ref, kBaseColorRef);
    EXPECT_TRUE(base);
}

TEST_F(ColorReading, UnknownGlobalColorFailsReadColorButReadColorExFallsThrough)
{
    Load(QStringLiteral("<GlobalColor>missing</GlobalColor><Red>1</Red><Green>2</Green><Blue>3</Blue>"));
    CXmlDocument doc;
    const CXmlNode c = FindC(doc, m_text);
    CArgb argb;
    // ReadColor tries the channels first, so they win here.
    EXPECT_TRUE(m_loader.ReadColor(c, &argb, nullptr, nullptr, nullptr));
    CColorRecord record;
    EXPECT_TRUE(m_loader.ReadColorEx(record, c, &record.Argb, nullptr, nullptr));
    EXPECT_EQ(record.Argb, CArgb{0xFF010203u});
    EXPECT_TRUE(record.PendingColors.empty());
}

TEST_F(ColorReading, GlobalColorCyclesCountAsAbsentInsteadOfLooping)
{
    Load(QStringLiteral("<GlobalColor>loopA</GlobalColor>"));
    CXmlDocument doc;
    const CXmlNode c = FindC(doc, m_text);
    CArgb argb{0xDEADBEEFu};
    EXPECT_FALSE(m_loader.ReadColor(c, &argb, nullptr, nullptr, nullptr));
    EXPECT_EQ(argb, CArgb{0xDEADBEEFu});
    CColorRecord record;
    EXPECT_FALSE(m_loader.ReadColorEx(record, c, &record.Argb, nullptr, nullptr));
    EXPECT_EQ(record.Argb, CArgb{0x12345678u});
}

TEST_F(ColorReading, ASelfReferenceFallsBackToTheGlobalColorsOwnChannels)
{
    Load(QStringLiteral("<GlobalColor>self</GlobalColor>"));
    CXmlDocument doc;
    CArgb argb;
    EXPECT_TRUE(m_loader.ReadColor(FindC(doc, m_text), &argb, nullptr, nullptr, nullptr));
    EXPECT_EQ(argb, CArgb{0xFF010203u});
}

TEST_F(ColorReading, ReadColorExDefersBaseColorsAndResolvesIntoCopies)
{
    Load(QStringLiteral("<GlobalColor>base</GlobalColor>"));
    CXmlDocument doc;
    CColorRecord record;
    const CXmlNode c = FindC(doc, m_text);
    ASSERT_TRUE(m_loader.ReadColorEx(record, c, &record.Argb, &record.ColorRef, &record.Object));
    EXPECT_EQ(record.Argb, CArgb{0});
    EXPECT_EQ(record.ColorRef, kBaseColorRef);
    ASSERT_TRUE(record.Object);
    EXPECT_EQ(record.Object->Argb, CArgb{0xFF000000u});
    ASSERT_EQ(record.PendingColors.size(), 1u);
    EXPECT_EQ(record.PendingColors[0].Brightness, 0.5);

    // A copy resolves into itself and leaves the original's fields alone.
    CColorRecord copy = record;
    const CArgb grey{0xFFCCCCCCu}; // lightness 0.8
    ResolvePendingColors(copy, grey);
    const CHsl hsl = ArgbToHsl(copy.Argb);
    EXPECT_NEAR(hsl.L, 0.4, 0.01);
    EXPECT_EQ(copy.ColorRef, ArgbToColorRef(copy.Argb));
    EXPECT_EQ(record.Argb, CArgb{0});
    EXPECT_EQ(copy.Object->Argb, copy.Argb); // the colour object is shared on purpose
}

TEST(ColorArithmetic, BaseDerivedFactors)
{
    const CArgb grey80{0xFFCCCCCCu};
    EXPECT_NEAR(ArgbToHsl(ComputeBaseDerivedColor(grey80, 1.0, 1.0, 0.5, 255, true, true, true)).L, 0.4, 0.005);
    const CArgb grey50{0xFF808080u};
    const double l = ArgbToHsl(grey50).L;
    EXPECT_NEAR(ArgbToHsl(ComputeBaseDerivedColor(grey50, 1.0, 1.0, 2.0, 255, true, true, false)).L, l * l * l, 0.005);
    // A factor of exactly 1 in power mode leaves the component alone.
    const CArgb blue{0xFF3366AAu};
    const CHsl unchanged = ArgbToHsl(ComputeBaseDerivedColor(blue, 1.0, 1.0, 1.0, 255, false, false, false));
    EXPECT_NEAR(unchanged.L, ArgbToHsl(blue).L, 0.005);
    EXPECT_NEAR(unchanged.S, ArgbToHsl(blue).S, 0.005);
    // Grey keeps hue and saturation 0 whatever the hue factor.
    const CHsl g = ArgbToHsl(ComputeBaseDerivedColor(grey50, 0.3, 2.0, 1.0, 0x80, true, true, true));
    EXPECT_EQ(g.H, 0.0);
    EXPECT_EQ(g.S, 0.0);
    EXPECT_EQ(ComputeBaseDerivedColor(grey50, 0.3, 1.0, 1.0, 0x180, true, true, true).Alpha(), 0x80u);
}

// A "power" factor below zero on a zero component gives 0 x infinity, and
// a factor that is not a number spreads into every channel it touches.
// Such channels have no integer value; they come out as 0, and the rest of
// the arithmetic goes on as usual.
TEST(ColorArithmetic, ChannelsWithoutANumberBecomeZero)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct
    {
        const char* Name;
        quint32 Base;
        double Hue, Saturation, Brightness;
        bool HueAsPercent, SaturationAsPercent, BrightnessAsPercent;
        quint32 Expected;
    } const rows[] = {
        // Grey has saturation 0: every channel is lost.
        {"ZeroSaturationToNegativePower", 0xFF808080u, 1.0, -1.0, 1.0, true, false, true, 0xFF000000u},
        {"ZeroLightnessToNegativePower", 0xFF000000u, 1.0, 1.0, -2.5, true, true, false, 0xFF000000u},
        // Red has hue 0: a hue that is not a number picks the lower channel
        // value for all three, so a light red turns grey.
        {"ZeroHueToNegativePower", 0xFFFF8080u, -1.0, 1.0, 1.0, false, true, true, 0xFF808080u},
        {"FactorNotANumber", 0xFF83C0D9u, 1.0, 1.0, nan, true, true, true, 0xFF000000u},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ComputeBaseDerivedColor(CArgb{row.Base}, row.Hue, row.Saturation, row.Brightness, 255,
                                          row.HueAsPercent, row.SaturationAsPercent, row.BrightnessAsPercent),
                  CArgb{row.Expected})
            << row.Name;
    }
    EXPECT_EQ(HslToArgb(CHsl{0.5, 0.5, nan}, 0x80), CArgb{0x80000000u});
    EXPECT_EQ(HslToArgb(CHsl{0.0, 0.0, std::numeric_limits<double>::infinity()}, 0xFF), CArgb{0xFF000000u});
}

TEST(ColorArithmetic, HslRoundTripsAndLightnessLimits)
{
    for (quint32 value : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF83C0D9u, 0xFF123456u}) {
        const quint32 back = HslToArgb(ArgbToHsl(CArgb{value}), 0xFF).Value;
        // Truncation may lose one step per channel, never more.
        for (int shift : {0, 8, 16})
            EXPECT_LE(std::abs(int((value >> shift) & 0xFF) - int((back >> shift) & 0xFF)), 1) << std::hex << value;
    }
    EXPECT_EQ(SetLightness(CColorRef{0x00FFFFFFu}, 1.05, true), CColorRef{0x00FFFFFFu});
    // A colour pushed to full lightness stops just below white.
    EXPECT_NEAR(ColorRefToHsl(SetLightness(CColorRef{0x00808080u}, 3.0, true)).L, 0.99, 0.005);
    EXPECT_EQ(SetLightnessArgb(CArgb{0x40FFFFFFu}, 1.05, true), CArgb{0x40FFFFFFu});
    EXPECT_NEAR(ArgbToHsl(SetSaturationArgb(CArgb{0xFFFF0000u}, 0.5, true)).S, 0.5, 0.01);
    EXPECT_EQ(SetSaturationArgb(CArgb{0x7FFF0000u}, 0.5, true).Alpha(), 0x7Fu);
}

} // namespace
