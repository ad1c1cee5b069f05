// Code editors on a live window made from an interface file, driven by
// real key and mouse events: the frame with and without a border, the
// default heights, the colouring of keywords, comments and strings, the
// folding of brace blocks and block comments by a click on the fold
// margin, the typed characters the window hears about, links that show a
// tip and open with Ctrl+click, and a 10 MB text. The picture of a window
// with folded blocks is compared with a golden picture.

#include "controls/CodeEditLexer.h"
#include "controls/InterfaceCodeEditCtrl.h"
#include "loader/InterfaceLoader.h"
#include "platform/ColorMath.h"
#include "platform/FontMetrics.h"
#include "platform/FontTable.h"
#include "resources/DefaultFont.h"
#include "resources/ResourceLocator.h"
#include "tests/DesktopCatcher.h"
#include "tests/TestSupport.h"
#include "window/InterfaceWindow.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <memory>

namespace {

const char* const kRenderData = TESSARY_TEST_DATA "/render/codeedit_sample_items";

const char* const kInterface =
    "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Interfaces Name=\"Code\" Version=\"1\">\n"
    "<Window Id=\"Live\"><WindowTmpl><Corners Shape=\"Rectangular\"/><Borders Type=\"Simple\"/></WindowTmpl>"
    "<Position Width=\"520\" Height=\"400\"><IsAbsolute>true</IsAbsolute></Position>\n"
    "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "<Control xsi:type=\"CodeEditControl\" Id=\"Script\"><Position Left=\"10\" Top=\"40\" Width=\"480\" "
    "Height=\"200\"><Units>AllPixels</Units></Position><Attributes><Template>JScript</Template></Attributes>"
    "</Control>\n"
    "<Control xsi:type=\"CodeEditControl\" Id=\"Plain\"><Position Left=\"10\" Top=\"250\" Width=\"200\" "
    "Height=\"60\"><Units>AllPixels</Units></Position><Attributes><HadBorder>false</HadBorder></Attributes>"
    "</Control>\n"
    "<Control xsi:type=\"CodeEditControl\" Id=\"Line\"><Position Left=\"220\" Top=\"250\" Width=\"200\">"
    "<Units>AllPixels</Units></Position></Control>\n"
    "<Control xsi:type=\"CodeEditControl\" Id=\"Dialog\"><Position Left=\"150\" Top=\"180\" Width=\"100\"/>"
    "</Control>\n"
    "<Control xsi:type=\"CodeEditControl\" Id=\"Basic\"><Position Left=\"10\" Top=\"320\" Width=\"200\" "
    "Height=\"40\"><Units>AllPixels</Units></Position><Attributes><Template>VBScript</Template></Attributes>"
    "</Control>\n"
    "</Controls></Window></Interfaces>\n";

class CodeEditControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterFonts();
        const QString path = folder.filePath(QStringLiteral("code.xml"));
        ASSERT_TRUE(TestSupport::WriteUtf16File(path, QString::fromLatin1(kInterface)));
        CInterfaceLoader loader(nullptr);
        loader.SetDiagnostics(&readerDiagnostics);
        ASSERT_TRUE(loader.LoadFile(path)) << qPrintable(loader.GetParseErrorText());
        auto definition = std::make_shared<CInterfaceWindowInfo>();
        ASSERT_TRUE(loader.ReadWindowById(QStringLiteral("Live"), *definition));
        ASSERT_TRUE(window.LoadDefinition(definition));
        ASSERT_TRUE(window.Create(nullptr, CInterfaceWindow::kOptionStandAlone, false))
            << qPrintable(window.Diagnostics().join(u'\n'));
        window.show();
        window.activateWindow();
        QApplication::processEvents();
    }

    CInterfaceCodeEditCtrl& Code(const char* id)
    {
        auto* control = dynamic_cast<CInterfaceCodeEditCtrl*>(window.FindControl(QLatin1String(id)).get());
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }
    QsciScintilla& Editor(const char* id) { return *Code(id).Editor(); }

    // The middle of the character at a byte position, in the viewport.
    static QPoint PointOf(QsciScintilla& editor, int position)
    {
        const auto at = static_cast<unsigned long>(position);
        const int x = int(editor.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0ul, long(position)));
        const int y = int(editor.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0ul, long(position)));
        const int next = int(editor.SendScintilla(QsciScintillaBase::SCI_POSITIONAFTER, at));
        const int nextX = int(editor.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0ul, long(next)));
        const int height = int(editor.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0ul));
        return {(x + nextX) / 2, y + height / 2};
    }

    // The style of every byte of a text, styled the way the editor shows it.
    static int StyleAt(QsciScintilla& editor, int position)
    {
        return int(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
    }
    static QColor ForegroundAt(QsciScintilla& editor, int position)
    {
        const long bgr = editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE,
                                              static_cast<unsigned long>(StyleAt(editor, position)));
        return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
    }
    static void StyleAll(QsciScintilla& editor)
    {
        editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0ul, -1l);
    }

    // Whether a block folds from the line (counted from 0).
    static bool IsFoldHeader(QsciScintilla& editor, int line)
    {
        return (editor.SendScintilla(QsciScintillaBase::SCI_GETFOLDLEVEL, static_cast<unsigned long>(line))
                & QsciScintillaBase::SC_FOLDLEVELHEADERFLAG)
            != 0;
    }
    static bool IsLineVisible(QsciScintilla& editor, int line)
    {
        return editor.SendScintilla(QsciScintillaBase::SCI_GETLINEVISIBLE, static_cast<unsigned long>(line)) != 0;
    }

    // The add-on's colours, by what they colour.
    static constexpr const QColor& kBlue = CCodeEditLexer::kKeywordColor;
    static constexpr const QColor& kGreen = CCodeEditLexer::kCommentColor;
    static constexpr const QColor& kRed = CCodeEditLexer::kStringColor;
    static constexpr const QColor& kBlack = CCodeEditLexer::kTextColor;

    // A piece of the editor's text and the colour its first character shows.
    struct CColourRow
    {
        const char* Text;
        QColor Colour;
    };
    // Checks each piece where it first stands in the editor's text.
    static void ExpectColours(QsciScintilla& editor, const std::vector<CColourRow>& rows)
    {
        const QByteArray bytes = editor.text().toUtf8();
        for (const CColourRow& row : rows) {
            SCOPED_TRACE(row.Text);
            const qsizetype position = bytes.indexOf(row.Text);
            ASSERT_GE(position, 0);
            EXPECT_EQ(ForegroundAt(editor, int(position)), row.Colour);
        }
    }

    TestSupport::CCollectedDiagnostics readerDiagnostics;
    QTemporaryDir folder;
    CInterfaceWindow window{nullptr, true, CArgb{0xFF83C0D9u}};
};

