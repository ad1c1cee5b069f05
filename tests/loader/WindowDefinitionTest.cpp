/*
 * Checks how a CInterfaceLoader fills a CInterfaceWindowInfo from a Window element, and which
 * mistakes fail the window, drop a part of it or are passed over. Most tests give the inside of a
 * Window to the fixture's Read, which builds the file text, loads it and reads the window by its
 * id. The loader reads some parts in relation to those before them, so the order in which the
 * strings are joined is often the very thing under test. The numbers given to controls are shared
 * beyond one loader object, so they carry on from whatever ran earlier in the process.
 */
#include "controls/InterfaceControl.h"
#include "elements/InterfaceElementGroup.h"
#include "loader/InterfaceLoader.h"

#include <gtest/gtest.h>

namespace {

// Loads one interface text with a `Window` built from `body` and reads it.
class WindowDefinition : public ::testing::Test
{
protected:
    // The window in the text has the fixed id W, and id is the one asked for. A text that fails to
    // load is reported by an expectation of its own, so a malformed body cannot pass unnoticed as
    // the false that a test expects from the window's rules.
    bool Read(const QString& body, CInterfaceWindowInfo& info, const QString& id = QStringLiteral("W"))
    {
        // The text is kept in a member, so the characters handed to the loader stay in place after
        // this method returns, until the next call replaces them.
        m_text = QStringLiteral("<Interfaces xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'><Window Id='W'>")
            + body + QStringLiteral("</Window></Interfaces>");
        EXPECT_TRUE(m_loader.LoadText(reinterpret_cast<const char16_t*>(m_text.utf16()), m_text.size()));
        return m_loader.ReadWindowById(id, info);
    }

    // A window without a size is refused, so tests about other rules add this to keep the size
    // from being the reason for a failure.
    static QString Size() { return QStringLiteral("<Position Width='100' Height='50'/>"); }
    static QString Progress(const QString& id)
    {
        return QStringLiteral("<Control xsi:type='ProgressControl' Id='%1'><Position Left='0' Top='0' Width='5'/></Control>")
            .arg(id);
    }
    static QString Placeholder(const QString& id)
    {
        return QStringLiteral("<Element xsi:type='PlaceHolderElement' Id='%1'><Position Left='0' Top='0'/></Element>").arg(id);
    }

