/*
 * Checks how text from XML becomes integers, booleans, reals and strings, first through the bare
 * conversion functions and then through the readers that look up an element or attribute by name.
 * Most destinations are loaded beforehand with a value that the input would not give, so a test
 * can tell a stored result from one left alone. Integers and booleans refuse bad text and keep the
 * destination, while reals turn it into 0.0 and still count as read.
 */
#include "definitions/ValueReaders.h"

#include <gtest/gtest.h>

#include <limits>

#include <optional>

namespace {

// The two expectations are separate because one text may fit only one type: "-1" is signed only,
// "4294967295" unsigned only.
struct CIntRow
{
    const char* Text;
    std::optional<qint32> Signed;    // nullopt: counts as absent
    std::optional<quint32> Unsigned; // nullopt: counts as absent
};

class IntegerConversion : public ::testing::TestWithParam<CIntRow>
{
};

TEST_P(IntegerConversion, ConvertsOrLeavesTheDefault)
{
    const CIntRow& row = GetParam();
    // No row contains -777 or 777, so finding them afterwards proves that a refused text wrote
    // nothing.
    qint32 s = -777;
    EXPECT_EQ(ConvertInt(QString::fromUtf8(row.Text), s), row.Signed.has_value());
    EXPECT_EQ(s, row.Signed.value_or(-777));
    quint32 u = 777;
    EXPECT_EQ(ConvertUInt(QString::fromUtf8(row.Text), u), row.Unsigned.has_value());
    EXPECT_EQ(u, row.Unsigned.value_or(777));
}

// Exact halves round to the even neighbour: 2.5 gives 2 but 3.5 gives 4. The whole text must be a
// decimal number, apart from spaces around it, so "12abc" and "0x10" are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, IntegerConversion,
    ::testing::Values(CIntRow{"42", 42, 42u}, CIntRow{" +7 ", 7, 7u}, CIntRow{"-1", -1, std::nullopt},
                      CIntRow{"2.5", 2, 2u}, CIntRow{"3.5", 4, 4u}, CIntRow{"-2.5", -2, std::nullopt},
                      CIntRow{"1e3", 1000, 1000u}, CIntRow{"abc", std::nullopt, std::nullopt},
                      CIntRow{"", std::nullopt, std::nullopt}, CIntRow{"12abc", std::nullopt, std::nullopt},
                      CIntRow{"4294967295", std::nullopt, 4294967295u},
                      CIntRow{"4294967296", std::nullopt, std::nullopt},
                      CIntRow{"-2147483648", -2147483648, std::nullopt},
                      CIntRow{"2147483648", std::nullopt, 2147483648u}, CIntRow{"0x10", std::nullopt, std::nullopt},
                      CIntRow{"inf", std::nullopt, std::nullopt}));

TEST(BooleanConversion, AcceptsOnlyTheFourWords)
{
    const struct
    {
        const char* Text;
        std::optional<bool> Value;
    } rows[] = {{"0", false}, {"1", true}, {"TRUE", true}, {"fAlSe", false}, {"yes", std::nullopt},
                {" 1", std::nullopt}, {"", std::nullopt}, {"01", std::nullopt}};
    for (const auto& row : rows) {
        // Starting from true makes a stored false visible; for the "true" rows only the returned
        // flag shows success. Unlike the integers, " 1" is refused, so callers must trim first.
        bool value = true;
        const bool stored = ConvertBool(QString::fromUtf8(row.Text), value);
        EXPECT_EQ(stored, row.Value.has_value()) << row.Text;
        if (row.Value)
            EXPECT_EQ(value, *row.Value) << row.Text;
        else
            EXPECT_TRUE(value) << row.Text;
    }
}