// With a border the editor has the custom frame in the accent colour; the
// borderless one has no frame, but its accent still follows the window
// colour, as does the fold margin's light shade of it. Editors without a
// height are one edit line high; a VBScript editor is left out.
TEST_F(CodeEditControl, FrameHeightsAndTheLeftOutTemplate)
{
    EXPECT_EQ(Code("Script").GetClassName(), QStringLiteral("Quillmate_CodeEditor"));
    EXPECT_TRUE(Code("Script").HasCustomFrame());
    EXPECT_EQ(Code("Script").InnerRect(), Editor("Script").rect().adjusted(2, 2, -2, -2));
    EXPECT_FALSE(Code("Plain").HasCustomFrame());
    EXPECT_EQ(Code("Plain").InnerRect(), Editor("Plain").rect());
    EXPECT_TRUE(Code("Plain").AccentFollowsWindowColor());
    EXPECT_TRUE(Editor("Script").focusPolicy() & Qt::TabFocus);

    EXPECT_EQ(Editor("Line").height(), 21);
    EXPECT_EQ(Editor("Dialog").height(), 21) << "13 dialog units of the 8-point dialog font";
    EXPECT_EQ(Editor("Script").height(), 200);

    EXPECT_EQ(window.FindControl(QStringLiteral("Basic")), nullptr);
    EXPECT_TRUE(readerDiagnostics.All().contains(QStringLiteral("\"Basic\""))) << qPrintable(readerDiagnostics.All());

    // The frame and the fold margin, with nothing in the editors.
    const auto check = [&](CArgb base) {
        SCOPED_TRACE(QString::number(base.Value, 16).toStdString());
        const CArgb accent = CInterfaceControl::ComputeAccentColor(base);
        const QRgb margin = ToQColor(SetLightnessArgb(accent, 0.95, false)).rgba();
        for (const char* id : {"Script", "Plain"}) {
            SCOPED_TRACE(id);
            EXPECT_EQ(Code(id).AccentColor(), accent);
            const QImage shown = Editor(id).grab().toImage().convertToFormat(QImage::Format_ARGB32);
            const int inset = Code(id).HasCustomFrame() ? 2 : 0;
            EXPECT_EQ(shown.pixel(inset + 3, shown.height() - inset - 3), margin);
            if (Code(id).HasCustomFrame())
                EXPECT_EQ(shown.pixel(0, shown.height() / 2), ToQColor(accent).rgba());
        }
    };
    check(CArgb{0xFF83C0D9u});
    window.SetBaseColor(CArgb{0xFFA04060u});
    QApplication::processEvents();
    check(CArgb{0xFFA04060u});
}

