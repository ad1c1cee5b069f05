/*
 * Real inputs are tested for NaN and against the int limits before they are cast, since casting an
 * out-of-range value is undefined. One template rounds both real widths, and the scaling functions
 * use its float form, while MulDiv works in integers alone.
 */
#include "platform/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

template <typename Real>
int RoundReal(Real x)
{
    if (std::isnan(x))
        return 0;
    // As a float this limit becomes 2147483648, one above the largest int, so the comparison must
    // be >= to keep that value from the cast.
    constexpr Real kMax = static_cast<Real>(std::numeric_limits<int>::max());
    constexpr Real kMin = static_cast<Real>(std::numeric_limits<int>::min());
    if (x >= kMax)
        return std::numeric_limits<int>::max();
    if (x <= kMin)
        return std::numeric_limits<int>::min();
    const Real whole = std::trunc(x);
    const int result = static_cast<int>(whole);
    // For negative x the difference is never positive: -2.7 leaves -0.7, so the result stays -2.
    return (x - whole) > static_cast<Real>(0.5) ? result + 1 : result;
}

} // namespace

int RoundToInt(double x)
{
    return RoundReal(x);
}

int RoundFloatToInt(float x)
{
    return RoundReal(x);
}

int TruncateToInt(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

int ClampToInt(qint64 value)
{
    return static_cast<int>(
        std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int ScaleInt(int n, float factor)
{
    // A float holds integers exactly only up to 16777216, so larger n may already be rounded here.
    return RoundFloatToInt(static_cast<float>(n) * factor);
}

int ScaleUInt(quint32 n, float factor)
{
    return RoundFloatToInt(static_cast<float>(n) * factor);
}

int MulDiv(int number, int numerator, int denominator)
{
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = denominator / 2;
    // Negating first makes halves round symmetrically: -5 * 1 / 2 gives -((5 + 1) / 2) = -3.
    return int(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}
