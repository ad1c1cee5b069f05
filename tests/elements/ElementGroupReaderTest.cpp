/*
 * Feeds small window definitions in XML to the loader and checks which element groups, members and
 * transparency values come out. The fixture's helpers build the group text, Read wraps it in a
 * window and loads it, and the tests inspect the CInterfaceWindowInfo it fills. No group is
 * attached here, so values are seen as the reader leaves them, before attaching brings them into
 * range.
 */
#include "elements/InterfaceElementGroup.h"
#include "loader/InterfaceLoader.h"

#include <gtest/gtest.h>

namespace {

// Reads a window whose `ElementGroups` holds the given text; the result
// describes every group kept as "Id: member member ...".
class ElementGroupReader : public ::testing::Test
{
protected:
    // Returns whether the window itself could be read, which tests may expect to be false. A text
    // that fails to load is a separate, non-fatal failure, since the fatal gtest macros cannot be
    // used in a function that returns a value.
    bool Read(const QString& groups, CInterfaceWindowInfo& info)
    {
        // The root declares the xsi prefix because Placeholder writes xsi:type. The window always
        // owns an element with the Id "Outside", which gives the tests an id outside the group to
        // collide with.
        m_text = QStringLiteral("<Interfaces xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'><Window Id='W'>"
                                "<Position Width='100' Height='50'/><Elements>")
            + Placeholder(QStringLiteral("Outside")) + QStringLiteral("</Elements><ElementGroups>") + groups
            + QStringLiteral("</ElementGroups></Window></Interfaces>");
        // The pointer from utf16() holds only while m_text is unchanged; as a member, the string
        // lasts through ReadWindowById as well. The size counts UTF-16 units, matching char16_t.
        EXPECT_TRUE(m_loader.LoadText(reinterpret_cast<const char16_t*>(m_text.utf16()), m_text.size()));
        return m_loader.ReadWindowById(QStringLiteral("W"), info);
    }

    static QString Placeholder(const QString& id, const QString& inner = QString())
    {
        // Passing both values to one arg call replaces them in a single pass, so a percent sign
        // inside the nested text is not taken for a placeholder.
        return QStringLiteral("<Element xsi:type='PlaceHolderElement' Id='%1'><Position Left='0' Top='0'/>%2</Element>")
            .arg(id, inner);
    }
    // The extra text lands between the group's position and its elements, where TransparencyValues
    // puts its settings.
    static QString Group(const QString& id, const QString& elements, const QString& extra = QString())
    {
        return QStringLiteral("<ElementGroup Id='%1'><Position Left='0' Top='0' Width='10' Height='10'/>%2"
                              "<Elements>%3</Elements></ElementGroup>")
            .arg(id, extra, elements);
    }
    // Groups and members keep their stored order, so comparing the lists checks order too. A group
    // without members gives "A:".
    static QStringList Describe(const CInterfaceWindowInfo& info)
    {
        QStringList groups;
        for (const CInterfaceElementGroupPtr& group : info.ElementGroups) {
            QString text = group->GetInfo().Id + u':';
            for (const CInterfaceElementPtr& element : group->GetInfo().Elements)
                text += u' ' + element->GetInfo().Id;
            groups << text;
        }
        return groups;
    }

