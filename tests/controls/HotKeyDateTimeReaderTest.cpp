// The readers of hot key boxes and date-time pickers: every field read from
// a `Control` node as the window reader reads it, the default heights, and
// bad input, which keeps the defaults and says what was ignored.

#include "controls/DateTimeInfo.h"
#include "controls/HotKeyInfo.h"
#include "definitions/LoaderDiagnostics.h"
#include "loader/InterfaceLoader.h"
#include "platform/XmlDocument.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using CHotKeyInfo = CHotKeyDefinition::CHotKeyInfo;
using CDateTimeInfo = CDateTimeDefinition::CDateTimeInfo;
using D = CDateTimeDefinition;

using TestSupport::CCollectedDiagnostics;

// It gives no Height and no Units, so tests that use this default also show that such a placement
// is read without a diagnostic.
const QString kPosition = QStringLiteral("<Position Left='0' Top='4' Width='60'/>");

// Reads a whole `Control` node of the type whose body is `children`, as the
// window reader does: common fields first, then the kind's own reader.
template <typename TInfo>
const TInfo& ReadControl(const char* type, const QString& children, CControlInfoPtr& info,
                         CCollectedDiagnostics& diagnostics, const QString& position = kPosition)
{
    // The type goes in through arg() before the rest is appended, so a percent sign in `children`
    // is never taken for a placeholder. `children` is inserted as raw XML and has to be well
    // formed. The Id "Ctl" is the name that the expected messages quote.
    const QString text = QStringLiteral("<Control xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                                        "xsi:type='%1' Id='Ctl'>")
                             .arg(QLatin1String(type))
        + position + children + QStringLiteral("</Control>");
    CXmlDocument doc;
    // The length is in UTF-16 units, as QString counts it. The checks here are EXPECT rather than
    // ASSERT because a fatal assertion returns without a value, which a function returning a
    // reference cannot do.
    EXPECT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {}))
        << qPrintable(text);
    CInterfaceLoader loader(nullptr);
    // Set before the read, so that what the reader reports lands in the caller's collector.
    loader.SetDiagnostics(&diagnostics);
    EXPECT_TRUE(loader.ReadControl(doc.Root(), info)) << qPrintable(diagnostics.Messages.join(u'\n'));
    // The fallback when the cast fails. Being static it outlives the call, so the caller gets a
    // valid reference and its own checks go on after the failure is recorded.
    static const TInfo empty;
    const auto* read = dynamic_cast<const TInfo*>(info.get());
    EXPECT_NE(read, nullptr);
    // The reference points into the object that `info` holds, so the caller has to keep `info`
    // alive as long as it uses the result.
    return read != nullptr ? *read : empty;
}

// Whether one message contains every one of the parts.
bool SomeMessageHas(const QStringList& messages, const std::vector<const char*>& parts)
{
    // The parts must meet in the same message: a control name in one and a reason in another do
    // not count. Their order does not matter, and an empty message list gives false.
    for (const QString& message : messages) {
        bool all = true;
        for (const char* part : parts)
            all = all && message.contains(QString::fromUtf8(part));
        if (all)
            return true;
    }
    return false;
}

// Valid nodes fill the fields and report nothing. The two fuller rows also put Attributes and
// BorderColor in opposite orders, so neither may depend on coming first.
TEST(HotKeyReader, Fields)
{
    struct CRow
    {
        const char* Name;
        const char* Children;
        bool HasBorder;
        // Packed as alpha, red, green, blue. Red 10, green 20, blue 30 without an Alpha is opaque,
        // 0xFF0A141E; an Alpha of 64 makes the top byte 0x40. Without a BorderColor node the value
        // stays 0.
        quint32 BorderColor;
    } const rows[] = {
        {"defaults", "", true, 0},
        {"every field, names of children in any case",
         "<attributes><HasBorder>false</HasBorder></attributes><bordercolor><Red>10</Red><Green>20</Green>"
         "<Blue>30</Blue></bordercolor>",
         false, 0xFF0A141Eu},
        {"a border colour with alpha", "<BorderColor><Red>1</Red><Green>2</Green><Blue>3</Blue><Alpha>64</Alpha>"
                                       "</BorderColor><Attributes><HasBorder>1</HasBorder></Attributes>",
         true, 0x40010203u},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // Declared anew for every row, so neither the control nor the messages of one row can
        // reach the next.
        CControlInfoPtr info;
        CCollectedDiagnostics diagnostics;
        const CHotKeyInfo& hotKey = ReadControl<CHotKeyInfo>("HotKeyControl", QString::fromUtf8(row.Children), info,
                                                             diagnostics);
        EXPECT_EQ(hotKey.HasBorder, row.HasBorder);
        EXPECT_EQ(hotKey.BorderColor, CArgb(row.BorderColor));
        EXPECT_TRUE(diagnostics.Messages.isEmpty()) << qPrintable(diagnostics.Messages.join(u'\n'));
    }
}