// Keywords are the add-on's list, matched with case, in blue; comments
// green, strings (with their escapes) dark red, everything else black,
// also after a line that a C preprocessor would take as its own.
TEST_F(CodeEditControl, ColoursKeywordsCommentsAndStrings)
{
    QsciScintilla& editor = Editor("Script");
    const QString text = QStringLiteral(
        "var Var vars IF if instanceof private goto null let undefined $var this.x\n"
        "x = 'it\\'s' + \"a \\\"b\\\" c\" + 12 / 3; // line comment\n"
        "/* block\n   comment */ y\n"
        "#if 0\nvar z;\n#endif\n");
    Code("Script").SetText(text);
    StyleAll(editor);
    const QByteArray bytes = text.toUtf8();
    const auto at = [&](const char* what) {
        const qsizetype found = bytes.indexOf(what);
        EXPECT_GE(found, 0) << what;
        return int(found);
    };

    ExpectColours(editor, {
        {"var ", kBlue},
        {"Var ", kBlack},
        {"vars", kBlack},
        {"IF ", kBlack},
        {"if ", kBlue},
        {"instanceof", kBlue},
        {"private", kBlue},
        {"goto", kBlue},
        {"null", kBlue},
        {"let", kBlack},
        {"undefined", kBlack},
        {"$var", kBlack},
        {"this.x", kBlue},
        {".x", kBlack},
        {"'it", kRed},
        {"s' ", kRed},
        {"c\"", kRed},
        {"12", kBlack},
        {"/ 3", kBlack},
        {"// line", kGreen},
        {"comment", kGreen},
        {"block", kGreen},
        {"comment */", kGreen},
        {"y\n", kBlack},
        {"var z", kBlue},
    });
    // A double click selects a word: "$" belongs to it, "." and quotes end it.
    const auto wordAt = [&](const char* what) {
        const unsigned long position = static_cast<unsigned long>(at(what)) + 1;
        const long start = editor.SendScintilla(QsciScintillaBase::SCI_WORDSTARTPOSITION, position, 1l);
        const long end = editor.SendScintilla(QsciScintillaBase::SCI_WORDENDPOSITION, position, 1l);
        return bytes.mid(start, end - start);
    };
    EXPECT_EQ(wordAt("$var"), QByteArray("$var"));
    EXPECT_EQ(wordAt("this.x"), QByteArray("this"));
    EXPECT_EQ(wordAt("it\\'s"), QByteArray("it\\"));

    EXPECT_EQ(StyleAt(editor, at("var ")), int(CCodeEditLexer::Keyword));
    EXPECT_NE(StyleAt(editor, at("Var ")), int(CCodeEditLexer::Keyword));
    EXPECT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, static_cast<unsigned long>(StyleAt(editor, at("var ")))),
              0xFFFFFFl);
}

