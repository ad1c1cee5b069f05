// The font set as users meet it through tessary-cli: `fonts` prints the
// face table and its fingerprint, and every picture that render, --sheet
// and diff write records the fingerprint, the version, the colours and the
// options it was drawn with.

#include "tests/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TestSupport::CCliResult;
using TestSupport::RunCli;

// A file with one window whose label shows `text`.
QString OneWindow(const QString& text)
{
    // The text replaces %1 exactly as given, with no XML escaping, so a caller must pass
    // characters that may stand in element content; "Before" and "After" qualify. The declaration
    // names UTF-16, so the result has to be written with WriteUtf16File for the bytes to agree
    // with it.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
                          "<Interfaces Name=\"Stamp\" Version=\"1\" "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                          "  <Window Id=\"Main\"><WindowTmpl><Corners Shape=\"Rectangular\"/><Borders Type=\"None\"/>"
                          "</WindowTmpl><Position Width=\"80\" Height=\"30\"><IsAbsolute>true</IsAbsolute></Position>"
                          "<Elements><Element xsi:type=\"TextElement\" Id=\"T\"><Position Left=\"2\" Top=\"2\" "
                          "Width=\"70\" Height=\"12\"><Units>AllPixels</Units></Position><Text>%1</Text></Element>"
                          "</Elements></Window>\n"
                          "</Interfaces>\n")
        .arg(text);
}

// Runs `fonts` afresh on each call and picks the fingerprint out of its output. The pattern
// accepts exactly 16 lower-case hex digits, on a line that follows another line and is the last
// one printed. Anything else gives an empty string instead of a failure, so the test of the
// command checks separately that the result is not empty.
QString FingerprintOfFontsCommand()
{
    const CCliResult result = RunCli({QStringLiteral("fonts")});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\nFont set: ([0-9a-f]{16})\n$")).match(result.Out);
    return match.hasMatch() ? match.captured(1) : QString();
}

TEST(FontsCommand, PrintsEveryFaceWithItsFamilyAndFilesThenTheFingerprint)
{
    const CCliResult result = RunCli({QStringLiteral("fonts")});
    EXPECT_EQ(result.ExitCode, 0) << result.Out.toStdString();
    // Blank lines are dropped, so the final newline adds no empty entry and the heading is the
    // first line even if a blank one precedes it.
    const QStringList lines = result.Out.split(u'\n', Qt::SkipEmptyParts);
    // This must stop the test, because first() may not be called on an empty list.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("FACE"))) << lines.first().toStdString();
    struct CRow
    {
        const char* Face;
        const char* Family;
        const char* File;
    };
    // One file is enough to recognise a face's line. The rows differ in which style they name
    // (regular, bold or italic), so files other than the first of a family are looked for too.
    const CRow rows[] = {
        {"MS Shell Dlg 2", "Tahoma", "/usr/share/wine/fonts/tahoma.ttf"},
        {"Courier New", "Liberation Mono", "LiberationMono-Regular.ttf"},
        {"Arial", "Liberation Sans", "LiberationSans-Bold.ttf"},
        {"Times New Roman", "Liberation Serif", "LiberationSerif-Italic.ttf"},
        {"Calibri", "Carlito", "Carlito-Regular.ttf"},
        {"Cambria", "Caladea", "Caladea-Regular.ttf"},
        {"MS Sans Serif", "MS Sans Serif", "ms_sans_serif.ttf"},
        {"Marlett", "Marlett", "marlett.ttf"},
        {"(any other face)", "DejaVu Sans", "DejaVuSans.ttf"},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Face);
        // The names are escaped because "(any other face)" would otherwise form a group and the
        // dot in a file name would match any character. " +" takes up the padding between columns,
        // and ".*" lets a folder or other files come before the named one. For Arial the line must
        // begin with "Arial", spaces, "Liberation Sans" and a space, and hold
        // "LiberationSans-Bold.ttf" further on.
        const QRegularExpression line(QStringLiteral("^%1 +%2 +.*%3")
                                          .arg(QRegularExpression::escape(QLatin1String(row.Face)),
                                               QRegularExpression::escape(QLatin1String(row.Family)),
                                               QRegularExpression::escape(QLatin1String(row.File))));
        // Exactly one match is wanted, so a face listed twice fails as well as one left out.
        EXPECT_EQ(lines.filter(line).size(), 1) << result.Out.toStdString();
    }
    EXPECT_FALSE(result.Out.contains(QStringLiteral("(missing)"))) << "the set-up installs every file";
    EXPECT_FALSE(FingerprintOfFontsCommand().isEmpty()) << result.Out.toStdString();
}

