// The tree view's reader: every option of `Attributes` with its default,
// `LineAtRoot` as an attribute of `HasLines`, the border colour, the two
// icon lists (keys, overlays, pictures that cannot be read, repeated keys)
// and the refusal of a tree view without a height, each with the
// diagnostic that names the control. The image lists built from the icons
// number their entries and overlays in key order.

#include "controls/ImageList.h"
#include "controls/InterfaceTreeViewCtrl.h"
#include "definitions/LoaderDiagnostics.h"
#include "loader/InterfaceLoader.h"
#include "platform/XmlDocument.h"
#include "resources/ResourceLocator.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using CTreeViewInfo = CTreeViewDefinition::CTreeViewInfo;

using TestSupport::CCollectedDiagnostics;

// Pictures for the icons: Red and Blue (16 x 16) and Small (8 x 8, green).
class CPictureFolder
{
public:
    // A constructor cannot use ASSERT, so the outcome goes into Valid and the test checks it. The
    // writes are joined with &&, so the first failure skips the rest and leaves Valid false. The
    // Images folder has to exist before the files are written into it.
    CPictureFolder()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("Images"));
        Valid = TestSupport::WriteBytes(Path("Red"), TestSupport::MakePngBytes(16, 16, 0xFFFF0000u))
                && TestSupport::WriteBytes(Path("Blue"), TestSupport::MakePngBytes(16, 16, 0xFF0000FFu))
                && TestSupport::WriteBytes(Path("Small"), TestSupport::MakePngBytes(8, 8, 0xFF00FF00u));
    }
    // The folder above Images, which is what the locator expects as its root.
    QString Root() const { return m_dir.path(); }
    bool Valid = false;

private:
    QString Path(const char* name) const
    {
        return m_dir.filePath(QStringLiteral("Images/%1.png").arg(QLatin1String(name)));
    }
    // Deletes the pictures together with this object, so it has to live until ReadTree has
    // returned. Icons already read stay usable, as the definition holds the images themselves.
    QTemporaryDir m_dir;
};

// Reads a whole `TreeViewControl` node whose body is `children`, as the
// window reader does, with pictures from `pictures` when given.
std::shared_ptr<CTreeViewInfo>
ReadTree(const QString& children, CCollectedDiagnostics* diagnostics = nullptr,
         const CPictureFolder* pictures = nullptr,
         const QString& position = QStringLiteral("<Position Left='4' Top='6' Width='60' Height='50'/>"))
{
    // The node stands alone here, without a Controls element around it, so it has to declare the
    // xsi prefix itself.
    const QString text = QStringLiteral("<Control xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                                        "xsi:type='TreeViewControl' Id='Tree'>")
                         + position + children + QStringLiteral("</Control>");
    CXmlDocument doc;
    // EXPECT is used because ASSERT needs a function that returns void. The length is passed along
    // with the UTF-16 data, so the parser need not look for an end.
    EXPECT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {})) << qPrintable(text);
    std::unique_ptr<CResourceLocator> locator;
    // Without a picture folder the loader gets a null locator, which is enough for nodes that name
    // no pictures.
    if (pictures != nullptr)
        locator = std::make_unique<CResourceLocator>(pictures->Root(), nullptr);
    CInterfaceLoader loader(locator.get());
    loader.SetDiagnostics(diagnostics);
    CControlInfoPtr info;
    // A refused node and a control of another kind both come back as null, the second through the
    // cast below, so callers check the result before they use it.
    if (!loader.ReadControl(doc.Root(), info))
        return nullptr;
    return std::dynamic_pointer_cast<CTreeViewInfo>(info);
}

// The options gathered in one value, so that a table row can state all of them and a single
// comparison covers them.
struct COptions
{
    // The order counts: the table rows and OptionsOf fill these fields by position. A new option
    // has to go into the same place in all of them, and into the comparison as well.
    bool HasBorder, AcceptFiles, AlwaysShowSelection, AllowEditText, HotTrack, HasCheckboxes, SingleExpand, HasButtons,
        HasLines, LineAtRoot;
};

