#include "platform/ColorMath.h"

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
// Both stay as cheap to pass as the number they wrap.
static_assert(std::is_trivially_copyable_v<CArgb> && sizeof(CArgb) == sizeof(quint32));
static_assert(std::is_trivially_copyable_v<CColorRef> && sizeof(CColorRef) == sizeof(quint32));

// Failure messages show the number each holds, not the bytes of an object.
TEST(ColorTypes, PrintAsTheNumberTheyHold)
{
    EXPECT_EQ(testing::PrintToString(CArgb{0x0A0B0C0Du}), "0A0B0C0D");
    EXPECT_EQ(testing::PrintToString(CColorRef{0x00FFEE01u}), "00FFEE01");
}

} // namespace
