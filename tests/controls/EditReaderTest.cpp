// The readers of the edit and the rich edit control: every field of both
// records as a file gives it, the words that leave a value alone, the
// default heights, and the bad input that is cut or corrected with a
// diagnostic naming the control.

#include "controls/EditCommon.h"
#include "controls/EditInfo.h"
#include "controls/RichEditInfo.h"
#include "definitions/LoaderDiagnostics.h"
#include "loader/InterfaceLoader.h"
#include "platform/XmlDocument.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using CEditInfo = CEditDefinition::CEditInfo;
using CRichEditInfo = CRichEditDefinition::CRichEditInfo;

using TestSupport::CCollectedDiagnostics;

// Used by ReadEdit when a test passes no position. It gives a Height, so the reading tests do not
// depend on a default height; DefaultHeights passes its own positions.
const QString kPosition = QStringLiteral("<Position Left='0' Top='0' Width='60' Height='14'/>");

// Reads a whole `Control` node of the type whose body is `children`, as the
// window reader does: common fields first, then the kind's own reader.
bool ReadEdit(const char* type, const QString& children, CControlInfoPtr& info,
              CCollectedDiagnostics* diagnostics = nullptr, const QString& position = kPosition)
{
    // The fixed Id "Ctl" is the name the diagnostic tests later look for in messages. The xsi
    // prefix must be declared on this node because the type is given as xsi:type. Only the type
    // goes through arg(); position and children are appended afterwards, so a percent sign in a
    // test's XML is never taken for a placeholder.
    const QString text = QStringLiteral("<Control xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                                        "xsi:type='%1' Id='Ctl'>")
                             .arg(QLatin1String(type))
        + position + children + QStringLiteral("</Control>");
    CXmlDocument doc;
    // QString holds UTF-16, so the buffer is passed as char16_t and the length counts code units,
    // not bytes. EXPECT is used because the ASSERT macros return without a value, which does not
    // compile in a function returning bool.
    EXPECT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {}));
    CInterfaceLoader loader(nullptr);
    // Set before ReadControl, so that messages raised during the reading reach the caller's
    // collector. Tests that are not about messages leave it null.
    loader.SetDiagnostics(diagnostics);
    // The record comes back through info and success through the return value, so callers wrap the
    // call in ASSERT_TRUE before they dereference info.
    return loader.ReadControl(doc.Root(), info);
}

TEST(EditReader, EveryFieldOfTheEdit)
{
    // Owns the record for the whole test; the typed reference taken from it below is valid only as
    // long as this lives.
    CControlInfoPtr info;
    ASSERT_TRUE(ReadEdit("EditControl",
                         QStringLiteral("<Attributes><HasBorder>false</HasBorder><Multiline>true</Multiline>"
                                        "<VScroll>false</VScroll><NumbersOnly>true</NumbersOnly>"
                                        "<AcceptFiles>true</AcceptFiles><IsPassword>true</IsPassword>"
                                        "<WantReturn>true</WantReturn><HideSelection>false</HideSelection>"
                                        "<ReadOnly>true</ReadOnly><AllowRTL>true</AllowRTL><Align>rIGHT</Align>"
                                        "</Attributes>"
                                        "<BorderColor><Red>16</Red><Green>32</Green><Blue>48</Blue></BorderColor>"
                                        "<BackgroundColor><Red>1</Red><Green>2</Green><Blue>3</Blue></BackgroundColor>"
                                        "<DefaultText>Name:\\tyours</DefaultText>"),
                         info));
    // A cast to a reference throws std::bad_cast on a mismatch, so if the loader built another
    // kind of record the test fails here instead of comparing fields of the wrong type.
    const auto& edit = dynamic_cast<const CEditInfo&>(*info);
    EXPECT_EQ(edit.Align, CInterfaceTextElmt::kAlignRight) << "the word is compared ignoring case";
    EXPECT_FALSE(edit.HasBorder);
    EXPECT_TRUE(edit.Multiline);
    // VScroll and HideSelection are true when the file says nothing, as
    // DefaultsAndWordsThatChangeNothing checks, so false here proves that the words were read.
    EXPECT_FALSE(edit.VScroll);
    EXPECT_TRUE(edit.NumbersOnly);
    EXPECT_TRUE(edit.AcceptFiles);
    EXPECT_TRUE(edit.IsPassword);
    EXPECT_TRUE(edit.WantReturn);
    EXPECT_FALSE(edit.HideSelection);
    // The file gives a boolean ReadOnly, but the edit keeps an access mode, so true is expected as
    // an enum value. The rich edit keeps a plain flag instead.
    EXPECT_EQ(edit.AccessMode, CEditDefinition::kAccessReadOnly);
    // The decimal parts 16, 32 and 48 are 0x10, 0x20 and 0x30. The node has no Alpha, and the
    // colour is expected to be opaque, which gives 0xFF102030.
    EXPECT_EQ(edit.BorderColor, CArgb(0xFF102030u));
    // The input does hold a BackgroundColor of 1, 2, 3. The field must still have the value that a
    // rich edit shows when its file names no background.
    EXPECT_EQ(edit.BackgroundColor, CColorRef(0xFFFFFFFFu)) << "an edit takes no background colour from the file";
    // In the XML the text has a backslash followed by the letter t, since the C++ literal doubles
    // the backslash; the reader must turn these two characters into one tab.
    EXPECT_EQ(edit.DefaultText, QStringLiteral("Name:\tyours")) << "escapes become control characters";
}