COptions OptionsOf(const CTreeViewInfo& info)
{
    return {info.HasBorder,     info.AcceptFiles,  info.AlwaysShowSelection, info.AllowEditText, info.HotTrack,
            info.HasCheckboxes, info.SingleExpand, info.HasButtons,          info.HasLines,      info.LineAtRoot};
}

// Written out field by field; an option left out here would go unnoticed by every row of the
// table.
bool operator==(const COptions& a, const COptions& b)
{
    return a.HasBorder == b.HasBorder && a.AcceptFiles == b.AcceptFiles
           && a.AlwaysShowSelection == b.AlwaysShowSelection && a.AllowEditText == b.AllowEditText
           && a.HotTrack == b.HotTrack && a.HasCheckboxes == b.HasCheckboxes && a.SingleExpand == b.SingleExpand
           && a.HasButtons == b.HasButtons && a.HasLines == b.HasLines && a.LineAtRoot == b.LineAtRoot;
}

TEST(TreeViewReader, OptionsAndTheirDefaults)
{
    struct CRow
    {
        const char* Name;
        const char* Children;
        COptions Expected;
    };
    // Border, selection always shown, buttons, lines and lines at the root are on; the other five
    // are off.
    constexpr COptions kDefaults{true, false, true, false, false, false, false, true, true, true};
    // The second row writes the outer element as "attributes" and is still read, so its case does
    // not matter, whereas the row on exact names shows that the elements inside it are ignored
    // when their case differs. In the fourth row the empty HasLines keeps its default of true and
    // only LineAtRoot changes.
    const CRow rows[] = {
        {"nothing given: buttons, lines at the root, selection always shown", "", kDefaults},
        {"every option the other way round",
         "<attributes><HasBorder>false</HasBorder><AcceptFiles>true</AcceptFiles>"
         "<AlwaysShowSelection>false</AlwaysShowSelection><AllowEditText>true</AllowEditText><HotTrack>true</HotTrack>"
         "<HasCheckboxes>true</HasCheckboxes><SingleExpand>true</SingleExpand><HasButtons>false</HasButtons>"
         "<HasLines LineAtRoot='false'>false</HasLines></attributes>",
         {false, true, false, true, true, true, true, false, false, false}},
        {"LineAtRoot false keeps the lines but not at the root",
         "<Attributes><HasLines LineAtRoot='false'>true</HasLines></Attributes>",
         {true, false, true, false, false, false, false, true, true, false}},
        {"LineAtRoot is read from an empty HasLines element",
         "<Attributes><HasLines LineAtRoot='false'/></Attributes>",
         {true, false, true, false, false, false, false, true, true, false}},
        {"names inside Attributes are exact",
         "<Attributes><hasbuttons>false</hasbuttons><HASLINES>false</HASLINES>"
         "<haslines LineAtRoot='false'/></Attributes>",
         kDefaults},
        {"unreadable values keep the defaults",
         "<Attributes><HasButtons>maybe</HasButtons>"
         "<HasLines LineAtRoot='perhaps'>often</HasLines></Attributes>",
         kDefaults},
    };
    // Each row is read from a new node, so no option can carry over from the row before.
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const auto tree = ReadTree(QLatin1String(row.Children));
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->Kind, EControlKind::TreeView);
        EXPECT_TRUE(OptionsOf(*tree) == row.Expected);
    }
}

TEST(TreeViewReader, BorderColourIsStoredAsArgb)
{
    const auto none = ReadTree(QString());
    ASSERT_NE(none, nullptr);
    // Zero has no alpha either, so it stays distinct from an opaque black border, which would be
    // 0xFF000000.
    EXPECT_EQ(none->BorderColor, CArgb(0)) << "no colour: the border follows the window colour";
    const auto red =
        ReadTree(QStringLiteral("<BORDERCOLOR><Red>200</Red><Green>10</Green><Blue>20</Blue></BORDERCOLOR>"));
    ASSERT_NE(red, nullptr);
    // Red 200 is 0xC8, green 10 is 0x0A and blue 20 is 0x14, with full alpha in front. The element
    // is written in capitals and is still found.
    EXPECT_EQ(red->BorderColor, CArgb(0xFFC80A14u));
}

