#pragma once

// The system metrics of the add-on's platform that decide how its controls
// are laid out, at the screen's resolution, so that a control takes the room
// it takes there whatever Qt's style would give it.

// The width of a vertical scroll bar, which is also the height of a
// horizontal one: 17 pixels at 96 dpi, in proportion at other resolutions.
int SystemScrollBarWidth();
