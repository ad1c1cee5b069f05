#pragma once

// Steps that the range controls (spin, slider, scroll bar and progress bar)
// share while they complete their definitions and set up their widgets.

#include "definitions/ControlInfo.h"

#include <QtGlobal>

// Gives a slider or progress bar without a bottom edge its default height
// (in dialog units, or in pixels when its size is given in pixels), then,
// when it is vertical, exchanges its width and height around the top-left
// corner: the file gives the size of a vertical bar as if it lay
// horizontally. Computed in 64 bits and kept in the 32-bit range, so that
// no coordinate overflows.
void CompleteRangeRect(CControlInfo& info, int heightUnits, int heightPixels, bool vertical);

// A range whose minimum lies above its maximum, put the right way round.
// True when the two were exchanged.
bool OrderRange(qint32& minimum, qint32& maximum);

// The words that name a range control in messages ("slider \"Volume\"").
QString RangeControlName(const char* kindWord, const CControlInfo& info);
