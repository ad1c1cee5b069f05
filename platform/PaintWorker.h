#pragma once

#include <functional>

// Runs a paint into an image on one of Qt's pool threads and waits for it.
//
// Qt's raster engine splits every fill of more than about a hundred spans
// into pieces for its global thread pool whenever it paints on a thread
// outside that pool, and waits for them. A small anti-aliased figure makes
// that many spans, so a window's background of a few hundred elements costs
// dozens of hand-offs between threads, which took about half of its rebuild.
// On a pool thread the engine fills in place.
//
// The caller's thread waits, so the paint may use whatever the caller owns,
// but nothing that must stay on the GUI thread: widgets, pixmaps, timers.
// When no pool thread is free the paint runs on the caller's thread. An
// exception thrown by the paint is thrown again on the caller's thread.
void PaintOnWorker(const std::function<void()>& paint);
