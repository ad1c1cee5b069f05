// The label: its painter draws each text path in the right colour over what
// lies beneath it, and the live label on a real window fits its width to its
// caption and moves the controls that name it on its first paint only, as
// the window shows it. Bad input reaches tessary-cli as an author meets it.

#include "controls/InterfaceStaticCtrl.h"
#include "controls/StaticPainter.h"
#include "platform/FontMetrics.h"
#include "platform/Graphics.h"
#include "resources/DefaultFont.h"
#include "tests/TestSupport.h"
#include "window/InterfaceWindow.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using C = CInterfaceStaticCtrl;
using CStaticInfo = CInterfaceStaticCtrl::CStaticInfo;
using TestSupport::PixelPlacement;

// Opaque white, in the alpha, red, green, blue order that QImage::pixel returns.
constexpr quint32 kWhite = 0xFFFFFFFFu;

// The conversion to plain ARGB comes first so that the test sees colours that are not multiplied
// by their alpha and can compare them exactly with constants.
int CountPixels(const QImage& image, const std::function<bool(QRgb)>& test)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            count += test(argb.pixel(x, y)) ? 1 : 0;
    return count;
}

// The one-line width of a text on the classic path, measured by the text
// layout module directly.
int ClassicWidth(const QString& text, const QFont& font)
{
    // Nothing is drawn on this image; the layout only needs a device to measure for, and one pixel
    // is enough. The width is rounded up, so a text of 57.2 pixels counts as 58 and is never cut.
    const QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    return static_cast<int>(
        std::ceil(LayoutClassicText(text, CFont(font), 0, kDrawTextSingleLine | kDrawTextNoPrefix, &device).Size.width()));
}

// ---- The painter ---------------------------------------------------------------

class StaticPainterTest : public ::testing::Test
{
protected:
    // The default font has to exist before any test here runs, as Paint and the disabled colour
    // both ask for its instance.
    static void SetUpTestSuite() { CDefaultFont::Create(); }

    // Runs a new painter through the order it needs, first the definition and then the paint, on a
    // bitmap already filled with `beneath`. That fill stands for the window's surface, so a pixel
    // that still has its colour was left alone by the label. Both font slots get the same font, so
    // the choice between them cannot affect a result.
    static QImage Paint(const CStaticInfo& info, bool enabled, quint32 beneath = kWhite)
    {
        CStaticPainter painter;
        painter.CompleteDefinition(info);
        QImage bitmap(120, 24, QImage::Format_ARGB32_Premultiplied);
        bitmap.fill(QColor::fromRgba(beneath));
        const CFont font(CDefaultFont::Instance()->Font());
        painter.Paint(bitmap, bitmap.rect(), {font, font}, enabled);
        return bitmap;
    }

    // The placement takes the four edges, not a size, and matches the bitmap that Paint creates.
    static CStaticInfo Label(const QString& caption)
    {
        CStaticInfo info;
        info.Placement = PixelPlacement(0, 0, 120, 24);
        info.Caption = caption;
        return info;
    }
};