// A script is coloured by the add-on's keywords and blocks alone, which
// know no C preprocessor, C# strings or line continuations: a line comment
// or a string ends with its line even after a backslash (a Windows path),
// "@" before a string is a character of its own, and a line that starts
// with "#" has its keywords, strings and comments coloured as any other.
TEST_F(CodeEditControl, OnlyTheAddOnsKeywordsAndBlocksColourAScript)
{
    QsciScintilla& editor = Editor("Script");
    const QString text = QStringLiteral(
        "// scripts in C:\\Scripts\\\n"                        // 0
        "var afterComment = 1;\n"                                // 1
        "s = \"ends with a backslash\\\n"                        // 2
        "var afterString = 2;\n"                                 // 3
        "p = @\"verbatim\" + q;\n"                               // 4
        "r = @\"unclosed\n"                                      // 5
        "var afterUnclosed = 3;\n"                               // 6
        "#define NAME \"value\" // note\n"                       // 7
        "# var hashed = 'x';\n"                                  // 8
        "#include <file.js>\n"                                   // 9
        "var afterInclude = 4;\n"                                // 10
        "t = 'single\\\n"                                        // 11
        "var afterSingle = 5;\n");                               // 12
    Code("Script").SetText(text);
    StyleAll(editor);
    ExpectColours(editor, {
        {"Scripts\\\n", kGreen},
        {"var afterComment", kBlue},
        {"afterComment", kBlack},
        {"backslash", kRed},
        {"var afterString", kBlue},
        {"@\"verbatim", kBlack},
        {"\"verbatim", kRed},
        {"verbatim\"", kRed},
        {"+ q", kBlack},
        {"\"unclosed", kRed},
        {"var afterUnclosed", kBlue},
        {"#define", kBlack},
        {"NAME", kBlack},
        {"\"value", kRed},
        {"// note", kGreen},
        {"var hashed", kBlue},
        {"'x'", kRed},
        {"#include", kBlack},
        {"<file", kBlack},
        {"var afterInclude", kBlue},
        {"'single", kRed},
        {"var afterSingle", kBlue},
    });
}

// Brace blocks, nested, and block comments fold with a click on their
// mark in the fold margin, and unfold with another; line comments do not
// fold.
TEST_F(CodeEditControl, AClickOnTheFoldMarginFoldsBlocks)
{
    QsciScintilla& editor = Editor("Script");
    Code("Script").SetText(QStringLiteral("function f() {\n"    // 0
                                          "    if (a) {\n"      // 1
                                          "        b();\n"      // 2
                                          "    }\n"             // 3
                                          "}\n"                 // 4
                                          "/* one\n"            // 5
                                          "   two */\n"         // 6
                                          "// three\n"          // 7
                                          "// four\n"           // 8
                                          "x;\n"));             // 9
    StyleAll(editor);
    const auto isHeader = [&](int line) { return IsFoldHeader(editor, line); };
    EXPECT_TRUE(isHeader(0));
    EXPECT_TRUE(isHeader(1));
    EXPECT_TRUE(isHeader(5));
    for (int line : {2, 3, 4, 6, 7, 8, 9})
        EXPECT_FALSE(isHeader(line)) << line;
    const auto visible = [&](int line) { return IsLineVisible(editor, line); };
    const auto clickMargin = [&](int line) {
        const int y = int(editor.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0ul,
                                               editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                                                    static_cast<unsigned long>(line))));
        const int height = int(editor.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0ul));
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(6, y + height / 2));
    };

    clickMargin(1);
    EXPECT_FALSE(visible(2));
    EXPECT_FALSE(visible(3));
    EXPECT_TRUE(visible(4));
    clickMargin(0);
    EXPECT_FALSE(visible(1));
    EXPECT_FALSE(visible(4));
    clickMargin(0);
    EXPECT_TRUE(visible(1));
    EXPECT_FALSE(visible(2)) << "the inner block stays folded";
    clickMargin(5);
    EXPECT_FALSE(visible(6));
    EXPECT_TRUE(visible(7));
    // A folded block shows its text in a box after its first line: "..."
    // for the brace block, the wider "/**/" for the comment.
    const auto boxWidth = [&](int line) {
        const QImage shown = editor.viewport()->grab().toImage();
        const long lineEnd = editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
        const int x0 = int(editor.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0ul, lineEnd)) + 1;
        const int y0 = int(editor.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0ul, lineEnd));
        const int height = int(editor.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0ul));
        int left = -1;
        int right = -1;
        for (int x = x0; x < shown.width(); ++x) {
            for (int y = y0 + 2; y < y0 + height - 2; ++y) {
                if (qGray(shown.pixel(x, y)) < 128) {
                    left = left < 0 ? x : left;
                    right = x;
                }
            }
        }
        return left < 0 ? 0 : right - left + 1;
    };
    const int charWidth = int(editor.SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, 0ul, "x"));
    const int braceBox = boxWidth(1);
    const int commentBox = boxWidth(5);
    EXPECT_GT(braceBox, 3 * charWidth);
    EXPECT_GT(commentBox, braceBox + charWidth / 2);
    EXPECT_EQ(boxWidth(9), 0) << "nothing after a line that is not folded";

    // A click beside a line comment changes nothing.
    clickMargin(7);
    EXPECT_TRUE(visible(8));
    EXPECT_FALSE(Code("Script").ToggleFold(7));
    EXPECT_FALSE(Code("Script").ToggleFold(99));
}

