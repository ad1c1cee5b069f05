// Edit and rich edit controls on a live window made from an interface
// file, driven by real key, focus and drop events: typing, password echo,
// digits-only boxes, read-only boxes that still copy, Enter going to the
// default button unless a multi-line box wants it, hidden selections,
// drops, the custom frame in its colour as the window colour changes, the
// background the window's colour query gives, and the rich edit's modes.
// A huge default text reaches tessary-cli as an author meets it.

#include "controls/EditCommon.h"
#include "controls/InterfaceEditCtrl.h"
#include "controls/InterfaceRichEditCtrl.h"
#include "loader/InterfaceLoader.h"
#include "tests/TestSupport.h"
#include "window/InterfaceWindow.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A control line of the test file: type, Id, position in pixels (no
// height when `height` is 0), extra attributes of the `Control` node and
// its children.
QString ControlXml(const char* type, const char* id, int left, int top, int width, int height,
                   const QString& children, const char* nodeAttributes = "")
{
    const QString size = height > 0 ? QStringLiteral(" Height=\"%1\"").arg(height) : QString();
    return QStringLiteral("<Control xsi:type=\"%1\" Id=\"%2\"%3><Position Left=\"%4\" Top=\"%5\" Width=\"%6\"%7>"
                          "<Units>AllPixels</Units></Position>%8</Control>\n")
        .arg(QLatin1String(type), QLatin1String(id), QLatin1String(nodeAttributes))
        .arg(left)
        .arg(top)
        .arg(width)
        .arg(size, children);
}

QString Attributes(const char* inner)
{
    return QStringLiteral("<Attributes>%1</Attributes>").arg(QLatin1String(inner));
}

QString WindowXml(const QString& controls)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
                          "<Interfaces Name=\"Edits\" Version=\"1\">\n"
                          "<Window Id=\"Live\"><WindowTmpl><Corners Shape=\"Rectangular\"/><Borders Type=\"Simple\"/>"
                          "</WindowTmpl><Position Width=\"520\" Height=\"330\"><IsAbsolute>true</IsAbsolute></Position>\n"
                          "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n%1</Controls>"
                          "</Window></Interfaces>\n")
        .arg(controls);
}

constexpr QRgb kRed = 0xFFC00000u;

class EditControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString red = QStringLiteral("<BorderColor><Red>192</Red><Green>0</Green><Blue>0</Blue></BorderColor>");
        QString controls;
        controls += ControlXml("EditControl", "Name", 10, 40, 150, 0,
                               QStringLiteral("<DefaultText>Your name</DefaultText>"));
        controls += ControlXml("EditControl", "Units", 170, 40, 60, 0, QString());
        controls += ControlXml("EditControl", "Secret", 240, 40, 100, 0,
                               Attributes("<IsPassword>true</IsPassword>")
                                   + QStringLiteral("<DefaultText>hunter2</DefaultText>"));
        controls += ControlXml("EditControl", "Digits", 350, 40, 80, 0, Attributes("<NumbersOnly>true</NumbersOnly>"));
        controls += ControlXml("RichEditControl", "RichSecret", 440, 40, 70, 0,
                               Attributes("<IsPassword>true</IsPassword>")
                                   + QStringLiteral("<DefaultText>hunter2</DefaultText>"));
        controls += ControlXml("EditControl", "Notes", 10, 70, 150, 60, Attributes("<Multiline>true</Multiline>"));
        controls += ControlXml("EditControl", "Lines", 170, 70, 150, 60,
                               Attributes("<Multiline>true</Multiline><WantReturn>true</WantReturn>"));
        controls += ControlXml("EditControl", "DigitsMulti", 330, 70, 100, 60,
                               Attributes("<Multiline>true</Multiline><NumbersOnly>true</NumbersOnly>"));
        controls += ControlXml("EditControl", "Fixed", 10, 140, 150, 0,
                               Attributes("<ReadOnly>true</ReadOnly>") + QStringLiteral("<DefaultText>Read me</DefaultText>"));
        controls += ControlXml("EditControl", "Off", 170, 140, 150, 0,
                               QStringLiteral("<DefaultText>Off</DefaultText>"), " Enabled=\"false\"");
        controls += ControlXml("EditControl", "OffBordered", 330, 140, 150, 0,
                               red + QStringLiteral("<DefaultText>Off</DefaultText>"), " Enabled=\"false\"");
        controls += ControlXml("EditControl", "Bordered", 10, 170, 150, 0, red);
        controls += ControlXml("EditControl", "Keeps", 170, 170, 150, 0,
                               Attributes("<HideSelection>false</HideSelection>")
                                   + QStringLiteral("<DefaultText>Kept</DefaultText>"));
        controls += ControlXml("EditControl", "Drop", 330, 170, 150, 0, Attributes("<AcceptFiles>true</AcceptFiles>"));
        controls += ControlXml("RichEditControl", "Rich", 10, 200, 150, 60,
                               Attributes("<TextMode>Rich Text</TextMode><LeftIdent>10</LeftIdent>")
                                   + QStringLiteral("<BackgroundColor><Red>255</Red><Green>240</Green><Blue>200</Blue>"
                                                    "</BackgroundColor>"));
        controls += ControlXml("RichEditControl", "PlainRich", 170, 200, 150, 60, QString());
        controls += ControlXml("RichEditControl", "RichDigits", 330, 200, 100, 60,
                               Attributes("<NumbersOnly>true</NumbersOnly>"));
        controls += ControlXml("RichEditControl", "RichSecretDigits", 440, 100, 70, 0,
                               Attributes("<IsPassword>true</IsPassword><NumbersOnly>true</NumbersOnly>"));
        controls += ControlXml("RichEditControl", "Wrap", 120, 270, 90, 40, QString());
        controls += ControlXml("RichEditControl", "NoWrap", 215, 270, 90, 40,
                               Attributes("<HorizontalScroll>true</HorizontalScroll>"));
        controls += ControlXml("RichEditControl", "Always", 310, 270, 80, 40,
                               Attributes("<AlwaysShowScrollBars>true</AlwaysShowScrollBars>"));
        controls += ControlXml("EditControl", "NoBar", 440, 200, 70, 60,
                               Attributes("<Multiline>true</Multiline><VScroll>false</VScroll>"));
        controls += ControlXml("EditControl", "Memo", 530, 40, 150, 50,
                               Attributes("<Multiline>true</Multiline>")
                                   + QStringLiteral("<DefaultText>Memo text</DefaultText>"));
        controls += ControlXml("RichEditControl", "RichMemo", 530, 100, 150, 50,
                               Attributes("<TextMode>Rich Text</TextMode>")
                                   + QStringLiteral("<DefaultText>{\\rtf1 Rich {\\b memo}}</DefaultText>"));
        controls += ControlXml("RichEditControl", "PlainMemo", 530, 160, 150, 50,
                               QStringLiteral("<DefaultText>Plain memo</DefaultText>"));
        controls += ControlXml("ButtonControl", "OK", 400, 290, 90, 24,
                               Attributes("<IsDefault>true</IsDefault>") + QStringLiteral("<Caption>OK</Caption>"));
        // The same kind of box in dialog units, without a height.
        controls += QStringLiteral("<Control xsi:type=\"EditControl\" Id=\"Dialog\"><Position Left=\"10\" Top=\"180\" "
                                   "Width=\"60\"/></Control>\n");

        const QString path = folder.filePath(QStringLiteral("edits.xml"));
        ASSERT_TRUE(TestSupport::WriteUtf16File(path, WindowXml(controls)));
        CInterfaceLoader loader(nullptr);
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

    CInterfaceControl& Control(const char* id)
    {
        CInterfaceControl* control = window.FindControl(QLatin1String(id)).get();
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }
    CInterfaceEditCtrl& Edit(const char* id) { return dynamic_cast<CInterfaceEditCtrl&>(Control(id)); }
    CInterfaceRichEditCtrl& Rich(const char* id) { return dynamic_cast<CInterfaceRichEditCtrl&>(Control(id)); }
    QWidget* Widget(const char* id) { return Control(id).Widget(); }

    // Gives the control the keyboard focus, as a click does.
    QWidget* Focus(const char* id)
    {
        QWidget* widget = Widget(id);
        widget->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), widget) << id;
        return widget;
    }

    // The control as the screen shows it, with its frame.
    QImage Shown(const char* id) { return Widget(id)->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

    QTemporaryDir folder;
    CInterfaceWindow window{nullptr, true, CArgb{0xFF83C0D9u}};
};

