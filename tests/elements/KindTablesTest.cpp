/*
 * Checks the two tables that tie an element or control type name to its kind and its factory, then
 * the look-up by name, and after that the defaults, cloning and JSON description of some of the
 * records. The table tests walk the rows against names written out here, so position, name, enum
 * value and record type must all agree. A kind that is added or moved therefore has to change in
 * the enum, the table and the list together.
 */
#include "controls/ControlKinds.h"
#include "controls/InterfaceBrowserCtrl.h"
#include "controls/InterfaceButtonCtrl.h"
#include "controls/InterfaceListViewCtrl.h"
#include "controls/InterfaceStaticCtrl.h"
#include "elements/ElementKinds.h"
#include "elements/InterfaceFigureElmt.h"
#include "elements/InterfaceImageElmt.h"
#include "elements/InterfacePlaceHolderElmt.h"
#include "elements/InterfaceTextElmt.h"

#include <QJsonArray>
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <typeinfo>

namespace {

TEST(ElementKinds, FollowTheReadingOrderAndMakeDistinctRecords)
{
    const char* const expected[] = {"ImageElement", "PlaceHolderElement", "FigureElement",
                                    "LineElement",  "ArrowElement",       "TextElement"};
    const auto kinds = AllElementKinds();
    // Stops before the loop when the counts differ, because the loop indexes the expected names by
    // the table's size.
    ASSERT_EQ(kinds.size(), std::size(expected));
    std::set<std::string> recordTypes;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        EXPECT_STREQ(kinds[i].TypeName, expected[i]);
        EXPECT_EQ(static_cast<std::size_t>(kinds[i].Kind), i);
        const CInterfaceElementPtr element = kinds[i].Create();
        ASSERT_NE(element, nullptr);
        // On the base reference typeid gives the type of the record actually made, since the
        // record class is polymorphic.
        recordTypes.insert(typeid(element->GetInfo()).name());
        EXPECT_EQ(element->GetInfo().Kind, kinds[i].Kind) << "the record carries its row's kind";
        // Addresses are compared, not contents: the look-up by kind must return the table's own
        // row, and the list must be a view of that table rather than a copy.
        EXPECT_EQ(&ElementKind(kinds[i].Kind), &kinds[i]);
        // All but the placeholder, which has no fields of its own, have a reader.
        const bool hasReader = kinds[i].Kind != EElementKind::PlaceHolder;
        // Read is null for the placeholder, so code that uses the table has to test it before the
        // call.
        EXPECT_EQ(kinds[i].Read != nullptr, hasReader);
    }
    // A row that names another row's class would show up as a repeated record type.
    EXPECT_EQ(recordTypes.size(), kinds.size());
}

TEST(ControlKinds, FollowTheReadingOrderAndMakeDistinctRecords)
{
    const char* const expected[] = {
        "EditControl",     "RichEditControl", "StaticControl",   "RichStaticControl", "ButtonControl",
        "CheckBoxControl", "RadioControl",    "MenuButtonControl", "ListViewControl", "TreeViewControl",
        "ComboBoxControl", "HotKeyControl",   "SpinControl",     "LinkControl",       "BrowserControl",
        "DateTimeControl", "ProgressControl", "SliderControl",   "ScrollBarControl",  "ListBoxControl",
        "CodeEditControl"};
    const auto kinds = AllControlKinds();
    ASSERT_EQ(kinds.size(), std::size(expected));
    std::set<std::string> recordTypes;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        EXPECT_STREQ(kinds[i].TypeName, expected[i]);
        EXPECT_EQ(static_cast<std::size_t>(kinds[i].Kind), i);
        // This factory hands back the record itself, where the element table makes an element that
        // is asked for its record.
        const CControlInfoPtr info = kinds[i].Create();
        ASSERT_NE(info, nullptr);
        recordTypes.insert(typeid(*info).name());
        EXPECT_EQ(info->Kind, kinds[i].Kind) << "the record carries its row's kind";
    }
    EXPECT_EQ(recordTypes.size(), kinds.size());
}