TEST(DateTimeReader, Fields)
{
    // The members with initialisers hold the expected defaults, so a row spells out just the
    // values up to the last one that differs.
    struct CRow
    {
        const char* Name;
        const char* Children;
        int Format;
        const char* CustomFormat = "";
        bool AllowCalendar = true;
        bool ShowNone = false;
        quint32 BorderColor = 0;
        // What the reader tells the author, if anything.
        const char* Warning = nullptr;
    } const rows[] = {
        {"defaults", "", D::kFormatShortDate},
        {"long date, in any case", "<Format><Predefined>longDATE</Predefined></Format>", D::kFormatLongDate},
        {"short date", "<FORMAT><Predefined>ShortDate</Predefined></FORMAT>", D::kFormatShortDate},
        {"time", "<Format><Predefined>Time</Predefined></Format>", D::kFormatTime},
        {"date and time", "<Format><Predefined>DateTime</Predefined></Format>", D::kFormatDateTime},
        {"custom, with its escapes processed", "<Format><Custom>dd\\tMM' 'yyyy</Custom></Format>", D::kFormatCustom,
         "dd\tMM' 'yyyy"},
        // The picker shows an empty field whatever its date.
        {"an empty custom format", "<Format><Custom/></Format>", D::kFormatCustom, "", true, false, 0,
         "The custom format of the date-time control \"Ctl\" has no date or time field; the control shows the text "
         "\"\" whatever its date"},
        {"the later format wins", "<Format><Custom>d</Custom></Format><Format><Predefined>Time</Predefined></Format>",
         D::kFormatTime, "d"},
        {"attributes and border colour",
         "<Attributes><AllowCalendar>false</AllowCalendar><ShowNone>true</ShowNone></Attributes>"
         "<BorderColor><Red>255</Red><Green>0</Green><Blue>0</Blue></BorderColor>",
         D::kFormatShortDate, "", false, true, 0xFFFF0000u},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CControlInfoPtr info;
        CCollectedDiagnostics diagnostics;
        const CDateTimeInfo& picker = ReadControl<CDateTimeInfo>("DateTimeControl", QString::fromUtf8(row.Children),
                                                                 info, diagnostics);
        EXPECT_EQ(picker.Format, row.Format);
        // Checked whatever the format is: in the row where the later format wins, Format becomes
        // the time format while the earlier custom text "d" is still kept.
        EXPECT_EQ(picker.CustomFormat.toStdString(), row.CustomFormat);
        EXPECT_EQ(picker.AllowCalendar, row.AllowCalendar);
        EXPECT_EQ(picker.ShowNone, row.ShowNone);
        EXPECT_EQ(picker.BorderColor, CArgb(row.BorderColor));
        // The whole list is compared, so a second message fails the row just as a missing one
        // does. A null Warning stands for no message at all.
        EXPECT_EQ(diagnostics.Messages,
                  row.Warning == nullptr ? QStringList() : QStringList{QString::fromUtf8(row.Warning)});
    }
}

TEST(HotKeyDateTimeReader, DefaultHeights)
{
    struct CRow
    {
        const char* Type;
        const char* Position;
        // Counted in the units of the row's own Position: a hot key box gets 13 without Units but
        // 21 with AllPixels, a picker 14 and 22. A Height that is given wins, even the picker's 9,
        // which is below its default.
        int Height;
    } const rows[] = {
        {"HotKeyControl", "<Position Left='0' Top='4' Width='60'/>", 13},
        {"HotKeyControl", "<Position Left='0' Top='4' Width='60'><Units>AllPixels</Units></Position>", 21},
        {"HotKeyControl", "<Position Left='0' Top='4' Width='60' Height='30'/>", 30},
        {"DateTimeControl", "<Position Left='0' Top='4' Width='60'/>", 14},
        {"DateTimeControl", "<Position Left='0' Top='4' Width='60'><Units>AllPixels</Units></Position>", 22},
        {"DateTimeControl", "<Position Left='0' Top='4' Width='60' Height='9'/>", 9},
    };
    for (const CRow& row : rows) {
        // The rows have no name, so the type and the position together tell which one failed.
        SCOPED_TRACE(std::string(row.Type) + " " + row.Position);
        CControlInfoPtr info;
        CCollectedDiagnostics diagnostics;
        if (QLatin1String(row.Type) == QLatin1String("HotKeyControl")) {
            // A copy, because ReadControl returns a const reference and CompleteDefinition needs
            // an object it can change.
            CHotKeyInfo hotKey =
                ReadControl<CHotKeyInfo>(row.Type, {}, info, diagnostics, QString::fromUtf8(row.Position));
            CHotKeyDefinition::CompleteDefinition(hotKey);
            // Heights are compared as a difference because Top is 4: a height of 13 puts Bottom at
            // 17.
            EXPECT_EQ(hotKey.Placement.Bottom - hotKey.Placement.Top, row.Height);
        } else {
            CDateTimeInfo picker =
                ReadControl<CDateTimeInfo>(row.Type, {}, info, diagnostics, QString::fromUtf8(row.Position));
            CDateTimeDefinition::CompleteDefinition(picker);
            EXPECT_EQ(picker.Placement.Bottom - picker.Placement.Top, row.Height);
        }
    }
}

