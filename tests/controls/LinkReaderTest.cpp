// The link's reader and its pure arithmetic: every field of the record read
// from a `Control` node, the default height of the live copy, the colours of
// each state, the underline modes and the rectangle a link fits itself to.

#include "controls/InterfaceControl.h"
#include "controls/LinkInfo.h"
#include "controls/LinkLayout.h"
#include "definitions/LoaderDiagnostics.h"
#include "loader/InterfaceLoader.h"
#include "platform/XmlDocument.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using CLinkInfo = CLinkDefinition::CLinkInfo;
using C = CLinkDefinition;

using TestSupport::CCollectedDiagnostics;

// Reads a whole `LinkControl` node whose body is `children`, as the window
// reader does: common fields first, then the link's own reader.
std::shared_ptr<CLinkInfo> ReadLink(const QString& children, CCollectedDiagnostics* diagnostics = nullptr)
{
    // The `xsi:type` attribute picks the link reader, and its prefix must be declared on this
    // element because the text is parsed as a document of its own. The position names no height,
    // so the record is read without one. `children` follow the position, so a test supplies just
    // the elements that matter to it.
    const QString text = QStringLiteral("<Control xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                                        "xsi:type='LinkControl' Id='Lnk'><Position Left='4' Top='6' Width='60'/>")
        + children + QStringLiteral("</Control>");
    CXmlDocument doc;
    // `utf16()` points into `text`, so the string has to stay alive and unchanged during the call.
    // The check is an EXPECT because gtest's ASSERT macros need a function that returns void; a
    // parse failure is therefore recorded with the offending text, and reading goes on.
    EXPECT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {})) << qPrintable(text);
    CInterfaceLoader loader(nullptr);
    // The collector must be attached before `ReadControl`, or messages raised while reading would
    // be missed. It stays null for tests that pass none.
    loader.SetDiagnostics(diagnostics);
    CControlInfoPtr info;
    if (!loader.ReadControl(doc.Root(), info))
        return nullptr;
    // A refused node and a record of another type both come back as null, so callers assert on the
    // pointer before they use a field.
    return std::dynamic_pointer_cast<CLinkInfo>(info);
}

TEST(LinkReader, EveryField)
{
    CCollectedDiagnostics diagnostics;
    // The case of the names is mixed on purpose: `attributes` and `hottextcolor` are found in
    // lower case and `WHENHOT` matches as a word, while `Align` and `Underline` keep their exact
    // spelling because lookups inside the attributes are case-sensitive.
    const auto link = ReadLink(QStringLiteral("<attributes><Align>right</Align><Underline>WHENHOT</Underline></attributes>"
                                              "<TextColor><Red>200</Red><Green>10</Green><Blue>20</Blue>"
                                              "<Alpha>128</Alpha></TextColor>"
                                              "<hottextcolor><Red>1</Red><Green>2</Green><Blue>3</Blue></hottextcolor>"
                                              "<Caption>https://example.org/a\\tb</Caption>"),
                               &diagnostics);
    ASSERT_NE(link, nullptr) << qPrintable(diagnostics.Messages.join(u'\n'));
    EXPECT_EQ(link->Kind, EControlKind::Link);
    EXPECT_EQ(link->Align, CInterfaceTextElmt::kAlignRight);
    EXPECT_EQ(link->Underline, C::kUnderlineWhenHot);
    // The channels pack as alpha, red, green, blue: 128 is 80, 200 is C8, 10 is 0A and 20 is 14,
    // which gives 80C80A14.
    EXPECT_EQ(link->TextColor, CArgb(0x80C80A14u));
    // No `Alpha` was given here, so the colour must come out opaque, with FF in the top byte.
    EXPECT_EQ(link->HotTextColor, CArgb(0xFF010203u));
    // The doubled backslash in the C++ literal puts a backslash and a `t` into the XML; the reader
    // has to turn that pair into one tab character.
    EXPECT_EQ(link->Caption, QStringLiteral("https://example.org/a\tb")) << "escapes are processed";
    // Both colours are spelled out channel by channel, so neither may wait for a window colour.
    EXPECT_TRUE(link->PendingColors.empty());
    EXPECT_TRUE(diagnostics.Messages.isEmpty());
}

