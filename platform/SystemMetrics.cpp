#include "platform/SystemMetrics.h"

#include "platform/FontMetrics.h"
#include "platform/Rounding.h"

namespace
{

// The platform's metric at its reference resolution.
constexpr int kScrollBarWidthAt96Dpi = 17;
constexpr int kReferenceDpi = 96;

} // namespace

int SystemScrollBarWidth()
{
    const int dpi = ScreenLogicalDpiY();
    if (dpi <= 0)
        return kScrollBarWidthAt96Dpi;
    return MulDiv(kScrollBarWidthAt96Dpi, dpi, kReferenceDpi);
}