TEST(EditReader, EveryFieldOfTheRichEdit)
{
    CControlInfoPtr info;
    ASSERT_TRUE(ReadEdit("RichEditControl",
                         QStringLiteral("<Attributes><HasBorder>false</HasBorder><Multiline>false</Multiline>"
                                        "<NumbersOnly>true</NumbersOnly><AcceptFiles>true</AcceptFiles>"
                                        "<IsPassword>true</IsPassword><WantReturn>true</WantReturn>"
                                        "<HideSelection>false</HideSelection>"
                                        "<AlwaysShowScrollBars>true</AlwaysShowScrollBars>"
                                        "<HorizontalScroll>true</HorizontalScroll><ReadOnly>true</ReadOnly>"
                                        "<LeftIdent>12</LeftIdent><TextMode>rich text</TextMode>"
                                        "<AllowRTL>true</AllowRTL><Align>Center</Align></Attributes>"
                                        "<BorderColor><Red>16</Red><Green>32</Green><Blue>48</Blue></BorderColor>"
                                        "<BackgroundColor><Red>1</Red><Green>2</Green><Blue>3</Blue></BackgroundColor>"
                                        "<DefaultText>Two\\nlines</DefaultText>"),
                         info));
    // Same checked cast as for the edit, to the other record type; the two records are read by
    // name from "EditControl" and "RichEditControl".
    const auto& rich = dynamic_cast<const CRichEditInfo&>(*info);
    EXPECT_EQ(rich.Align, CInterfaceTextElmt::kAlignCenter);
    EXPECT_FALSE(rich.HasBorder);
    EXPECT_FALSE(rich.Multiline);
    EXPECT_TRUE(rich.NumbersOnly);
    EXPECT_TRUE(rich.AcceptFiles);
    EXPECT_TRUE(rich.IsPassword);
    EXPECT_TRUE(rich.WantReturn);
    EXPECT_FALSE(rich.HideSelection);
    EXPECT_TRUE(rich.AlwaysShowScrollBars);
    EXPECT_TRUE(rich.HorizontalScroll);
    EXPECT_TRUE(rich.ReadOnly);
    // 12 differs from the default of 4 checked further down, so an ignored LeftIdent would fail
    // here.
    EXPECT_EQ(rich.LeftIdent, 12);
    // The file says "rich text" in lower case, while the table in the next test uses "Rich Text";
    // both must switch the mode on.
    EXPECT_TRUE(rich.RichTextMode);
    EXPECT_EQ(rich.BorderColor, CArgb(0xFF102030u));
    // Unlike the border, this type keeps red in the lowest byte and has no alpha: 1, 2, 3 becomes
    // 0x030201, not 0x010203.
    EXPECT_EQ(rich.BackgroundColor, CColorRef(0x030201u));
    EXPECT_EQ(rich.DefaultText, QStringLiteral("Two\nlines"));
}