TEST_F(EditControl, TypingFillsSingleAndMultiLineBoxes)
{
    QWidget* units = Focus("Units");
    QTest::keyClicks(units, QStringLiteral("Hello"));
    EXPECT_EQ(Edit("Units").Text(), QStringLiteral("Hello"));
    ASSERT_NE(qobject_cast<QLineEdit*>(units), nullptr);

    QWidget* lines = Focus("Lines");
    ASSERT_NE(qobject_cast<QPlainTextEdit*>(lines), nullptr) << "a multi-line edit is a plain text box";
    QTest::keyClicks(lines, QStringLiteral("one"));
    QTest::keyClick(lines, Qt::Key_Return);
    QTest::keyClicks(lines, QStringLiteral("two"));
    EXPECT_EQ(Edit("Lines").Text(), QStringLiteral("one\ntwo"));

    QWidget* rich = Focus("PlainRich");
    QTest::keyClicks(rich, QStringLiteral("Rich"));
    EXPECT_EQ(Rich("PlainRich").Text(), QStringLiteral("Rich"));
}

// The default text is a box's first content and nothing more: once the
// user empties the box it is blank, in every kind of box.
TEST_F(EditControl, AnEmptiedBoxIsBlank)
{
    struct Row
    {
        const char* Id;
        const char* DefaultText;
    };
    const Row rows[] = {
        {"Name", "Your name"},
        {"Memo", "Memo text"},
        {"RichMemo", "Rich memo"},
        {"PlainMemo", "Plain memo"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Id);
        const bool rich = Control(row.Id).GetInfo().Kind == EControlKind::RichEdit;
        EXPECT_EQ(rich ? Rich(row.Id).Text() : Edit(row.Id).Text(), QLatin1String(row.DefaultText));
        QWidget* widget = Focus(row.Id);
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(widget, Qt::Key_Delete);
        EXPECT_TRUE((rich ? Rich(row.Id).Text() : Edit(row.Id).Text()).isEmpty());
        // Away from the box, so that no caret blinks in it.
        Focus("Units");
        const QImage emptied = Shown(row.Id);
        const QRect inner = Control(row.Id).InnerRect();
        const QRgb base = emptied.pixel(inner.left() + 1, inner.bottom() - 1);
        int inked = 0;
        for (int x = inner.left(); x < inner.left() + 60; ++x)
            for (int y = inner.top(); y < inner.top() + 15; ++y)
                inked += emptied.pixel(x, y) != base ? 1 : 0;
        EXPECT_EQ(inked, 0) << "nothing is drawn where the text was";
    }
}

TEST_F(EditControl, PasswordEchoHidesTheTextAndShowsNoPlaceholder)
{
    // A rich edit has no echo mode of its own; its password box must hide
    // the characters all the same.
    for (const char* id : {"Secret", "RichSecret"}) {
        SCOPED_TRACE(id);
        auto* secret = qobject_cast<QLineEdit*>(Widget(id));
        ASSERT_NE(secret, nullptr);
        EXPECT_EQ(secret->echoMode(), QLineEdit::Password);
        EXPECT_EQ(secret->text(), QStringLiteral("hunter2"));
        EXPECT_FALSE(secret->displayText().contains(QStringLiteral("hunter"))) << "the default text shows as dots";
        Focus(id);
        QTest::keyClick(secret, Qt::Key_End);
        QTest::keyClicks(secret, QStringLiteral("!"));
        EXPECT_EQ(secret->text(), QStringLiteral("hunter2!"));
        EXPECT_FALSE(secret->displayText().contains(u'!'));
        EXPECT_TRUE(secret->placeholderText().isEmpty()) << "an emptied password box never shows the text in clear";
    }
    EXPECT_EQ(Rich("RichSecret").Text(), QStringLiteral("hunter2!"));
    EXPECT_TRUE(Control("RichSecret").HasCustomFrame());
}

TEST_F(EditControl, NumbersOnlyRefusesEverythingButDigits)
{
    for (const char* id : {"Digits", "DigitsMulti"}) {
        SCOPED_TRACE(id);
        QWidget* widget = Focus(id);
        QTest::keyClicks(widget, QStringLiteral("a1b2 -3"));
        EXPECT_EQ(Edit(id).Text(), QStringLiteral("123"));

        // Pasted text that is not all digits is refused too.
        QApplication::clipboard()->setText(QStringLiteral("4x5"));
        QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
        QApplication::clipboard()->setText(QStringLiteral("45"));
        QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Edit(id).Text(), QStringLiteral("12345"));
    }
    // Backspace still works in a digits-only box.
    QTest::keyClick(Widget("DigitsMulti"), Qt::Key_Backspace);
    EXPECT_EQ(Edit("DigitsMulti").Text(), QStringLiteral("1234"));
}