// Bad input opens with the defaults (or what could be read) and a
// diagnostic that names the control and what was ignored.
TEST(HotKeyDateTimeReader, BadInput)
{
    struct CRow
    {
        const char* Name;
        const char* Type;
        QString Children;
        // Fragments that must all occur in one message; the rest of its wording is left open.
        std::vector<const char*> Diagnostic;
    };
    // Built at run time, which is why Children is a QString here and not a literal as in the
    // tables above.
    const QString longFormat = QStringLiteral("<Format><Custom>%1</Custom></Format>").arg(QString(10000, u'd'));
    const CRow rows[] = {
        {"a hot key with modifiers it cannot have", "HotKeyControl",
         QStringLiteral("<Attributes><Modifiers>Hyper+Ctrl</Modifiers><HasBorder>false</HasBorder></Attributes>"),
         {"\"Ctl\"", "\"Modifiers\"", "no such attribute"}},
        {"a hot key border that is no boolean", "HotKeyControl",
         QStringLiteral("<Attributes><HasBorder>sometimes</HasBorder></Attributes>"),
         {"\"Ctl\"", "\"HasBorder\"", "\"sometimes\" is not true or false", "stays true"}},
        {"an unknown predefined format", "DateTimeControl",
         QStringLiteral("<Format><Predefined>Fortnight</Predefined></Format>"),
         {"\"Ctl\"", "\"Fortnight\"", "LongDate, ShortDate, Time and DateTime"}},
        {"a picker attribute that is no boolean", "DateTimeControl",
         QStringLiteral("<Attributes><ShowNone>yes</ShowNone></Attributes>"),
         {"\"Ctl\"", "\"ShowNone\"", "\"yes\" is not true or false", "stays false"}},
        {"a custom format with unknown letters", "DateTimeControl",
         QStringLiteral("<Format><Custom>dd Q MM W</Custom></Format>"),
         {"\"Ctl\"", "(QW)", "shown as they are written"}},
        {"a custom format of 10,000 characters", "DateTimeControl", longFormat,
         {"\"Ctl\"", "10000 characters", "first 256"}},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CControlInfoPtr info;
        CCollectedDiagnostics diagnostics;
        if (QLatin1String(row.Type) == QLatin1String("HotKeyControl")) {
            // The expected border is derived from the input: the row with ">false<" must give
            // false although its Modifiers are ignored, and the row with "sometimes" must keep the
            // default true.
            const CHotKeyInfo& hotKey = ReadControl<CHotKeyInfo>(row.Type, row.Children, info, diagnostics);
            // A value that could be read next to one that could not is kept.
            EXPECT_EQ(hotKey.HasBorder, !row.Children.contains(QStringLiteral(">false<")));
        } else {
            const CDateTimeInfo& picker = ReadControl<CDateTimeInfo>(row.Type, row.Children, info, diagnostics);
            // Holds for all picker rows: "yes" is not accepted as a boolean, and the others do not
            // set ShowNone.
            EXPECT_FALSE(picker.ShowNone);
            // Matches the element name in the row's XML. Unknown letters or too great a length do
            // not undo the choice of a custom format, so Format must still say custom.
            if (row.Children.contains(QStringLiteral("Custom"))) {
                EXPECT_EQ(picker.Format, D::kFormatCustom);
            } else {
                // Reached by the unknown name "Fortnight" and by the row that has no Format node;
                // both end at the default short date.
                EXPECT_EQ(picker.Format, D::kFormatShortDate);
            }
        }
        // Looser than the Fields tests: one fitting message is enough, and further messages do not
        // fail the row.
        EXPECT_TRUE(SomeMessageHas(diagnostics.Messages, row.Diagnostic))
            << qPrintable(diagnostics.Messages.join(u'\n'));
    }
}

} // namespace
