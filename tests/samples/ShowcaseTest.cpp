// The bundled showcase is what a new author opens first: every one of its
// windows must load and draw without anything being left out, with the
// sample rows and the sample script filled in as the tester's "Show sample
// items" box fills them.

#include "tests/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kShowcase = QStringLiteral(TESSARY_SOURCE_DIR "/samples/interfaces/Showcase.xml");

// What tessary-cli reported on standard error: its own lines, not the
// platform's chatter (the off-screen platform's notes on window masks).
QStringList ReportedLines(const QString& err)
{
    QStringList lines;
    for (const QString& line : err.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("tessary-cli:")))
            lines << line;
    }
    return lines;
}

TEST(Showcase, EveryWindowRendersWithNothingLeftOut)
{
    const TestSupport::CCliResult list = TestSupport::RunCli({QStringLiteral("list"), kShowcase});
    ASSERT_EQ(list.ExitCode, 0) << list.Err.toStdString();
    EXPECT_TRUE(ReportedLines(list.Err).isEmpty()) << list.Err.toStdString();
    QStringList ids;
    static const QRegularExpression idLine(QStringLiteral("^ID: (.+)$"), QRegularExpression::MultilineOption);
    for (auto match = idLine.globalMatch(list.Out); match.hasNext();)
        ids << match.next().captured(1).trimmed();
    ASSERT_GE(ids.size(), 20);
    for (const char* expected : {"ScriptEditor", "HelpWindow", "ContactsWindow", "SignInDialog", "SettingsDialog"})
        EXPECT_TRUE(ids.contains(QLatin1String(expected))) << expected;

    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const TestSupport::CCliResult render = TestSupport::RunCli(
        {QStringLiteral("render"), kShowcase, QStringLiteral("--all"), out.path(), QStringLiteral("--sample-items")});
    ASSERT_EQ(render.ExitCode, 0) << render.Err.toStdString();
    EXPECT_TRUE(ReportedLines(render.Err).isEmpty()) << render.Err.toStdString();
    for (const QString& id : ids) {
        const QFileInfo picture(QDir(out.path()).filePath(id + QStringLiteral(".png")));
        EXPECT_TRUE(picture.exists() && picture.size() > 0) << id.toStdString();
    }
}

} // namespace