// On a rich edit the style bit of `NumbersOnly` keeps the scroll bars
// visible and filters nothing: the box takes letters typed and pasted, and
// shows its vertical bar while its text is short, as one that always shows
// its scroll bars does.
TEST_F(EditControl, ARichEditsNumbersOnlyKeepsItsScrollBarsAndTakesEveryCharacter)
{
    for (const char* id : {"RichDigits", "RichSecretDigits"}) {
        SCOPED_TRACE(id);
        QWidget* widget = Focus(id);
        QTest::keyClicks(widget, QStringLiteral("a1b2 -3"));
        EXPECT_EQ(Rich(id).Text(), QStringLiteral("a1b2 -3"));
        QApplication::clipboard()->setText(QStringLiteral("4x5"));
        QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Rich(id).Text(), QStringLiteral("a1b2 -34x5"));
    }
    QApplication::processEvents();
    auto* area = qobject_cast<QAbstractScrollArea*>(Widget("RichDigits"));
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->verticalScrollBar()->isVisibleTo(area)) << "shown although the text fits";
    EXPECT_FALSE(area->horizontalScrollBar()->isVisibleTo(area)) << "the box has no horizontal bar to keep";
}

TEST_F(EditControl, ReadOnlyRefusesTypingButSelectsAndCopies)
{
    QWidget* fixed = Focus("Fixed");
    QTest::keyClick(fixed, Qt::Key_End);
    QTest::keyClicks(fixed, QStringLiteral("xyz"));
    QTest::keyClick(fixed, Qt::Key_Backspace);
    EXPECT_EQ(Edit("Fixed").Text(), QStringLiteral("Read me"));
    QApplication::clipboard()->clear();
    QTest::keyClick(fixed, Qt::Key_Home);
    QTest::keyClick(fixed, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(fixed, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Read me"));
    // The frame counts it as disabled, though the widget takes input.
    EXPECT_TRUE(fixed->isEnabled());
    EXPECT_FALSE(Control("Fixed").IsEnabled());
}

TEST_F(EditControl, EnterGoesToTheDefaultButtonUnlessAMultiLineBoxWantsIt)
{
    QSignalSpy commands(&window, &CInterfaceWindow::CommandReported);
    struct Row
    {
        const char* Id;
        bool PressesButton;
        const char* Text;
    };
    const Row rows[] = {
        {"Units", true, "a"},  // single-line: Enter is the dialog's
        {"Notes", true, "a"},  // multi-line without WantReturn
        {"Lines", false, "a\n"}, // multi-line with WantReturn: a new line
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Id);
        commands.clear();
        QWidget* widget = Focus(row.Id);
        QTest::keyClicks(widget, QStringLiteral("a"));
        QTest::keyClick(widget, Qt::Key_Return);
        EXPECT_EQ(Edit(row.Id).Text(), QLatin1String(row.Text));
        ASSERT_EQ(commands.size(), row.PressesButton ? 1 : 0);
        if (row.PressesButton)
            EXPECT_EQ(commands.at(0).at(0).toString(), QStringLiteral("OK"));
    }
}

TEST_F(EditControl, HideSelectionShowsTheSelectionOnlyWithTheFocus)
{
    for (const char* id : {"Name", "Keeps"}) {
        QWidget* widget = Focus(id);
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        ASSERT_TRUE(qobject_cast<QLineEdit*>(widget)->hasSelectedText()) << id;
    }
    // The focus is in "Keeps" now: "Name" hides its selection, "Keeps"
    // loses the focus next and keeps showing its own.
    EXPECT_FALSE(qobject_cast<QLineEdit*>(Widget("Name"))->hasSelectedText());
    Focus("Units");
    EXPECT_EQ(qobject_cast<QLineEdit*>(Widget("Keeps"))->selectedText(), QStringLiteral("Kept"));
    // The hidden selection comes back with the focus.
    Focus("Name");
    EXPECT_EQ(qobject_cast<QLineEdit*>(Widget("Name"))->selectedText(), QStringLiteral("Your name"));

    // The same on a multi-line box.
    QWidget* notes = Focus("Notes");
    QTest::keyClicks(notes, QStringLiteral("note"));
    QTest::keyClick(notes, Qt::Key_A, Qt::ControlModifier);
    Focus("Units");
    EXPECT_FALSE(qobject_cast<QPlainTextEdit*>(notes)->textCursor().hasSelection());
    Focus("Notes");
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(notes)->textCursor().selectedText(), QStringLiteral("note"));
}

