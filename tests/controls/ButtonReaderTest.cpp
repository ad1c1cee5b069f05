/*
 * Feeds small XML button definitions to the loader and checks the settings that come out, before
 * anything is painted. Each test passes a body of child elements to ReadButton, which wraps it in
 * a control node, runs the loader and copies the resulting info out for the test to compare. Many
 * cases turn on the order of the children, because a later look, colour or attribute can replace
 * an earlier one. Refused definitions are recognised by the returned false, not by an absent info.
 */
#include "controls/InterfaceButtonCtrl.h"
#include "elements/InterfaceElement.h"
#include "loader/InterfaceLoader.h"
#include "platform/XmlDocument.h"
#include "resources/DefaultFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using CButtonInfo = CInterfaceButtonCtrl::CButtonInfo;
using CButtonGradient = CInterfaceButtonCtrl::CButtonGradient;
using C = CInterfaceButtonCtrl;

// Reads a whole `Control` node of type "ButtonControl" whose body is
// `children`, as the window reader does: common fields first (the position
// given by `position`), then the button's own reader.
bool ReadButton(const QString& children, CButtonInfo& out,
                const QString& position = QStringLiteral("<Position Left='0' Top='0' Width='50' Height='14'/>"))
{
    // The xsi prefix is declared on the outer node, so the elements inside `children` can use
    // xsi:type without declaring it themselves.
    const QString text = QStringLiteral("<Control xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                                        "xsi:type='ButtonControl' Id='Btn'>")
        + position + children + QStringLiteral("</Control>");
    CXmlDocument doc;
    // A text that is not well-formed is reported here with the XML itself, so a mistake in a
    // test's string is not mistaken for the reader refusing a definition.
    EXPECT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {})) << qPrintable(text);
    // No resource locator is given, so named pictures cannot be found; everything else is read as
    // usual.
    CInterfaceLoader loader(nullptr);
    CControlInfoPtr info;
    // The result is kept instead of checked, because some tests expect a refusal. The type check
    // below holds for those too: a refused button must still leave an info behind.
    const bool ok = loader.ReadControl(doc.Root(), info);
    auto* button = dynamic_cast<CButtonInfo*>(info.get());
    EXPECT_NE(button, nullptr);
    if (button != nullptr)
        out = *button;
    // The caller's info was replaced as a whole, so it can be used for several reads without
    // values of an earlier one remaining.
    return ok;
}

// The ARGB value of a colour object as a number, 0 for none.
quint32 Argb(const CSharedColorPtr& color)
{
    // An empty colour and a fully transparent black both give 0, so the comparisons below cannot
    // tell these two apart.
    return color ? color->Argb.Value : 0u;
}

// The three colours of a gradient, 0 for an empty one.
struct CColors
{
    quint32 Color1 = 0;
    quint32 Color2 = 0;
    quint32 Border = 0;
    // Lets EXPECT_EQ compare the three colours in one go, and a failure shows them all together.
    bool operator==(const CColors&) const = default;
};