TEST_F(StaticPainterTest, OnlyTheClassicPathTakesTheDisabledColour)
{
    // Taken from the default font's object and not written as a constant, so the test follows the
    // host's colour if that changes.
    const quint32 disabled = CDefaultFont::Instance()->DisabledTextColor().Value;
    constexpr quint32 kRed = 0xFFC00000u;
    CStaticInfo classic = Label(QStringLiteral("Disabled label"));
    classic.TextColor = ArgbToColorRef(CArgb{kRed});
    // The copy keeps the red TextColor beside its own blue one. If the anti-aliased path took the
    // wrong field, the row would show red and fail.
    CStaticInfo antiAliased = classic;
    antiAliased.UseGdip = true;
    antiAliased.GdipColor = std::make_shared<CSharedColor>(CSharedColor{CArgb{0xFF0000C0u}});

    struct Row
    {
        const char* Name;
        const CStaticInfo* Info;
        bool Enabled;
        bool Red;
        bool Grey;
        bool Blue;
    };
    // Each row states which of the three colours must appear and, by its false entries, which must
    // not.
    const Row rows[] = {
        {"classic, enabled: its own colour", &classic, true, true, false, false},
        {"classic, disabled: the host's disabled colour whatever its colour", &classic, false, false, true, false},
        // A transparent label of the add-on keeps its colour when disabled.
        {"anti-aliased, disabled: its own colour", &antiAliased, false, false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const QImage image = Paint(*row.Info, row.Enabled);
        // Red and grey are compared exactly, since the strokes of the classic path contain pixels
        // of the pure text colour. Blue is judged by its lead over the other channels, because
        // anti-aliased edges are blended with the white beneath: a half-covered pixel is about
        // (128, 128, 224) and leads by 96, so it counts, while a quarter-covered one leads by only
        // 48 and does not.
        const int red = CountPixels(image, [](QRgb p) { return p == kRed; });
        const int grey = CountPixels(image, [disabled](QRgb p) { return p == disabled; });
        const int blue = CountPixels(image, [](QRgb p) { return qBlue(p) > qRed(p) + 60 && qBlue(p) > qGreen(p) + 60; });
        // The limit of 20 pixels separates a drawn text from a few stray pixels, and the
        // comparison with the row checks presence and absence alike.
        EXPECT_EQ(red > 20, row.Red) << red;
        EXPECT_EQ(grey > 20, row.Grey) << grey;
        EXPECT_EQ(blue > 20, row.Blue) << blue;
    }
}

TEST_F(StaticPainterTest, BackgroundColourCoversWhatIsBeneathAndNoneLetsItShow)
{
    // A green that neither the text nor the fill uses, so finding it means that nothing was drawn
    // at that pixel.
    constexpr quint32 kBeneath = 0xFF30A040u;
    CStaticInfo plain = Label(QStringLiteral("Label"));
    CStaticInfo filled = plain;
    filled.BackgroundColor = ArgbToColorRef(CArgb{0xFFFFE080u});
    for (bool antiAliased : {false, true}) {
        SCOPED_TRACE(antiAliased ? "anti-aliased" : "classic");
        plain.UseGdip = filled.UseGdip = antiAliased;
        // The point (110, 20) lies near the bottom right corner of the 120 x 24 label, away from
        // the short caption at the left, so it shows the background alone.
        EXPECT_EQ(Paint(plain, true, kBeneath).pixel(110, 20), kBeneath);
        EXPECT_EQ(Paint(filled, true, kBeneath).pixel(110, 20), 0xFFFFE080u);
        // Disabling a label changes at most its text colour, never its fill.
        EXPECT_EQ(Paint(filled, false, kBeneath).pixel(110, 20), 0xFFFFE080u);
    }
}

// ---- The live label on a window ------------------------------------------------

std::shared_ptr<CStaticInfo> MakeLabel(const char* id, const CPlacement& placement, const QString& caption,
                                       const QString& asWritten = {})
{
    auto info = std::make_shared<CStaticInfo>();
    info->Id = QLatin1String(id);
    info->Placement = placement;
    info->Caption = caption;
    // A null string means that the caption was not translated, so both texts are the same. The
    // check is for null and not for empty, so a test can still pass an empty written caption. The
    // difference between the two widths is what moves the controls that name the label.
    info->CaptionAsWritten = asWritten.isNull() ? caption : asWritten;
    return info;
}

// The tests here work in two stages. Build creates the window without a paint, so the geometry of
// the definition can be read; ShowAndPaint then triggers the first paint, which fits and moves the
// controls. Geometry needed for a comparison must therefore be read between the two calls.
class StaticControl : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { CDefaultFont::Create(); }

    // Builds the window hidden: nothing has been painted yet.
    void Build(const std::vector<std::shared_ptr<CStaticInfo>>& labels)
    {
        // The labels go into the definition before it is loaded, and the window is created from
        // the loaded definition, so this order cannot be changed.
        auto definition = TestSupport::PlainWindowDefinition(320, 140, true);
        definition->BackgroundColor = CArgb{0xFFD8E4F0u};
        for (const auto& label : labels)
            definition->Controls.push_back(label);
        ASSERT_TRUE(window.LoadDefinition(definition));
        ASSERT_TRUE(window.Create(nullptr, CInterfaceWindow::kOptionStandAlone | CInterfaceWindow::kOptionHidden,
                                  false));
    }

    // Shows the window and lets it paint, as a user's screen does.
    void ShowAndPaint()
    {
        // The first round of events delivers the show, repaint() then paints at once without
        // waiting for the event loop, and the second round handles whatever that paint posted.
        // Without it a test could read positions before the moves have settled.
        window.show();
        QApplication::processEvents();
        window.repaint();
        QApplication::processEvents();
    }

    // Null when the window has no such control or when it is of another kind.
    C* Label(const char* id) { return dynamic_cast<C*>(window.FindControl(QLatin1String(id)).get()); }
    QRect Geometry(const char* id) { return window.FindControl(QLatin1String(id))->Widget()->geometry(); }
    QFont Font() const { return *window.DialogFont(); }

    // The framework builds a new fixture for each test, so every test has a window of its own and
    // with it a first paint of its own.
    CInterfaceWindow window{nullptr, true, CArgb{0xFF83C0D9u}};
};

