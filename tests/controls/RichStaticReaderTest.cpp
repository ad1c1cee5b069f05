// The rich label's reader: every field of its record as a file gives it,
// the rules that tie its fields together (wrapping and trimming, the host's
// text colour, rich captions and escapes), and bad font values and captions
// with the diagnostics an author gets for them.

#include "controls/RichStaticInfo.h"
#include "definitions/LoaderDiagnostics.h"
#include "loader/InterfaceLoader.h"
#include "platform/XmlDocument.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using CRichStaticInfo = CRichStaticDefinition::CRichStaticInfo;

using TestSupport::CCollectedDiagnostics;

// Reads a whole rich label whose body is `children`, as the window reader
// does: common fields first, then the kind's own reader.
std::shared_ptr<CRichStaticInfo> ReadLabel(const QString& children, CCollectedDiagnostics* diagnostics = nullptr)
{
    // The fragment is parsed as a document of its own, so it has to declare the xsi prefix that
    // xsi:type needs. Position leaves out the height, which is why a label read here has no bottom
    // edge until CompleteDefinition gives it one. The Id "Rich" is the name that the expected
    // diagnostics quote.
    const QString text = QStringLiteral("<Control xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                                        "xsi:type='RichStaticControl' Id='Rich'>"
                                        "<Position Left='0' Top='0' Width='60'/>")
        + children + QStringLiteral("</Control>");
    CXmlDocument doc;
    // The length is counted in UTF-16 units, not bytes, and the pointer is good only while `text`
    // lives. The checks here are EXPECT and not ASSERT because ASSERT returns without a value,
    // which this function cannot do.
    EXPECT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {})) << qPrintable(text);
    CInterfaceLoader loader(nullptr);
    // The collector must be in place before ReadControl runs, since the messages arise while the
    // control is being read.
    loader.SetDiagnostics(diagnostics);
    CControlInfoPtr info;
    EXPECT_TRUE(loader.ReadControl(doc.Root(), info));
    // The cast gives null when nothing was read and also when another kind of control came back,
    // so callers assert the result before they use it.
    return std::dynamic_pointer_cast<CRichStaticInfo>(info);
}

TEST(RichStaticReader, EveryField)
{
    const auto defaults = ReadLabel(QString());
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->Align, CInterfaceTextElmt::kAlignLeft);
    EXPECT_FALSE(defaults->WrapText);
    EXPECT_TRUE(defaults->TrimText);
    EXPECT_EQ(defaults->Size, -1) << "the window font's size";
    EXPECT_TRUE(defaults->FaceName.isEmpty());
    // All bits set marks "no colour". A real colour uses only the low three bytes, so no red,
    // green and blue can be mistaken for it. For the text the mark is later replaced by the host's
    // colour; for the background it remains and means transparent.
    EXPECT_EQ(defaults->TextColor, CColorRef(0xFFFFFFFFu));
    EXPECT_EQ(defaults->BackgroundColor, CColorRef(0xFFFFFFFFu)) << "transparent";
    EXPECT_EQ(defaults->Placement.Bottom, -1) << "the default height is the live label's";

    // The element names are written in other cases than in the tests below ("attributes", "COLOR")
    // to show that case does not matter. WrapText stays false on purpose: wrapping would switch
    // trimming off by itself, and the false TrimText would then prove nothing.
    const auto label = ReadLabel(QStringLiteral(
        "<attributes><WrapText>false</WrapText><TrimText>false</TrimText><Align>CENTER</Align></attributes>"
        "<Caption>A\\tB\\nC</Caption>"
        "<COLOR><Red>200</Red><Green>10</Green><Blue>20</Blue></COLOR>"
        "<BackgroundColor><Red>1</Red><Green>2</Green><Blue>3</Blue></BackgroundColor>"
        "<Font><FaceName>DejaVu Serif</FaceName><Bold>true</Bold><Italic>true</Italic><Underlined>true</Underlined>"
        "<Strikeout>true</Strikeout><Size>-13</Size></Font>"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Align, CInterfaceTextElmt::kAlignCenter);
    EXPECT_FALSE(label->TrimText);
    // The XML holds a backslash and a letter, two characters each; the reader turns them into one
    // tab and one line feed.
    EXPECT_EQ(label->Caption, QStringLiteral("A\tB\nC"));
    // Red sits in the low byte: 200 is C8, 10 is 0A and 20 is 14, which gives 0x140AC8. Three
    // different values make a swapped channel visible.
    EXPECT_EQ(label->TextColor, CColorRef(0x140AC8u));
    EXPECT_EQ(label->BackgroundColor, CColorRef(0x030201u));
    EXPECT_EQ(label->FaceName, QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(label->Bold && label->Italic && label->Underlined && label->Strikeout);
    EXPECT_EQ(label->Size, -13) << "a negative size is a pixel height too";
}

TEST(RichStaticReader, RulesBetweenFields)
{
    struct Row
    {
        const char* Name;
        QString Xml;
        bool WrapText;
        bool TrimText;
        int Align;
    };
    // The two rows with a second Attributes element show that fields carry over from one element
    // to the next: the later one changes only what it names validly. In the third row the first
    // element sets WrapText and thereby clears TrimText; the second clears WrapText alone, so both
    // end false. An Align of 0 is the default, left.
    const Row rows[] = {
        {"wrapping forces trimming off", QStringLiteral("<Attributes><WrapText>true</WrapText><TrimText>true</TrimText>"
                                                        "</Attributes>"),
         true, false, 0},
        {"trimming is read wherever it stands when not wrapping",
         QStringLiteral("<Attributes><TrimText>false</TrimText><WrapText>false</WrapText></Attributes>"), false, false,
         0},
        {"a later Attributes that stops wrapping does not bring trimming back",
         QStringLiteral("<Attributes><WrapText>true</WrapText></Attributes><Attributes><WrapText>false</WrapText>"
                        "</Attributes>"),
         false, false, 0},
        {"an unknown alignment word keeps the last one",
         QStringLiteral("<Attributes><Align>right</Align></Attributes><Attributes><Align>Justify</Align></Attributes>"),
         false, true, CInterfaceTextElmt::kAlignRight},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const auto label = ReadLabel(row.Xml);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->WrapText, row.WrapText);
        EXPECT_EQ(label->TrimText, row.TrimText);
        EXPECT_EQ(label->Align, row.Align);
    }
}