TEST(RealConversion, TakesTheLongestLeadingNumberWhateverTheLocale)
{
    const struct
    {
        // In "  -2.25e1x" the spaces are skipped, the exponent gives -22.5 and the x ends the
        // number. "1e" drops its incomplete exponent, and "1e999", too large for a double, gives
        // 0.0 rather than infinity.
        const char* Text;
        double Value;
    } rows[] = {{"1.5", 1.5}, {"1,5", 1.0}, {"abc", 0.0}, {"  -2.25e1x", -22.5}, {".5", 0.5},
                {"5.", 5.0}, {"1e", 1.0}, {"+3", 3.0}, {"", 0.0}, {"1e999", 0.0}};
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(ConvertDouble(QString::fromUtf8(row.Text)), row.Value) << row.Text;
}

// A 32-bit real takes a number beyond its range as the nearest one it has,
// not as an infinity that later sums and conversions would carry on.
TEST(ValueReaders, RealOfThirtyTwoBitsKeepsANumberBeyondItsRangeAtTheNearestOne)
{
    constexpr float kMax = std::numeric_limits<float>::max();
    const struct
    {
        // 1e300 fits a double but not a float, so it is limited to the largest float; 1e999
        // exceeds even a double and gives 0.
        const char* Text;
        float Value;
    } rows[] = {{"2.5", 2.5f}, {"1e300", kMax}, {"-1e300", -kMax}, {"3.4e38", 3.4e38f}, {"1e999", 0.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Text);
        CXmlDocument doc;
        const QString text = QStringLiteral("<R><V>%1</V></R>").arg(QString::fromUtf8(row.Text));
        ASSERT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {}));
        float value = 7.0f;
        EXPECT_TRUE(ReadElementFloat(doc.Root(), "V", value));
        EXPECT_EQ(value, row.Value);
    }
}

TEST(ValueReaders, FindExactNamesAndKeepTheDestinationWhenAbsent)
{
    CXmlDocument doc;
    // Flag and flag hold opposite values, so a lookup that ignored case could be noticed.
    const QString text = QStringLiteral(
        "<R a='1 ' B='x' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xsi:type='T'>"
        "<Flag> true </Flag><flag>0</flag><N>  -5 </N><S><i>a</i>b</S><E/></R>");
    ASSERT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {}));
    const CXmlNode root = doc.Root();

    bool flag = false;
    EXPECT_TRUE(ReadElementBool(root, "Flag", flag)); // text is trimmed before conversion
    EXPECT_TRUE(flag);
    qint32 n = 0;
    EXPECT_TRUE(ReadElementInt(root, "N", n));
    EXPECT_EQ(n, -5);
    quint32 u = 9;
    // The element exists, but -5 has no unsigned value, so it counts as absent.
    EXPECT_FALSE(ReadElementUInt(root, "N", u));
    EXPECT_EQ(u, 9u);
    QString s = QStringLiteral("keep");
    // Text of nested elements is joined in document order: "a" from the inner element, then "b".
    EXPECT_TRUE(ReadElementString(root, "S", s));
    EXPECT_EQ(s, QStringLiteral("ab"));
    // An empty element is present, so it overwrites "ab" with an empty string; a missing one would
    // leave it.
    EXPECT_TRUE(ReadElementString(root, "E", s));
    EXPECT_TRUE(s.isEmpty());
    s = QStringLiteral("keep");
    EXPECT_FALSE(ReadElementString(root, "s", s)); // names are exact
    EXPECT_EQ(s, QStringLiteral("keep"));

    const CXmlAttributes attributes(root);
    bool a = false;
    EXPECT_FALSE(ReadAttributeBool(attributes, "a", a)); // "1 " is not a boolean
    EXPECT_TRUE(ReadAttributeString(attributes, "xsi:type", s));
    EXPECT_EQ(s, QStringLiteral("T"));
    // The prefix is part of the name, so "type" alone does not find xsi:type.
    EXPECT_FALSE(ReadAttributeString(attributes, "type", s));
    double d = 7.0;
    EXPECT_TRUE(ReadAttributeDouble(attributes, "B", d)); // present but not a number: 0.0
    EXPECT_EQ(d, 0.0);
}

} // namespace
