// The pure rules of check boxes and radios: which siblings form a radio's
// group, and where the standard look puts its indicator, caption and focus
// rectangle.

#include "controls/TogglePainter.h"
#include "controls/ToggleDefinition.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct CGroupRow
{
    const char* Name;
    // Siblings in creation order: 'r' a button without the group style,
    // 'G' a button with it, 'x' a window of another class.
    const char* Siblings;
    std::size_t Self;
    bool NewGroup;
    std::size_t First;
    std::size_t Last;
};

TEST(ToggleRules, RadioGroupRange)
{
    const CGroupRow rows[] = {
        {"back to the first window that starts a group", "rGrrrG", 3, false, 1, 4},
        {"back to the first sibling", "rrrx", 2, false, 0, 2},
        {"back to a window of another class, which is left out", "Grxrr", 4, false, 3, 4},
        {"a new group does not reach back", "GrrGr", 3, true, 3, 4},
        {"forward up to a window of another class", "Grrxr", 0, true, 0, 2},
        {"alone", "xGx", 1, true, 1, 1},
    };
    for (const CGroupRow& row : rows) {
        SCOPED_TRACE(row.Name);
        std::vector<CGroupSibling> siblings;
        for (const char* c = row.Siblings; *c != 0; ++c)
            siblings.push_back({*c != 'x', *c == 'G'});
        const CGroupRange range = RadioGroupRange(siblings, row.Self, row.NewGroup);
        EXPECT_EQ(range.First, row.First);
        EXPECT_EQ(range.Last, row.Last);
    }
}

TEST(ToggleRules, StandardLayout)
{
    CToggleLayoutInput input;
    input.Glyph = QSize(13, 13);
    input.Text = QSize(50, 13);
    CToggleLayout layout = ComputeToggleLayout(input);
    EXPECT_EQ(layout.Glyph, QRect(0, 1, 13, 13)) << "below the focus border";
    EXPECT_EQ(layout.Text, QRect(16, 1, 50, 13)) << "the focus border and two pixels after the indicator";
    EXPECT_EQ(layout.Focus, QRect(15, 0, 52, 15));

    // A caption taller than the indicator rises above it; the halving
    // rounds towards zero.
    input.Text = QSize(30, 16);
    layout = ComputeToggleLayout(input);
    EXPECT_EQ(layout.Text, QRect(16, 0, 30, 16));

    input.Text.reset();
    layout = ComputeToggleLayout(input);
    EXPECT_FALSE(layout.Text);
    EXPECT_FALSE(layout.Focus) << "no caption, no focus rectangle";
}

} // namespace
