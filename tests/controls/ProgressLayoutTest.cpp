// The marquee's block along a bar: at the start in the first frame, one
// step further each time, gone for a moment after it leaves at the end and
// back at the start after that; degenerate bars give no block and no
// arithmetic trouble.

#include "controls/ProgressLayout.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct CMarqueeRow
{
    const char* Name;
    int Length;
    quint64 Step;
    int Start;
    int End;
};

TEST(MarqueeBlock, MovesAlongAndComesBack)
{
    // A bar 120 long: a block of 30 that moves 10 each step; a pass takes
    // (120 + 30) / 10 = 15 steps.
    const CMarqueeRow rows[] = {
        {"first frame at the start", 120, 0, 0, 30},
        {"one step on", 120, 1, 10, 40},
        {"leaving at the end", 120, 11, 110, 120},
        {"gone between two passes: an empty block", 120, 12, 0, 0},
        {"entering again", 120, 13, 0, 10},
        {"a full pass later, as in the first frame", 120, 15, 0, 30},
        {"a huge step count", 120, std::numeric_limits<quint64>::max(), 0, 0},
        {"a bar too short for a block of a quarter", 3, 0, 0, 1},
        {"no bar", 0, 5, 0, 0},
        {"a negative length", -10, 5, 0, 0},
    };
    for (const CMarqueeRow& row : rows) {
        const CMarqueeBlock block = MarqueeBlock(row.Length, row.Step);
        if (row.Step == std::numeric_limits<quint64>::max()) {
            // Whatever the step, the block stays inside the bar.
            EXPECT_GE(block.Start, 0) << row.Name;
            EXPECT_LE(block.End, row.Length) << row.Name;
            EXPECT_LE(block.Start, block.End) << row.Name;
            continue;
        }
        EXPECT_EQ(block.Start, row.Start) << row.Name;
        EXPECT_EQ(block.End, row.End) << row.Name;
    }
}

} // namespace
