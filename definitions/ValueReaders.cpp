/*
 * Converts the text of XML child elements and attributes into typed values. Each public reader
 * passes a converter to ReadElementValue or ReadAttributeValue, which finds the text and runs the
 * converter on it. Integers are strict: the whole text must be a number, and it is rounded and
 * checked against the range before it is stored. Reals are lenient and take the leading number or
 * 0.0. Both kinds rely on DecimalPrefixLength to decide what a number looks like and on
 * ParseDecimal to compute it.
 */
#include "definitions/ValueReaders.h"

#include "platform/XmlWhiteSpace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// The length of the longest decimal number at the start of `text`
// (optional sign, digits, optional fraction, optional exponent), or 0.
qsizetype DecimalPrefixLength(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    // isDigit also accepts digits of other scripts, which ParseDecimal could not read, so the
    // second test keeps to ASCII.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    // The point counts only with a digit on at least one side: "5." and ".5" both give length 2,
    // while "." alone gives 0.
    if (i < n && text[i] == u'.') {
        qsizetype j = i + 1;
        qsizetype fraction = 0;
        while (j < n && text[j].unicode() >= '0' && text[j].unicode() <= '9') {
            ++j;
            ++fraction;
        }
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0)
        return 0;
    // An exponent without digits is not part of the number: "12e" gives length 2, but "12e+3"
    // gives 5.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        qsizetype exponent = 0;
        while (j < n && text[j].unicode() >= '0' && text[j].unicode() <= '9') {
            ++j;
            ++exponent;
        }
        if (exponent > 0)
            i = j;
    }
    return i;
}

// Expects text that DecimalPrefixLength has accepted, which is plain ASCII, so the Latin-1
// conversion loses nothing. The result does not depend on the locale. Numbers too large for a
// double, such as "1e999", return false.
bool ParseDecimal(QStringView text, double& value)
{
    const std::string ascii = text.toLatin1().toStdString();
    // from_chars rejects a leading '+', which the file format allows.
    const char* begin = ascii.data();
    const char* end = begin + ascii.size();
    if (begin != end && *begin == '+')
        ++begin;
    const auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// A whole-text number with surrounding blanks, rounded to the nearest
// integer with halves going to the even neighbour.
bool ConvertWholeNumber(const QString& text, double& rounded)
{
    const QStringView body = TrimXmlWhiteSpace(QStringView(text));
    // The number must fill the trimmed text: "12px" has a prefix of 2 in a length of 4 and is
    // refused.
    if (body.isEmpty() || DecimalPrefixLength(body) != body.size())
        return false;
    double value = 0.0;
    if (!ParseDecimal(body, value) || !std::isfinite(value))
        return false;
    // So "2.5" becomes 2 and "3.5" becomes 4.
    rounded = std::nearbyint(value); // the default rounding mode is to nearest, ties to even
    return true;
}

// The steps run in order and stop at the first failure, so a missing child is never asked for its
// text and the converter sees only text that was found. The converter alone writes the
// destination, which is why it must leave it untouched when it returns false.
template <typename TConvert>
bool ReadElementValue(const CXmlNode& element, const char* name, TConvert&& convert)
{
    const CXmlNode child = element.FirstChildElement(name);
    QString text;
    return child && child.Text(text) && convert(text);
}

// Works like ReadElementValue, with the attribute's text in place of a child's.
template <typename TConvert>
bool ReadAttributeValue(const CXmlAttributes& attributes, const char* name, TConvert&& convert)
{
    QString text;
    return attributes.Element().Attribute(name, text) && convert(text);
}

} // namespace

// Blanks are not trimmed here, unlike for numbers, so " true" is refused. Only the exact digits
// "0" and "1" count, not "1.0".
bool ConvertBool(const QString& text, bool& value)
{
    if (text == u"0" || text.compare(u"false", Qt::CaseInsensitive) == 0) {
        value = false;
        return true;
    }
    if (text == u"1" || text.compare(u"true", Qt::CaseInsensitive) == 0) {
        value = true;
        return true;
    }
    return false;
}

// The range is tested after rounding, so "2147483647.4" is accepted as 2147483647 while
// "2147483648" is refused. A double holds every 32-bit integer exactly, and testing before the
// cast matters because casting a value out of range is undefined.
bool ConvertInt(const QString& text, qint32& value)
{
    double rounded = 0.0;
    if (!ConvertWholeNumber(text, rounded) || rounded < double(std::numeric_limits<qint32>::min())
        || rounded > double(std::numeric_limits<qint32>::max()))
        return false;
    value = qint32(rounded);
    return true;
}