TEST_F(StaticControl, DefaultHeightAndPathWithoutWrapping)
{
    // Only three edges are set; the missing bottom edge is what asks for the default height, here
    // in dialog units. The second label asks for it in pixels with a bottom of -1.
    auto units = MakeLabel("Units", {}, QStringLiteral("Dialog units"));
    units->Placement.Left = 4;
    units->Placement.Top = 4;
    units->Placement.Right = 64;
    auto pixels = MakeLabel("Pixels", PixelPlacement(10, 60, 90, -1), QStringLiteral("Pixels"));
    // Only this label has a help text, so the mouse checks below can compare one label with it and
    // one without.
    pixels->HelpText = QStringLiteral("Help");
    Build({units, pixels});
    // 10 dialog units of the 8-point dialog font: 10 x 13 / 8 = 16.25 pixels.
    EXPECT_EQ(Geometry("Units").height(), 16);
    EXPECT_EQ(Geometry("Pixels").height(), 21);
    EXPECT_NE(Label("Units")->Painter().DrawTextFlags() & kDrawTextSingleLine, 0u) << "its text never wraps";
    EXPECT_FALSE(Label("Units")->Widget()->focusPolicy() & Qt::TabFocus) << "a label is no tab stop";
    EXPECT_TRUE(Label("Units")->Widget()->testAttribute(Qt::WA_TransparentForMouseEvents))
        << "without a help text the mouse reaches the window";
    QWidget* helped = Label("Pixels")->Widget();
    EXPECT_FALSE(helped->testAttribute(Qt::WA_TransparentForMouseEvents)) << "a help text needs the mouse";
    EXPECT_TRUE(helped->hasMouseTracking());
    // What a resting pointer over it does is tested under an X server
    // (tests/live/).
    EXPECT_NE(Label("Pixels")->TooltipTool(), 0);
}