CColors ColorsOf(const CButtonGradient& gradient)
{
    return {Argb(gradient.Color1), Argb(gradient.Color2), Argb(gradient.BorderColor)};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CColors. It prints the colours in hexadecimal as they are written here.
void PrintTo(const CColors& c, std::ostream* os)
{
    *os << std::hex << "{" << c.Color1 << ", " << c.Color2 << ", " << c.Border << "}";
}

const CColors kGreyNormal{0xFFF0F0F0u, 0xFFD8D8D8u, 0xFF606060u};
// The opaque looks, Grey and Blue, differ in their Normal colours only and share these for Hot and
// Pushed.
const CColors kLightHot{0xFFC8E8F0u, 0xFFB0D8E8u, 0xFF2058A0u};
const CColors kLightPushed{0xFFB0D8E8u, 0xFF90C8E8u, 0xFF2058A0u};
// White with a low alpha (32 at the top, 103 at the bottom) and an opaque border. The see-through
// looks share these, and the tint flags mark the colours that take the window's accent.
const CColors kGlassHot{0x20FFFFFFu, 0x67FFFFFFu, 0xFFFFFFFFu};
const CColors kGlassPushed{0x67FFFFFFu, 0x67FFFFFFu, 0xFFFFFFFFu};

struct CLookRow
{
    const char* Name;
    const char* Template;
    CColors Normal;
    CColors Hot;
    CColors Pushed;
    // True for Clear alone, whose Normal state has colours of its own to tint; the transparent
    // looks leave Normal without colours.
    bool NormalTinted;
    // Chooses between two sets of expectations in the test: looks that leave the other settings
    // alone, and looks that also set tints, shadows, the disabled gradient, the text colour and
    // the font.
    bool SeeThrough;
    bool ExtraMargin;
};

// Each standard look, read from a file whose custom gradient first set
// other colours, an Average interpolation and shadows everywhere: the look
// overwrites only what it lists.
TEST(ButtonReader, StandardLooksOverwriteOnlyTheirOwnValues)
{
    const CLookRow rows[] = {
        {"Grey", "Grey", kGreyNormal, kLightHot, kLightPushed, false, false, false},
        {"Blue, name ignoring case", "bLUE", {0xFFC8E8F8u, 0xFFB0D8E8u, 0xFF4D90C8u}, kLightHot, kLightPushed, false,
         false, false},
        {"Transparent", "Transparent", {0, 0, 0}, kGlassHot, kGlassPushed, false, true, true},
        {"Transparent2", "transparent2", {0, 0, 0}, kGlassHot, kGlassPushed, false, true, false},
        {"Clear", "Clear", {0x10FFFFFFu, 0x37FFFFFFu, 0xB0FFFFFFu}, kGlassHot, kGlassPushed, true, true, false},
    };
    // Pushed is Smooth while the other two are Average, and none is Strong, so a value kept from
    // here can be told from one a look has set. The three shadows are on so that clearing them
    // shows.
    const QString gradient = QStringLiteral(
        "<CustomGradient>"
        "<Normal Interpolation='Average'><Color1><Red>1</Red><Green>1</Green><Blue>1</Blue></Color1>"
        "<Color2><Red>2</Red><Green>2</Green><Blue>2</Blue></Color2><Shadow>true</Shadow></Normal>"
        "<Hot Interpolation='Average'><Color1><Red>1</Red><Green>1</Green><Blue>1</Blue></Color1>"
        "<Color2><Red>2</Red><Green>2</Green><Blue>2</Blue></Color2><Shadow>true</Shadow></Hot>"
        "<Pushed Interpolation='Smooth'><Color1><Red>1</Red><Green>1</Green><Blue>1</Blue></Color1>"
        "<Color2><Red>2</Red><Green>2</Green><Blue>2</Blue></Color2><Shadow>true</Shadow></Pushed>"
        "</CustomGradient>");
    for (const CLookRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CButtonInfo info;
        // The gradient has to stand before the look, since children are applied in order. The
        // template is filled into the look's string only; the gradient is joined unchanged.
        ASSERT_TRUE(ReadButton(gradient + QStringLiteral("<StandardLook Template='%1'/>").arg(QLatin1String(row.Template)),
                               info));
        EXPECT_EQ(ColorsOf(info.Gradients[C::kStateNormal]), row.Normal);
        EXPECT_EQ(ColorsOf(info.Gradients[C::kStateHot]), row.Hot);
        EXPECT_EQ(ColorsOf(info.Gradients[C::kStatePushed]), row.Pushed);
        EXPECT_EQ(info.ExtraMargin, row.ExtraMargin);
        EXPECT_EQ(info.InnerHighlight, !row.SeeThrough);
        EXPECT_EQ(info.FollowsWindowColor, row.SeeThrough);
        const CButtonGradient& normal = info.Gradients[C::kStateNormal];
        // Tint flags are checked on the first colour and the border. For the transparent looks
        // they stay off in Normal, where there is nothing to tint.
        EXPECT_EQ(normal.TintColor1, row.NormalTinted);
        EXPECT_EQ(normal.TintBorder, row.NormalTinted);
        if (!row.SeeThrough) {
            // Interpolations and shadows stay those of the custom gradient.
            EXPECT_EQ(normal.Interpolation, C::kInterpolationAverage);
            EXPECT_EQ(info.Gradients[C::kStatePushed].Interpolation, C::kInterpolationSmooth);
            for (const CButtonGradient& g : info.Gradients)
                EXPECT_TRUE(g.Shadow);
            // The opaque looks leave these three empty, so the painter's built-in disabled grey
            // and the ordinary text colour and font apply.
            EXPECT_FALSE(info.DisabledGradient);
            EXPECT_FALSE(info.TextColor);
            EXPECT_FALSE(info.Font);
            continue;
        }
        // The transparent looks clear Normal's colours but not its interpolation, so the custom
        // gradient's Average survives there; Clear sets Strong.
        EXPECT_EQ(normal.Interpolation, row.NormalTinted ? C::kInterpolationStrong : C::kInterpolationAverage);
        for (int state : {C::kStateHot, C::kStatePushed}) {
            const CButtonGradient& g = info.Gradients[std::size_t(state)];
            EXPECT_EQ(g.Interpolation, C::kInterpolationStrong);
            EXPECT_TRUE(g.TintColor1 && g.TintColor2 && g.TintBorder);
        }
        // Here the shadows go in all three states, Normal included, although its interpolation may
        // have been kept.
        for (const CButtonGradient& g : info.Gradients)
            EXPECT_FALSE(g.Shadow);
        ASSERT_TRUE(info.DisabledGradient);
        // Only a black border with alpha 48 and no fill: a faint outline.
        EXPECT_EQ(ColorsOf(*info.DisabledGradient), (CColors{0, 0, 0x30000000u}));
        EXPECT_FALSE(info.DisabledGradient->TintColor1 || info.DisabledGradient->Shadow);
        EXPECT_EQ(Argb(info.TextColor), 0xFE5A5A5Au);
        ASSERT_TRUE(info.Font);
        // The look stores a font even though it equals the default one. A Font element with the
        // same content would be dropped.
        EXPECT_EQ(*info.Font, DefaultControlFont());
    }
}

TEST(ButtonReader, WithoutALookTheButtonIsGrey)
{
    // None of these bodies contains a usable look, and none is an error: reading succeeds and Grey
    // is filled in. The word Clear in a Name attribute or in an unknown element must have no
    // effect.
    const struct
    {
        const char* Name;
        QString Xml;
    } rows[] = {
        {"no look element", QString()},
        {"a standard look without a template is ignored", QStringLiteral("<StandardLook Name='Clear'/>")},
        {"unknown children are skipped", QStringLiteral("<Look Template='Clear'/><StandardLook/>")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        CButtonInfo info;
        ASSERT_TRUE(ReadButton(row.Xml, info));
        EXPECT_EQ(ColorsOf(info.Gradients[C::kStateNormal]), kGreyNormal);
        // Pushed is checked as well as Normal, as the fallback has to fill the other states too.
        EXPECT_EQ(ColorsOf(info.Gradients[C::kStatePushed]), kLightPushed);
        EXPECT_TRUE(info.InnerHighlight);
        EXPECT_FALSE(info.CustomLook);
    }
}

struct CFailRow
{
    const char* Name;
    QString Xml;
    // Rows that are not about the position take the same one that ReadButton uses by default.
    QString Position = QStringLiteral("<Position Left='0' Top='0' Width='50' Height='14'/>");
};

TEST(ButtonReader, BadDefinitionsAreRefused)
{
    // A complete pair of colours, so that a gradient built with it is wrong only in the one place
    // its row names.
    const QString colors = QStringLiteral("<Color1><Red>9</Red><Green>9</Green><Blue>9</Blue></Color1>"
                                          "<Color2><Red>8</Red><Green>8</Green><Blue>8</Blue></Color2>");
    const QString look = QStringLiteral("<CustomLook><Normal><Element xsi:type='PlaceHolderElement' Id='P'>"
                                        "<Position Left='0' Top='0'/></Element></Normal></CustomLook>");
    // The id is left open, so a row can put the same id or different ones into a list.
    const QString placeholder = QStringLiteral("<Element xsi:type='PlaceHolderElement' Id='%1'><Position Left='0' "
                                               "Top='0' Width='4' Height='4'/></Element>");
    // Gray is one letter away from a known name and must not fall back to Grey. In the unreadable
    // case a good Color1 follows the bad one and does not make up for it. In the Hot list the
    // repeated ids are not neighbours, so comparing adjacent elements would not find them.
    const CFailRow rows[] = {
        {"an unknown standard look", QStringLiteral("<StandardLook Template='Gray'/>")},
        {"a custom gradient whose Hot lacks Color2",
         QStringLiteral("<CustomGradient><Normal>%1</Normal><Hot><Color1><Red>1</Red><Green>1</Green><Blue>1</Blue>"
                        "</Color1></Hot><Pushed>%1</Pushed></CustomGradient>")
             .arg(colors)},
        {"a custom gradient without Pushed",
         QStringLiteral("<CustomGradient><Normal>%1</Normal><Hot>%1</Hot></CustomGradient>").arg(colors)},
        {"a custom gradient with an unreadable Color1 in Normal",
         QStringLiteral("<CustomGradient><Normal><Color1><Red>1</Red></Color1>%1</Normal><Hot>%1</Hot>"
                        "<Pushed>%1</Pushed></CustomGradient>")
             .arg(colors)},
        {"a custom look stretched across", look,
         QStringLiteral("<Position Left='0' Top='0' Width='50' Height='14'><Anchor Horizontal='LeftRightFixed'/>"
                        "</Position>")},
        {"a custom look stretched down", look,
         QStringLiteral("<Position Left='0' Top='0' Width='50' Height='14'><Anchor Vertical='TopBottomFixed'/>"
                        "</Position>")},
        {"an id twice in Base",
         QStringLiteral("<CustomLook><Base>%1%2</Base></CustomLook>").arg(placeholder.arg("A"), placeholder.arg("A"))},
        {"an id twice in Hot",
         QStringLiteral("<CustomLook><Hot>%1%2%3</Hot></CustomLook>")
             .arg(placeholder.arg("A"), placeholder.arg("B"), placeholder.arg("A"))},
    };
    for (const CFailRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CButtonInfo info;
        // The info is filled even so, but the result alone is checked.
        EXPECT_FALSE(ReadButton(row.Xml, info, row.Position));
    }
}

TEST(ButtonReader, CustomGradientReadsEveryState)
{
    CButtonInfo info;
    // The words are read ignoring case, so 'smooth' works. The second Pushed lacks Color2, which
    // would refuse the definition if it were read; it is skipped entirely.
    ASSERT_TRUE(ReadButton(QStringLiteral(
                               "<CustomGradient>"
                               "<Normal Interpolation='smooth'><Color1><Red>10</Red><Green>20</Green><Blue>30</Blue>"
                               "</Color1><Color2><Red>40</Red><Green>50</Green><Blue>60</Blue><Alpha>70</Alpha>"
                               "</Color2><ColorBorder><Red>1</Red><Green>2</Green><Blue>3</Blue></ColorBorder>"
                               "<Shadow>true</Shadow></Normal>"
                               "<Hot Interpolation='Sharp'><Color1><Red>5</Red><Green>5</Green><Blue>5</Blue>"
                               "</Color1><Color2><Red>6</Red><Green>6</Green><Blue>6</Blue></Color2></Hot>"
                               "<Pushed Interpolation='Average'><Color1><Red>7</Red><Green>7</Green><Blue>7</Blue>"
                               "</Color1><Color2><Red>8</Red><Green>8</Green><Blue>8</Blue></Color2></Pushed>"
                               "<Pushed><Color1><Red>99</Red><Green>99</Green><Blue>99</Blue></Color1></Pushed>"
                               "</CustomGradient>"),
                           info));
    const auto& g = info.Gradients;
    // Decimal channels become bytes: 10, 20, 30 is 0A 14 1E with alpha 255 when none is given, and
    // an alpha of 70 is 0x46.
    EXPECT_EQ(ColorsOf(g[0]), (CColors{0xFF0A141Eu, 0x4628323Cu, 0xFF010203u}));
    EXPECT_EQ(g[0].Interpolation, C::kInterpolationSmooth);
    EXPECT_TRUE(g[0].Shadow);
    // An unknown word keeps Strong; no ColorBorder leaves the border empty,
    // so that painting uses colour 2; only the first Pushed counts.
    EXPECT_EQ(ColorsOf(g[1]), (CColors{0xFF050505u, 0xFF060606u, 0}));
    // An unknown word is not an error, unlike an unknown look template.
    EXPECT_EQ(g[1].Interpolation, C::kInterpolationStrong);
    EXPECT_FALSE(g[1].Shadow);
    EXPECT_EQ(ColorsOf(g[2]), (CColors{0xFF070707u, 0xFF080808u, 0}));
    EXPECT_EQ(g[2].Interpolation, C::kInterpolationAverage);
}

TEST(ButtonReader, LaterChildrenOverwriteEarlierOnes)
{
    const QString textColor = QStringLiteral("<TextColor><Red>200</Red><Green>0</Green><Blue>0</Blue></TextColor>");
    CButtonInfo info;
    // Text colour first, then the look: both write the same field, and the second one stays.
    ASSERT_TRUE(ReadButton(textColor + QStringLiteral("<StandardLook Template='Clear'/>"), info));
    EXPECT_EQ(Argb(info.TextColor), 0xFE5A5A5Au) << "the look's text colour wins over an earlier one";
    ASSERT_TRUE(ReadButton(QStringLiteral("<StandardLook Template='Clear'/>") + textColor, info));
    EXPECT_EQ(Argb(info.TextColor), 0xFFC80000u) << "a later text colour wins over the look's";

    // Two attribute blocks add up: the second changes the move to 3 but says nothing of IsDefault,
    // which therefore stays true. Element names match in different letter case, and the last
    // caption is the one kept.
    ASSERT_TRUE(ReadButton(QStringLiteral("<Attributes><Align>Right</Align><IsDefault>true</IsDefault>"
                                          "<MoveWhenPushed>2</MoveWhenPushed></Attributes>"
                                          "<attributes><Align>Middle</Align><MoveWhenPushed>3</MoveWhenPushed>"
                                          "</attributes>"
                                          "<Caption>First</Caption><CAPTION>Line\\nTwo\\tTab</CAPTION>"),
                           info));
    EXPECT_EQ(info.Align, CInterfaceTextElmt::kAlignRight) << "an unknown word keeps the value";
    EXPECT_TRUE(info.IsDefault);
    EXPECT_EQ(info.MoveWhenPushed, 3);
    // The doubled backslashes put a backslash and a letter into the XML; the reader turns these
    // pairs into a line break and a tab.
    EXPECT_EQ(info.Caption, QStringLiteral("Line\nTwo\tTab"));
}

TEST(ButtonReader, AnimationsOfACustomLook)
{
    // An empty element is enough to count as a custom look.
    const QString look = QStringLiteral("<CustomLook/>");
    const auto attributes = [](const char* word) {
        return QStringLiteral("<Attributes><DwmAnimations>%1</DwmAnimations></Attributes>").arg(QLatin1String(word));
    };
    // A custom look turns the animations off only if no Allow was given. An explicit Allow holds
    // whether it stands before or after the look, so here the order of the children does not
    // matter.
    const struct
    {
        const char* Name;
        QString Xml;
        bool Allowed;
    } rows[] = {
        {"no custom look keeps them allowed", QString(), true},
        {"a custom look disallows them", look, false},
        {"Allow before the custom look keeps them", attributes("allow") + look, true},
        {"Allow after the custom look wins", look + attributes("Allow"), true},
        {"Disallow without a custom look", attributes("Disallow"), false},
        {"an unknown word is not an explicit choice", attributes("Maybe") + look, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        CButtonInfo info;
        // Only the flag differs between the rows; the definition is accepted each time, even with
        // the unknown word.
        ASSERT_TRUE(ReadButton(row.Xml, info));
        EXPECT_EQ(info.DwmAnimations, row.Allowed);
    }
}

TEST(ButtonReader, CustomLookLists)
{
    // Left is different for each element made from this, so a test can tell which of two elements
    // with the same id it has found.
    const QString element = QStringLiteral("<Element xsi:type='PlaceHolderElement' Id='%1'><Position Left='%2' "
                                           "Top='1' Width='4' Height='4'/></Element>");
    CButtonInfo info;
    // Thing and the Element without a type are skipped without an error. The lists hot and Hot go
    // into the same state, and ids need to be unique only within one list.
    ASSERT_TRUE(ReadButton(QStringLiteral("<CustomLook>"
                                          "<FocusRect><Left>3</Left><Top>4</Top><Bottom>6</Bottom></FocusRect>"
                                          "<Base>%1<Thing/>%2</Base>"
                                          "<hot>%3<Element Id='NoType'/></hot>"
                                          "<Hot>%4</Hot>"
                                          "<Disabled>%5</Disabled>"
                                          "</CustomLook>")
                               .arg(element.arg("A", "1"), element.arg("B", "2"), element.arg("A", "3"),
                                    element.arg("A", "4"), element.arg("D", "5")),
                           info));
    EXPECT_TRUE(info.CustomLook);
    EXPECT_EQ(info.FocusRect.Left, 3);
    EXPECT_EQ(info.FocusRect.Top, 4);
    EXPECT_EQ(info.FocusRect.Right, 1) << "an inset not given keeps its starting value";
    EXPECT_EQ(info.FocusRect.Bottom, 6);
    // The same id in Base and Hot, and in two separate Hot lists, is accepted.
    ASSERT_EQ(info.BaseElements.size(), 2u);
    // One element from each Hot list: the untyped one is not counted.
    ASSERT_EQ(info.StateElements[C::kStateHot].size(), 2u);
    // A Left of 4 marks the element from the second list, so the lists are appended in file order
    // and the first is not replaced.
    EXPECT_EQ(info.StateElements[C::kStateHot][1]->GetInfo().Placement.Left, 4);
    EXPECT_TRUE(info.StateElements[C::kStateNormal].empty());
    ASSERT_EQ(info.StateElements[C::kStateDisabled].size(), 1u);
    // The reader sets this flag itself, as the XML does not mention it; it makes the elements draw
    // relative to the button.
    for (const auto& element : info.BaseElements)
        EXPECT_TRUE(element->GetInfo().RelativeToGroup);
    // A custom look is a look: the Grey colours are not applied.
    EXPECT_FALSE(info.Gradients[C::kStateNormal].Color1);
}

TEST(ButtonReader, FontIsKeptOnlyWhenItDiffersFromTheDefault)
{
    // The expectations are built from the actual default font, so they do not depend on its face
    // or size.
    const CFontSpec defaults = DefaultControlFont();
    const struct
    {
        const char* Name;
        QString Xml;
        // Empty means that no font should be stored; otherwise the size expected in it.
        std::optional<qint32> Size;
        bool Bold = false;
    } rows[] = {
        {"the default face in other letters", QStringLiteral("<Font><FaceName>%1</FaceName></Font>")
                                                  .arg(defaults.FaceName.toUpper())},
        {"a larger size", QStringLiteral("<Font><Size>12</Size></Font>"), 12},
        {"bold", QStringLiteral("<Font><Bold>true</Bold></Font>"), defaults.Size, true},
        {"a size of 0 cannot be made", QStringLiteral("<Font><Size>12</Size></Font><Font><Size>0</Size></Font>")},
    };
    // Face names are compared ignoring case, so the upper-case default counts as no difference. A
    // font with bold alone keeps the default size. In the last row the size of 0 comes after a
    // usable font, and the result is no font, not the earlier 12.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        CButtonInfo info;
        ASSERT_TRUE(ReadButton(row.Xml, info));
        ASSERT_EQ(info.Font.has_value(), row.Size.has_value());
        if (info.Font) {
            // Reading the optional is valid here: the ASSERT above has made sure that both or
            // neither hold a value.
            EXPECT_EQ(info.Font->Size, *row.Size);
            EXPECT_EQ(info.Font->Bold, row.Bold);
        }
    }
}

TEST(ButtonReader, ImageAttributes)
{
    CButtonInfo info;
    // Without a resource locator the picture itself is not found; the
    // attributes are still read.
    ASSERT_TRUE(ReadButton(QStringLiteral("<Image Margin='6' Align='right'><Name>Icon</Name>"
                                          "<AllowAutoMirror>false</AllowAutoMirror></Image>"
                                          "<Image Align='Top'/>"),
                           info));
    // A picture that cannot be found leaves the pointer empty and does not make the definition
    // fail.
    EXPECT_FALSE(info.Image);
    EXPECT_EQ(info.ImageMargin, 6);
    // The second Image, which has no Name, does not replace the alignment of the first. The word
    // is matched ignoring case.
    EXPECT_EQ(info.ImageAlign, C::kImageRight);
    EXPECT_FALSE(info.ImageAllowAutoMirror);
}

} // namespace