TEST_F(EditControl, OnlyABoxThatAcceptsFilesTakesDrops)
{
    for (const char* id : {"Drop", "Units"}) {
        SCOPED_TRACE(id);
        const bool accepts = QLatin1String(id) == QLatin1String("Drop");
        QWidget* widget = Widget(id);
        QMimeData data;
        data.setText(QStringLiteral("dropped"));
        const QPointF at(20, 10);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        EXPECT_EQ(enter.isAccepted(), accepts);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &drop);
        EXPECT_EQ(Edit(id).Text(), accepts ? QStringLiteral("dropped") : QString());
    }
}

TEST_F(EditControl, DefaultHeightAndFrameInsets)
{
    EXPECT_EQ(Widget("Name")->height(), 21);
    // 13 dialog units of the 8-point dialog font: 13 x 13 / 8 = 21.1 pixels.
    EXPECT_EQ(Widget("Dialog")->height(), 21);
    struct Row
    {
        const char* Id;
        QMargins Insets;
    };
    const Row rows[] = {
        {"Name", QMargins(3, 3, 2, 1)},
        {"Notes", QMargins(3, 2, 2, 1)},
        {"Rich", QMargins(2, 2, 2, 1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Id);
        EXPECT_TRUE(Control(row.Id).HasCustomFrame());
        EXPECT_EQ(Control(row.Id).InnerRect(), Widget(row.Id)->rect().marginsRemoved(row.Insets));
    }
}

// The frame is the accent colour, following the window colour, unless a
// border colour is given; that one stays when the window colour changes.
TEST_F(EditControl, FrameColourFollowsTheWindowUnlessGiven)
{
    const QRgb accent = Shown("Name").pixel(0, 0);
    EXPECT_EQ(accent, ToQColor(CInterfaceControl::ComputeAccentColor(CArgb{0xFF83C0D9u})).rgba());
    EXPECT_EQ(Shown("Bordered").pixel(0, 0), kRed);
    EXPECT_EQ(Shown("Bordered").pixel(Widget("Bordered")->width() - 1, 20), kRed);
    // The frame shows all round a scroll bar too.
    const QImage notes = Shown("Notes");
    for (const QPoint at : {QPoint(notes.width() - 1, notes.height() / 2), QPoint(notes.width() - 6, 0),
                            QPoint(notes.width() - 6, notes.height() - 1)})
        EXPECT_EQ(notes.pixel(at), accent) << at.x() << "," << at.y();

    window.SetBaseColor(CArgb{0xFF40A040u});
    QApplication::processEvents();
    const QRgb followed = Shown("Name").pixel(0, 0);
    EXPECT_NE(followed, accent);
    EXPECT_EQ(followed, ToQColor(CInterfaceControl::ComputeAccentColor(CArgb{0xFF40A040u})).rgba());
    EXPECT_EQ(Shown("Bordered").pixel(0, 0), kRed);
}

// A disabled or read-only box whose frame follows the window colour takes
// the window's background colour; with a border colour of its own it
// looks as a disabled box of the platform; an enabled box keeps its own
// background, since its definition gives no colour.
TEST_F(EditControl, WindowColourQueryFillsDisabledAndReadOnlyBoxes)
{
    const QRgb windowColour = ToQColor(window.ControlBackgroundColor()).rgba();
    const auto inside = [this](const char* id) {
        const QRect inner = Control(id).InnerRect();
        return Shown(id).pixel(inner.right() - 2, inner.bottom() - 1);
    };
    EXPECT_EQ(inside("Off"), windowColour);
    EXPECT_EQ(Shown("Off").pixel(1, 1), windowColour) << "the frame band too";
    EXPECT_EQ(inside("Fixed"), windowColour);
    EXPECT_NE(inside("OffBordered"), windowColour);
    EXPECT_NE(inside("Units"), windowColour);
    EXPECT_EQ(inside("Units"), qRgb(255, 255, 255));

    // A new window colour reaches the disabled box once it is painted.
    window.SetBaseColor(CArgb{0xFFD0A060u});
    QApplication::processEvents();
    window.repaint();
    QApplication::processEvents();
    const QRgb newColour = ToQColor(window.ControlBackgroundColor()).rgba();
    ASSERT_NE(newColour, windowColour);
    Shown("Off");
    EXPECT_EQ(inside("Off"), newColour);

    // Enabled again, the box is white again.
    Widget("Off")->setEnabled(true);
    QApplication::processEvents();
    Shown("Off");
    EXPECT_EQ(inside("Off"), qRgb(255, 255, 255));
}

TEST_F(EditControl, RichEditModesMarginAndBackground)
{
    auto* rich = qobject_cast<QTextEdit*>(Widget("Rich"));
    auto* plain = qobject_cast<QTextEdit*>(Widget("PlainRich"));
    ASSERT_NE(rich, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(rich->acceptRichText());
    EXPECT_FALSE(plain->acceptRichText()) << "without TextMode a rich edit is a plain-text box";

    // Pasted formatting stays only in rich text mode.
    auto* data = new QMimeData;
    data->setHtml(QStringLiteral("<b>bold</b>"));
    data->setText(QStringLiteral("bold"));
    QApplication::clipboard()->setMimeData(data);
    for (QTextEdit* edit : {rich, plain}) {
        edit->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->toPlainText(), QStringLiteral("bold"));
        QTextCursor cursor(edit->document());
        cursor.setPosition(2);
        EXPECT_EQ(cursor.charFormat().fontWeight() >= QFont::Bold, edit == rich);
    }

    // `LeftIdent` moves the text area right by that many pixels.
    auto* richArea = static_cast<QAbstractScrollArea*>(rich);
    auto* plainArea = static_cast<QAbstractScrollArea*>(plain);
    EXPECT_EQ(Rich("Rich").LeftMargin(), 10);
    EXPECT_EQ(richArea->viewport()->geometry().left(), 2 + 10);
    EXPECT_EQ(plainArea->viewport()->geometry().left(), 2 + 4);

    // `BackgroundColor` fills the box and its frame band.
    const QImage shown = Shown("Rich");
    EXPECT_EQ(shown.pixel(shown.width() - 20, shown.height() - 4), qRgb(255, 240, 200));
    EXPECT_EQ(shown.pixel(1, 1), qRgb(255, 240, 200));
}

// A default text in rich text format shows formatted in a rich edit in
// rich text mode, and as written in plain text mode; a malformed one shows
// as written too.
TEST(RichEditDefaultText, RichTextFormatShowsFormattedOnlyInRichTextMode)
{
    const QString rtf = QStringLiteral("{\\rtf1 \\b Bold\\b0  plain}");
    const QString broken = QStringLiteral("{\\rtf1 \\b Bold");
    QString controls;
    controls += ControlXml("RichEditControl", "Rich", 10, 40, 150, 40,
                           Attributes("<TextMode>Rich Text</TextMode>")
                               + QStringLiteral("<DefaultText>%1</DefaultText>").arg(rtf));
    controls += ControlXml("RichEditControl", "Plain", 170, 40, 150, 40,
                           QStringLiteral("<DefaultText>%1</DefaultText>").arg(rtf));
    controls += ControlXml("RichEditControl", "Broken", 330, 40, 150, 40,
                           Attributes("<TextMode>Rich Text</TextMode>")
                               + QStringLiteral("<DefaultText>%1</DefaultText>").arg(broken));
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rich.xml"));
    ASSERT_TRUE(TestSupport::WriteUtf16File(path, WindowXml(controls)));
    CInterfaceLoader loader(nullptr);
    ASSERT_TRUE(loader.LoadFile(path)) << qPrintable(loader.GetParseErrorText());
    auto definition = std::make_shared<CInterfaceWindowInfo>();
    ASSERT_TRUE(loader.ReadWindowById(QStringLiteral("Live"), *definition));
    CInterfaceWindow window{nullptr, true, CArgb{0xFF83C0D9u}};
    ASSERT_TRUE(window.LoadDefinition(definition));
    ASSERT_TRUE(window.Create(nullptr, CInterfaceWindow::kOptionStandAlone | CInterfaceWindow::kOptionHidden, false))
        << qPrintable(window.Diagnostics().join(u'\n'));

    const auto edit = [&](const char* id) {
        return qobject_cast<QTextEdit*>(window.FindControl(QLatin1String(id))->Widget());
    };
    QTextEdit* rich = edit("Rich");
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->toPlainText(), QStringLiteral("Bold plain"));
    QTextCursor cursor(rich->document());
    cursor.setPosition(2);
    EXPECT_GE(cursor.charFormat().fontWeight(), QFont::Bold) << "\\b makes the first word bold";
    cursor.setPosition(7);
    EXPECT_LT(cursor.charFormat().fontWeight(), QFont::Bold);

    EXPECT_EQ(edit("Plain")->toPlainText(), rtf) << "plain text mode shows the text as written";
    EXPECT_EQ(edit("Broken")->toPlainText(), broken) << "a malformed text shows as written";
}

