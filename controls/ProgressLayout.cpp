/*
 * Finds the marquee block by moving its end around a cycle of bar plus block length.
 */
#include "controls/ProgressLayout.h"

#include <algorithm>

CMarqueeBlock MarqueeBlock(int length, quint64 step)
{
    if (length <= 0)
        return {};
    const qint64 block = std::max(1, length / 4);
    const qint64 advance = std::max(1, length / 12);
    const qint64 period = length + block;
    // Reducing the step first keeps the product small. Length 120 gives period 150: step 0 ends at
    // 30, step 12 at 0.
    const qint64 end = (block + qint64((step % quint64(period)) * quint64(advance) % quint64(period))) % period;
    CMarqueeBlock result;
    result.Start = int(std::max<qint64>(0, end - block));
    result.End = int(std::min<qint64>(length, end));
    if (result.End < result.Start)
        result.End = result.Start;
    return result;
}
