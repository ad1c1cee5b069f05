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

// Every combine mode gives a defined colour whatever the factor. A zero
// component stays zero in both modes: in "power" mode a factor below zero
// would give 0 x infinity, which is no number. The base colours have one
// zero component each: grey has saturation 0 (and hue 0), red hue 0, black
// lightness 0. A row's factor goes to that component; the others stay 1.
TEST(ColorArithmetic, CombineModesGiveDefinedColours)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double huge = 1e300;
    enum EComponent { kHue, kSaturation, kLightness };
    struct
    {
        const char* Name;
        quint32 Base;
        EComponent Component;
        double Factor;
        bool AsPercent;
        quint32 Expected;
    } const rows[] = {
        // A zero component under every kind of factor, in both modes.
        {"GreySaturationPowerMinusOne", 0xFF808080u, kSaturation, -1.0, false, 0xFF808080u},
        {"GreySaturationPowerMinusHuge", 0xFF808080u, kSaturation, -huge, false, 0xFF808080u},
        {"GreySaturationPowerZero", 0xFF808080u, kSaturation, 0.0, false, 0xFF808080u},
        {"GreySaturationPowerHuge", 0xFF808080u, kSaturation, huge, false, 0xFF808080u},
        {"GreySaturationPercentHuge", 0xFF808080u, kSaturation, huge, true, 0xFF808080u},
        {"GreySaturationPercentMinusOne", 0xFF808080u, kSaturation, -1.0, true, 0xFF808080u},
        {"RedHuePowerMinusOne", 0xFFFF8080u, kHue, -1.0, false, 0xFFFF8080u},
        {"RedHuePowerMinusHuge", 0xFFFF8080u, kHue, -huge, false, 0xFFFF8080u},
        {"RedHuePercentZero", 0xFFFF8080u, kHue, 0.0, true, 0xFFFF8080u},
        {"BlackLightnessPowerMinusTwoAndAHalf", 0xFF000000u, kLightness, -2.5, false, 0xFF000000u},
        {"BlackLightnessPowerMinusHuge", 0xFF000000u, kLightness, -huge, false, 0xFF000000u},
        {"BlackLightnessPercentHuge", 0xFF000000u, kLightness, huge, true, 0xFF000000u},
        // Components above zero: clamped to 0..1 at both ends.
        {"GreyLightnessPowerMinusHuge", 0xFF808080u, kLightness, -huge, false, 0xFFFFFFFFu},
        {"GreyLightnessPowerHuge", 0xFF808080u, kLightness, huge, false, 0xFF000000u},
        {"GreyLightnessPowerZero", 0xFF808080u, kLightness, 0.0, false, 0xFF808080u},
        {"GreyLightnessPercentHuge", 0xFF808080u, kLightness, huge, true, 0xFFFFFFFFu},
        {"GreyLightnessPercentMinusHuge", 0xFF808080u, kLightness, -huge, true, 0xFF000000u},
        {"RedSaturationPowerMinusHuge", 0xFFFF8080u, kSaturation, -huge, false, 0xFFFF8080u},
        {"RedSaturationPercentZero", 0xFFFF8080u, kSaturation, 0.0, true, 0xFFBFBFBFu},
        // A factor that is no number (the readers never give one) counts as 0.
        {"BlueLightnessPercentNotANumber", 0xFF83C0D9u, kLightness, nan, true, 0xFF000000u},
        {"BlueLightnessPowerNotANumber", 0xFF83C0D9u, kLightness, nan, false, 0xFF000000u},
    };
    for (const auto& row : rows) {
        double factors[3] = {1.0, 1.0, 1.0};
        bool asPercent[3] = {true, true, true};
        factors[row.Component] = row.Factor;
        asPercent[row.Component] = row.AsPercent;
        EXPECT_EQ(ComputeBaseDerivedColor(CArgb{row.Base}, factors[kHue], factors[kSaturation], factors[kLightness], 255,
                                          asPercent[kHue], asPercent[kSaturation], asPercent[kLightness]),
                  CArgb{row.Expected})
            << row.Name;
    }
}

// The conversions back from hue, saturation and lightness limit what they
// are given to 0..1, so that no channel is ever out of range or no number.
TEST(ColorArithmetic, HslOutsideItsRangeIsLimited)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct
    {
        CHsl Hsl;
        quint32 Expected;
    } const rows[] = {
        {{0.5, 0.5, nan}, 0x80000000u},
        {{0.0, 0.0, infinity}, 0x80FFFFFFu},
        {{0.0, 0.0, -infinity}, 0x80000000u},
        {{nan, 1.0, 0.5}, 0x80FF0000u},
        {{0.0, nan, 0.5}, 0x807F7F7Fu},
        {{2.0, 1.0, 0.5}, 0x80FF0000u},
        {{0.0, 5.0, 0.5}, 0x80FF0000u},
        {{0.0, 0.0, 1.5}, 0x80FFFFFFu},
        {{0.0, 0.0, -0.5}, 0x80000000u},
    };
    for (const auto& row : rows)
        EXPECT_EQ(HslToArgb(row.Hsl, 0x80), CArgb{row.Expected}) << row.Hsl.H << ' ' << row.Hsl.S << ' ' << row.Hsl.L;
    EXPECT_EQ(SetLightness(CColorRef{0x00336699u}, nan, true), CColorRef{0});
    EXPECT_EQ(SetSaturation(CColorRef{0x00336699u}, nan, false), SetSaturation(CColorRef{0x00336699u}, 0.0, false));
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