TEST(RichStaticReader, TheHostTextColourIsNoColourOfItsOwn)
{
    // Three zero channels make black, which is read as if no colour had been given: the field
    // keeps its mark, so CompleteDefinition can still put the host's colour there.
    const auto black = ReadLabel(QStringLiteral("<Color><Red>0</Red><Green>0</Green><Blue>0</Blue></Color>"));
    EXPECT_EQ(black->TextColor, CColorRef(0xFFFFFFFFu)) << "the host's text colour stays the default";
    EXPECT_TRUE(black->PendingColors.empty());

    // A colour derived from the base colour cannot be settled while the file is read, so it waits
    // in PendingColors. The test for black must not drop it, because its value depends on the
    // window.
    const auto derived = ReadLabel(QStringLiteral("<Color><BaseColor><Brightness>0</Brightness></BaseColor></Color>"));
    ASSERT_EQ(derived->PendingColors.size(), 1u) << "a base-derived colour follows the window, even when black";
}

TEST(RichStaticReader, RichCaptionsKeepTheirControlWords)
{
    // Escape processing would turn "\rtf1" into a carriage return and
    // "tf1", and "\tab" into a tab and "ab".
    const QString rich = QStringLiteral("{\\rtf1\\b bold\\tab\\b0 next\\par\\ul line}");
    // The opening "{\rtf1" is what turns escape processing off. The groups are balanced here; an
    // unclosed one would make the caption plain text, as the next test shows.
    const auto label = ReadLabel(QStringLiteral("<Caption>%1</Caption>").arg(rich));
    EXPECT_EQ(label->Caption, rich);
    // A group further on does not make a caption rich. Of its two backslash pairs only "\t" is
    // replaced; "\b" is no escape the reader knows and stays as written.
    const auto plain = ReadLabel(QStringLiteral("<Caption>Not rich: {\\b}\\tx</Caption>"));
    EXPECT_EQ(plain->Caption, QStringLiteral("Not rich: {\\b}\tx")) << "a plain caption has its escapes";
}

