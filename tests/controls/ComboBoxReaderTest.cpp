// The combo box and list box readers and their pure helpers: the order of
// the items (by `Id`, a repeated `Id` keeping the first), the owner-draw
// words, the drop-down extent every combo box gets, the list box refused
// without a height, sorting by text, and the image marker in item texts.
// Every field read from a file is shown by the golden dump combolist_fields.

#include "controls/ComboBoxInfo.h"
#include "controls/InterfaceComboBoxCtrl.h"
#include "controls/InterfaceListBoxCtrl.h"
#include "controls/ListBoxInfo.h"
#include "definitions/LoaderDiagnostics.h"
#include "loader/InterfaceLoader.h"
#include "platform/XmlDocument.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using CComboBoxInfo = CComboBoxDefinition::CComboBoxInfo;
using CListBoxInfo = CListBoxDefinition::CListBoxInfo;

using TestSupport::CCollectedDiagnostics;

// Reads a whole control node of the type with the position and body given,
// as the window reader does: common fields first, then the kind's reader.
template <typename TInfo>
std::shared_ptr<TInfo> ReadControl(const char* type, const QString& position, const QString& children,
                                   CCollectedDiagnostics* diagnostics = nullptr)
{
    // `.arg` binds to the literal alone, so the type is filled in before `position` and `children`
    // are appended and a percent sign in them is left as it stands. The fixed `Id` is the name the
    // diagnostics test looks for.
    const QString text = QStringLiteral("<Control xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                                        "xsi:type='%1' Id='Ctl'>")
                             .arg(QLatin1String(type))
        + position + children + QStringLiteral("</Control>");
    CXmlDocument doc;
    // An `ASSERT_` macro returns without a value, which would not compile in a function that
    // returns a pointer.
    EXPECT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {})) << qPrintable(text);
    CInterfaceLoader loader(nullptr);
    // Set before the read so that messages raised during it reach the caller's collector; tests
    // that do not look at messages leave it null.
    loader.SetDiagnostics(diagnostics);
    CControlInfoPtr info;
    if (!loader.ReadControl(doc.Root(), info))
        return nullptr;
    // The cast gives null when the reader made a record of another type, so one null check in a
    // test covers both a failed read and a wrong record.
    return std::dynamic_pointer_cast<TInfo>(info);
}

// The height matters: the list box test uses this text as its case without a message, so dropping
// `Height` would break it.
const QString kPosition = QStringLiteral("<Position Left='4' Top='6' Width='60' Height='40'/>");

QStringList Texts(const CStringItemList& items)
{
    QStringList texts;
    for (const auto& [id, text] : items)
        texts << id + u'=' + text;
    return texts;
}

TEST(ComboListReader, ItemsComeInIdOrderAndARepeatedIdKeepsTheFirst)
{
    struct CRow
    {
        const char* Name;
        const char* Items;
        QStringList Expected;
    };
    // Ids compare by character code, not as numbers or words: '1' comes before '9', so "10"
    // precedes "9", and 'B' (0x42) precedes 'b' (0x62). The missing Id sorts first because the
    // empty string is less than any other.
    const CRow rows[] = {
        {"b then a", "<Item Id='b'>B</Item><Item Id='a'>A</Item>", {"a=A", "b=B"}},
        {"a repeated Id keeps the first text", "<Item Id='k'>first</Item><Item Id='k'>second</Item>", {"k=first"}},
        {"ordinal order: upper case before lower, 10 before 9",
         "<Item Id='b'>1</Item><Item Id='B'>2</Item><Item Id='9'>3</Item><Item Id='10'>4</Item>",
         {"10=4", "9=3", "B=2", "b=1"}},
        {"item names ignore case, other children are passed by; no Id is the empty Id",
         "<ITEM Id='x'>X</ITEM><Thing Id='y'>Y</Thing><item>none</item>", {"=none", "x=X"}},
        {"the element's text, trimmed, with its markup's text", "<Item Id='t'>  a <b>bold</b> word </Item>",
         {"t=a bold word"}},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const QString items = QStringLiteral("<Items>%1</Items>").arg(QLatin1String(row.Items));
        const auto combo = ReadControl<CComboBoxInfo>("ComboBoxControl", kPosition, items);
        const auto list = ReadControl<CListBoxInfo>("ListBoxControl", kPosition, items);
        ASSERT_NE(combo, nullptr);
        ASSERT_NE(list, nullptr);
        // With `false` the Id order comes through unchanged, so this checks what the reader stored
        // and not the sorting by text.
        EXPECT_EQ(Texts(StringItemsInAddOrder(combo->Items, false)), row.Expected);
        EXPECT_EQ(Texts(StringItemsInAddOrder(list->Items, false)), row.Expected);
    }
}