// The text limit of a rich edit holds for what the box shows, not for the
// file's characters: a rich text made long by a generator group or an
// embedded picture still shows formatted, and one whose content is too
// long shows the first part of its content, formatted. `check` names
// only the box whose content was cut, with its content's length. Plain
// text mode shows any text as written, cut to the limit.
TEST(RichEditDefaultText, TheLimitHoldsForTheContentOfARichText)
{
    const QString generator = QStringLiteral("{\\*\\generator %1;}").arg(QString(40000, u'g'));
    const QString picture = QStringLiteral("{\\pict\\pngblip %1}").arg(QString(50000, u'0'));
    const QString longContent = QString(kEditMaxDefaultTextLength + 100, u'w');
    const QString generated = QStringLiteral("{\\rtf1%1\\b Bold\\b0  after a generator}").arg(generator);
    const QString pictured = QStringLiteral("{\\rtf1 Before%1 after a picture}").arg(picture);
    const QString tooLong = QStringLiteral("{\\rtf1 \\b %1}").arg(longContent);
    // A character of two code units across the limit is left out whole.
    const QString pairAcross =
        QStringLiteral("{\\rtf1 %1\U0001F600 end}").arg(QString(kEditMaxDefaultTextLength - 1, u'p'));
    QString controls;
    // The text mode comes after the text here: it still decides how the
    // text is read.
    controls += ControlXml("RichEditControl", "Generated", 10, 40, 150, 40,
                           QStringLiteral("<DefaultText>%1</DefaultText>").arg(generated)
                               + Attributes("<TextMode>Rich Text</TextMode>"));
    controls += ControlXml("RichEditControl", "Pictured", 170, 40, 150, 40,
                           Attributes("<TextMode>Rich Text</TextMode>")
                               + QStringLiteral("<DefaultText>%1</DefaultText>").arg(pictured));
    controls += ControlXml("RichEditControl", "TooLong", 330, 40, 150, 40,
                           Attributes("<TextMode>Rich Text</TextMode>")
                               + QStringLiteral("<DefaultText>%1</DefaultText>").arg(tooLong));
    controls += ControlXml("RichEditControl", "PairAcross", 170, 100, 150, 40,
                           Attributes("<TextMode>Rich Text</TextMode>")
                               + QStringLiteral("<DefaultText>%1</DefaultText>").arg(pairAcross));
    controls += ControlXml("RichEditControl", "PlainMode", 10, 100, 150, 40,
                           QStringLiteral("<DefaultText>%1</DefaultText>").arg(generated));
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("long.xml"));
    ASSERT_TRUE(TestSupport::WriteUtf16File(path, WindowXml(controls)));

    const TestSupport::CCliResult check = TestSupport::RunCli({QStringLiteral("check"), path}, folder.path());
    EXPECT_EQ(check.ExitCode, 0) << check.Out.toStdString();
    EXPECT_TRUE(check.Out.contains(QStringLiteral("The default text of the rich edit \"TooLong\" has %1 characters; "
                                                  "only the first %2 are shown")
                                       .arg(longContent.size())
                                       .arg(kEditMaxDefaultTextLength)))
        << check.Out.toStdString();
    EXPECT_TRUE(check.Out.contains(QStringLiteral("\"PlainMode\""))) << "plain text mode counts the file's characters";
    EXPECT_FALSE(check.Out.contains(QStringLiteral("\"Generated\""))) << check.Out.toStdString();
    EXPECT_FALSE(check.Out.contains(QStringLiteral("\"Pictured\""))) << check.Out.toStdString();

    std::unique_ptr<CInterfaceWindow> window;
    const QString failure = TestSupport::OpenLiveWindow(path, QStringLiteral("Live"), window);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const auto edit = [&](const char* id) {
        return qobject_cast<QTextEdit*>(window->FindControl(QLatin1String(id))->Widget());
    };
    const auto boldAt = [&](const char* id, int position) {
        QTextCursor cursor(edit(id)->document());
        cursor.setPosition(position);
        return cursor.charFormat().fontWeight() >= QFont::Bold;
    };
    ASSERT_NE(edit("Generated"), nullptr);
    EXPECT_EQ(edit("Generated")->toPlainText(), QStringLiteral("Bold after a generator"));
    EXPECT_TRUE(boldAt("Generated", 2));
    EXPECT_EQ(edit("Pictured")->toPlainText(), QStringLiteral("Before after a picture"));
    EXPECT_EQ(edit("TooLong")->toPlainText(), longContent.left(kEditMaxDefaultTextLength));
    EXPECT_TRUE(boldAt("TooLong", 100)) << "the first part of the content, formatted";
    EXPECT_EQ(edit("PairAcross")->toPlainText(), QString(kEditMaxDefaultTextLength - 1, u'p'));
    const QString plain = edit("PlainMode")->toPlainText();
    EXPECT_EQ(plain.size(), kEditMaxDefaultTextLength);
    EXPECT_TRUE(plain.startsWith(QStringLiteral("{\\rtf1{\\*\\generator ggg"))) << "shown as written";
}