TEST(KindLookup, IgnoresCaseButNothingElse)
{
    const CElementKind* text = FindElementKind(QStringLiteral("textelement"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Kind, EElementKind::Text);
    EXPECT_EQ(FindElementKind(QStringLiteral("PLACEHOLDERELEMENT"))->Kind, EElementKind::PlaceHolder);
    const CControlKind* scrollBar = FindControlKind(QStringLiteral("scrollBARcontrol"));
    ASSERT_NE(scrollBar, nullptr);
    EXPECT_EQ(scrollBar->Kind, EControlKind::ScrollBar);

    // The whole name has to match: a shorter word, a trailing blank and an added letter all fail,
    // and an empty name gives null as well.
    for (const char* unknown : {"", "Text", "TextElement ", "ImageElements", "Control"}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(FindElementKind(QLatin1String(unknown)), nullptr);
        EXPECT_EQ(FindControlKind(QLatin1String(unknown)), nullptr);
    }
    // The names of one table are not names of the other.
    EXPECT_EQ(FindControlKind(QStringLiteral("TextElement")), nullptr);
    EXPECT_EQ(FindElementKind(QStringLiteral("StaticControl")), nullptr);
}

// Defaults whose loss would change what a file without the value shows.
TEST(DefinitionDefaults, ValuesThatMeanNotGiven)
{
    const CInterfaceFigureElmt::CFigureInfo figure;
    EXPECT_EQ(figure.Figure, CInterfaceFigureElmt::kFigureRectangle);
    EXPECT_EQ(figure.CenterPoint.X, INT_MIN); // not set: the path's own centre is used
    // This is INT_MIN as a float; it is a power of two and so is held exactly, which lets the test
    // use plain equality.
    EXPECT_EQ(figure.FocusScale.Y, -2147483648.0f);

    const CInterfaceTextElmt::CTextInfo text;
    EXPECT_EQ(text.GdiColor, CColorRef{0xFFFFFFFFu}); // the host's text colour, not black
    EXPECT_TRUE(text.WrapText);
    EXPECT_EQ(text.Trimming, CInterfaceTextElmt::kTrimEllipsisChar);
    EXPECT_FALSE(text.Font.has_value());

    const CInterfaceStaticCtrl::CStaticInfo label;
    EXPECT_EQ(label.BackgroundColor, CColorRef{0xFFFFFFFFu}); // transparent: the window shows through

    EXPECT_EQ(CInterfaceImageElmt::CImageInfo().Transparency, 255u);

    const CInterfaceButtonCtrl::CButtonInfo button;
    EXPECT_EQ(button.Align, CInterfaceTextElmt::kAlignCenter);
    EXPECT_EQ(button.Gradients[2].Interpolation, CInterfaceButtonCtrl::kInterpolationStrong);
    EXPECT_EQ(button.FocusRect.Left, 1);
    EXPECT_EQ(button.FocusRect.Bottom, 1);

    const CFontSpec font;
    // A Windows logical font name, which the system maps to a real typeface.
    EXPECT_EQ(font.FaceName, QStringLiteral("MS Shell Dlg 2"));
    EXPECT_EQ(font.Size, 8);

    EXPECT_EQ(CInterfaceListViewCtrl::CListViewInfo().View, CInterfaceListViewCtrl::kViewReport);
    EXPECT_EQ(CInterfaceBrowserCtrl::CBrowserInfo().StartAddress, QStringLiteral("about:blank"));
}

TEST(ImageElementClone, OwnsItsPictureAndCarriesNoPendingColours)
{
    CInterfaceImageElmt original;
    auto& info = static_cast<CInterfaceImageElmt::CImageInfo&>(original.GetInfo());
    info.Image = std::make_shared<QImage>(4, 4, QImage::Format_ARGB32);
    info.Image->fill(0xFF102030u);
    // An entry is put in so that the empty list in the copy is the work of Clone and not of an
    // empty source.
    info.PendingColors.push_back(CPendingBaseColor{});

    const CInterfaceElementPtr copy = original.Clone();
    auto* copyInfo = dynamic_cast<CInterfaceImageElmt::CImageInfo*>(&copy->GetInfo());
    ASSERT_NE(copyInfo, nullptr);
    ASSERT_NE(copyInfo->Image, nullptr);
    // The pointers must differ: a copied shared pointer would leave both records with one QImage,
    // and the fill below would turn the original from 0xFF102030 to white.
    EXPECT_NE(copyInfo->Image, info.Image);
    EXPECT_TRUE(copyInfo->PendingColors.empty());
    EXPECT_EQ(info.PendingColors.size(), 1u);

    // Tinting the copy at attach must leave the definition's picture alone.
    copyInfo->Image->fill(0xFFFFFFFFu);
    EXPECT_EQ(info.Image->pixel(0, 0), 0xFF102030u);
}

TEST(KindDescription, WritesColoursPicturesFontsAndLookElements)
{
    CInterfaceTextElmt::CTextInfo text;
    text.Font = CRealFontSpec{};
    // 9.5 has an exact binary form, so the float can be compared for equality after it has become
    // a JSON double.
    text.Font->Size = 9.5f;
    QJsonObject out;
    text.DescribeKind(out);
    EXPECT_EQ(out.value("GdiColor").toString(), QStringLiteral("FFFFFFFF"));
    // An absent key would give Undefined, for which isNull is false, so the key must be written
    // with a null value.
    EXPECT_TRUE(out.value("GdipColor").isNull());
    EXPECT_EQ(out.value("Font").toObject().value("Size").toDouble(), 9.5);

    CInterfaceButtonCtrl::CButtonInfo button;
    button.TextColor = std::make_shared<CSharedColor>(CSharedColor{CArgb{0xFE5A5A5Au}});
    button.Image = std::make_shared<QImage>(16, 12, QImage::Format_ARGB32);
    auto placeholder = std::make_shared<CInterfacePlaceHolderElmt>();
    placeholder->GetInfo().Id = QStringLiteral("HotMark");
    button.StateElements[CInterfaceButtonCtrl::kStateHot].push_back(placeholder);
    // A fresh object, so that no key from the text record can answer for the button.
    out = QJsonObject();
    button.DescribeKind(out);
    EXPECT_EQ(out.value("TextColor").toString(), QStringLiteral("FE5A5A5A"));
    EXPECT_EQ(out.value("Image").toObject().value("Width").toInt(), 16);
    EXPECT_EQ(out.value("Image").toObject().value("Height").toInt(), 12);
    EXPECT_TRUE(out.value("DisabledGradient").isNull());
    // The outer array is indexed by state, with the hot state at 1, and its inner array holds the
    // elements of that state.
    const QJsonArray hot = out.value("StateElements").toArray().at(1).toArray();
    ASSERT_EQ(hot.size(), 1);
    EXPECT_EQ(hot.at(0).toObject().value("Id").toString(), QStringLiteral("HotMark"));
}

} // namespace
