#pragma once

// `tessary-cli render FILE --sheet OUT.png`: every window of a file in
// every colour asked for, and in both activations when asked, drawn into
// one labelled picture.

#include "app/OffscreenWindow.h"
#include "definitions/InterfaceWindowInfo.h"

#include <vector>

class CResourceLocator;

struct CSheetOptions
{
    // One column (two with InactiveToo) per colour; empty for the
    // messenger's own colour.
    std::vector<CArgb> BaseColors;
    bool InactiveToo = false;
    // Sample items, settled fades and animations; the colour and the
    // activation are the sheet's.
    CRenderOptions Render;
};

// Renders one window at a time, keeps only its pictures scaled to their
// cells and writes the sheet to `outPath` as PNG. A window that cannot be
// built gets a cell saying so and a line on standard error; a progress line
// per window goes to standard error too. Returns the message to print when
// the sheet could not be written.
std::optional<QString> WriteContactSheet(const CWindowIndex& index, const CResourceLocator* locator,
                                         const CSheetOptions& options, const QString& outPath);