TEST(RichStaticReader, BadInputIsReportedAndRepaired)
{
    struct Row
    {
        const char* Name;
        QString Xml;
        // A piece of the one diagnostic; empty: none.
        QString Diagnostic;
        // These defaults are the values of a label without a Font, so a row that leaves them out
        // expects the bad value to be dropped, not corrected.
        qint32 Size = -1;
        QString FaceName;
    };
    // The rows stand on both sides of each limit. A face name of 31 characters is kept and one of
    // 40 is dropped. Sizes are held between -2184 and 2184 with their sign kept, so 100000 becomes
    // 2184. The most negative 32-bit number has no positive counterpart, so code that merely flips
    // its sign would overflow. A size that is no number is passed over without a message.
    const Row rows[] = {
        {"a face name of 40 characters", QStringLiteral("<Font><FaceName>%1</FaceName></Font>").arg(QString(40, u'F')),
         QStringLiteral("is longer than 31 characters")},
        {"a face name of 31 characters is kept, and drawn in the fallback face",
         QStringLiteral("<Font><FaceName>%1</FaceName></Font>").arg(QString(31, u'F')),
         QStringLiteral("The face \"%1\" is not available; DejaVu Sans is drawn in its place").arg(QString(31, u'F')),
         -1, QString(31, u'F')},
        {"size 0", QStringLiteral("<Font><Size>0</Size></Font>"), QStringLiteral("The font size 0 of the rich label "
                                                                                "\"Rich\" gives no text")},
        {"a negative size", QStringLiteral("<Font><Size>-30</Size></Font>"), QString(), -30},
        {"a huge size", QStringLiteral("<Font><Size>100000</Size></Font>"),
         QStringLiteral("is larger than 2184 pixels; 2184 is used"), 2184},
        {"the most negative size", QStringLiteral("<Font><Size>-2147483648</Size></Font>"),
         QStringLiteral("-2184 is used"), -2184},
        {"a size that is no number", QStringLiteral("<Font><Size>big</Size></Font>"), QString()},
        {"a malformed rich caption", QStringLiteral("<Caption>{\\rtf1 {\\b open</Caption>"),
         QStringLiteral("The caption of the rich label \"Rich\" starts as rich text, but it ends before its groups "
                        "are closed; it is shown as plain text")},
        {"rich text after the caption's start is plain", QStringLiteral("<Caption>x{\\rtf1 {\\b open</Caption>"),
         QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // A fresh collector for each row keeps the messages of one row out of the count of the
        // next.
        CCollectedDiagnostics diagnostics;
        const auto label = ReadLabel(row.Xml, &diagnostics);
        ASSERT_TRUE(label);
        if (row.Diagnostic.isEmpty()) {
            // An empty piece is contained in every text, so the rows that expect silence need this
            // check of their own.
            EXPECT_TRUE(diagnostics.Messages.isEmpty()) << qPrintable(diagnostics.Messages.join(u'\n'));
        } else {
            // Exactly one message is wanted, and the ASSERT also guards the index below against an
            // empty list.
            ASSERT_EQ(diagnostics.Messages.size(), 1) << qPrintable(diagnostics.Messages.join(u'\n'));
            EXPECT_TRUE(diagnostics.Messages[0].contains(row.Diagnostic)) << qPrintable(diagnostics.Messages[0]);
        }
        EXPECT_EQ(label->Size, row.Size);
        EXPECT_EQ(label->FaceName, row.FaceName);
    }
}

TEST(RichStaticReader, CompleteDefinitionGivesTheHostColourAndTheDefaultHeight)
{
    // A new record has no text colour, no bottom edge and a placement in dialog units, so both the
    // colour and the height have to be filled in: 7 + 12 = 19.
    CRichStaticInfo units;
    units.Placement.Top = 7;
    CRichStaticDefinition::CompleteDefinition(units, CColorRef{0x112233u});
    EXPECT_EQ(units.TextColor, CColorRef{0x112233u});
    EXPECT_EQ(units.Placement.Bottom, 19) << "12 dialog units";

    // The same top in pixels takes the pixel default instead, 7 + 21 = 28, and a text colour
    // already set is not overwritten.
    CRichStaticInfo pixels;
    pixels.Placement.Top = 7;
    pixels.Placement.SizeInPixels = true;
    pixels.TextColor = CColorRef{0x0000FFu};
    CRichStaticDefinition::CompleteDefinition(pixels, CColorRef{0x112233u});
    EXPECT_EQ(pixels.TextColor, CColorRef{0x0000FFu}) << "a colour of its own stays";
    EXPECT_EQ(pixels.Placement.Bottom, 28) << "21 pixels";

    // The given height of 2 is far below the default of 12, yet it stays: only a missing bottom
    // edge is filled in, and there is no minimum height.
    CRichStaticInfo given;
    given.Placement.Top = 7;
    given.Placement.Bottom = 9;
    CRichStaticDefinition::CompleteDefinition(given, CColorRef{0});
    EXPECT_EQ(given.Placement.Bottom, 9);
}

} // namespace
