/*
 * Feeds small XML fragments to the readers of the spin, slider, progress and scroll bar controls
 * and compares the records they fill with expected values. A fragment goes through
 * ReadControlBody, which wraps it in a node, looks the control's kind up by name, lets that kind
 * create and fill a record, and copies the record out. Most tests are tables whose row types carry
 * the readers' defaults, so a row spells out only what its fragment changes. The last test calls a
 * reader directly, to hand it a record of the wrong kind. No window is built, so the values are
 * seen as read, before any control acts on them.
 */
#include "controls/ControlKinds.h"
#include "controls/InterfaceProgressCtrl.h"
#include "controls/InterfaceScrollBarCtrl.h"
#include "controls/InterfaceSliderCtrl.h"
#include "controls/InterfaceSpinCtrl.h"
#include "loader/InterfaceLoader.h"
#include "platform/XmlDocument.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Reads `children` as the body of a `Control` node through the kind table,
// as the control reader does, and hands back the record it filled.
template <typename TInfo>
bool ReadControlBody(const char* typeName, const QString& children, TInfo& out)
{
    // Kept in a variable because utf16() points into the string's own data, which must last
    // through the parsing.
    const QString text = QStringLiteral("<Control>") + children + QStringLiteral("</Control>");
    CXmlDocument doc;
    // QString holds UTF-16 units, so the cast changes only the pointer's type, and size() counts
    // the same units.
    EXPECT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {})) << qPrintable(text);
    const CControlKind* kind = FindControlKind(QLatin1String(typeName));
    EXPECT_NE(kind, nullptr);
    // EXPECT_NE records the failure but carries on, and the ASSERT macros cannot be used in a
    // function that returns a value; without this return the next line would use a null pointer.
    if (kind == nullptr)
        return false;
    // Each call starts from a new record with its defaults, so nothing is carried over from what
    // `out` held before.
    CControlInfoPtr info = kind->Create();
    CInterfaceLoader loader(nullptr);
    const bool ok = kind->Read(loader, doc.Root(), *info);
    // Null if the kind creates a record of another type than the test asked for; `out` then stays
    // as it was.
    auto* typed = dynamic_cast<TInfo*>(info.get());
    EXPECT_NE(typed, nullptr);
    if (typed != nullptr)
        out = *typed;
    // This is the reader's own verdict. The record is copied out even when it is false, so a
    // caller has to check the result before trusting the values.
    return ok;
}

// The defaults are what the reader must leave when the XML says nothing: horizontal, no wrapping
// and a range of 0 to 0.
struct CSpinRow
{
    const char* Name;
    QString Xml;
    bool Horizontal = true;
    bool AllowWrap = false;
    qint32 Minimum = 0;
    qint32 Maximum = 0;
};

TEST(SpinReader, OrientationWrapAndRange)
{
    // Case is ignored in the names of the outer children and in the value words, but not in the
    // names inside them: `minimum` is skipped and leaves 0, while `Maximum` beside it gives 4.
    // Repeated children are merged value by value, so the second `Range`, which has only a
    // `Maximum` of 20, keeps the earlier minimum and the result is 1 to 20.
    const CSpinRow rows[] = {
        {"no children: horizontal, range 0 to 0", QString()},
        {"misspelt orientation stays horizontal",
         QStringLiteral("<Attributes><Orientation>Vertikal</Orientation></Attributes>")},
        {"vertical, words and child names ignore case",
         QStringLiteral("<attributes><Orientation>vERTICAL</Orientation><AllowWrap>true</AllowWrap></attributes>"
                        "<RANGE><Minimum>-5</Minimum><Maximum>12</Maximum></RANGE>"),
         false, true, -5, 12},
        {"inner names are exact",
         QStringLiteral("<Attributes><orientation>Vertical</orientation></Attributes>"
                        "<Range><minimum>3</minimum><Maximum>4</Maximum></Range>"),
         true, false, 0, 4},
        {"later children overwrite earlier ones",
         QStringLiteral("<Attributes><Orientation>Vertical</Orientation></Attributes>"
                        "<Range><Minimum>1</Minimum><Maximum>9</Maximum></Range>"
                        "<Attributes><Orientation>Horizontal</Orientation></Attributes>"
                        "<Range><Maximum>20</Maximum></Range>"),
         true, false, 1, 20},
    };
    for (const CSpinRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CInterfaceSpinCtrl::CSpinInfo info;
        EXPECT_TRUE(ReadControlBody("SpinControl", row.Xml, info));
        EXPECT_EQ(info.Horizontal, row.Horizontal);
        EXPECT_EQ(info.AllowWrap, row.AllowWrap);
        EXPECT_EQ(info.Minimum, row.Minimum);
        EXPECT_EQ(info.Maximum, row.Maximum);
    }
}

