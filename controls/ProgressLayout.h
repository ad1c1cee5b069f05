#pragma once

// The marquee of a progress bar without a range: a block a quarter of the
// bar long that moves along the bar by one step every 300 ms, enters again
// at the start once it has left at the end, and shows at the start in the
// first frame. No widgets here.

#include <QtGlobal>

// Time between two steps of a marquee.
constexpr int kMarqueeStepMs = 300;

struct CMarqueeBlock
{
    // Start and exclusive end along the bar, measured from where progress
    // starts (the left, or the bottom of a vertical bar); empty when the
    // block is between two passes.
    int Start = 0;
    int End = 0;
};

// The block after `step` steps along a bar `length` pixels long.
CMarqueeBlock MarqueeBlock(int length, quint64 step);