// What a file leaves out, and words that are not in the vocabulary, keep
// the record's defaults; only a true `ReadOnly` changes the access mode,
// and an unknown `TextMode` keeps the mode a previous `Attributes` set.
TEST(EditReader, DefaultsAndWordsThatChangeNothing)
{
    CControlInfoPtr info;
    ASSERT_TRUE(ReadEdit("EditControl",
                         QStringLiteral("<Attributes><ReadOnly>false</ReadOnly><Align>Justify</Align></Attributes>"),
                         info));
    const auto& edit = dynamic_cast<const CEditInfo&>(*info);
    // A default-constructed record is the reference for HasBorder, so this check follows the
    // record if its default changes. The other fields are compared with fixed values and would
    // need an edit.
    const CEditInfo defaults;
    EXPECT_EQ(edit.AccessMode, CEditDefinition::kAccessNormal);
    EXPECT_EQ(edit.Align, CInterfaceTextElmt::kAlignLeft);
    EXPECT_EQ(edit.HasBorder, defaults.HasBorder);
    EXPECT_TRUE(edit.VScroll);
    EXPECT_TRUE(edit.HideSelection);
    EXPECT_EQ(edit.BorderColor, CArgb(0u)) << "0: the frame takes the accent colour";
    EXPECT_TRUE(edit.DefaultText.isEmpty());

    struct Row
    {
        const char* Name;
        const char* Attributes;
        bool RichText;
    };
    // Two Attributes nodes in one control are read in order over the same record. In the last row
    // "RichText" has no space and so matches no mode, which leaves the rich mode of the first node
    // in force; in the row before it, "PLAIN TEXT" is a known word and switches the mode back.
    const Row rows[] = {
        {"no text mode: plain text", "", false},
        {"Rich Text", "<Attributes><TextMode>Rich Text</TextMode></Attributes>", true},
        {"PLAIN TEXT after Rich Text", "<Attributes><TextMode>Rich Text</TextMode></Attributes>"
                                       "<Attributes><TextMode>PLAIN TEXT</TextMode></Attributes>", false},
        {"another word keeps Rich Text", "<Attributes><TextMode>Rich Text</TextMode></Attributes>"
                                         "<Attributes><TextMode>RichText</TextMode></Attributes>", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // A fresh record for each row, so no mode carries over from the row before.
        CControlInfoPtr richInfo;
        ASSERT_TRUE(ReadEdit("RichEditControl", QString::fromLatin1(row.Attributes), richInfo));
        const auto& rich = dynamic_cast<const CRichEditInfo&>(*richInfo);
        EXPECT_EQ(rich.RichTextMode, row.RichText);
        EXPECT_TRUE(rich.Multiline);
        EXPECT_EQ(rich.LeftIdent, 4);
        EXPECT_EQ(rich.BackgroundColor, CColorRef(0xFFFFFFFFu)) << "the platform's default";
    }
}

// An edit without `Height` is 13 dialog units high, or 21 pixels when its
// size is in pixels; a given height stays.
TEST(EditReader, DefaultHeights)
{
    struct Row
    {
        const char* Name;
        QString Position;
        int Bottom;
    };
    // Top is 10 and not 0, so Bottom proves that the height is added to Top: 10 + 13 = 23 dialog
    // units, 10 + 21 = 31 pixels, and 10 + 40 = 50 when the height is given.
    const Row rows[] = {
        {"dialog units", QStringLiteral("<Position Left='4' Top='10' Width='60'/>"), 10 + 13},
        {"pixels", QStringLiteral("<Position Left='4' Top='10' Width='60'><Units>AllPixels</Units></Position>"),
         10 + 21},
        {"given", QStringLiteral("<Position Left='4' Top='10' Width='60' Height='40'/>"), 10 + 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        CControlInfoPtr edit;
        ASSERT_TRUE(ReadEdit("EditControl", QString(), edit, nullptr, row.Position));
        // The reference is not const because CompleteDefinition works on the record in place. It
        // has to run after the reading and before Bottom is checked. The static_cast relies on the
        // type name passed just above.
        auto& editInfo = static_cast<CEditInfo&>(*edit);
        CEditDefinition::CompleteDefinition(editInfo);
        EXPECT_EQ(editInfo.Placement.Bottom, row.Bottom);
        CControlInfoPtr rich;
        ASSERT_TRUE(ReadEdit("RichEditControl", QString(), rich, nullptr, row.Position));
        auto& richInfo = static_cast<CRichEditInfo&>(*rich);
        CRichEditDefinition::CompleteDefinition(richInfo);
        EXPECT_EQ(richInfo.Placement.Bottom, row.Bottom);
    }
}

// A default text longer than an edit holds is cut to its first part, never
// inside a character made of two code units, and the author is told; a
// negative left indent becomes 0, also with a diagnostic.
TEST(EditReader, BadInputIsCutWithADiagnostic)
{
    struct Row
    {
        const char* Name;
        const char* Type;
        QString Text;
        int Kept;
    };
    // One character outside the basic plane, which a QString stores as two code units, a surrogate
    // pair.
    const QString emoji = QStringLiteral("\U0001F600");
    // In the pair row the text is the limit minus 1 letters plus two emoji, so the limit falls
    // between the two halves of the first emoji. Keeping a half would leave an invalid string, so
    // one unit fewer than the limit is kept. The last row fits exactly and must not be cut.
    const Row rows[] = {
        {"1 MB edit text", "EditControl", QString(1 << 20, u'x'), kEditMaxDefaultTextLength},
        {"1 MB rich edit text", "RichEditControl", QString(1 << 20, u'y'), kEditMaxDefaultTextLength},
        {"a pair across the limit", "EditControl", QString(kEditMaxDefaultTextLength - 1, u'z') + emoji + emoji,
         kEditMaxDefaultTextLength - 1},
        {"exactly the limit", "EditControl", QString(kEditMaxDefaultTextLength, u'w'), kEditMaxDefaultTextLength},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        CCollectedDiagnostics diagnostics;
        CControlInfoPtr info;
        ASSERT_TRUE(ReadEdit(row.Type, QStringLiteral("<DefaultText>%1</DefaultText>").arg(row.Text), info,
                             &diagnostics));
        // Each record has its own DefaultText, so Kind decides which cast is valid. Both branches
        // are lvalues of the same type, so the reference binds to the field itself and nothing is
        // copied.
        const QString& text = info->Kind == EControlKind::Edit ? static_cast<CEditInfo&>(*info).DefaultText
                                                               : static_cast<CRichEditInfo&>(*info).DefaultText;
        EXPECT_EQ(text.size(), row.Kept);
        // Together with the size check this proves that only the tail was removed and the kept
        // part was not altered.
        EXPECT_TRUE(row.Text.startsWith(text));
        // Kept equal to the input length means nothing was cut, and then the reader must be
        // silent.
        if (row.Kept == row.Text.size()) {
            EXPECT_TRUE(diagnostics.Messages.isEmpty());
        } else {
            // An ASSERT, because the lines below index the first message. It also demands exactly
            // one message for each cut.
            ASSERT_EQ(diagnostics.Messages.size(), 1);
            EXPECT_TRUE(diagnostics.Messages[0].contains(QStringLiteral("\"Ctl\""))) << qPrintable(diagnostics.Messages[0]);
            // The message must give the length really kept, which in the pair row is one less than
            // the limit.
            EXPECT_TRUE(diagnostics.Messages[0].contains(QString::number(row.Kept)));
        }
    }

    // A new collector, so the count of one below covers the indent alone.
    CCollectedDiagnostics diagnostics;
    CControlInfoPtr info;
    ASSERT_TRUE(ReadEdit("RichEditControl", QStringLiteral("<Attributes><LeftIdent>-7</LeftIdent></Attributes>"),
                         info, &diagnostics));
    EXPECT_EQ(static_cast<CRichEditInfo&>(*info).LeftIdent, 0);
    ASSERT_EQ(diagnostics.Messages.size(), 1);
    // The message must quote the value as the file gave it, -7, and not the corrected 0.
    EXPECT_TRUE(diagnostics.Messages[0].contains(QStringLiteral("-7"))) << qPrintable(diagnostics.Messages[0]);
}

} // namespace