// The outline follows its own marks: a line comment ends with its line
// (a backslash at its end does not carry it on), so the block after it
// folds; it hides the marks after it on its line, also when it stands in
// a string, for the outline knows no strings: a brace or a comment mark
// in a string opens a block as anywhere else.
TEST_F(CodeEditControl, FoldingFollowsTheOutlineMarks)
{
    QsciScintilla& editor = Editor("Script");
    Code("Script").SetText(QStringLiteral("// C:\\Scripts\\\n"             // 0
                                          "function f() {\n"               // 1
                                          "    var open = \"{\";\n"        // 2
                                          "    }\n"                        // 3
                                          "}\n"                            // 4
                                          "u = \"http://x\"; if (a) {\n"   // 5
                                          "b();\n"                         // 6
                                          "c = \"/*\";\n"                  // 7
                                          "d();\n"                         // 8
                                          "e = \"*/\";\n"                  // 9
                                          "x;\n"));                        // 10
    StyleAll(editor);
    const auto isHeader = [&](int line) { return IsFoldHeader(editor, line); };
    for (int line = 0; line <= 10; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(isHeader(line), line == 1 || line == 2 || line == 7);
    }
    EXPECT_FALSE(CCodeEditLexer::FoldsComment(editor, 1));
    EXPECT_TRUE(CCodeEditLexer::FoldsComment(editor, 7)) << "a folded comment shows \"/**/\"";
    const auto visible = [&](int line) { return IsLineVisible(editor, line); };
    ASSERT_TRUE(Code("Script").ToggleFold(1));
    for (int line : {2, 3, 4})
        EXPECT_FALSE(visible(line)) << line;
    EXPECT_TRUE(visible(5));
    ASSERT_TRUE(Code("Script").ToggleFold(7));
    EXPECT_FALSE(visible(8));
    EXPECT_FALSE(visible(9));
    EXPECT_TRUE(visible(10));
}

// Typing ".", "t" or a capital letter sends the window the private message
// 0x81C8 with the character's code; other characters send nothing.
TEST_F(CodeEditControl, TypedCharactersReachTheWindow)
{
    QsciScintilla& editor = Editor("Script");
    editor.setFocus();
    QSignalSpy spy(&window, &CInterfaceWindow::MessageReported);
    QTest::keyClicks(&editor, QStringLiteral("a.tQ1 zZ"));
    EXPECT_EQ(Code("Script").Text(), QStringLiteral("a.tQ1 zZ"));
    ASSERT_EQ(spy.count(), 4);
    const int expected[] = {'.', 't', 'Q', 'Z'};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spy[i][0].toString(), QStringLiteral("Script"));
        EXPECT_EQ(spy[i][1].value<EControlKind>(), EControlKind::CodeEdit);
        EXPECT_EQ(spy[i][2].toInt(), 0x81C8);
        EXPECT_EQ(spy[i][3].toInt(), expected[i]);
        EXPECT_EQ(spy[i][4].toInt(), 0);
    }
    // Text put in by the window's text message is not typed.
    spy.clear();
    Code("Script").SetText(QStringLiteral("A.t"));
    EXPECT_EQ(spy.count(), 0);
}

