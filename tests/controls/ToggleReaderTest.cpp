// The readers of check boxes and radios: every field of both records, the
// lists of a custom look chosen by interaction state and check state, and
// bad input.

#include "controls/CheckBoxInfo.h"
#include "controls/RadioInfo.h"
#include "definitions/LoaderDiagnostics.h"
#include "loader/InterfaceLoader.h"
#include "platform/XmlDocument.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using CCheckBoxInfo = CCheckBoxDefinition::CCheckBoxInfo;
using CRadioInfo = CRadioDefinition::CRadioInfo;
using C = CButtonDefinition;

using TestSupport::CCollectedDiagnostics;

// A fixed position without an anchor, used wherever a test gives none of its own. A control with
// this position may have a custom look; the stretched one in BadInput may not.
const QString kPosition = QStringLiteral("<Position Left='0' Top='0' Width='60' Height='14'/>");

// Reads a whole `Control` node of the type whose body is `children`, as the
// window reader does: common fields first, then the kind's own reader.
bool ReadToggle(const char* type, const QString& children, CControlInfoPtr& info,
                CCollectedDiagnostics* diagnostics = nullptr, const QString& position = kPosition)
{
    // The xsi prefix is declared on this root because the type attributes of the control and of
    // the elements inside it depend on it. The type is filled in before the position and children
    // are appended, so a percent sign in those is not taken for a place marker.
    const QString text = QStringLiteral("<Control xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                                        "xsi:type='%1' Id='Ctl'>")
                             .arg(QLatin1String(type))
        + position + children + QStringLiteral("</Control>");
    CXmlDocument doc;
    // A mistake in the test's own XML is reported here with its text, apart from a refusal by the
    // reader. It is an EXPECT because ASSERT needs a function that returns void.
    EXPECT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {})) << qPrintable(text);
    CInterfaceLoader loader(nullptr);
    // Must come before ReadControl, or the messages of the read would be missed. A null pointer is
    // passed when the test does not look at them.
    loader.SetDiagnostics(diagnostics);
    return loader.ReadControl(doc.Root(), info);
}

// The smallest element the lists need: 4 by 4, told apart by its id. It is only a fragment, since
// its xsi prefix is declared by the Control node that ReadToggle puts around it.
QString Placeholder(const char* id)
{
    return QStringLiteral("<Element xsi:type='PlaceHolderElement' Id='%1'><Position Left='0' Top='0' Width='4' "
                          "Height='4'/></Element>")
        .arg(QLatin1String(id));
}

// One definition holds every field of a check box, so the fields are also shown not to disturb
// each other. It includes a lower-case indeterminate node, which is still recognised, and an
// unknown child of CustomLook, which is skipped without dropping the control. Inside a state
// element an unknown child is an error, as BadInput shows.
TEST(ToggleReader, CheckBoxFields)
{
    CControlInfoPtr info;
    // The four placeholders are filled in together, and %3 appears three times: C goes once into
    // Unchecked and once into the Checked list of each Hot node. The repeated id is accepted
    // because the two come from separate nodes; twice within one Checked node is refused.
    ASSERT_TRUE(ReadToggle("CheckBoxControl",
                           QStringLiteral("<Attributes><Has3States>true</Has3States><RightAligned>true</RightAligned>"
                                          "<DwmAnimations>Allow</DwmAnimations></Attributes>"
                                          "<TextColor><Red>1</Red><Green>2</Green><Blue>3</Blue></TextColor>"
                                          "<Caption>Line\\nTwo</Caption>"
                                          "<CustomLook>"
                                          "<FocusRect><Left>3</Left><Bottom>4</Bottom></FocusRect>"
                                          "<Base>%1</Base>"
                                          "<Hot>"
                                          "  <Base>%2</Base>\n  <Unchecked>%3</Unchecked>"
                                          "  <Checked>%3</Checked><indeterminate>%4</indeterminate>"
                                          "</Hot>"
                                          "<Hot><Checked>%3</Checked></Hot>"
                                          "<Other><Thing/></Other>"
                                          "</CustomLook>")
                               .arg(Placeholder("A"), Placeholder("B"), Placeholder("C"), Placeholder("D")),
                           info));
    // A record of another kind makes this cast throw, which fails the test instead of reading the
    // wrong fields.
    const auto& box = dynamic_cast<const CCheckBoxInfo&>(*info);
    EXPECT_TRUE(box.Has3States);
    EXPECT_TRUE(box.RightAligned);
    EXPECT_TRUE(box.DwmAnimations) << "Allow given before the custom look keeps animations";
    // Red is the lowest byte: 1 + (2 << 8) + (3 << 16) = 0x030201.
    EXPECT_EQ(box.TextColor, CColorRef(0x030201u));
    // The XML holds a backslash followed by an n, which the reader turns into a line break.
    EXPECT_EQ(box.Caption, QStringLiteral("Line\nTwo"));
    EXPECT_TRUE(box.CustomLook);
    EXPECT_EQ(box.FocusRect.Left, 3);
    EXPECT_EQ(box.FocusRect.Top, 1) << "an inset not given keeps one pixel";
    EXPECT_EQ(box.FocusRect.Bottom, 4);
    ASSERT_EQ(box.BaseElements.size(), 1u);
    // The reader marks the elements of a custom look as relative to their group, though the XML
    // does not say so.
    EXPECT_TRUE(box.BaseElements[0]->GetInfo().RelativeToGroup);
    // The lists are indexed first by interaction state, then by check list. B, the Base inside
    // Hot, lands here, while A, the Base directly under CustomLook, went to BaseElements.
    const auto& hot = box.StateElements[C::kStateHot];
    EXPECT_EQ(hot[CCheckBoxDefinition::kCheckListBase].size(), 1u);
    EXPECT_EQ(hot[CCheckBoxDefinition::kCheckListUnchecked].size(), 1u);
    EXPECT_EQ(hot[CCheckBoxDefinition::kCheckListChecked].size(), 2u) << "a second Hot adds to the lists";
    ASSERT_EQ(hot[CCheckBoxDefinition::kCheckListIndeterminate].size(), 1u);
    EXPECT_EQ(hot[CCheckBoxDefinition::kCheckListIndeterminate][0]->GetInfo().Id, QStringLiteral("D"));
    // A state the XML does not mention keeps empty lists; nothing is copied over from Hot.
    EXPECT_TRUE(box.StateElements[C::kStateNormal][CCheckBoxDefinition::kCheckListChecked].empty());
}

