#pragma once

#include <QString>

// Receives what the loader dropped or defaulted, and why. A sink never
// changes a result; without one, nothing is reported.
class ILoaderDiagnostics
{
public:
    virtual ~ILoaderDiagnostics() = default;
    virtual void Report(int line, const QString& message) = 0;
};
