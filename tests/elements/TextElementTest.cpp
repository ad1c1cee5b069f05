// The text element: its reader, the two drawing paths it chooses between,
// its default size, and its mnemonics following the window's keyboard cues.

#include "elements/InterfaceTextElmt.h"
#include "loader/InterfaceLoader.h"
#include "platform/Graphics.h"
#include "platform/XmlDocument.h"
#include "resources/DefaultFont.h"
#include "tests/elements/ElementTestHost.h"
#include "tests/platform/DrawingTestSupport.h"

#include <QFontInfo>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using CTextInfo = CInterfaceTextElmt::CTextInfo;
using DrawingTest::MakeCanvas;
using ElementTest::CFakeHost;

constexpr quint32 kWhite = 0xFFFFFFFFu;
// A rectangle of columns 4 to 123 and rows 6 to 65. Without the Units child the numbers would be
// dialog units, as in the default-size test.
const QString kPixels = QStringLiteral("<Position Left='4' Top='6' Width='120' Height='60'><Units>AllPixels</Units></Position>");

QString Rgb(int red, int green, int blue, int alpha = 255)
{
    // Alpha is written out even when it is 255, because it decides the path: 255 leaves the
    // element on the opaque path, while a lower value moves it to the anti-aliased one.
    return QStringLiteral("<Color><Red>%1</Red><Green>%2</Green><Blue>%3</Blue><Alpha>%4</Alpha></Color>")
        .arg(red)
        .arg(green)
        .arg(blue)
        .arg(alpha);
}

// Reads text elements with the loader's element reader, with the
// process-wide default font made (its face, size and text colour are what
// the reader compares with).
class TextElementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Noted before Create, since afterwards Instance() is set either way. TearDown then
        // destroys only a font this test made and leaves one that already existed.
        m_madeDefaultFont = CDefaultFont::Instance() == nullptr;
        ASSERT_TRUE(CDefaultFont::Create());
        // The expected rows, heights and sizes below hold for this face, so a machine that
        // substitutes another font fails here instead of in the drawing tests.
        ASSERT_EQ(QFontInfo(CDefaultFont::Instance()->Font()).family(), QStringLiteral("Tahoma"));
    }
    void TearDown() override
    {
        if (m_madeDefaultFont)
            CDefaultFont::Destroy();
    }

    std::shared_ptr<CInterfaceTextElmt> Read(const QString& body, const QString& position = kPixels,
                                             const QString& attributes = {}) const
    {
        // The arg overload with several strings fills all places in one pass, so a %1 inside a
        // body is not filled again.
        const QString text =
            QStringLiteral("<Interfaces xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>"
                           "<Element xsi:type='TextElement' Id='T' %1>%2%3</Element></Interfaces>")
                .arg(attributes, position, body);
        CXmlDocument doc;
        EXPECT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {}));
        CInterfaceElementPtr element;
        // The message shows at most 200 characters, as one body holds a text of 100,000.
        EXPECT_TRUE(m_loader.ReadElement(doc.Root().FirstChildElement("Element"), element)) << qPrintable(body.left(200));
        return std::dynamic_pointer_cast<CInterfaceTextElmt>(element);
    }

    static const CTextInfo& Info(const CInterfaceTextElmt& element)
    {
        return static_cast<const CTextInfo&>(static_cast<const CInterfaceElement&>(element).GetInfo());
    }

    // Draws the element, attached to the host, on a white canvas.
    static QImage Draw(CInterfaceTextElmt& element, CFakeHost& host, QSize size = QSize(140, 80))
    {
        // Attach must come first: it turns the placement into pixels and makes the string format
        // of the anti-aliased path. These are EXPECT checks because ASSERT needs a function
        // returning void.
        EXPECT_TRUE(element.Attach(host));
        QImage canvas = MakeCanvas(size.width(), size.height(), kWhite);
        CGraphics graphics(canvas);
        EXPECT_TRUE(element.Draw(graphics));
        return canvas;
    }

    // The rows that hold a pixel other than white.
    static std::pair<int, int> PaintedRows(const QImage& image)
    {
        // {-1, -1} stands for a blank image.
        int first = -1, last = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != kWhite) {
                    first = first < 0 ? y : first;
                    last = y;
                }
        return {first, last};
    }

    static bool HasPartialPixels(const QImage& image, quint32 color)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != kWhite && image.pixel(x, y) != color)
                    return true;
        return false;
    }

    CInterfaceLoader m_loader {nullptr};
    bool m_madeDefaultFont = false;
};

