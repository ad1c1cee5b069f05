#include "controls/ListViewColumns.h"

#include "platform/SystemMetrics.h"

#include <QtGlobal>
#include <algorithm>

namespace {

constexpr int kNotGiven = -1;

// Widths are computed in 64 bits and then brought into the limits, so that
// a huge width or percentage in the file never overflows.
int Limit(qint64 width, bool& cut)
{
    if (width < 0)
        return 0;
    if (width > kMaxColumnWidth) {
        cut = true;
        return kMaxColumnWidth;
    }
    return int(width);
}

qint64 Percent(int available, int width)
{
    return qint64(available) * width / 100;
}

// Relative widths: each given width is a share of W; what the given ones
// leave is shared by the columns without a width, and a single column
// without one takes all of W.
std::vector<int> RelativeWidths(const std::vector<int>& given, int available, bool& cut)
{
    std::vector<int> widths(given.size(), 0);
    if (given.size() == 1 && given[0] == kNotGiven) {
        widths[0] = Limit(available, cut);
        return widths;
    }
    qint64 used = 0;
    std::size_t without = 0;
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (given[i] == kNotGiven) {
            ++without;
            continue;
        }
        widths[i] = Limit(Percent(available, given[i]), cut);
        used += widths[i];
    }
    if (without > 0) {
        const qint64 share = std::max<qint64>(0, qint64(available) - used) / qint64(without);
        for (std::size_t i = 0; i < given.size(); ++i) {
            if (given[i] == kNotGiven)
                widths[i] = Limit(share, cut);
        }
    }
    return widths;
}

// Keeps the total of all columns within kMaxColumnsTotalWidth by cutting
// the columns that pass it.
void LimitTotal(std::vector<int>& widths, bool& cut)
{
    qint64 total = 0;
    for (int& width : widths) {
        const qint64 room = kMaxColumnsTotalWidth - total;
        if (width > room) {
            width = int(std::max<qint64>(0, room));
            cut = true;
        }
        total += width;
    }
}

} // namespace

int AvailableColumnWidth(int controlWidth)
{
    return controlWidth - SystemScrollBarWidth();
}

CColumnWidths InitialColumnWidths(const std::vector<int>& given, bool relative, int available)
{
    CColumnWidths result;
    if (relative) {
        result.Widths = RelativeWidths(given, available, result.Cut);
    } else {
        qint64 used = 0;
        for (const int width : given) {
            const int applied = Limit(width == kNotGiven ? qint64(available) - used : qint64(width), result.Cut);
            result.Widths.push_back(applied);
            used += applied;
        }
    }
    LimitTotal(result.Widths, result.Cut);
    return result;
}

std::vector<std::optional<int>> ResizedColumnWidths(const std::vector<int>& given, bool relative, int available)
{
    std::vector<std::optional<int>> result(given.size());
    bool cut = false;
    if (relative) {
        std::vector<int> widths = RelativeWidths(given, available, cut);
        LimitTotal(widths, cut);
        for (std::size_t i = 0; i < widths.size(); ++i)
            result[i] = widths[i];
        return result;
    }
    if (given.empty() || given.back() != kNotGiven)
        return result;
    qint64 others = 0;
    for (std::size_t i = 0; i + 1 < given.size(); ++i) {
        if (given[i] != kNotGiven)
            others += std::max(0, std::min(given[i], kMaxColumnWidth));
    }
    result.back() = Limit(qint64(available) - others, cut);
    return result;
}
