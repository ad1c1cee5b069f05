#include "platform/Brushes.h"
#include "platform/ColorMath.h"
#include "platform/Pen.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// An ARGB value and a colour reference hold their red and blue the other
// way round, so passing one where the other is expected must not compile.
static_assert(!std::is_convertible_v<CArgb, CColorRef>);
static_assert(!std::is_convertible_v<CColorRef, CArgb>);
static_assert(!std::is_convertible_v<quint32, CArgb>);
static_assert(!std::is_convertible_v<quint32, CColorRef>);
static_assert(!std::is_convertible_v<CArgb, quint32>);
static_assert(!std::is_convertible_v<CColorRef, quint32>);
// Not even an explicit construction turns one kind into the other.
static_assert(!std::is_constructible_v<CArgb, CColorRef>);
static_assert(!std::is_constructible_v<CColorRef, CArgb>);
// The drawing service paints with ARGB values only.
static_assert(std::is_constructible_v<CSolidBrush, CArgb>);
static_assert(!std::is_constructible_v<CSolidBrush, CColorRef>);
static_assert(!std::is_constructible_v<CSolidBrush, quint32>);
static_assert(!std::is_constructible_v<CPen, CColorRef, float>);
// Both stay as cheap to pass as the number they wrap.
static_assert(std::is_trivially_copyable_v<CArgb> && sizeof(CArgb) == sizeof(quint32));
static_assert(std::is_trivially_copyable_v<CColorRef> && sizeof(CColorRef) == sizeof(quint32));

TEST(ColorTypes, ConversionsSwapRedAndBlueAndHandleAlphaAsDocumented)
{
    struct Row
    {
        const char* Name;
        quint32 Argb;
        quint32 ColorRef;
    };
    const Row rows[] = {
        {"distinct channels", 0xFF102030u, 0x00302010u},
        {"pure red", 0xFFFF0000u, 0x000000FFu},
        {"pure blue", 0xFF0000FFu, 0x00FF0000u},
        {"green stays in the middle", 0xFF00FF00u, 0x0000FF00u},
        {"black", 0xFF000000u, 0x00000000u},
        {"white", 0xFFFFFFFFu, 0x00FFFFFFu},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(ArgbToColorRef(CArgb{row.Argb}), CColorRef{row.ColorRef});
        EXPECT_EQ(ColorRefToArgb(CColorRef{row.ColorRef}), CArgb{row.Argb}) << "opaque unless told otherwise";
        // A colour reference has no alpha: it is dropped one way and given
        // the other.
        EXPECT_EQ(ArgbToColorRef(CArgb{(row.Argb & 0x00FFFFFFu) | 0x40000000u}), CColorRef{row.ColorRef});
        EXPECT_EQ(ColorRefToArgb(CColorRef{row.ColorRef}, 0x40), CArgb{(row.Argb & 0x00FFFFFFu) | 0x40000000u});
    }
    // Only the low byte of the alpha counts, and a colour reference's top
    // byte is no channel.
    EXPECT_EQ(ColorRefToArgb(CColorRef{0x00302010u}, 0x180), CArgb{0x80102030u});
    EXPECT_EQ(ColorRefToArgb(CColorRef{0xAB302010u}, 0x7F), CArgb{0x7F102030u});
}

// Failure messages show the number each holds, not the bytes of an object.
TEST(ColorTypes, PrintAsTheNumberTheyHold)
{
    EXPECT_EQ(testing::PrintToString(CArgb{0x0A0B0C0Du}), "0A0B0C0D");
    EXPECT_EQ(testing::PrintToString(CColorRef{0x00FFEE01u}), "00FFEE01");
}

} // namespace