// A link shows its address and the hint as a tip while the mouse rests on
// it; Ctrl+click hands a web link to the desktop, a plain click does not,
// and an ftp link is refused with a notice naming the editor. Text that
// only looks like a file or script address is no link at all.
TEST_F(CodeEditControl, LinksShowATipAndOpenWithCtrlClick)
{
    TestSupport::CDesktopCatcher desktop;
    QsciScintilla& editor = Editor("Script");
    const QString text = QStringLiteral("// https://example.org/a and ftp://files.example.org/f\n"
                                        "var s = \"file:///etc/passwd\" + 'javascript:alert(1)';\n");
    Code("Script").SetText(text);
    StyleAll(editor);
    const QByteArray bytes = text.toUtf8();
    const auto point = [&](const char* what) { return PointOf(editor, int(bytes.indexOf(what))); };

    QMouseEvent move(QEvent::MouseMove, point("example.org/a"), editor.viewport()->mapToGlobal(point("example.org/a")),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(editor.viewport(), &move);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("https://example.org/a\nCTRL + click to follow link"));
    QMouseEvent away(QEvent::MouseMove, point("var"), editor.viewport()->mapToGlobal(point("var")), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(editor.viewport(), &away);
    EXPECT_TRUE(QTest::qWaitFor([]() { return !QToolTip::isVisible(); })) << "off the link the tip goes away";

    QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::NoModifier, point("example.org/a"));
    EXPECT_TRUE(desktop.Urls.isEmpty()) << "a plain click places the caret";
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::ControlModifier, point("example.org/a"));
    ASSERT_EQ(desktop.Urls.size(), 1);
    EXPECT_EQ(desktop.Urls[0], QUrl(QStringLiteral("https://example.org/a")));
    EXPECT_EQ(Code("Script").Text(), text) << "the click changed nothing in the text";

    QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::ControlModifier, point("files"));
    EXPECT_EQ(desktop.Urls.size(), 1);
    EXPECT_TRUE(window.Diagnostics().contains(
        QStringLiteral("Code editor Script: refused to open \"ftp://files.example.org/f\": only web and mail "
                       "addresses are opened")))
        << qPrintable(window.Diagnostics().join(u'\n'));

    const qsizetype notices = window.Diagnostics().size();
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::ControlModifier, point("etc/passwd"));
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::ControlModifier, point("alert"));
    EXPECT_EQ(desktop.Urls.size(), 1);
    EXPECT_EQ(window.Diagnostics().size(), notices);
    EXPECT_TRUE(Code("Script").LinkAt(int(bytes.indexOf("etc"))).isEmpty());
}

// A 10 MB text loads through the text message, the editor holds all of it,
// keeps colouring what it shows, still takes typed characters at its end,
// and the window still paints.
TEST_F(CodeEditControl, TenMegabytesOfText)
{
    const QString line = QStringLiteral("var item = \"https://example.org\"; // one line of many\n");
    const qsizetype lines = (10 << 20) / line.size() + 1;
    QString text;
    text.reserve(line.size() * lines);
    for (qsizetype i = 0; i < lines; ++i)
        text += line;
    CInterfaceCodeEditCtrl& code = Code("Script");
    code.SetText(text);
    QsciScintilla& editor = Editor("Script");
    EXPECT_EQ(editor.length(), int(text.size()));
    EXPECT_EQ(editor.lines(), int(lines) + 1);

    const QImage picture = window.RenderToImage();
    ASSERT_FALSE(picture.isNull());
    const QRect area = editor.geometry();
    int blue = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            blue += qBlue(picture.pixel(x, y)) > 200 && qRed(picture.pixel(x, y)) < 80 && qGreen(picture.pixel(x, y)) < 80;
    }
    EXPECT_GT(blue, 0) << "the keywords it shows are coloured";

    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    QSignalSpy spy(&window, &CInterfaceWindow::MessageReported);
    QTest::keyClicks(&editor, QStringLiteral("x."));
    EXPECT_EQ(spy.count(), 1);
    const QString all = code.Text();
    EXPECT_TRUE(all.endsWith(QStringLiteral("many\nx."))) << qPrintable(all.right(20));
    const int lastLink = int(all.lastIndexOf(QStringLiteral("example")));
    EXPECT_EQ(code.LinkAt(lastLink), QStringLiteral("https://example.org"));
    EXPECT_EQ(code.LinkAt(int(all.lastIndexOf(QStringLiteral("many")))), QString());
}

