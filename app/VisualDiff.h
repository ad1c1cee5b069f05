#pragma once

// `tessary-cli diff OLD.xml NEW.xml OUT_DIR`: every window of two versions
// of an interface file rendered and compared pixel by pixel, so that a
// change to a skin can be reviewed, or guarded in a build, by its pictures.

#include "app/OffscreenWindow.h"
#include "definitions/InterfaceWindowInfo.h"

class CResourceLocator;

// One version of the interface file with the locator of its pictures.
struct CDiffSide
{
    const CWindowIndex& Index;
    const CResourceLocator* Locator = nullptr;
};

// Matches the windows of both sides by `Id` and renders each of them with
// the options. For each window whose pictures differ it writes ID.old.png,
// ID.new.png and ID.diff.png into `outDir` (made when first needed; an
// added window gets only ID.new.png, a removed one ID.old.png), and prints a
// table of the changed, added, removed and unbuildable windows on standard
// output. Returns true when nothing changed: every window is on both sides,
// builds on both and draws the same picture. A window that cannot be built
// on either side counts as a change, because its pictures cannot vouch for it.
bool RunVisualDiff(const CDiffSide& oldSide, const CDiffSide& newSide, const CRenderOptions& options,
                   const QString& outDir);