TEST(ComboListReader, AutoSortOrdersByTextIgnoringCaseAndKeepsIdOrderForEqualTexts)
{
    // "Bravo" and "bravo" tie once case is ignored, so Id 2 stays ahead of Id 4. A case-sensitive
    // sort would put "Bravo" before "alpha", since upper case letters have lower codes.
    const std::map<QString, QString> items = {{"1", "delta"}, {"2", "Bravo"}, {"3", "alpha"}, {"4", "bravo"}};
    EXPECT_EQ(Texts(StringItemsInAddOrder(items, true)), (QStringList{"3=alpha", "2=Bravo", "4=bravo", "1=delta"}));
    EXPECT_EQ(Texts(StringItemsInAddOrder(items, false)), (QStringList{"1=delta", "2=Bravo", "3=alpha", "4=bravo"}));
}

TEST(ComboListReader, OwnerDrawWords)
{
    struct CRow
    {
        const char* Word;
        int Expected;
    };
    // Case is ignored, and an unknown word or a numeral falls back to `kOwnerDrawNone` instead of
    // failing the read.
    const CRow rows[] = {{"None", kOwnerDrawNone},     {"fixed", kOwnerDrawFixed}, {"VARIABLE", kOwnerDrawVariable},
                         {"Sometimes", kOwnerDrawNone}, {"1", kOwnerDrawNone}};
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Word);
        const QString attributes = QStringLiteral("<Attributes><OwnerDraw>%1</OwnerDraw></Attributes>").arg(QLatin1String(row.Word));
        EXPECT_EQ(ReadControl<CComboBoxInfo>("ComboBoxControl", kPosition, attributes)->OwnerDraw, row.Expected);
        EXPECT_EQ(ReadControl<CListBoxInfo>("ListBoxControl", kPosition, attributes)->OwnerDraw, row.Expected);
    }
}

TEST(ComboListReader, ComboBoxesTakeTheirDropDownExtentWhateverTheFileGave)
{
    struct CRow
    {
        const char* Name;
        const char* Position;
        int Top;
        int Bottom;
    };
    // The bottom is the top plus a fixed extent, 300 in pixels and 200 in dialog units: 6 + 300 =
    // 306 and 10 + 200 = 210. The heights 20 and 12 play no part.
    const CRow rows[] = {
        {"20 pixels high", "<Position Left='4' Top='6' Width='60' Height='20'><Units>AllPixels</Units></Position>", 6, 306},
        {"no height, pixels", "<Position Left='4' Top='6' Width='60'><Units>AllPixels</Units></Position>", 6, 306},
        {"dialog units", "<Position Left='4' Top='10' Width='60' Height='12'/>", 10, 210},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const auto combo = ReadControl<CComboBoxInfo>("ComboBoxControl", QLatin1String(row.Position), QString());
        ASSERT_NE(combo, nullptr);
        CInterfaceComboBoxCtrl live;
        ASSERT_TRUE(live.SetDefinition(*combo));
        // Checked on the control's own definition after `SetDefinition`, so the test holds whether
        // the reader or the control applies the extent.
        EXPECT_EQ(live.Definition().Placement.Top, row.Top);
        EXPECT_EQ(live.Definition().Placement.Bottom, row.Bottom);
    }
}