// Each row reads one body and checks the settings it leads to, before any Attach. Two rows depend
// on the order of the children: the colour decides the path, and a font is stored for the path
// chosen when it is read.
TEST_F(TextElementTest, ReadsItsChildren)
{
    const QRgb defaultText = CDefaultFont::Instance()->TextColor().Value;
    const QString defaultRgb = Rgb(qRed(defaultText), qGreen(defaultText), qBlue(defaultText));
    struct Row
    {
        const char* Name;
        QString Body;
        std::function<void(const CTextInfo&)> Check;
    };
    const Row rows[] = {
        {"defaults", QStringLiteral("<Text>Hi</Text>"),
         [](const CTextInfo& info) {
             EXPECT_FALSE(info.UseGdip);
             // 0xFFFFFFFF marks that no colour was set, so the default text colour applies; an
             // opaque colour reference has a zero top byte, as 0x00140AC8 below.
             EXPECT_EQ(info.GdiColor, CColorRef{0xFFFFFFFFu});
             EXPECT_TRUE(info.WrapText);
             EXPECT_FALSE(info.ProcessHotkey);
             EXPECT_EQ(info.HorizontalAlign, CInterfaceTextElmt::kAlignLeft);
             EXPECT_EQ(info.VerticalAlign, CInterfaceTextElmt::kVAlignTop);
             EXPECT_EQ(info.Trimming, CInterfaceTextElmt::kTrimEllipsisChar);
             EXPECT_FALSE(info.GdiFont || info.GdipFont || info.GdipColor || info.Font);
             EXPECT_EQ(info.Text, QStringLiteral("Hi"));
         }},
        {"attributes, words ignoring case",
         QStringLiteral("<attributes><WrapText>false</WrapText><ProcessHotkey>true</ProcessHotkey>"
                        "<Trimming>ellipsispath</Trimming></attributes>"
                        "<ALIGN><Horizontal>right</Horizontal><Vertical>Center</Vertical></ALIGN>"),
         [](const CTextInfo& info) {
             EXPECT_FALSE(info.WrapText);
             EXPECT_TRUE(info.ProcessHotkey);
             EXPECT_EQ(info.Trimming, CInterfaceTextElmt::kTrimEllipsisPath);
             EXPECT_EQ(info.HorizontalAlign, CInterfaceTextElmt::kAlignRight);
             EXPECT_EQ(info.VerticalAlign, CInterfaceTextElmt::kVAlignCenter);
         }},
        {"unknown words keep the value",
         QStringLiteral("<Attributes><Trimming>Word</Trimming></Attributes><Attributes><Trimming>Middle</Trimming>"
                        "</Attributes><Align><Horizontal>Middle</Horizontal><Vertical>bottom</Vertical></Align>"),
         [](const CTextInfo& info) {
             // The second Attributes block does not undo the first: Middle is no trimming word, so
             // Word stays. Horizontal has only its default Left to fall back to, and Middle leaves
             // it there.
             EXPECT_EQ(info.Trimming, CInterfaceTextElmt::kTrimWord);
             EXPECT_EQ(info.HorizontalAlign, CInterfaceTextElmt::kAlignLeft);
             EXPECT_EQ(info.VerticalAlign, CInterfaceTextElmt::kVAlignBottom);
         }},
        {"an opaque colour is a colour reference", Rgb(200, 10, 20),
         [](const CTextInfo& info) {
             EXPECT_FALSE(info.UseGdip);
             // A colour reference holds blue, green and red from the top down: 20 = 0x14, 10 =
             // 0x0A, 200 = 0xC8.
             EXPECT_EQ(info.GdiColor, CColorRef{0x00140AC8u});
             EXPECT_FALSE(info.GdipColor);
         }},
        {"a transparent colour switches to anti-aliased drawing", Rgb(200, 10, 20, 128),
         [](const CTextInfo& info) {
             EXPECT_TRUE(info.UseGdip);
             ASSERT_TRUE(info.GdipColor);
             // Here red comes first after the alpha: 128 = 0x80, then C8, 0A and 14. The opaque
             // colour keeps its unset value, so just one of the two is filled.
             EXPECT_EQ(info.GdipColor->Argb, CArgb{0x80C80A14u});
             EXPECT_EQ(info.GdiColor, CColorRef{0xFFFFFFFFu});
         }},
        {"the default text colour stays the default", defaultRgb,
         [](const CTextInfo& info) {
             EXPECT_FALSE(info.UseGdip);
             EXPECT_EQ(info.GdiColor, CColorRef{0xFFFFFFFFu});
         }},
        {"the default colour made transparent is kept",
         Rgb(qRed(defaultText), qGreen(defaultText), qBlue(defaultText), 100),
         [](const CTextInfo& info) {
             // Only the opaque default colour is dropped as redundant; with alpha 100 the same
             // red, green and blue need storing.
             EXPECT_TRUE(info.UseGdip);
             ASSERT_TRUE(info.GdipColor);
             EXPECT_EQ(info.GdipColor->Argb.Alpha(), 100u);
         }},
        {"a base colour waits for the window",
         QStringLiteral("<Color><BaseColor><Brightness>0.5</Brightness></BaseColor></Color>"),
         [](const CTextInfo& info) {
             EXPECT_FALSE(info.UseGdip);
             // The file alone does not settle this colour, so it is queued in PendingColors and
             // the path stays opaque for now.
             EXPECT_EQ(info.PendingColors.size(), 1u);
         }},
        {"an unreadable colour is ignored", QStringLiteral("<Color><Red>9</Red></Color>"),
         [](const CTextInfo& info) {
             EXPECT_FALSE(info.UseGdip);
             EXPECT_EQ(info.GdiColor, CColorRef{0xFFFFFFFFu});
         }},
        {"a font before a transparent colour is an opaque-path font",
         QStringLiteral("<Font><Bold>true</Bold><Size>12</Size></Font>") + Rgb(0, 0, 0, 128),
         [](const CTextInfo& info) {
             EXPECT_TRUE(info.UseGdip);
             // When the font was read the element was still on the opaque path. The later colour
             // sets UseGdip but leaves that font where it is.
             ASSERT_TRUE(info.GdiFont);
             EXPECT_FALSE(info.GdipFont);
             EXPECT_TRUE(info.GdiFont->QtFont().bold());
             // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels.
             EXPECT_EQ(info.GdiFont->QtFont().pixelSize(), 16);
         }},
        {"a font after a transparent colour is an anti-aliased font",
         Rgb(0, 0, 0, 128) + QStringLiteral("<Font><FaceName>Verdana</FaceName><Italic>true</Italic></Font>"),
         [](const CTextInfo& info) {
             ASSERT_TRUE(info.GdipFont);
             EXPECT_FALSE(info.GdiFont);
             EXPECT_EQ(info.GdipFont->Family(), QStringLiteral("Verdana"));
             EXPECT_EQ(info.GdipFont->Style(), kFontStyleItalic);
             // The body gives no size, so the 8 points of the default font remain.
             EXPECT_DOUBLE_EQ(info.GdipFont->QtFont().pointSizeF(), 8.0);
             ASSERT_TRUE(info.Font);
             EXPECT_EQ(info.Font->FaceName, QStringLiteral("Verdana"));
         }},
        {"the default font makes none",
         QStringLiteral("<Font><FaceName>ms shell dlg 2</FaceName><Size>8</Size><Bold>false</Bold></Font>"),
         [](const CTextInfo& info) { EXPECT_FALSE(info.GdiFont || info.GdipFont || info.Font); }},
        {"escapes in the text", QStringLiteral("<Text>one\\ntwo\\tthree</Text>"),
         [](const CTextInfo& info) { EXPECT_EQ(info.Text, QStringLiteral("one\ntwo\tthree")); }},
        {"an empty text", QStringLiteral("<Text></Text>"),
         [](const CTextInfo& info) { EXPECT_TRUE(info.Text.isEmpty()); }},
        {"a 100,000-character text", QStringLiteral("<Text>%1</Text>").arg(QString(100000, u'w')),
         [](const CTextInfo& info) { EXPECT_EQ(info.Text.size(), 100000); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::shared_ptr<CInterfaceTextElmt> element = Read(row.Body);
        ASSERT_TRUE(element);
        row.Check(Info(*element));
    }
}

TEST_F(TextElementTest, AttachGivesTheDefaultSizeAndTheFlagsOfItsPath)
{
    // 10 x 5 dialog units are 15 x 8 pixels with the 6 x 13 dialog font.
    const std::shared_ptr<CInterfaceTextElmt> element = Read(QStringLiteral("<Text>x</Text>"),
                                                             QStringLiteral("<Position Left='10' Top='5'/>"));
    CFakeHost host;
    host.Width = 250;
    host.Origin = QPoint(3, 4);
    ASSERT_TRUE(element->Attach(host));
    const CPlacement& placement = Info(*element).Placement;
    // 10 * 6 / 4 = 15 and 5 * 13 / 8 = 8.125, rounded to 8; the host's origin (3, 4) then moves
    // the corner to (18, 12).
    EXPECT_EQ(placement.Left, 18);
    EXPECT_EQ(placement.Top, 12);
    EXPECT_EQ(placement.Bottom, 12 + CInterfaceTextElmt::kDefaultHeight);
    // With no right edge given, the width is the one the fake host offers, measured from the moved
    // left edge: 18 + 250 = 268.
    EXPECT_EQ(placement.Right, 18 + 250);
    EXPECT_TRUE(element->HeightNotGiven());
    // The defaults as flags: no hotkeys gives NoPrefix, wrapping gives WordBreak and character
    // ellipsis gives EndEllipsis. Left alignment adds nothing.
    EXPECT_EQ(element->DrawTextFlags(), kDrawTextNoPrefix | kDrawTextWordBreak | kDrawTextEndEllipsis);
    EXPECT_FALSE(element->StringFormat());

    const std::shared_ptr<CInterfaceTextElmt> transparent = Read(Rgb(0, 0, 0, 200));
    ASSERT_TRUE(transparent->Attach(host));
    ASSERT_TRUE(transparent->StringFormat());
    // Attach prepares one path only: this element has a string format and its flags stay 0, the
    // reverse of the opaque one.
    EXPECT_EQ(transparent->DrawTextFlags(), 0u);
}

// Builds both descriptions straight from a hand-made CTextInfo, without reading or attaching. The
// vertical alignment appears in the string format alone: the rows with centre and bottom have no
// flag for it, so the opaque path has to place the text itself.
TEST_F(TextElementTest, MapsItsSettingsOntoBothPaths)
{
    struct Row
    {
        const char* Name;
        bool Wrap;
        bool Hotkey;
        int Horizontal;
        int Vertical;
        int Trimming;
        quint32 Flags;
        EStringTrimming StringTrimming;
    };
    using E = CInterfaceTextElmt;
    // Word trimming takes WordEllipsis, while ellipsis word shares EndEllipsis with ellipsis
    // character. Plain character trimming has no flag of its own.
    const Row rows[] = {
        {"character", true, false, E::kAlignLeft, E::kVAlignTop, E::kTrimCharacter, kDrawTextNoPrefix | kDrawTextWordBreak,
         EStringTrimming::Character},
        {"word", false, true, E::kAlignCenter, E::kVAlignCenter, E::kTrimWord,
         kDrawTextSingleLine | kDrawTextCenter | kDrawTextWordEllipsis, EStringTrimming::Word},
        {"ellipsis character", true, true, E::kAlignRight, E::kVAlignBottom, E::kTrimEllipsisChar,
         kDrawTextWordBreak | kDrawTextRight | kDrawTextEndEllipsis, EStringTrimming::EllipsisCharacter},
        {"ellipsis word", true, false, E::kAlignLeft, E::kVAlignTop, E::kTrimEllipsisWord,
         kDrawTextNoPrefix | kDrawTextWordBreak | kDrawTextEndEllipsis, EStringTrimming::EllipsisWord},
        {"ellipsis path", false, false, E::kAlignLeft, E::kVAlignTop, E::kTrimEllipsisPath,
         kDrawTextNoPrefix | kDrawTextSingleLine | kDrawTextPathEllipsis, EStringTrimming::EllipsisPath},
    };
    // Indexed with the settings' own alignment values, so it relies on left and top being 0, the
    // centres 1, and right and bottom 2.
    const EStringAlignment alignments[] = {EStringAlignment::Near, EStringAlignment::Center, EStringAlignment::Far};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        CTextInfo info;
        info.WrapText = row.Wrap;
        info.ProcessHotkey = row.Hotkey;
        info.HorizontalAlign = row.Horizontal;
        info.VerticalAlign = row.Vertical;
        info.Trimming = row.Trimming;
        EXPECT_EQ(CInterfaceTextElmt::BuildDrawTextFlags(info), row.Flags);
        const CStringFormat format = CInterfaceTextElmt::BuildStringFormat(info);
        EXPECT_EQ(format.Trimming, row.StringTrimming);
        EXPECT_EQ(format.Flags, kStringFormatNoFitBlackBox | (row.Wrap ? 0 : kStringFormatNoWrap));
        EXPECT_EQ(format.Alignment, alignments[row.Horizontal]);
        EXPECT_EQ(format.LineAlignment, alignments[row.Vertical]);
        EXPECT_EQ(format.HotkeyPrefix, EHotkeyPrefix::None);
    }
}

TEST_F(TextElementTest, AlignsTwoLinesVerticallyOnBothPaths)
{
    // The rectangle is rows 6 to 65, 60 pixels; two lines of the dialog
    // font are 26 pixels on either path, so centring moves the text down by
    // 17 pixels and bottom alignment by 34, where the descent of the last
    // line ends on the rectangle's last row.
    for (const QString& color : {Rgb(0, 0, 0), Rgb(0, 0, 0, 254)}) {
        // Alpha 254 is the least transparency there is, enough to choose the anti-aliased path
        // while the colour stays nearly the same.
        SCOPED_TRACE(color.toStdString());
        std::vector<std::pair<int, int>> rows;
        for (const char* align : {"Top", "Center", "Bottom"}) {
            const std::shared_ptr<CInterfaceTextElmt> element =
                Read(QStringLiteral("<Align><Vertical>%1</Vertical></Align>%2<Text>Hold\\nFly</Text>")
                         .arg(QLatin1String(align), color));
            CFakeHost host;
            rows.push_back(PaintedRows(Draw(*element, host)));
        }
        const auto [top, bottom] = rows[0];
        EXPECT_GE(top, 6);
        EXPECT_EQ(rows[1], std::make_pair(top + 17, bottom + 17));
        EXPECT_EQ(rows[2], std::make_pair(top + 34, bottom + 34));
        EXPECT_LE(rows[2].second, 65);
    }
}

TEST_F(TextElementTest, TransparencyOrAGroupDrawsAntiAliased)
{
    CFakeHost host;
    const QString text = QStringLiteral("<Text>Anti-aliased or not</Text>");
    const std::shared_ptr<CInterfaceTextElmt> opaque = Read(Rgb(200, 0, 0) + text);
    const quint32 red = 0xFFC80000u;
    EXPECT_FALSE(HasPartialPixels(Draw(*opaque, host), red));

    // A group switches its members over; the font and colour come along.
    const std::shared_ptr<CInterfaceTextElmt> member = Read(Rgb(200, 0, 0) + QStringLiteral("<Font><Size>10</Size></Font>") + text);
    // Done before Draw attaches the element, as Attach prepares just the path chosen by then. The
    // colour and font read for the opaque path are converted; the opaque font is still there for
    // the size comparison below.
    member->UseGdipDrawing();
    const CTextInfo& info = Info(*member);
    EXPECT_TRUE(info.UseGdip);
    ASSERT_TRUE(info.GdipColor);
    EXPECT_EQ(info.GdipColor->Argb, CArgb{red});
    ASSERT_TRUE(info.GdipFont);
    EXPECT_EQ(info.GdipFont->QtFont().pixelSize(), info.GdiFont->QtFont().pixelSize());
    const QImage smooth = Draw(*member, host);
    EXPECT_TRUE(HasPartialPixels(smooth, red));
    bool reddish = false;
    // Shows that the text colour itself was used. White fails on green 255, and a half-covered
    // pixel of about (228, 128, 128) fails too, so a mostly covered one is needed. Both loops stop
    // at the first find.
    for (int y = 0; y < smooth.height() && !reddish; ++y)
        for (int x = 0; x < smooth.width() && !reddish; ++x)
            reddish = qRed(smooth.pixel(x, y)) > 150 && qGreen(smooth.pixel(x, y)) < 60;
    EXPECT_TRUE(reddish);

    // Switching twice changes nothing.
    member->UseGdipDrawing();
    EXPECT_EQ(Info(*member).GdipColor, info.GdipColor);
}

TEST_F(TextElementTest, MnemonicsFollowTheWindowsKeyboardCues)
{
    for (const QString& color : {Rgb(0, 0, 0), Rgb(0, 0, 0, 254)}) {
        SCOPED_TRACE(color.toStdString());
        const QString attributes = QStringLiteral("<Attributes><ProcessHotkey>true</ProcessHotkey></Attributes>");
        const auto draw = [&](const QString& body, bool cuesHidden) {
            const std::shared_ptr<CInterfaceTextElmt> element = Read(color + body);
            CFakeHost host;
            host.CuesHidden = cuesHidden;
            return Draw(*element, host);
        };
        const QImage plain = draw(QStringLiteral("<Text>Hold</Text>"), false);
        const QImage shown = draw(attributes + QStringLiteral("<Text>&amp;Hold</Text>"), false);
        const QImage hidden = draw(attributes + QStringLiteral("<Text>&amp;Hold</Text>"), true);
        const QImage literal = draw(QStringLiteral("<Text>&amp;Hold</Text>"), true);
        // With cues hidden the ampersand is dropped and no underline is drawn, which leaves the
        // plain word. Without ProcessHotkey the ampersand is ordinary text and is painted, even
        // though the host hides cues. The shown underline lies below the letters of Hold, none of
        // which descends, so the last painted row moves down.
        EXPECT_EQ(hidden, plain);
        EXPECT_NE(literal, plain);
        EXPECT_GT(PaintedRows(shown).second, PaintedRows(plain).second);
    }
}

// The Draw helper itself expects success, so having nothing to paint must not count as a failure.
TEST_F(TextElementTest, DrawsNothingWhenEmptyOrInvisible)
{
    CFakeHost host;
    // Same size as Draw's default canvas, as images of different sizes are never equal.
    const QImage blank = MakeCanvas(140, 80, kWhite);
    EXPECT_EQ(Draw(*Read(QStringLiteral("<Text></Text>")), host), blank);
    EXPECT_EQ(Draw(*Read(QStringLiteral("<Text>Hidden</Text>"), kPixels, QStringLiteral("Visible='false'")), host),
              blank);
    EXPECT_EQ(Draw(*Read(Rgb(0, 0, 0, 100) + QStringLiteral("<Text>Hidden</Text>"), kPixels,
                         QStringLiteral("Visible='false'")),
                   host),
              blank);
}

TEST_F(TextElementTest, AVeryLongTextStaysInsideItsRectangle)
{
    // 20,000 times 5 characters are 100,000, far more than fits, so the drawing has to cut them.
    const QString words = QStringLiteral("word ").repeated(20000);
    for (const QString& color : {Rgb(0, 0, 0), Rgb(0, 0, 0, 254)}) {
        SCOPED_TRACE(color.toStdString());
        CFakeHost host;
        const QImage canvas = Draw(*Read(color + QStringLiteral("<Text>%1</Text>").arg(words)), host);
        const auto [first, last] = PaintedRows(canvas);
        EXPECT_GE(first, 6);
        EXPECT_LE(last, 65);
        // A lower bound against a drawing that gives up early: lines are 13 pixels high, so four
        // whole ones fill rows 6 to 57 and the fourth can pass row 50.
        EXPECT_GE(last, 50);
    }
}

} // namespace