// The upper limit also applies to the rounded value: "4294967295.5" goes to the even neighbour
// 4294967296 and is refused.
bool ConvertUInt(const QString& text, quint32& value)
{
    double rounded = 0.0;
    // A negative number is out of range, but "-0.4" rounds to zero and is fine.
    if (!ConvertWholeNumber(text, rounded) || rounded < 0.0
        || rounded > double(std::numeric_limits<quint32>::max()))
        return false;
    value = quint32(rounded);
    return true;
}

// Only leading blanks need skipping, because whatever follows the number is ignored: " 12.5px"
// gives 12.5. Text without a leading number and numbers too large for a double give 0.0.
double ConvertDouble(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && IsXmlWhiteSpace(text[start]))
        ++start;
    const QStringView rest = QStringView(text).mid(start);
    const qsizetype length = DecimalPrefixLength(rest);
    double value = 0.0;
    if (length == 0 || !ParseDecimal(rest.left(length), value) || !std::isfinite(value))
        return 0.0;
    return value;
}

bool ReadElementBool(const CXmlNode& element, const char* name, bool& value)
{
    return ReadElementValue(element, name, [&](const QString& t) { return ConvertBool(t, value); });
}

bool ReadElementUInt(const CXmlNode& element, const char* name, quint32& value)
{
    return ReadElementValue(element, name, [&](const QString& t) { return ConvertUInt(t, value); });
}

bool ReadElementInt(const CXmlNode& element, const char* name, qint32& value)
{
    return ReadElementValue(element, name, [&](const QString& t) { return ConvertInt(t, value); });
}

// Any text that is found counts as a value, so an unreadable one replaces the default with 0.0,
// whereas the integer readers would keep the default.
bool ReadElementDouble(const CXmlNode& element, const char* name, double& value)
{
    return ReadElementValue(element, name, [&](const QString& t) {
        value = ConvertDouble(t);
        return true;
    });
}

bool ReadElementFloat(const CXmlNode& element, const char* name, float& value)
{
    return ReadElementValue(element, name, [&](const QString& t) {
        // A finite number beyond the range of a 32-bit real has no value
        // there; it is kept at the nearest one.
        constexpr double kMax = std::numeric_limits<float>::max();
        // Limiting comes before the cast, since converting a double beyond the float range is
        // undefined. "1e300" ends at the largest float, but "1e999" is already 0.0 when it leaves
        // ConvertDouble.
        value = float(std::clamp(ConvertDouble(t), -kMax, kMax));
        return true;
    });
}

// The text is stored without trimming or checking, so this fails only when the child or its text
// is missing.
bool ReadElementString(const CXmlNode& element, const char* name, QString& value)
{
    return ReadElementValue(element, name, [&](const QString& t) {
        value = t;
        return true;
    });
}

bool ReadAttributeBool(const CXmlAttributes& attributes, const char* name, bool& value)
{
    return ReadAttributeValue(attributes, name, [&](const QString& t) { return ConvertBool(t, value); });
}

bool ReadAttributeUInt(const CXmlAttributes& attributes, const char* name, quint32& value)
{
    return ReadAttributeValue(attributes, name, [&](const QString& t) { return ConvertUInt(t, value); });
}

bool ReadAttributeInt(const CXmlAttributes& attributes, const char* name, qint32& value)
{
    return ReadAttributeValue(attributes, name, [&](const QString& t) { return ConvertInt(t, value); });
}

// As with the element reader, an attribute that is present but unreadable stores 0.0 and returns
// true.
bool ReadAttributeDouble(const CXmlAttributes& attributes, const char* name, double& value)
{
    return ReadAttributeValue(attributes, name, [&](const QString& t) {
        value = ConvertDouble(t);
        return true;
    });
}

bool ReadAttributeFloat(const CXmlAttributes& attributes, const char* name, float& value)
{
    return ReadAttributeValue(attributes, name, [&](const QString& t) {
        // A finite number beyond the range of a 32-bit real has no value
        // there; it is kept at the nearest one.
        constexpr double kMax = std::numeric_limits<float>::max();
        value = float(std::clamp(ConvertDouble(t), -kMax, kMax));
        return true;
    });
}

// An attribute that is present succeeds whatever its text, so callers that need a certain word
// must check it themselves, as MatchEnumWord does.
bool ReadAttributeString(const CXmlAttributes& attributes, const char* name, QString& value)
{
    return ReadAttributeValue(attributes, name, [&](const QString& t) {
        value = t;
        return true;
    });
}