// Node names match whatever their case: attributes and CAPTION are read like Attributes and
// Caption.
TEST(ToggleReader, RadioFields)
{
    CControlInfoPtr info;
    ASSERT_TRUE(ReadToggle("RadioControl",
                           QStringLiteral("<attributes><IsNewGroup>true</IsNewGroup><RightAligned>true</RightAligned>"
                                          "</attributes>"
                                          "<Font><Bold>true</Bold><Size>10</Size></Font>"
                                          "<Caption>First</Caption><CAPTION>&amp;Second</CAPTION>"
                                          "<CustomLook><Disabled><Checked>%1</Checked></Disabled></CustomLook>")
                               .arg(Placeholder("A")),
                           info));
    const auto& radio = dynamic_cast<const CRadioInfo&>(*info);
    EXPECT_TRUE(radio.IsNewGroup);
    EXPECT_TRUE(radio.RightAligned);
    // The font is there only because the XML has a Font node, so its presence is checked before it
    // is dereferenced.
    ASSERT_TRUE(radio.Font);
    EXPECT_TRUE(radio.Font->Bold);
    EXPECT_EQ(radio.Font->Size, 10);
    EXPECT_EQ(radio.Caption, QStringLiteral("&Second")) << "a later caption wins";
    // All bits set stands for a colour that was not given, a value that no mix of red, green and
    // blue bytes can produce.
    EXPECT_EQ(radio.TextColor, CColorRef(0xFFFFFFFFu)) << "no text colour";
    EXPECT_TRUE(radio.CustomLook);
    EXPECT_FALSE(radio.DwmAnimations) << "a custom look switches animations off";
    // A radio keeps its lists under the check box's list indexes, although its reader refuses an
    // Indeterminate list.
    EXPECT_EQ(radio.StateElements[C::kStateDisabled][CCheckBoxDefinition::kCheckListChecked].size(), 1u);
}

// One control to read and what should come of it. Type becomes the xsi:type and Xml the body after
// the position.
struct CBadInputRow
{
    const char* Name;
    const char* Type;
    QString Xml;
    // Whether the control is still read.
    bool Read;
    // A piece of the diagnostic the reader must give; empty: none.
    QString Diagnostic;
    // Last and with a default, so that rows can leave it out; only the stretched check box sets
    // it.
    QString Position = kPosition;
};