TEST(TreeViewReader, IconsAreKeyedAndOrderedAndBadOnesLeftOutWithAReason)
{
    CPictureFolder pictures;
    ASSERT_TRUE(pictures.Valid);
    CCollectedDiagnostics diagnostics;
    // Of the eight normal icons four remain: the two without a usable Id and the missing picture
    // drop out, and the second "c" takes the place of the first. Of the three state icons two
    // remain.
    const auto tree =
        ReadTree(QStringLiteral("<Images><NORMALICONS>"
                                "<Image Id='b' IsOverlay='true'><Name>Blue</Name><Format>png</Format></Image>"
                                "<Image Id='a' IsOverlay='true'><Name>Red</Name><Format>png</Format></Image>"
                                "<Image Id='plain'><Name>Small</Name><Format>png</Format></Image>"
                                "<Image Id='c'><Name>Red</Name><Format>png</Format></Image>"
                                "<Image Id='c'><Name>Blue</Name><Format>png</Format></Image>"
                                "<Image><Name>Red</Name><Format>png</Format></Image>"
                                "<Image Id=''><Name>Red</Name><Format>png</Format></Image>"
                                "<Image Id='gone'><Name>Missing</Name><Format>png</Format></Image>"
                                "</NORMALICONS><stateicons>"
                                "<Image Id='ignored'><Name>Small</Name><Format>png</Format></Image>"
                                "<Image><Name>Blue</Name><Format>png</Format></Image>"
                                "<Image><Name>Missing</Name><Format>png</Format></Image>"
                                "</stateicons></Images>"),
                 &diagnostics, &pictures);
    ASSERT_NE(tree, nullptr);

    QStringList normalKeys;
    // The map goes through its keys in sorted order, so "a" comes first although the node names
    // "b" first.
    for (const auto& [key, entry] : tree->NormalIcons) {
        normalKeys << key;
        EXPECT_EQ(entry.Key, key);
        ASSERT_NE(entry.Image, nullptr);
        EXPECT_EQ(entry.ImageListIndex, -1) << "indexes are given when the list is built";
    }
    EXPECT_EQ(normalKeys, (QStringList{"a", "b", "c", "plain"}));
    EXPECT_TRUE(tree->NormalIcons.at("a").IsOverlay);
    EXPECT_TRUE(tree->NormalIcons.at("b").IsOverlay);
    EXPECT_FALSE(tree->NormalIcons.at("plain").IsOverlay);
    // The first "c" was the red picture and the second the blue one, so a blue pixel shows that
    // the later entry won.
    EXPECT_EQ(tree->NormalIcons.at("c").Image->pixel(0, 0), 0xFF0000FFu) << "a repeated Id replaces the earlier entry";

    QStringList stateKeys;
    for (const auto& [key, entry] : tree->StateIcons)
        stateKeys << key;
    // The Id "ignored" appears nowhere: a state icon is known by its Name, and having no Id is no
    // reason to leave it out.
    EXPECT_EQ(stateKeys, (QStringList{"Blue", "Small"})) << "state icons are keyed by their picture's name";

    const QString all = diagnostics.Messages.join(u'\n');
    // One message for the icon with no Id attribute and one for the icon whose Id is empty; both
    // are treated alike.
    EXPECT_EQ(
        diagnostics.Messages.filter(QStringLiteral("The tree view \"Tree\" leaves out a normal icon without an Id"))
            .size(),
        2)
        << qPrintable(all);
    // The missing picture is named once for each list. A second message for each, checked below,
    // says which control and which list lost an icon.
    EXPECT_EQ(diagnostics.Messages.filter(QStringLiteral("\"Missing\" could not be loaded")).size(), 2)
        << qPrintable(all);
    EXPECT_EQ(
        diagnostics.Messages.filter(QStringLiteral("The tree view \"Tree\" leaves out one of its normal icons")).size(),
        1)
        << qPrintable(all);
    EXPECT_EQ(
        diagnostics.Messages.filter(QStringLiteral("The tree view \"Tree\" leaves out one of its state icons")).size(),
        1)
        << qPrintable(all);

    // The image lists follow the key order: "a" and "b" become entries 0
    // and 1 and overlays 1 and 2; every picture takes the first one's size
    // on white.
    CTreeViewInfo copy = *tree;
    const CImageList normal = BuildImageList(copy.NormalIcons, true);
    ASSERT_EQ(normal.Images.size(), 4u);
    EXPECT_EQ(copy.NormalIcons.at("a").ImageListIndex, 0);
    EXPECT_EQ(copy.NormalIcons.at("b").ImageListIndex, 1);
    EXPECT_EQ(copy.NormalIcons.at("c").ImageListIndex, 2);
    EXPECT_EQ(copy.NormalIcons.at("plain").ImageListIndex, 3);
    EXPECT_EQ(normal.OverlayIndex(1), 0);
    EXPECT_EQ(normal.OverlayIndex(2), 1);
    // Only two entries are overlays, so number 3 is not taken, and 0 is no overlay number at all.
    // Both give -1.
    EXPECT_EQ(normal.OverlayIndex(3), -1);
    EXPECT_EQ(normal.OverlayIndex(0), -1);
    EXPECT_EQ(normal.Image(0).pixel(3, 3), 0xFFFF0000u);
    // The size comes from the first picture in key order, the 16 x 16 red one of "a". The green
    // picture was 8 x 8, and its last pixel (15, 15) is still green, so it has been enlarged and
    // not just placed in a corner.
    EXPECT_EQ(normal.Image(3).size(), QSize(16, 16)) << "the small picture is brought to the list's size";
    EXPECT_EQ(normal.Image(3).pixel(15, 15), 0xFF00FF00u);
    // Index 4 is one past the last of the four entries and gives a null image.
    EXPECT_TRUE(normal.Image(4).isNull());
    const CImageList state = BuildImageList(copy.StateIcons, false);
    ASSERT_EQ(state.Images.size(), 2u);
    EXPECT_TRUE(state.Overlays.empty());
    EXPECT_EQ(copy.StateIcons.at("Blue").ImageListIndex, 0);
}