    // No locator is given, as the texts of these tests refer to no picture files.
    CInterfaceLoader m_loader{nullptr};
    QString m_text;
};

TEST_F(WindowDefinition, SizeRules)
{
    CInterfaceWindowInfo info;
    // ClientWidth stands here without ClientHeight, so it does not count and the complete pair
    // Width and Height is used. The names of the position and of the resizing are written in lower
    // case and the flag as 1, and they are still understood.
    ASSERT_TRUE(Read(QStringLiteral("<Position ClientWidth='7' Width='100' Height='50' InitialPos='maximised'>"
                                    "<IsAbsolute>1</IsAbsolute><Resizeable Allowed='bothsides'><MinWidth>20</MinWidth>"
                                    "<MinHeight>10</MinHeight></Resizeable></Position>"),
                     info));
    EXPECT_EQ(info.Width, 100);
    EXPECT_EQ(info.Height, 50);
    EXPECT_FALSE(info.ClientSizes);
    EXPECT_TRUE(info.IsAbsolute);
    EXPECT_EQ(info.InitialPosition, kPosMaximised);
    EXPECT_EQ(info.Resizing, kResizeBoth);
    EXPECT_EQ(info.MinWidth, 20);

    CInterfaceWindowInfo client;
    // With both client values present they go into the same Width and Height fields, and
    // ClientSizes tells how to take them.
    ASSERT_TRUE(Read(QStringLiteral("<Position ClientWidth='70' ClientHeight='30'/>"), client));
    EXPECT_TRUE(client.ClientSizes);
    EXPECT_EQ(client.Width, 70);

    // Without a size the window fails, and InitialPos is not even read.
    CInterfaceWindowInfo none;
    EXPECT_FALSE(Read(QStringLiteral("<Position Width='100' InitialPos='Random'/>"), none));
    EXPECT_EQ(none.InitialPosition, kPosCenteredParent);
}

TEST_F(WindowDefinition, TitleCaptionAndTemplates)
{
    CInterfaceWindowInfo info;
    ASSERT_TRUE(Read(Size() + QStringLiteral("<TitleBar><Title TopMargin='-3'><Text>a\\nb</Text></Title></TitleBar>"
                                             "<Attributes><Caption>x\\n\\ty\\\\n</Caption></Attributes>"),
                     info));
    EXPECT_EQ(info.TitlePrefix, kPrefixFull); // a Title without Prefix
    EXPECT_EQ(info.TitleTopMargin, -3);
    EXPECT_EQ(info.TitleText, QStringLiteral("a\nb"));
    // After y the file text has two backslashes and an n. The first backslash stays as a character
    // and the second joins the n into a line break, so the caption ends in a backslash and a line
    // break.
    EXPECT_EQ(info.Caption, QStringLiteral("x\n\ty\\\n")); // a doubled backslash is not an escape

    // A Prefix with an unknown word does not fail the window. It gives no prefix at all, unlike a
    // missing Prefix, which gives the full one.
    CInterfaceWindowInfo bogus;
    ASSERT_TRUE(Read(Size() + QStringLiteral("<TitleBar><Title><Prefix>Fancy</Prefix></Title></TitleBar>"), bogus));
    EXPECT_EQ(bogus.TitlePrefix, kPrefixNone);

    // The border and the corners are not named in the text, so the values checked below come with
    // the child template. AllowMinimize stays off because the title bar does not mention it.
    CInterfaceWindowInfo child;
    ASSERT_TRUE(Read(QStringLiteral("<ChildTmpl/><TitleBar><AllowClose>true</AllowClose></TitleBar>") + Size(), child));
    EXPECT_EQ(child.Template, kTemplateChild);
    EXPECT_TRUE(child.AllowClose);
    EXPECT_FALSE(child.AllowMinimize);
    EXPECT_EQ(child.BorderType, kBorderNone);
    EXPECT_EQ(child.CornerShape, kCornersRectangular);

    // A template has to come before the title bar. The size is present, so the order is what fails
    // this window.
    CInterfaceWindowInfo late;
    EXPECT_FALSE(Read(QStringLiteral("<TitleBar/><ChildTmpl/>") + Size(), late));

    CInterfaceWindowInfo dialog;
    ASSERT_TRUE(Read(QStringLiteral("<DialogTmpl><BkgBrightness>LIGHT</BkgBrightness></DialogTmpl>") + Size(), dialog));
    EXPECT_EQ(dialog.Template, kTemplateDialog);
    EXPECT_EQ(dialog.BorderType, kBorderDialogTemplate);
    EXPECT_EQ(dialog.BackgroundBrightness, kBrightnessLight);

    CInterfaceWindowInfo rect;
    ASSERT_TRUE(Read(QStringLiteral("<WindowTmpl><Corners Shape='Rectangular'><RoundSize>3</RoundSize></Corners>"
                                    "<Borders Type='DialogLight'><Color><BaseColor/></Color></Borders></WindowTmpl>")
                         + Size(),
                     rect));
    EXPECT_EQ(rect.RoundSize, 7u); // not read for rectangular corners
    EXPECT_EQ(rect.BorderType, kBorderDialogLight);
    // An empty BaseColor cannot be turned into a colour yet. The field holds a marker, and an
    // entry in PendingColors waits until ResolvePendingColors is given the base colour.
    EXPECT_EQ(rect.BorderColor, kBaseColorRef);
    ASSERT_EQ(rect.PendingColors.size(), 1u);
    ResolvePendingColors(rect, CArgb{0xFF83C0D9u});
    // The resolved colour lands in the colour reference field, red in the low byte.
    EXPECT_EQ(rect.BorderColor, ArgbToColorRef(ComputeBaseDerivedColor(CArgb{0xFF83C0D9u}, CPendingBaseColor())));
    // The base colour has red 0x83 and blue 0xD9, so a value near 0x83 in the low byte also shows
    // that red and blue were not swapped. One step is allowed for rounding.
    EXPECT_NEAR(int(rect.BorderColor.Value & 0xFF), 0x83, 1);
}

TEST_F(WindowDefinition, ItemIdsAreUniquePerWindow)
{
    // Elements and controls share one set of ids: X as a placeholder and X as a control in the
    // same window fail it.
    CInterfaceWindowInfo info;
    EXPECT_FALSE(Read(Size() + QStringLiteral("<Elements>") + Placeholder(QStringLiteral("X"))
                          + QStringLiteral("</Elements><Controls>") + Progress(QStringLiteral("X")) + QStringLiteral("</Controls>"),
                      info));
    // The window's own id, W from Read, belongs to that set too.
    CInterfaceWindowInfo self;
    EXPECT_FALSE(Read(Size() + QStringLiteral("<Elements>") + Placeholder(QStringLiteral("W")) + QStringLiteral("</Elements>"), self));

    // A duplicate inside one group only drops that group.
    CInterfaceWindowInfo grouped;
    // Group G names A twice and is left out, while the window is still read. The A in group H does
    // not clash with those two.
    ASSERT_TRUE(Read(Size() + QStringLiteral("<ElementGroups><ElementGroup Id='G'><Position Left='0' Top='0'/><Elements>")
                         + Placeholder(QStringLiteral("A")) + Placeholder(QStringLiteral("A"))
                         + QStringLiteral("</Elements></ElementGroup><ElementGroup Id='H'><Position Left='0' Top='0'/>"
                                          "<Elements>")
                         + Placeholder(QStringLiteral("A"))
                         + QStringLiteral("</Elements></ElementGroup></ElementGroups>"),
                     grouped));
    ASSERT_EQ(grouped.ElementGroups.size(), 1u);
    EXPECT_EQ(grouped.ElementGroups[0]->GetInfo().Id, QStringLiteral("H"));
    // The text says nothing about this flag; being inside a group sets it.
    EXPECT_TRUE(grouped.ElementGroups[0]->GetInfo().Elements[0]->GetInfo().RelativeToGroup);
}

TEST_F(WindowDefinition, BottomBarMarginsLimitsAndDuplicates)
{
    // Builds a dialog template whose left side holds the controls L0, L1 and so on. The right side
    // is pasted in as it is, so that margins can stand between its controls. The size is not
    // included and has to be added by the caller.
    const auto bar = [&](int left, const QString& right) {
        QString text = QStringLiteral("<DialogTmpl><BottomBar Style='Plain'><LeftControls>");
        for (int i = 0; i < left; ++i)
            text += Progress(QStringLiteral("L%1").arg(i));
        return text + QStringLiteral("</LeftControls><RightControls>") + right
            + QStringLiteral("</RightControls></BottomBar></DialogTmpl>");
    };
    CInterfaceWindowInfo info;
    // A margin belongs to the control after it. A gets 12, the unreadable x leaves B at the usual
    // 8, and of the two margins before C the later one, 3, counts.
    ASSERT_TRUE(Read(bar(0, QStringLiteral("<Margin>12</Margin>") + Progress(QStringLiteral("A"))
                            + QStringLiteral("<Margin>x</Margin>") + Progress(QStringLiteral("B"))
                            + QStringLiteral("<Margin>20</Margin><Margin>3</Margin>") + Progress(QStringLiteral("C")))
                         + Size(),
                     info));
    EXPECT_EQ(info.BottomBarStyle, kBottomBarPlain);
    EXPECT_EQ(info.RightBottomMargins, (std::map<QString, int>{{"A", 12}, {"B", 8}, {"C", 3}}));
    ASSERT_EQ(info.Controls.size(), 3u);
    // Controls of the bar are numbered from kFirstBottomBarId in the order they are read, and the
    // margins between them use up no numbers.
    EXPECT_EQ(info.Controls[0]->NumericId, kFirstBottomBarId);
    EXPECT_EQ(info.Controls[2]->NumericId, kFirstBottomBarId + 2);

    CInterfaceWindowInfo full;
    // The bar holds 20 controls. The 21st is left out without failing the window, so the last
    // number given is the first one plus 19.
    ASSERT_TRUE(Read(bar(21, QString()) + Size(), full));
    EXPECT_EQ(full.Controls.size(), 20u);
    EXPECT_EQ(full.Controls.back()->NumericId, kFirstBottomBarId + 19);

    // The same id as an earlier control stops the bar; a later one fails the window.
    CInterfaceWindowInfo stopped;
    ASSERT_TRUE(Read(QStringLiteral("<Controls>") + Progress(QStringLiteral("L1")) + QStringLiteral("</Controls>")
                         + bar(3, Progress(QStringLiteral("R"))) + Size(),
                     stopped));
    // L1 clashes while the left side is being read, so L2 and the whole right side, with R, are
    // missing as well.
    ASSERT_EQ(stopped.Controls.size(), 2u); // the control of Controls, then L0
    EXPECT_EQ(stopped.Controls[1]->Id, QStringLiteral("L0"));
    CInterfaceWindowInfo failed;
    EXPECT_FALSE(Read(bar(2, QString()) + QStringLiteral("<Controls>") + Progress(QStringLiteral("L1"))
                          + QStringLiteral("</Controls>") + Size(),
                      failed));
}

TEST_F(WindowDefinition, ControlNumbersKeepRisingAndWrapBelowSixteenBits)
{
    QString controls;
    for (int i = 0; i < 1000; ++i)
        controls += Progress(QStringLiteral("C%1").arg(i));
    // The numbers do not start afresh for a test, so the starting point is asked for and not
    // assumed.
    int previous = CInterfaceLoader::PeekNextControlId();
    bool wrapped = false;
    // 60 rounds hand out at most 60000 numbers. The way from the starting number up to 65535 has
    // to be shorter than that for the wrap to be seen.
    for (int round = 0; round < 60 && !wrapped; ++round) {
        CInterfaceWindowInfo info;
        ASSERT_TRUE(Read(Size() + QStringLiteral("<Controls>") + controls + QStringLiteral("</Controls>"), info));
        ASSERT_EQ(info.Controls.size(), 1000u);
        for (const CControlInfoPtr& control : info.Controls) {
            ASSERT_GE(control->NumericId, kFirstControlId);
            ASSERT_LE(control->NumericId, 0xFFFF);
            // Despite its name, previous holds the number expected next. After 65535 it is 65536,
            // which an int can hold, and that is how the permitted break is recognised.
            if (control->NumericId != previous) {
                // The only break in the sequence is the step from 65535 back to the first number.
                ASSERT_EQ(previous, 0xFFFF + 1) << control->NumericId;
                ASSERT_EQ(control->NumericId, kFirstControlId);
                wrapped = true;
            }
            previous = control->NumericId + 1;
        }
    }
    EXPECT_TRUE(wrapped);
}

TEST_F(WindowDefinition, ReadingByIdAndAllWindows)
{
    // The ids differ in letter case or are repeated, which separates the three ways of reading: by
    // id the case is ignored, the index keeps a and A apart, and the header lists them as they
    // stand.
    m_text = QStringLiteral("<Interfaces><Window Id='a' Description='first'><Position Width='1' Height='1'/></Window>"
                            "<Window Id='A' Description='upper'><Position Width='1' Height='1'/></Window>"
                            "<Window Id='a' Description='last'><Position Width='1' Height='1'/></Window></Interfaces>");
    ASSERT_TRUE(m_loader.LoadText(reinterpret_cast<const char16_t*>(m_text.utf16()), m_text.size()));
    CInterfaceWindowInfo byId;
    ASSERT_TRUE(m_loader.ReadWindowById(QStringLiteral("A"), byId));
    EXPECT_EQ(byId.Description, QStringLiteral("first")); // the first match ignoring case
    CWindowIndex index;
    index[QStringLiteral("kept")] = std::make_shared<CInterfaceWindowInfo>();
    ASSERT_TRUE(m_loader.ReadAllWindows(index));
    // Three entries are the one put in before, A, and a single a: the last window with that id has
    // replaced the first.
    ASSERT_EQ(index.size(), 3u); // the index is not emptied first
    EXPECT_EQ(index[QStringLiteral("a")]->Description, QStringLiteral("last"));
    EXPECT_EQ(index[QStringLiteral("A")]->Description, QStringLiteral("upper"));
    CInterfaceFileHeader header;
    ASSERT_TRUE(m_loader.ReadInterfacesHeader(header));
    EXPECT_EQ(header.WindowIds, (QStringList{"a", "A", "a"}));
}

} // namespace
