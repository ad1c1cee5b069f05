#pragma once

#include "definitions/Diagnostic.h"

// Receives what the loader dropped or defaulted, and why, at the place in
// the file it is about. A sink never changes a result; without one, nothing
// is reported.
class ILoaderDiagnostics
{
public:
    virtual ~ILoaderDiagnostics() = default;
    virtual void Report(const CDiagnostic& diagnostic) = 0;
};

// A sink that keeps every diagnostic in the order it came.
class CCollectingDiagnostics : public ILoaderDiagnostics
{
public:
    void Report(const CDiagnostic& diagnostic) override { Diagnostics << diagnostic; }
    CDiagnosticList Diagnostics;
};