TEST_F(StaticControl, AutoAdjustWidthActsOnTheFirstPaintOnly)
{
    const QString caption = QStringLiteral("A caption much longer than its label");
    // The label is 40 - 10 = 30 pixels wide, far too narrow for its caption. It is anchored to the
    // far edge for the sake of the resize at the end.
    auto label = MakeLabel("Auto", PixelPlacement(10, 10, 40, 30, kAnchorFar), caption);
    label->AutoAdjustWidth = true;
    label->WrapText = false;
    // A centred label keeps its width.
    auto centred = MakeLabel("Centred", PixelPlacement(10, 40, 40, 60), caption);
    centred->AutoAdjustWidth = true;
    centred->WrapText = false;
    centred->Align = CInterfaceTextElmt::kAlignCenter;
    Build({label, centred});
    const QRect before = Geometry("Auto");
    EXPECT_EQ(before.width(), 30) << "creating the label does not fit it";
    EXPECT_TRUE(Label("Auto")->AdjustsOnNextPaint());

    ShowAndPaint();
    // The fitted width is the measured one-line width plus one pixel.
    const int fitted = ClassicWidth(caption, Font()) + 1;
    // Guards the test itself: were the caption to fit into 30 pixels, the checks below could pass
    // without any fitting.
    EXPECT_GT(fitted, 100);
    // Fitting moves the right edge only; the left and top edges stay, even for a label anchored to
    // the right.
    EXPECT_EQ(Geometry("Auto"), QRect(before.topLeft(), QSize(fitted, before.height())));
    EXPECT_EQ(Geometry("Centred").width(), 30);
    // The paint has used up the request, which is why the shorter caption set below does not
    // shrink the label again.
    EXPECT_FALSE(Label("Auto")->AdjustsOnNextPaint());

    // A later caption and paint leave the width alone.
    Label("Auto")->SetText(QStringLiteral("Short"));
    window.repaint();
    QApplication::processEvents();
    EXPECT_EQ(Geometry("Auto").width(), fitted);

    // The window took the fitted rectangle as the anchored one: a label
    // anchored to the right edge follows it with its new width.
    window.resize(window.width() + 40, window.height());
    QApplication::processEvents();
    // The window grew by 40, so the label moves by 40 as a whole. Had the window kept the original
    // rectangle, the width would have fallen back to 30 here.
    EXPECT_EQ(Geometry("Auto"), QRect(before.topLeft() + QPoint(40, 0), QSize(fitted, before.height())));
    EXPECT_TRUE(window.Diagnostics().isEmpty()) << window.Diagnostics().join(u'\n').toStdString();
}

TEST_F(StaticControl, TranslatedCaptionMovesTheControlsThatNameTheLabel)
{
    const QString written = QStringLiteral("Name:");
    const QString shown = QStringLiteral("Your full name:");
    // The label carries the translated caption together with the one from the file. It does not
    // ask for a width of its own, so only its neighbours react.
    auto label = MakeLabel("Name", PixelPlacement(10, 10, 60, 30), shown, written);
    auto field = MakeLabel("Field", PixelPlacement(70, 10, 250, 30), QStringLiteral("field"));
    field->StaticCtrlIDLeft = QStringLiteral("Name");
    field->BackgroundColor = CColorRef{0xFFFFFFu};
    auto second = MakeLabel("Second", PixelPlacement(70, 40, 250, 60), QStringLiteral("second"));
    second->StaticCtrlIDLeft = QStringLiteral("Name");
    // This label starts at the same left edge as the others but names nobody, so it shows that a
    // move follows the name and not the position.
    auto other = MakeLabel("Other", PixelPlacement(70, 70, 250, 90), QStringLiteral("other"));
    Build({label, field, second, other});
    const QRect field0 = Geometry("Field");
    const QRect other0 = Geometry("Other");

    ShowAndPaint();
    // The shift is the difference between the widths of the two captions. The label's own width of
    // 50 plays no part in it.
    const int delta = ClassicWidth(shown, Font()) - ClassicWidth(written, Font());
    // A clear difference is needed, or a control that never moved would pass the checks below.
    ASSERT_GT(delta, 20);
    for (const char* id : {"Field", "Second"}) {
        SCOPED_TRACE(id);
        const QRect moved = Geometry(id);
        // The left edge gives way by the full difference while the right one is fixed, so the
        // control becomes narrower by that amount.
        EXPECT_EQ(moved.left(), field0.left() + delta);
        EXPECT_EQ(moved.right(), field0.right()) << "the right edge stays";
    }
    EXPECT_EQ(Geometry("Other"), other0);
    EXPECT_EQ(Geometry("Name").width(), 50) << "the label itself keeps its width";

    // The first paint only: another paint moves nothing further.
    Label("Name")->Widget()->repaint();
    EXPECT_EQ(Geometry("Field").left(), field0.left() + delta);
    EXPECT_TRUE(window.Diagnostics().isEmpty()) << window.Diagnostics().join(u'\n').toStdString();
}