// As in the spin's rows, the defaults are the expected result of an empty control; here the range
// is 0 to 100.
struct CSliderRow
{
    const char* Name;
    QString Xml;
    int Orientation = CInterfaceSliderCtrl::kHorizontal;
    int TickMarks = CInterfaceSliderCtrl::kTicksBottom;
    // Unsigned, as the setting cannot be negative; 0 is a valid value that differs from the
    // default and means no automatic ticks.
    quint32 AutoTicks = 25;
    bool EnableSelRange = false;
    qint32 Minimum = 0;
    qint32 Maximum = 100;
};

TEST(SliderReader, DefaultsAndWords)
{
    // A value that cannot be used is skipped on its own, and reading still succeeds. "-3" leaves
    // AutoTicks at 25 and does not turn into a huge unsigned number, and "Left" is no word for
    // tick marks, so they stay at the bottom. In the last row the second `Attributes` replaces
    // None by Top but does not mention AutoTicks, so the 10 from the first one remains.
    const CSliderRow rows[] = {
        {"defaults: horizontal, ticks below every 25, range 0 to 100", QString()},
        {"vertical with ticks on top, no automatic ticks",
         QStringLiteral("<Attributes><Orientation>Vertical</Orientation><TickMarks>top</TickMarks>"
                        "<AutoTicks>0</AutoTicks><EnableSelRange>1</EnableSelRange></Attributes>"
                        "<Range><Minimum>-10</Minimum><Maximum>10</Maximum></Range>"),
         CInterfaceSliderCtrl::kVertical, CInterfaceSliderCtrl::kTicksTop, 0, true, -10, 10},
        {"tick marks None", QStringLiteral("<Attributes><TickMarks>NONE</TickMarks></Attributes>"),
         CInterfaceSliderCtrl::kHorizontal, CInterfaceSliderCtrl::kTicksNone},
        {"unknown words and a negative AutoTicks keep the defaults",
         QStringLiteral("<Attributes><Orientation>Diagonal</Orientation><TickMarks>Left</TickMarks>"
                        "<AutoTicks>-3</AutoTicks></Attributes>")},
        {"a later Attributes overwrites the earlier one",
         QStringLiteral("<Attributes><TickMarks>None</TickMarks><AutoTicks>10</AutoTicks></Attributes>"
                        "<Attributes><TickMarks>Top</TickMarks></Attributes>"),
         CInterfaceSliderCtrl::kHorizontal, CInterfaceSliderCtrl::kTicksTop, 10},
    };
    for (const CSliderRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CInterfaceSliderCtrl::CSliderInfo info;
        EXPECT_TRUE(ReadControlBody("SliderControl", row.Xml, info));
        EXPECT_EQ(info.Orientation, row.Orientation);
        EXPECT_EQ(info.TickMarks, row.TickMarks);
        EXPECT_EQ(info.AutoTicks, row.AutoTicks);
        EXPECT_EQ(info.EnableSelRange, row.EnableSelRange);
        EXPECT_EQ(info.Minimum, row.Minimum);
        EXPECT_EQ(info.Maximum, row.Maximum);
    }
}