    CInterfaceLoader m_loader{nullptr};
    QString m_text;
};

// Ids of members are unique within their group only; a repeated id drops
// that group, and items nested where no member belongs are not members.
TEST_F(ElementGroupReader, MemberIds)
{
    struct CRow
    {
        const char* Name;
        QString Groups;
        QStringList Expected;
    };
    // Every row expects the window to be read, even when a group is dropped. In the
    // rejected-element row the first X has no Position; it is discarded without claiming its id,
    // so the second X is kept.
    const CRow rows[] = {
        {"DuplicateDropsOnlyItsGroup",
         Group(QStringLiteral("A"), Placeholder(QStringLiteral("X")) + Placeholder(QStringLiteral("X")))
             + Group(QStringLiteral("B"), Placeholder(QStringLiteral("X"))),
         {QStringLiteral("B: X")}},
        {"IdsCompareWithCase", Group(QStringLiteral("A"), Placeholder(QStringLiteral("X")) + Placeholder(QStringLiteral("x"))),
         {QStringLiteral("A: X x")}},
        {"SameIdAsTheGroupOrAWindowElement",
         Group(QStringLiteral("A"), Placeholder(QStringLiteral("A")) + Placeholder(QStringLiteral("Outside"))),
         {QStringLiteral("A: A Outside")}},
        {"DuplicateOfARejectedElementDoesNotCount",
         Group(QStringLiteral("A"), QStringLiteral("<Element xsi:type='PlaceHolderElement' Id='X'/>")
                                        + Placeholder(QStringLiteral("X"))),
         {QStringLiteral("A: X")}},
        {"NestedGroupIsNoMember",
         Group(QStringLiteral("A"), Placeholder(QStringLiteral("X")) + Group(QStringLiteral("Inner"), Placeholder(QStringLiteral("X")))),
         {QStringLiteral("A: X")}},
        {"NestedElementIsNoMember",
         Group(QStringLiteral("A"), Placeholder(QStringLiteral("X"), Placeholder(QStringLiteral("X")))),
         {QStringLiteral("A: X")}},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // A fresh info for each row keeps groups of an earlier row out of the comparison.
        CInterfaceWindowInfo info;
        ASSERT_TRUE(Read(row.Groups, info));
        EXPECT_EQ(Describe(info), row.Expected);
        for (const CInterfaceElementGroupPtr& group : info.ElementGroups)
            for (const CInterfaceElementPtr& element : group->GetInfo().Elements)
                EXPECT_TRUE(element->GetInfo().RelativeToGroup);
    }
}

// A group id that another item of the window uses fails the whole window.
TEST_F(ElementGroupReader, GroupIdIsUniqueInTheWindow)
{
    CInterfaceWindowInfo info;
    // The id collides with the element that Read adds to the window, although the group itself has
    // no members.
    EXPECT_FALSE(Read(Group(QStringLiteral("Outside"), QString()), info));
    CInterfaceWindowInfo twice;
    EXPECT_FALSE(Read(Group(QStringLiteral("A"), QString()) + Group(QStringLiteral("A"), QString()), twice));
}

TEST_F(ElementGroupReader, TransparencyValues)
{
    struct CRow
    {
        const char* Name;
        const char* Transparency;
        quint32 General;
        int Effect;
        quint32 Duration;
    };
    // The limit for a duration is 4294967295: 4000000000 is stored as it is, while 5000000000 and
    // negative numbers leave the defaults of 1000 and, for General, 255.
    const CRow rows[] = {
        {"Defaults", "", 255, kFadeNone, 1000},
        {"AllGiven", "<General>128</General><FadeEffect>Hiding</FadeEffect><FadeDuration>250</FadeDuration>", 128,
         kFadeHiding, 250},
        {"WordsIgnoreCase", "<FadeEffect>showinghiding</FadeEffect>", 255, kFadeShowingHiding, 1000},
        {"UnknownWordKeepsTheDefault", "<FadeEffect>Sideways</FadeEffect>", 255, kFadeNone, 1000},
        // Read as written; attaching raises it to 100.
        {"ZeroDuration", "<FadeDuration>0</FadeDuration>", 255, kFadeNone, 0},
        {"FourBillionFits", "<FadeDuration>4000000000</FadeDuration>", 255, kFadeNone, 4000000000u},
        {"BeyondThirtyTwoBitsIsNotRead", "<FadeDuration>5000000000</FadeDuration>", 255, kFadeNone, 1000},
        {"NegativeIsNotRead", "<General>-1</General><FadeDuration>-5</FadeDuration>", 255, kFadeNone, 1000},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CInterfaceWindowInfo info;
        // An empty text leaves out the Transparency element altogether, so the first row tests its
        // absence, not an empty element.
        const QString transparency = *row.Transparency == 0
            ? QString()
            : QStringLiteral("<Transparency>%1</Transparency>").arg(QString::fromLatin1(row.Transparency));
        ASSERT_TRUE(Read(Group(QStringLiteral("A"), QString(), transparency), info));
        // Must be fatal, because the next line indexes the first group.
        ASSERT_EQ(info.ElementGroups.size(), 1u);
        const CInterfaceElementGroup::CGroupInfo& group = info.ElementGroups[0]->GetInfo();
        EXPECT_EQ(group.General, row.General);
        EXPECT_EQ(group.FadeEffect, row.Effect);
        EXPECT_EQ(group.FadeDuration, row.Duration);
    }
}

} // namespace