TEST_F(StaticControl, ANarrowerCaptionStopsTheNamedControlAtTheContentEdge)
{
    // The reverse of the case above: the shown caption is the shorter one, so the difference is
    // negative and pulls the field to the left.
    const QString written = QStringLiteral("A long caption as the file writes it");
    auto label = MakeLabel("Name", PixelPlacement(2, 10, 12, 30), QStringLiteral("A"), written);
    auto field = MakeLabel("Field", PixelPlacement(20, 10, 250, 30), QStringLiteral("field"));
    field->StaticCtrlIDLeft = QStringLiteral("Name");
    Build({label, field});
    const QRect field0 = Geometry("Field");
    const int contentLeft = window.ContentArea().Left;
    // The field has only the few pixels between the content edge and its left edge at 20 to give.
    // The written caption has to be wider than that for the limit to come into play.
    ASSERT_GT(ClassicWidth(written, Font()), field0.left() - contentLeft) << "the change would leave the window";

    ShowAndPaint();
    // The left edge stops at the content edge instead of going past it, and with the right edge
    // fixed the field grows wider.
    EXPECT_EQ(Geometry("Field").left(), contentLeft);
    EXPECT_EQ(Geometry("Field").right(), field0.right());
    // Stopping short is reported once, and the message names both the control that was moved and
    // the label it follows.
    ASSERT_EQ(window.Diagnostics().size(), 1);
    EXPECT_TRUE(window.Diagnostics().front().contains(QStringLiteral("\"Field\""))) << window.Diagnostics().front().toStdString();
    EXPECT_TRUE(window.Diagnostics().front().contains(QStringLiteral("\"Name\"")));
}

TEST_F(StaticControl, SeeThroughAndDisabledLabelsOnTheWindow)
{
    auto plain = MakeLabel("Plain", PixelPlacement(10, 10, 150, 40), QStringLiteral("See-through"));
    auto disabled = MakeLabel("Disabled", PixelPlacement(10, 50, 150, 80), QStringLiteral("Disabled label"));
    disabled->Enabled = false;
    // A colour reference has red in its low byte, so 0x0000C0 is the dark red that the pixel
    // checks below look for as 0xFFC00000.
    disabled->TextColor = CColorRef{0x0000C0u};
    Build({plain, disabled});
    ShowAndPaint();

    // Away from its text the label shows the window's composed surface.
    const QImage surface = window.ComposedSurface().convertToFormat(QImage::Format_ARGB32);
    // Both images are brought to the same format so that their pixels can be compared directly.
    QWidget* widget = Label("Plain")->Widget();
    const QImage label = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // One pixel inside the bottom right corner, clear of the short caption. The point is in the
    // label's coordinates and has to be mapped to the window's before it can be looked up in the
    // surface.
    const QPoint corner(widget->width() - 2, widget->height() - 2);
    EXPECT_EQ(label.pixel(corner), surface.pixel(widget->mapTo(&window, corner)));

    const quint32 grey = CDefaultFont::Instance()->DisabledTextColor().Value;
    const QImage off = Label("Disabled")->Widget()->grab().toImage();
    EXPECT_GT(CountPixels(off, [grey](QRgb p) { return p == grey; }), 20);
    // Not one pixel may have the label's own colour: the disabled colour replaces it and is not
    // drawn over it.
    EXPECT_EQ(CountPixels(off, [](QRgb p) { return p == 0xFFC00000u; }), 0);

    // Enabling it shows its own colour on the next paint.
    Label("Disabled")->Widget()->setEnabled(true);
    const QImage on = Label("Disabled")->Widget()->grab().toImage();
    EXPECT_GT(CountPixels(on, [](QRgb p) { return p == 0xFFC00000u; }), 20);
}

// ---- Bad input, as tessary-cli meets it -------------------------------------------

