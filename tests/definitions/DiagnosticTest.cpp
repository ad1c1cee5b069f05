#include "definitions/Diagnostic.h"

#include <gtest/gtest.h>

namespace {

// Editors and CI jump to a place only when it is written exactly so; the
// unknown parts are left out rather than written as 0.
TEST(Diagnostic, FormatsLikeACompiler)
{
    using S = EDiagnosticSeverity;
    struct Row
    {
        CDiagnostic Diagnostic;
        const char* Expected;
    };
    const Row rows[] = {
        {{QStringLiteral("a.xml"), 12, 5, S::Error, QStringLiteral("dropped")}, "a.xml:12:5: error: dropped"},
        {{QStringLiteral("a.xml"), 12, 0, S::Warning, QStringLiteral("default")}, "a.xml:12: warning: default"},
        {{QStringLiteral("a.xml"), 0, 7, S::Warning, QStringLiteral("x")}, "a.xml: warning: x"},
        {{QString(), 3, 4, S::Error, QStringLiteral("no file")}, "error: no file"},
        {{QStringLiteral("dir with space/b:c.xml"), 1, 1, S::Error, QStringLiteral("m")},
         "dir with space/b:c.xml:1:1: error: m"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FormatDiagnostic(row.Diagnostic).toStdString(), row.Expected);
}

} // namespace