TEST(LinkReader, DefaultsAndWordsThatMatchNothing)
{
    struct CRow
    {
        const char* Name;
        const char* Children;
        int Align;
        int Underline;
    };
    // Each row states both settings, even when it changes one, so a word that is not recognised
    // must leave its own setting at the default without disturbing the other.
    const CRow rows[] = {
        {"nothing given", "", CInterfaceTextElmt::kAlignLeft, C::kUnderlineAlways},
        {"words ignore case", "<Attributes><Align>CENTER</Align><Underline>never</Underline></Attributes>",
         CInterfaceTextElmt::kAlignCenter, C::kUnderlineNever},
        {"unknown words keep the defaults", "<Attributes><Align>Middle</Align><Underline>Sometimes</Underline></Attributes>",
         CInterfaceTextElmt::kAlignLeft, C::kUnderlineAlways},
        // Names looked up inside `Attributes` are exact.
        {"child names are exact", "<Attributes><align>Right</align><UNDERLINE>Never</UNDERLINE></Attributes>",
         CInterfaceTextElmt::kAlignLeft, C::kUnderlineAlways},
        {"a later Attributes wins",
         "<Attributes><Align>Right</Align></Attributes><Attributes><Align>Center</Align></Attributes>",
         CInterfaceTextElmt::kAlignCenter, C::kUnderlineAlways},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const auto link = ReadLink(QString::fromLatin1(row.Children));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->Align, row.Align);
        EXPECT_EQ(link->Underline, row.Underline);
        // No row gives a colour or a caption, so these must stay zero and empty whatever the
        // attributes say.
        EXPECT_EQ(link->TextColor, CArgb(0u));
        EXPECT_EQ(link->HotTextColor, CArgb(0u));
        EXPECT_TRUE(link->Caption.isEmpty());
    }
}

// Colours follow the control colour reader: a colour derived from the
// window colour waits as a pending colour of the record, aimed at its field.
TEST(LinkReader, BaseDerivedColoursArePending)
{
    // The two colours cover both forms of a base colour: one with a brightness factor of 0.5, and
    // an empty element that has to yield the window colour itself.
    const auto link = ReadLink(QStringLiteral("<TextColor><BaseColor><Brightness>0.5</Brightness></BaseColor></TextColor>"
                                              "<HotTextColor><BaseColor/></HotTextColor>"));
    ASSERT_NE(link, nullptr);
    ASSERT_EQ(link->PendingColors.size(), 2u);
    EXPECT_EQ(link->TextColor, CArgb(0u)) << "a placeholder until a window resolves it";
    // Resolving writes the final values into the fields of this same record, so the placeholder
    // check above has to come first.
    ResolvePendingColors(*link, CArgb(0xFF83C0D9u));
    // The colour goes through HSL and back, which may lose one step of a channel.
    const CArgb hot = link->HotTextColor;
    // Alpha is compared exactly, while red, green and blue below may each be off by one. The
    // shifts 16, 8 and 0 pick out 83, C0 and D9 in turn.
    EXPECT_EQ(hot.Value >> 24, 0xFFu);
    for (int shift : {16, 8, 0})
        EXPECT_NEAR(int((hot.Value >> shift) & 0xFF), int((0xFF83C0D9u >> shift) & 0xFF), 1) << std::hex << hot.Value;
    // Lightness is compared instead of channels because the factor applies to it. On a scale of 0
    // to 1, the window colour has (217 + 131) / 510, about 0.68, so the result should be near
    // 0.34.
    EXPECT_NEAR(ArgbToHsl(link->TextColor).L, ArgbToHsl(CArgb(0xFF83C0D9u)).L * 0.5, 0.01)
        << "half as light: " << std::hex << link->TextColor.Value;
}