// Bad input falls into two groups. Errors inside a custom look drop the whole control, while three
// states on a radio only earn a message and the control is still read. The rows without a
// diagnostic mark the limits of the errors: white space between lists is fine, and an id may recur
// in another list of the same state.
TEST(ToggleReader, BadInput)
{
    // Anchored to both the left and right edges, the control changes its width with the window,
    // which a custom look does not allow.
    const QString stretched = QStringLiteral("<Position Left='0' Top='0' Width='60' Height='14'>"
                                             "<Anchor Horizontal='LeftRightFixed'/></Position>");
    const CBadInputRow rows[] = {
        {"a comment in a state element of a check box", "CheckBoxControl",
         QStringLiteral("<CustomLook><Normal><Checked>%1</Checked><!-- later --></Normal></CustomLook>")
             .arg(Placeholder("A")),
         false, QStringLiteral("a node that is not an element")},
        {"an unknown child of a state element of a radio", "RadioControl",
         QStringLiteral("<CustomLook><Pushed><Base>%1</Base><Selected/></Pushed></CustomLook>").arg(Placeholder("A")),
         false, QStringLiteral("\"Selected\"")},
        {"text in a state element", "CheckBoxControl",
         QStringLiteral("<CustomLook><Hot>ticked</Hot></CustomLook>"), false,
         QStringLiteral("a node that is not an element")},
        {"an indeterminate list in a radio's state element", "RadioControl",
         QStringLiteral("<CustomLook><Normal><Indeterminate>%1</Indeterminate></Normal></CustomLook>")
             .arg(Placeholder("A")),
         false, QStringLiteral("\"Indeterminate\"")},
        {"a custom look on a stretched check box", "CheckBoxControl", QStringLiteral("<CustomLook/>"), false,
         QStringLiteral("cannot be stretched"), stretched},
        {"an id twice in one check list", "RadioControl",
         QStringLiteral("<CustomLook><Hot><Checked>%1%1</Checked></Hot></CustomLook>").arg(Placeholder("A")), false,
         QStringLiteral("used twice")},
        {"three states on a radio are ignored", "RadioControl",
         QStringLiteral("<Attributes><Has3States>true</Has3States></Attributes>"), true,
         QStringLiteral("no third state")},
        {"white space between the lists of a state element", "CheckBoxControl",
         QStringLiteral("<CustomLook><Normal>\n  <Base/>\n  <Checked/>\n</Normal></CustomLook>"), true, QString()},
        {"the same id in two lists of one state", "CheckBoxControl",
         QStringLiteral("<CustomLook><Hot><Unchecked>%1</Unchecked><Checked>%1</Checked></Hot></CustomLook>")
             .arg(Placeholder("A")),
         true, QString()},
        {"an empty caption", "CheckBoxControl", QStringLiteral("<Caption>Old</Caption><Caption/>"), true, QString()},
        {"a caption of white space", "RadioControl", QStringLiteral("<Caption>   </Caption>"), true, QString()},
    };
    for (const CBadInputRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // Fresh for each row, so the counts below hold the messages of one read only.
        CCollectedDiagnostics diagnostics;
        CControlInfoPtr info;
        EXPECT_EQ(ReadToggle(row.Type, row.Xml, info, &diagnostics, row.Position), row.Read);
        // The loader adds its own word about a dropped control.
        const QStringList said = diagnostics.Messages.filter(QStringLiteral("was dropped"));
        // A dropped control gets exactly one such message, and a control that is read gets none.
        EXPECT_EQ(said.size(), row.Read ? 0 : 1);
        // What remains is the reader's own. A failing row thus has two messages in all, one from
        // each, and the radio with three states has one.
        const qsizetype own = diagnostics.Messages.size() - said.size();
        if (row.Diagnostic.isEmpty()) {
            EXPECT_EQ(own, 0) << qPrintable(diagnostics.Messages.join(u'\n'));
        } else {
            EXPECT_EQ(own, 1) << qPrintable(diagnostics.Messages.join(u'\n'));
            // The reader speaks before the loader reports the drop, so its message comes first.
            EXPECT_TRUE(diagnostics.Messages[0].contains(row.Diagnostic)) << qPrintable(diagnostics.Messages[0]);
        }
        // Every row that is read must end with an empty caption. For most that is the default, but
        // in the caption rows an empty node replaces "Old", and one of three spaces counts as
        // empty. Kind is tested first because the static_cast checks nothing itself.
        if (row.Read && info->Kind == EControlKind::CheckBox)
            EXPECT_TRUE(static_cast<const CCheckBoxInfo&>(*info).Caption.isEmpty());
        if (row.Read && info->Kind == EControlKind::Radio)
            EXPECT_TRUE(static_cast<const CRadioInfo&>(*info).Caption.isEmpty());
    }
}

} // namespace
