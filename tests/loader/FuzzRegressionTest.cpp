// Inputs that once broke the loader or the window engine under the fuzz
// targets (fuzz/), kept in tests/data/fuzz-regressions/. Each one runs
// through the same steps as the targets: load, read all windows and dump
// them; then build each window hidden and paint it at the capped size. A
// fault shows as a crash here and as a sanitizer report in the sanitizer
// build; the rows also pin what the loader makes of each input.

#include "fuzz/FuzzSteps.h"
#include "platform/FontTable.h"
#include "resources/DefaultFont.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>

namespace {

struct CFuzzRegression
{
    // The file's name in tests/data/fuzz-regressions/.
    const char* File;
    // The loader accepts the file (header and all windows read).
    bool Loads;
    // How many windows it defines when it loads.
    int Windows = 0;
};

void PrintTo(const CFuzzRegression& row, std::ostream* out)
{
    *out << row.File;
}

const CFuzzRegression kRegressions[] = {
    // A gradient colour with a "power" factor below zero on the grey base
    // colour: 0 x infinity reached an undefined conversion to an integer.
    {"gradient-power-below-zero-on-grey.xml", true, 1},
    // A text font of size -2147483648: the pixel height negated the
    // integer limit.
    {"font-size-at-the-negative-limit.xml", true, 1},
    // A custom figure's arc 2147483647 pixels wide, away from the corner:
    // the arc's far edge overflowed.
    {"figure-arc-as-wide-as-the-limit.xml", true, 1},
    // A title top margin of 2147483647: the title's rectangle and the
    // places below the margin overflowed.
    {"title-top-margin-at-the-limit.xml", true, 1},
    // Bottom-bar controls 2147483647 pixels wide and margins of 2^32 - 1:
    // the bar's running position overflowed before any width was limited.
    {"bottom-bar-control-as-wide-as-the-limit.xml", true, 1},
    // Text fonts of 2147483647 points on both text paths and one beyond
    // the range of a real number: the font engine got a pixel size of
    // billions, and its rounding to whole pixels overflowed.
    {"text-fonts-as-large-as-the-limit.xml", true, 1},
    // A custom figure's linear gradient over an arc 2147483647 pixels
    // wide: aligning the path's bounds to whole pixels converted an edge
    // beyond the integer range.
    {"figure-gradient-span-as-wide-as-the-limit.xml", true, 1},
    // Elements and a group whose edges lie at opposite ends of the integer
    // range, in dialog units and in pixels: the size from the two edges,
    // the move by the content's origin and the text's lines overflowed.
    {"placement-edges-at-opposite-limits.xml", true, 1},
    // Progress, hot-key and date-time controls at the largest top, without
    // a height: their default bottom, the top plus the kind's height,
    // overflowed.
    {"default-heights-at-the-top-limit.xml", true, 1},
    // A text element at the largest top and left, without a height or a
    // width: its completed bottom and right overflowed (found by fuzzing).
    {"text-element-completed-edges-at-the-limit.xml", true, 1},
    // Rich labels, combo boxes, buttons, check boxes, links, edits and menu
    // buttons at the largest top, without a height: each kind's default
    // bottom overflowed.
    {"control-heights-at-the-top-limit.xml", true, 1},
};

QString RegressionFolder()
{
    return QStringLiteral(TESSARY_TEST_DATA "/fuzz-regressions");
}

class FuzzRegression : public ::testing::TestWithParam<CFuzzRegression>
{
protected:
    static void SetUpTestSuite()
    {
        RegisterFonts();
        s_madeDefaultFont = CDefaultFont::Instance() == nullptr;
        CDefaultFont::Create();
    }

    static void TearDownTestSuite()
    {
        if (s_madeDefaultFont)
            CDefaultFont::Destroy();
    }

    static inline bool s_madeDefaultFont = false;
};

TEST_P(FuzzRegression, LoadsDumpsAndPaintsEveryWindowCapped)
{
    const CFuzzRegression& row = GetParam();
    const FuzzSteps::CLoadedFile file = FuzzSteps::LoadAndDump(RegressionFolder() + u'/' + QLatin1String(row.File));
    ASSERT_EQ(file.Outcome.Loaded, row.Loads) << file.Outcome.Message.Text.toStdString();
    if (!row.Loads)
        return;
    EXPECT_EQ(int(file.Index.size()), row.Windows);
    const QJsonObject dump = QJsonDocument::fromJson(file.Dump).object();
    EXPECT_EQ(dump.value(QStringLiteral("Windows")).toArray().size(), row.Windows);

    for (const auto& [id, definition] : file.Index) {
        const FuzzSteps::CRenderResult result = FuzzSteps::RenderCapped(definition, file.Locator.get());
        if (!result.Created)
            continue;
        EXPECT_FALSE(result.ImageSize.isEmpty()) << id.toStdString();
        EXPECT_LE(result.ImageSize.width(), FuzzSteps::kMaxRenderSide) << id.toStdString();
        EXPECT_LE(result.ImageSize.height(), FuzzSteps::kMaxRenderSide) << id.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(KeptInputs, FuzzRegression, ::testing::ValuesIn(kRegressions),
                         [](const ::testing::TestParamInfo<CFuzzRegression>& info) {
                             std::string name = QFileInfo(QString::fromLatin1(info.param.File)).completeBaseName().toStdString();
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(uchar(c)); }, '_');
                             return name;
                         });

// A kept input without a row would never run.
TEST(FuzzRegressionFolder, EveryKeptInputHasARow)
{
    QStringList rows;
    for (const CFuzzRegression& row : kRegressions)
        rows.append(QString::fromLatin1(row.File));
    rows.sort();
    const QStringList files = QDir(RegressionFolder()).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    EXPECT_EQ(files.join(u' ').toStdString(), rows.join(u' ').toStdString());
}

} // namespace