TEST(TreeViewReader, TransparentPicturesArePutOnWhite)
{
    std::map<QString, CTreeViewDefinition::CImageEntry> entries;
    // A new QImage has undefined pixels, so it is filled before the one opaque black pixel is set.
    // That pixel has to come through unchanged, while the transparent ones around it turn white.
    auto picture = std::make_shared<QImage>(4, 4, QImage::Format_ARGB32);
    picture->fill(Qt::transparent);
    picture->setPixel(1, 1, 0xFF000000u);
    entries["x"].Image = picture;
    const CImageList list = BuildImageList(entries, false);
    ASSERT_EQ(list.Images.size(), 1u);
    EXPECT_EQ(list.Image(0).pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(list.Image(0).pixel(1, 1), 0xFF000000u);
}

TEST(TreeViewReader, ATreeWithoutHeightIsReadButRefusedWithAReason)
{
    CCollectedDiagnostics diagnostics;
    // The only difference from the default position is the missing Height.
    const auto tree =
        ReadTree(QString(), &diagnostics, nullptr, QStringLiteral("<Position Left='4' Top='6' Width='60'/>"));
    ASSERT_NE(tree, nullptr) << "reading always succeeds";
    EXPECT_TRUE(
        diagnostics.Messages.contains(QStringLiteral("The tree view \"Tree\" has no Height and will not be shown")))
        << qPrintable(diagnostics.Messages.join(u'\n'));
    // A control without a window is enough here, since the refusal already happens when it is
    // given its definition.
    CInterfaceTreeViewCtrl live;
    EXPECT_FALSE(live.SetDefinition(*tree));

    // A collector of its own, so that the message about the missing height does not count against
    // the tree that has one.
    CCollectedDiagnostics quiet;
    const auto sized = ReadTree(QString(), &quiet);
    ASSERT_NE(sized, nullptr);
    EXPECT_TRUE(quiet.Messages.isEmpty()) << qPrintable(quiet.Messages.join(u'\n'));
    // The same control takes a valid definition after the refused one, so a refusal does not leave
    // it unusable.
    EXPECT_TRUE(live.SetDefinition(*sized));
    EXPECT_EQ(live.GetClassName(), QStringLiteral("SysTreeView32"));
}

} // namespace