struct CStampCase
{
    const char* Name;
    QStringList Arguments; // FILE and NEW stand for the two files, OUT starts a path in the output folder
    QString Picture;       // relative to OUT
    // Text keys of the picture and their exact values. Only the keys listed are compared; the
    // fingerprint, version and software name are checked for every case and need no entry.
    std::map<QString, QString> Expected;
};

class PictureStamp : public ::testing::TestWithParam<CStampCase>
{
};

TEST_P(PictureStamp, RecordsHowThePictureWasDrawn)
{
    const CStampCase& test = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("old.xml"));
    const QString changed = dir.filePath(QStringLiteral("new.xml"));
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(TestSupport::WriteUtf16File(file, OneWindow(QStringLiteral("Before"))));
    ASSERT_TRUE(TestSupport::WriteUtf16File(changed, OneWindow(QStringLiteral("After"))));
    // Only the output folder itself is made here. The diff case writes to a folder below it, which
    // the command has to create.
    ASSERT_TRUE(QDir().mkpath(out));
    QStringList arguments;
    // FILE and NEW are replaced only as whole arguments, OUT as a prefix: "OUT/main.png" becomes
    // the folder's path plus "/main.png", and a bare "OUT" becomes the folder itself. An option
    // value that began with OUT would be changed too.
    for (const QString& argument : test.Arguments) {
        if (argument == u"FILE")
            arguments << file;
        else if (argument == u"NEW")
            arguments << changed;
        else if (argument.startsWith(QStringLiteral("OUT")))
            arguments << out + argument.mid(3);
        else
            arguments << argument;
    }
    const CCliResult result = RunCli(arguments);
    // Zero is not demanded, since `diff` ends with 1 when windows differ, as the two files here
    // do.
    ASSERT_NE(result.ExitCode, -1);
    // A picture that was not written, or cannot be read, loads as a null image.
    const QImage picture(QDir(out).filePath(test.Picture));
    ASSERT_FALSE(picture.isNull()) << result.Out.toStdString() << result.Err.toStdString();

    EXPECT_EQ(picture.text(QStringLiteral("Tessary Font Set")), FingerprintOfFontsCommand());
    // Two or three numbers are accepted, such as 1.2 or 1.2.3. A missing key reads as empty text
    // and fails here.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+(\\.\\d+)?$"))
                    .match(picture.text(QStringLiteral("Tessary Version")))
                    .hasMatch());
    EXPECT_EQ(picture.text(QStringLiteral("Software")),
              QStringLiteral("Tessary ") + picture.text(QStringLiteral("Tessary Version")));
    for (const auto& [key, value] : test.Expected)
        EXPECT_EQ(picture.text(key).toStdString(), value.toStdString()) << key.toStdString();
}

// What a picture records when its options are left out, except the locale, which is C because each
// case built on this map passes `--locale C`. The base colour is absent, so each case has to add
// its own.
const std::map<QString, QString> kDefaults{
    {QStringLiteral("Tessary Inactive"), QStringLiteral("no")},
    {QStringLiteral("Tessary Settled"), QStringLiteral("no")},
    {QStringLiteral("Tessary Sample Items"), QStringLiteral("no")},
    {QStringLiteral("Tessary Date Time"), QStringLiteral("now")},
    {QStringLiteral("Tessary Locale"), QStringLiteral("C")},
};