// Scroll bars and line breaks as the definition asks, with the text a
// user types: a multi-line edit has its vertical bar at all times unless
// `VScroll` is false; a rich edit shows its bars when the text needs them,
// or always, and breaks lines unless it scrolls horizontally.
TEST_F(EditControl, ScrollBarsAndLineBreaks)
{
    const QString longLine = QStringLiteral("a line longer than this box");
    for (const char* id : {"Wrap", "NoWrap", "NoBar", "Notes"}) {
        QWidget* widget = Focus(id);
        QTest::keyClicks(widget, longLine);
    }
    QApplication::processEvents();
    struct Row
    {
        const char* Id;
        bool Vertical;
        bool Horizontal;
        bool Breaks;
    };
    const Row rows[] = {
        {"Notes", true, false, true},
        {"NoBar", false, false, true},
        {"Wrap", false, false, true},
        {"NoWrap", false, true, false},
        {"Always", true, false, false},
        {"PlainRich", false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Id);
        auto* area = qobject_cast<QAbstractScrollArea*>(Widget(row.Id));
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->verticalScrollBar()->isVisibleTo(area), row.Vertical);
        EXPECT_EQ(area->horizontalScrollBar()->isVisibleTo(area), row.Horizontal);
        // A broken line makes the text taller than one line.
        const QTextDocument* document = qobject_cast<QPlainTextEdit*>(area) != nullptr
                                            ? qobject_cast<QPlainTextEdit*>(area)->document()
                                            : qobject_cast<QTextEdit*>(area)->document();
        int lines = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            lines += block.layout() != nullptr ? block.layout()->lineCount() : 0;
        EXPECT_EQ(lines > 1, row.Breaks) << lines;
    }
}