TEST(ComboListReader, AListBoxWithoutHeightIsReportedAndRefused)
{
    CCollectedDiagnostics diagnostics;
    const auto noHeight = ReadControl<CListBoxInfo>("ListBoxControl", QStringLiteral("<Position Left='4' Top='6' Width='60'/>"),
                                                    QString(), &diagnostics);
    ASSERT_NE(noHeight, nullptr) << "the reader itself always succeeds";
    // A wrong count must stop the test here, because the next lines index the first message.
    ASSERT_EQ(diagnostics.Messages.size(), 1);
    EXPECT_TRUE(diagnostics.Messages[0].contains(QStringLiteral("\"Ctl\""))) << qPrintable(diagnostics.Messages[0]);
    EXPECT_TRUE(diagnostics.Messages[0].contains(QStringLiteral("no Height")));
    CInterfaceListBoxCtrl refused;
    EXPECT_FALSE(refused.SetDefinition(*noHeight));

    // Emptied so that the check below counts only messages of the second read.
    diagnostics.Messages.clear();
    const auto withHeight = ReadControl<CListBoxInfo>("ListBoxControl", kPosition, QString(), &diagnostics);
    EXPECT_TRUE(diagnostics.Messages.isEmpty());
    CInterfaceListBoxCtrl taken;
    EXPECT_TRUE(taken.SetDefinition(*withHeight));
    CInterfaceListBoxCtrl otherKind;
    EXPECT_FALSE(otherKind.SetDefinition(CComboBoxInfo()));
}

TEST(ComboItemText, TheMarkerCarriesTheImageNumberAndIsNeverShown)
{
    const QChar marker(CComboBoxDefinition::kImageMarker);
    struct CRow
    {
        const char* Name;
        QString Stored;
        QString Shown;
        int Image;
    };
    // The text is cut at the first marker even when no valid number follows; only the image then
    // becomes -1. 99999999999 exceeds the int limit of 2147483647 and is dropped, not clipped.
    // U+0663 is a decimal digit in Unicode, so a parser built on `QChar::isDigit` alone would fail
    // that row.
    const CRow rows[] = {
        {"no marker", QStringLiteral("Plain"), QStringLiteral("Plain"), -1},
        {"marker and number", QStringLiteral("Text") + marker + QStringLiteral("2"), QStringLiteral("Text"), 2},
        {"several digits", QStringLiteral("T") + marker + QStringLiteral("105"), QStringLiteral("T"), 105},
        {"the number ends at a non-digit", QStringLiteral("T") + marker + QStringLiteral("7x9"), QStringLiteral("T"), 7},
        {"marker without number", QStringLiteral("T") + marker, QStringLiteral("T"), -1},
        {"a number too large for an int", QStringLiteral("T") + marker + QStringLiteral("99999999999"),
         QStringLiteral("T"), -1},
        {"non-ASCII digits are no number", QStringLiteral("T") + marker + QString(QChar(0x0663)), QStringLiteral("T"), -1},
        {"cut at the first marker", QStringLiteral("A") + marker + QStringLiteral("1B") + marker + QStringLiteral("2"),
         QStringLiteral("A"), 1},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // 42 is no row's expected image, so a -1 must have been written by the call and cannot be
        // a leftover.
        int image = 42;
        EXPECT_EQ(SplitComboItemText(row.Stored, &image), row.Shown);
        EXPECT_EQ(image, row.Image);
    }
    // The reverse direction: joining "Text" and 2 gives the stored form that the second row
    // splits.
    EXPECT_EQ(ComboItemTextWithImage(QStringLiteral("Text"), 2), QStringLiteral("Text") + marker + u'2');
}

} // namespace