// An empty editor takes the sample script; one with text keeps it.
TEST_F(CodeEditControl, SampleScriptOnlyInAnEmptyEditor)
{
    EXPECT_TRUE(Code("Script").FillSampleItems());
    const QString sample = Code("Script").Text();
    EXPECT_TRUE(sample.contains(QStringLiteral("https://example.org")));
    EXPECT_TRUE(sample.contains(QStringLiteral("/*")));
    EXPECT_FALSE(Code("Script").FillSampleItems());
    EXPECT_EQ(Code("Script").Text(), sample);
    Code("Plain").SetText(QStringLiteral("mine"));
    EXPECT_FALSE(Code("Plain").FillSampleItems());
    EXPECT_EQ(Code("Plain").Text(), QStringLiteral("mine"));
}

// The golden window with its sample scripts, a brace block folded in the
// first editor and the block comment in the second by clicks on their
// marks: the first shows "..." where the block was, the second "/**/".
TEST(CodeEditGolden, FoldedBlocksShowTheirText)
{
    RegisterFonts();
    CDefaultFont::Create();
    const QDir data(QString::fromLatin1(kRenderData));
    CResourceLocator samples(QStringLiteral(TESSARY_SOURCE_DIR "/samples/interfaces"), nullptr);
    CInterfaceLoader loader(&samples);
    ASSERT_TRUE(loader.LoadFile(data.filePath(QStringLiteral("input.xml")))) << qPrintable(loader.GetParseErrorText());
    auto definition = std::make_shared<CInterfaceWindowInfo>();
    ASSERT_TRUE(loader.ReadWindowById(QStringLiteral("CodeEdits"), *definition));
    CInterfaceWindow window(&samples, true, CArgb{0xFF83C0D9u});
    ASSERT_TRUE(window.LoadDefinition(definition));
    ASSERT_TRUE(window.Create(nullptr, CInterfaceWindow::kOptionStandAlone | CInterfaceWindow::kOptionSampleItems, false));
    window.show();
    QApplication::processEvents();
    const auto clickMargin = [](QsciScintilla& editor, int line) {
        editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0ul, -1l);
        const int y = int(editor.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0ul,
                                               editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                                                    static_cast<unsigned long>(line))));
        const int height = int(editor.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0ul));
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(6, y + height / 2));
    };
    auto* bordered = dynamic_cast<CInterfaceCodeEditCtrl*>(window.FindControl(QStringLiteral("Bordered")).get());
    auto* borderless = dynamic_cast<CInterfaceCodeEditCtrl*>(window.FindControl(QStringLiteral("Borderless")).get());
    ASSERT_TRUE(bordered != nullptr && borderless != nullptr);
    // Line 5 is the "if" block inside the function; line 0 the comment.
    clickMargin(*bordered->Editor(), 5);
    clickMargin(*borderless->Editor(), 0);
    ASSERT_FALSE(bordered->Editor()->SendScintilla(QsciScintillaBase::SCI_GETFOLDEXPANDED, 5ul));
    ASSERT_FALSE(borderless->Editor()->SendScintilla(QsciScintillaBase::SCI_GETFOLDEXPANDED, 0ul));
    window.repaint();
    QApplication::processEvents();
    const QImage actual = window.RenderToImage();

    const QString expectedPath = data.filePath(QStringLiteral("folded.png"));
    if (qEnvironmentVariableIntValue("TESSARY_UPDATE_GOLDEN") == 1) {
        ASSERT_TRUE(actual.save(expectedPath, "PNG"));
        return;
    }
    const double share = TestSupport::DifferingShare(QImage(expectedPath, "PNG"), actual);
    if (share > TestSupport::kGoldenDifferingShare) {
        const QString actualPath = TestSupport::GoldenActualPath(expectedPath, QStringLiteral("actual-folded.png"));
        actual.save(actualPath, "PNG");
        ADD_FAILURE() << "the picture differs from " << expectedPath.toStdString() << " (kept as "
                      << actualPath.toStdString() << "): " << share * 100.0 << " % of the pixels differ";
    }
}

} // namespace