// A 1 MB default text: the window opens at once showing the text's first
// part, and the author is told that it was cut.
TEST(EditBadInput, HugeDefaultTextOpensAndShowsItsFirstPart)
{
    QTemporaryDir folder;
    QString huge;
    huge.reserve(1 << 20);
    while (huge.size() < (1 << 20))
        huge += QStringLiteral("0123456789 ");
    const QString file = folder.filePath(QStringLiteral("huge.xml"));
    ASSERT_TRUE(TestSupport::WriteUtf16File(
        file, WindowXml(ControlXml("EditControl", "Huge", 10, 40, 200, 60,
                                   Attributes("<Multiline>true</Multiline>")
                                       + QStringLiteral("<DefaultText>%1</DefaultText>").arg(huge))
                        + ControlXml("EditControl", "HugeLine", 10, 110, 200, 0,
                                     QStringLiteral("<DefaultText>%1</DefaultText>").arg(huge)))));

    const QString picture = folder.filePath(QStringLiteral("huge.png"));
    const TestSupport::CCliResult result =
        TestSupport::RunCli({QStringLiteral("render"), file, QStringLiteral("Live"), picture});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_TRUE(result.Err.contains(QStringLiteral("\"Huge\""))) << result.Err.toStdString();
    EXPECT_TRUE(result.Err.contains(QStringLiteral("\"HugeLine\""))) << result.Err.toStdString();
    EXPECT_FALSE(QImage(picture).isNull());

    CInterfaceLoader loader(nullptr);
    ASSERT_TRUE(loader.LoadFile(file));
    auto definition = std::make_shared<CInterfaceWindowInfo>();
    ASSERT_TRUE(loader.ReadWindowById(QStringLiteral("Live"), *definition));
    CInterfaceWindow window{nullptr, true, CArgb{0xFF83C0D9u}};
    ASSERT_TRUE(window.LoadDefinition(definition));
    ASSERT_TRUE(window.Create(nullptr, CInterfaceWindow::kOptionStandAlone | CInterfaceWindow::kOptionHidden, false));
    for (const char* id : {"Huge", "HugeLine"}) {
        SCOPED_TRACE(id);
        auto* edit = dynamic_cast<CInterfaceEditCtrl*>(window.FindControl(QLatin1String(id)).get());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->Text(), huge.left(kEditMaxDefaultTextLength));
    }
}

} // namespace