std::map<QString, QString> With(std::map<QString, QString> changes)
{
    std::map<QString, QString> all = kDefaults;
    // Assignment replaces a default or adds a new key, where insert would keep the default. The
    // diff case thus turns the date from "now" into its own and gains a base colour, giving six
    // entries from five.
    for (const auto& [key, value] : changes)
        all[key] = value;
    return all;
}

// The first case lists its whole map because it changes every default; its colour is given as
// 2080c0 and recorded in capitals. The second passes no colour and expects 83C0D9. With `--all`
// the picture is named after the window's Id, hence Main.png. The sheet records its colours as one
// comma-separated list, and `--inactive-too` sets a key of its own while "Tessary Inactive" stays
// "no". Case names become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Writers, PictureStamp,
    ::testing::Values(
        CStampCase{"render_with_every_option",
                   {QStringLiteral("render"), QStringLiteral("FILE"), QStringLiteral("Main"), QStringLiteral("OUT/main.png"),
                    QStringLiteral("--base-color"), QStringLiteral("2080c0"), QStringLiteral("--inactive"),
                    QStringLiteral("--settled"), QStringLiteral("--sample-items"), QStringLiteral("--datetime"),
                    QStringLiteral("2026-05-04T10:20:30"), QStringLiteral("--locale"), QStringLiteral("de_DE")},
                   QStringLiteral("main.png"),
                   {{QStringLiteral("Tessary Base Color"), QStringLiteral("2080C0")},
                    {QStringLiteral("Tessary Inactive"), QStringLiteral("yes")},
                    {QStringLiteral("Tessary Settled"), QStringLiteral("yes")},
                    {QStringLiteral("Tessary Sample Items"), QStringLiteral("yes")},
                    {QStringLiteral("Tessary Date Time"), QStringLiteral("2026-05-04T10:20:30")},
                    {QStringLiteral("Tessary Locale"), QStringLiteral("de_DE")}}},
        CStampCase{"render_in_the_messengers_colour",
                   {QStringLiteral("render"), QStringLiteral("FILE"), QStringLiteral("Main"), QStringLiteral("OUT/main.png"),
                    QStringLiteral("--locale"), QStringLiteral("C")},
                   QStringLiteral("main.png"),
                   With({{QStringLiteral("Tessary Base Color"), QStringLiteral("83C0D9")}})},
        CStampCase{"render_all",
                   {QStringLiteral("render"), QStringLiteral("FILE"), QStringLiteral("--all"), QStringLiteral("OUT"),
                    QStringLiteral("--base-color"), QStringLiteral("C04020"), QStringLiteral("--locale"),
                    QStringLiteral("C")},
                   QStringLiteral("Main.png"),
                   With({{QStringLiteral("Tessary Base Color"), QStringLiteral("C04020")}})},
        CStampCase{"sheet",
                   {QStringLiteral("render"), QStringLiteral("FILE"), QStringLiteral("--sheet"),
                    QStringLiteral("OUT/sheet.png"), QStringLiteral("--base-colors"), QStringLiteral("83C0D9,2080C0"),
                    QStringLiteral("--inactive-too"), QStringLiteral("--locale"), QStringLiteral("C")},
                   QStringLiteral("sheet.png"),
                   With({{QStringLiteral("Tessary Base Color"), QStringLiteral("83C0D9,2080C0")},
                         {QStringLiteral("Tessary Inactive Too"), QStringLiteral("yes")}})},
        CStampCase{"diff_pictures",
                   {QStringLiteral("diff"), QStringLiteral("FILE"), QStringLiteral("NEW"), QStringLiteral("OUT/diff"),
                    QStringLiteral("--base-color"), QStringLiteral("2080C0"), QStringLiteral("--datetime"),
                    QStringLiteral("2026-01-02T03:04:05"), QStringLiteral("--locale"), QStringLiteral("C")},
                   QStringLiteral("diff/Main.diff.png"),
                   With({{QStringLiteral("Tessary Base Color"), QStringLiteral("2080C0")},
                         {QStringLiteral("Tessary Date Time"), QStringLiteral("2026-01-02T03:04:05")}})}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