TEST(LinkReader, UnusableColoursAndCaptionsKeepWhatIsThere)
{
    // With just a red channel the field must stay 0, not become FF010000 with the missing channels
    // taken as zero. The second caption is an empty element, which still replaces the first.
    const auto link = ReadLink(QStringLiteral("<TextColor><Red>1</Red></TextColor>"
                                              "<Caption>first</Caption><Caption/>"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->TextColor, CArgb(0u)) << "a colour without all three channels is no colour";
    EXPECT_TRUE(link->Caption.isEmpty()) << "the last caption is the one shown, even an empty one";
}

TEST(LinkDefinition, CompletesTheHeightOnlyWhenNoneIsGiven)
{
    struct CRow
    {
        const char* Name;
        bool SizeInPixels;
        int Bottom;
        int ExpectedBottom;
    };
    // A bottom of -1 stands for no height given. The default is added to the top of 10, so dialog
    // units give 10 + 12 = 22 and pixels 10 + 25 = 35, while a given bottom of 40 is left alone.
    const CRow rows[] = {
        {"dialog units", false, -1, 10 + C::kDefaultHeightUnits},
        {"pixels", true, -1, 10 + C::kDefaultHeightPixels},
        {"given", false, 40, 40},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CLinkInfo info;
        info.Placement.Top = 10;
        info.Placement.Bottom = row.Bottom;
        info.Placement.SizeInPixels = row.SizeInPixels;
        const CLinkInfo complete = C::CompleteDefinition(info);
        EXPECT_EQ(complete.Placement.Bottom, row.ExpectedBottom);
        EXPECT_EQ(info.Placement.Bottom, row.Bottom) << "the shared definition stays as read";
    }
    // The rows above are computed from these same constants and would pass with other values, so
    // the numbers themselves are pinned here.
    EXPECT_EQ(C::kDefaultHeightUnits, 12);
    EXPECT_EQ(C::kDefaultHeightPixels, 25);
}

// ---- Arithmetic -------------------------------------------------------------

// The expected colours were worked out by hand from the HSL rules, for the
// accent colour of the window colour 83C0D9 (8BBCD0).
TEST(LinkLayout, ColoursOfEachState)
{
    const CArgb accent{0xFF8BBCD0u};
    // Several rows below were worked out from this accent. If its computation changes, the test
    // stops here instead of failing row by row with misleading colours.
    ASSERT_EQ(CInterfaceControl::ComputeAccentColor(CArgb(0xFF83C0D9u)), accent);
    struct CRow
    {
        const char* Name;
        quint32 Text;
        quint32 Hot;
        bool Active;
        quint32 Expected;
    };
    // A colour of 0 counts as not given. An idle link takes its text colour untouched, alpha 12
    // included, and ignores the hot one; a hot link ignores the text colour. In the last row red
    // is already fully saturated, so just the lightness moves, from 255 / 510 = 0.5 to 204 / 510 =
    // 0.4.
    const CRow rows[] = {
        {"idle, no colours: the accent darkened", 0, 0, false, 0xFF1C6E90u},
        {"hot, no colours: the accent less darkened", 0, 0, true, 0xFF279BCAu},
        {"idle, a text colour: as it is", 0x12345678u, 0xFF336699u, false, 0x12345678u},
        {"hot, a text colour only: the accent", 0xFF112233u, 0, true, 0xFF279BCAu},
        {"hot, a hot colour: more saturated, darker", 0, 0xFF336699u, true, 0xFF205182u},
        {"hot, a translucent red: alpha kept", 0, 0x80FF0000u, true, 0x80CC0000u},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const CArgb color = LinkTextColor(CArgb(row.Text), CArgb(row.Hot), accent, row.Active);
        EXPECT_EQ(color, CArgb(row.Expected)) << std::hex << color.Value;
    }
}

TEST(LinkLayout, UnderlineModes)
{
    struct CRow
    {
        int Mode;
        bool Idle;
        bool Hot;
    };
    // The last row holds a mode outside the known three: it must underline in both states, just as
    // the always mode does.
    const CRow rows[] = {
        {C::kUnderlineNever, false, false},
        {C::kUnderlineWhenHot, false, true},
        {C::kUnderlineAlways, true, true},
        {7, true, true},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Mode);
        EXPECT_EQ(LinkUnderlined(row.Mode, false), row.Idle);
        EXPECT_EQ(LinkUnderlined(row.Mode, true), row.Hot);
    }
}

// A link placed at (100, 40), 200 x 25, measures its text from (101, 41);
// the fitted rectangle keeps one pixel around the text.
TEST(LinkLayout, FitsTheRectangleToTheText)
{
    struct CRow
    {
        const char* Name;
        int Align;
        int MeasuredWidth;
        QRect Expected;
    };
    const QRect remembered(100, 40, 200, 25);
    // The expected left edges follow from placed minus measured width. Centred, 60 gives 100 + 140
    // / 2 = 170 and 61 gives 100 + 139 / 2 = 169. At 261 the difference is -61, and halving it
    // drops the fraction towards zero: 100 - 30 = 70, where rounding down would give 69. Aligned
    // right, 100 + 140 - 1 = 239.
    const CRow rows[] = {
        {"left keeps the left edge", CInterfaceTextElmt::kAlignLeft, 60, QRect(100, 40, 62, 15)},
        {"center keeps the middle", CInterfaceTextElmt::kAlignCenter, 60, QRect(170, 40, 62, 15)},
        {"center, odd difference", CInterfaceTextElmt::kAlignCenter, 61, QRect(169, 40, 63, 15)},
        {"right keeps the right edge", CInterfaceTextElmt::kAlignRight, 60, QRect(239, 40, 62, 15)},
        {"left, wider than placed", CInterfaceTextElmt::kAlignLeft, 261, QRect(100, 40, 263, 15)},
        {"center, wider than placed", CInterfaceTextElmt::kAlignCenter, 261, QRect(70, 40, 263, 15)},
        {"right, wider than placed", CInterfaceTextElmt::kAlignRight, 261, QRect(38, 40, 263, 15)},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const QRect measured(101, 41, row.MeasuredWidth, 13);
        // The last argument is the margin on each side, so a text of 60 x 13 becomes 62 x 15. The
        // width is not cut to the placed 200: a text of 261 gives 263.
        EXPECT_EQ(FitLinkRect(remembered, measured, row.Align, QSize(1, 1)), row.Expected);
    }
}

} // namespace