TEST(StaticBadInput, EachCaseGivesItsResultOrADiagnostic)
{
    struct Row
    {
        const char* Name;
        const char* Controls;
        // A fragment of standard error, or null when nothing may be reported.
        const char* Diagnostic;
    };
    // The rows about names cover each way in which StaticCtrlIDLeft can fail: no such control, the
    // control itself, and a control of the wrong kind. The empty caption is valid input: it gives
    // a label with nothing to fit and a neighbour with nothing to follow, and must pass in
    // silence. A transparency above 255 keeps its low byte, 300 - 256 = 44, and the message states
    // the value used.
    const Row rows[] = {
        {"empty caption",
         "<Control xsi:type='StaticControl' Id='Empty'><Position Left='4' Top='4' Width='60'/>"
         "<Attributes><AutoAdjustWidth>true</AutoAdjustWidth></Attributes><Caption></Caption></Control>"
         "<Control xsi:type='StaticControl' Id='Next'><Position Left='70' Top='4' Width='60'>"
         "<TranslationAdjust><StaticCtrlIDLeft>Empty</StaticCtrlIDLeft></TranslationAdjust></Position>"
         "<Caption/></Control>",
         nullptr},
        {"names a missing control",
         "<Control xsi:type='StaticControl' Id='Field'><Position Left='70' Top='4' Width='60'>"
         "<TranslationAdjust><StaticCtrlIDLeft>Ghost</StaticCtrlIDLeft></TranslationAdjust></Position>"
         "<Caption>Field</Caption></Control>",
         "The control \"Field\" names \"Ghost\" in \"StaticCtrlIDLeft\", which is no control of the window \"W\"; "
         "it is not moved"},
        {"names itself",
         "<Control xsi:type='StaticControl' Id='Field'><Position Left='70' Top='4' Width='60'>"
         "<TranslationAdjust><StaticCtrlIDLeft>Field</StaticCtrlIDLeft></TranslationAdjust></Position>"
         "<Caption>Field</Caption></Control>",
         "The control \"Field\" names itself in \"StaticCtrlIDLeft\"; it is not moved"},
        {"names a control that is no label",
         "<Control xsi:type='ButtonControl' Id='Go'><Position Left='4' Top='4' Width='40' Height='14'/>"
         "<Caption>Go</Caption></Control>"
         "<Control xsi:type='StaticControl' Id='Field'><Position Left='70' Top='4' Width='60'>"
         "<TranslationAdjust><StaticCtrlIDLeft>Go</StaticCtrlIDLeft></TranslationAdjust></Position>"
         "<Caption>Field</Caption></Control>",
         "The control \"Field\" names \"Go\" in \"StaticCtrlIDLeft\", which is not a static control; it is not moved"},
        {"transparency above 255",
         "<Control xsi:type='StaticControl' Id='Faint'><Position Left='4' Top='4' Width='60'/>"
         "<Transparency>300</Transparency><Caption>Faint</Caption></Control>",
         "The transparency 300 of the label \"Faint\" is above 255; 44 is used"},
    };
    // One folder serves all rows, which write to the same two names in it; it is deleted with its
    // contents when the test ends.
    const QTemporaryDir folder;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const QString file = folder.filePath(QStringLiteral("labels.xml"));
        // The text is written as UTF-16 because its XML declaration says so. The frame around the
        // row's controls is valid throughout, so a message can only concern the controls. The
        // window's Id "W" is the one that the diagnostics quote and that the command line asks
        // for.
        ASSERT_TRUE(TestSupport::WriteUtf16File(
            file, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Interfaces Name='Labels' "
                                 "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'><Window Id='W'><WindowTmpl/>"
                                 "<Position Width='160' Height='60'/><Controls>%1</Controls></Window></Interfaces>\n")
                      .arg(QLatin1String(row.Controls))));
        const QString picture = folder.filePath(QStringLiteral("labels.png"));
        // The tool runs as an author would run it: the command, the file, the window to draw and
        // the picture to write.
        const TestSupport::CCliResult result =
            TestSupport::RunCli({QStringLiteral("render"), file, QStringLiteral("W"), picture});
        // Every row expects success, because bad input in a label is repaired and reported but
        // does not stop the rendering.
        EXPECT_EQ(result.ExitCode, 0) << result.Out.toStdString() << result.Err.toStdString();
        // The tool's own reports start with its name; the platform may add notes of its own.
        if (row.Diagnostic == nullptr)
            EXPECT_FALSE(result.Err.contains(QStringLiteral("tessary-cli:"))) << result.Err.toStdString();
        else
            EXPECT_TRUE(result.Err.contains(QString::fromUtf8(row.Diagnostic))) << result.Err.toStdString();
        // An image that is missing or cannot be decoded loads as null, so this shows that a
        // readable picture was written despite the bad input.
        EXPECT_FALSE(QImage(picture).isNull());
    }
}

} // namespace