TEST(ProgressReader, MarqueeIsSetByPresenceAlone)
{
    // Used for both reads. The helper overwrites the whole record, so the second result does not
    // build on the first.
    CInterfaceProgressCtrl::CProgressInfo info;
    EXPECT_TRUE(ReadControlBody("ProgressControl", QString(), info));
    EXPECT_FALSE(info.Marquee);
    EXPECT_EQ(info.Orientation, CInterfaceProgressCtrl::kHorizontal);
    EXPECT_EQ(info.Minimum, 0);
    EXPECT_EQ(info.Maximum, 100);

    // The content of `Marquee` is not read: even "false" switches it on.
    EXPECT_TRUE(ReadControlBody("ProgressControl",
                                QStringLiteral("<marquee>false</marquee>"
                                               "<Attributes><Orientation>Vertical</Orientation></Attributes>"
                                               "<Range><Minimum>5</Minimum><Maximum>50</Maximum></Range>"),
                                info));
    // The lower-case `marquee` also shows that the name of this child is matched without regard to
    // case.
    EXPECT_TRUE(info.Marquee);
    EXPECT_EQ(info.Orientation, CInterfaceProgressCtrl::kVertical);
    EXPECT_EQ(info.Minimum, 5);
    EXPECT_EQ(info.Maximum, 50);
}

// When `Ok` is false the row expects the read to fail, and its orientation and alignment are not
// compared.
struct CScrollBarRow
{
    const char* Name;
    QString Xml;
    bool Ok = true;
    int Orientation = CInterfaceScrollBarCtrl::kVertical;
    int Align = CInterfaceScrollBarCtrl::kAlignRight;
};

TEST(ScrollBarReader, BarsAndAlignments)
{
    using C = CInterfaceScrollBarCtrl;
    // Each bar accepts only its own words: Left and Right for a vertical one, Top and Bottom for a
    // horizontal one. A wrong word makes the whole read fail, unlike a wrong word in a slider,
    // which is passed over. A later bar replaces the alignment even if it names none: after a
    // horizontal bar at the top, a plain `VerticalBar` gives Right and keeps nothing of the
    // earlier Top.
    const CScrollBarRow rows[] = {
        {"no bar: vertical, right", QString()},
        {"vertical bar with Align Center fails", QStringLiteral("<VerticalBar Align='Center'/>"), false},
        {"vertical bar with a horizontal word fails", QStringLiteral("<VerticalBar Align='Top'/>"), false},
        {"horizontal bar with a vertical word fails", QStringLiteral("<HorizontalBar Align='Left'/>"), false},
        {"horizontal bar without Align: bottom", QStringLiteral("<HorizontalBar/>"), true, C::kHorizontal,
         C::kAlignBottom},
        {"horizontal bar, Align top ignoring case", QStringLiteral("<horizontalbar Align='top'/>"), true,
         C::kHorizontal, C::kAlignTop},
        {"vertical bar, Align Left", QStringLiteral("<VerticalBar Align='Left'/>"), true, C::kVertical,
         C::kAlignLeft},
        {"a later bar overwrites orientation and alignment",
         QStringLiteral("<VerticalBar Align='Left'/><HorizontalBar/>"), true, C::kHorizontal, C::kAlignBottom},
        {"a later vertical bar resets the alignment to right",
         QStringLiteral("<HorizontalBar Align='Top'/><VerticalBar/>"), true, C::kVertical, C::kAlignRight},
    };
    for (const CScrollBarRow& row : rows) {
        SCOPED_TRACE(row.Name);
        C::CScrollBarInfo info;
        const bool ok = ReadControlBody("ScrollBarControl", row.Xml, info);
        EXPECT_EQ(ok, row.Ok);
        // Both are tested so that a read that succeeds against expectation is reported once, by
        // the check above, and not again for values the row never set.
        if (ok && row.Ok) {
            EXPECT_EQ(info.Orientation, row.Orientation);
            EXPECT_EQ(info.Align, row.Align);
        }
    }
}

TEST(RangeReaders, RefuseARecordOfAnotherKind)
{
    // 7 differs from the slider's default maximum of 100, so a reader that wrote to the record
    // before refusing it would be noticed.
    const QString text = QStringLiteral("<Control><Range><Maximum>7</Maximum></Range></Control>");
    CXmlDocument doc;
    ASSERT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {}));
    CInterfaceLoader loader(nullptr);
    CInterfaceSliderCtrl::CSliderInfo slider;
    // Calls the spin's reader with a slider's record, which ReadControlBody cannot do because it
    // always takes the record from the same kind as the reader.
    EXPECT_FALSE(FindControlKind(QStringLiteral("SpinControl"))->Read(loader, doc.Root(), slider));
    // A refusal has to leave the record untouched, not just return false.
    EXPECT_EQ(slider.Maximum, 100);
}

} // namespace
