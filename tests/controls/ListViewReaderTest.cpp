// The list view's reader and its column-width arithmetic: every field of the
// record read from a `Control` node, the view elements and their options,
// the image lists in the order of their Ids, the columns and groups, what is
// left out with a diagnostic, and the widths columns get when the list is
// made and after each resize.

#include "controls/ImageList.h"
#include "controls/ListViewColumns.h"
#include "controls/ListViewInfo.h"
#include "definitions/LoaderDiagnostics.h"
#include "loader/InterfaceLoader.h"
#include "platform/XmlDocument.h"
#include "resources/ResourceLocator.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using CListViewInfo = CListViewDefinition::CListViewInfo;
using C = CListViewDefinition;

using TestSupport::CCollectedDiagnostics;

// A folder with Images/<name>.png pictures for the image lists.
class CPictureFolder
{
public:
    // Writes the pictures as the object is made, so a path from Path() already leads to finished
    // files. The folder Images has to exist before the first Write, because QImage::save creates
    // no directories. Red and Green are square and equal in size; Wide differs in both dimensions,
    // so a size check can tell which picture an entry ended up with and whether it was scaled.
    CPictureFolder()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("Images"));
        Write("Red", QSize(32, 32), Qt::red);
        Write("Green", QSize(32, 32), Qt::green);
        Write("Wide", QSize(48, 16), Qt::blue);
    }
    QString Path() const { return m_dir.path(); }

private:
    // Fills one picture with a single colour, so that reading one pixel anywhere identifies it.
    // Format_ARGB32 gives the file an alpha channel although every pixel is opaque, and
    // EntriesOfOnePictureShareIt depends on that: with a format without alpha, the list could hold
    // the decoded picture itself and its copy count would no longer be one.
    void Write(const char* name, QSize size, Qt::GlobalColor color)
    {
        QImage picture(size, QImage::Format_ARGB32);
        picture.fill(color);
        picture.save(m_dir.filePath(QStringLiteral("Images/%1.png").arg(QLatin1String(name))));
    }
    // Owns the folder on disk: QTemporaryDir deletes it with all pictures when this object goes,
    // so the object must outlive each loader that reads from Path().
    QTemporaryDir m_dir;
};

// Reads a whole `ListViewControl` node whose body is `children` (after a
// `Position` with a height), as the window reader does: the common fields
// first, then the list view's own reader. Null when the control is dropped.
std::shared_ptr<CListViewInfo> ReadListView(const QString& children, CCollectedDiagnostics* diagnostics = nullptr,
                                            const QString& position = QStringLiteral(
                                                "<Position Left='4' Top='6' Width='60' Height='40'/>"))
{
    // Static, so the pictures are written once, on the first call, and stay on disk until the
    // program ends; all later calls read the same files. Tests must therefore treat them as
    // read-only.
    static const CPictureFolder pictures;
    const QString text = QStringLiteral("<Control xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                                        "xsi:type='ListViewControl' Id='Lv'>")
        + position + children + QStringLiteral("</Control>");
    CXmlDocument doc;
    // The parser gets QString's own UTF-16 buffer with its length in code units, so no conversion
    // takes place. The expectation prints the whole text when it is malformed, which tells a
    // typing error in a test's XML apart from a control that the reader dropped on purpose.
    EXPECT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {})) << qPrintable(text);
    CResourceLocator locator(pictures.Path(), nullptr);
    CInterfaceLoader loader(&locator);
    // Null for the tests that look only at the values read; those that check messages pass a
    // collector, which must live until this function returns.
    loader.SetDiagnostics(diagnostics);
    CControlInfoPtr info;
    // ReadControl picks the reader by the node's xsi:type and hands the record back through the
    // base pointer. False means that the control was dropped, whatever info holds by then.
    if (!loader.ReadControl(doc.Root(), info))
        return nullptr;
    // The cast shares ownership with info, so the record outlives the loader and the document made
    // here. It also gives null if the record is of another control kind, which a caller sees in
    // the same way as a dropped control.
    return std::dynamic_pointer_cast<CListViewInfo>(info);
}

// The body names a view and nothing else, so each value below is one the record has without any
// help from the file. AttributesAndTheirWords later writes the opposite of several of them; when a
// default changes here, the value written there has to change too, or that check proves nothing.
TEST(ListViewReader, DefaultsOfAReportView)
{
    CCollectedDiagnostics diagnostics;
    const auto list = ReadListView(QStringLiteral("<ReportView/>"), &diagnostics);
    ASSERT_NE(list, nullptr) << qPrintable(diagnostics.All());
    EXPECT_EQ(list->Kind, EControlKind::ListView);
    EXPECT_EQ(list->View, C::kViewReport);
    EXPECT_TRUE(list->HasBorder);
    EXPECT_FALSE(list->AcceptFiles);
    EXPECT_TRUE(list->AlwaysShowSelection);
    EXPECT_EQ(list->Sort, C::kSortNone);
    EXPECT_FALSE(list->AllowEditText);
    EXPECT_TRUE(list->WrapText);
    EXPECT_TRUE(list->ColumnHeader);
    EXPECT_FALSE(list->SortColHeader);
    EXPECT_EQ(list->ItemsAlign, C::kItemsAlignTop);
    EXPECT_FALSE(list->MultipleSel);
    EXPECT_TRUE(list->AutoTip);
    EXPECT_FALSE(list->HotTrack);
    EXPECT_EQ(list->UnderlineMode, C::kUnderlineCold);
    EXPECT_FALSE(list->HasCheckboxes);
    EXPECT_FALSE(list->HeaderDragDrop);
    EXPECT_TRUE(list->FullRowSelect);
    EXPECT_FALSE(list->ShowGridLines);
    // Zero has no alpha, so it stays distinct from a colour given in the file, which is read with
    // alpha 0xFF: even a black border written by the author differs from this default.
    EXPECT_EQ(list->BorderColor, CArgb(0u));
    EXPECT_TRUE(list->RelativeWidths);
    EXPECT_TRUE(list->Columns.empty());
    EXPECT_TRUE(list->Groups.empty());
    // Options, columns and groups that are absent are ordinary and must not produce messages; the
    // default Position has a height, so that message is not due either.
    EXPECT_TRUE(diagnostics.Messages.isEmpty()) << qPrintable(diagnostics.All());
}

// Each view element sets its view and reads only its own options; the last
// view element wins, and options read from an earlier one stay.
TEST(ListViewReader, ViewElementsAndTheirOptions)
{
    // One view body and the fields it must leave behind. Fields that a row's elements do not touch
    // are listed with their defaults, so a view that changes something beyond its own options
    // fails as well.
    struct CRow
    {
        const char* Name;
        const char* Children;
        int View;
        bool WrapText;
        bool HasCheckboxes;
        int ItemsAlign;
        bool ColumnHeader;
        bool GridLines;
    };
    // Options that a view must ignore are written with a value other than the default, since
    // otherwise ignoring and reading them would look the same. The list row writes WrapText false
    // and expects true, the report row writes ItemsAlign Left and expects Top, and the tile row
    // writes HasCheckboxes true and expects false. In the row with two views, ReportView sets
    // ShowGridLines and ListView then changes only the view, so the grid lines remain true.
    const CRow rows[] = {
        {"large icons", "<LargeIconView><WrapText>false</WrapText><HasCheckboxes>true</HasCheckboxes>"
                        "<ItemsAlign>Left</ItemsAlign></LargeIconView>",
         C::kViewLargeIcon, false, true, C::kItemsAlignLeft, true, false},
        {"small icons, names ignore case", "<smalliconview><ItemsAlign>LEFT</ItemsAlign></smalliconview>",
         C::kViewSmallIcon, true, false, C::kItemsAlignLeft, true, false},
        {"list: no wrap option", "<ListView><HasCheckboxes>true</HasCheckboxes><WrapText>false</WrapText></ListView>",
         C::kViewList, true, true, C::kItemsAlignTop, true, false},
        {"report", "<ReportView><ColumnHeader>false</ColumnHeader><ShowGridLines>true</ShowGridLines>"
                   "<ItemsAlign>Left</ItemsAlign></ReportView>",
         C::kViewReport, true, false, C::kItemsAlignTop, false, true},
        {"tile: reads no options", "<TileView><HasCheckboxes>true</HasCheckboxes></TileView>", C::kViewTile, true,
         false, C::kItemsAlignTop, true, false},
        {"the last view wins, earlier options stay",
         "<ReportView><ShowGridLines>true</ShowGridLines></ReportView><ListView/>", C::kViewList, true, false,
         C::kItemsAlignTop, true, true},
        {"an unknown align word keeps the default", "<LargeIconView><ItemsAlign>Bottom</ItemsAlign></LargeIconView>",
         C::kViewLargeIcon, true, false, C::kItemsAlignTop, true, false},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const auto list = ReadListView(QString::fromLatin1(row.Children));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->View, row.View);
        EXPECT_EQ(list->WrapText, row.WrapText);
        EXPECT_EQ(list->HasCheckboxes, row.HasCheckboxes);
        EXPECT_EQ(list->ItemsAlign, row.ItemsAlign);
        EXPECT_EQ(list->ColumnHeader, row.ColumnHeader);
        EXPECT_EQ(list->ShowGridLines, row.GridLines);
    }
}

TEST(ListViewReader, AttributesAndTheirWords)
{
    // The switch is the text of HotTrack while the underline mode is an attribute on it, so the
    // two are read independently and need separate expectations.
    struct CRow
    {
        const char* Name;
        const char* Attributes;
        bool HotTrack;
        int Underline;
        int Sort;
    };
    // Words are compared without regard to case: "hot" and "Hot" give the same mode, and
    // "DESCENDING" sorts like "Descending". An unknown word leaves the field at its default, so
    // "Warm" ends as cold underlining and "Up" as no sorting, while the true beside "Warm" still
    // counts.
    const CRow rows[] = {
        {"hot track without a mode underlines cold items", "<HotTrack>true</HotTrack>", true, C::kUnderlineCold,
         C::kSortNone},
        {"hot mode", "<HotTrack UnderlineMode='hot'>true</HotTrack><AutoSort>Ascending</AutoSort>", true,
         C::kUnderlineHot, C::kSortAscending},
        {"the mode is read even when hot tracking is off",
         "<HotTrack UnderlineMode='Hot'>false</HotTrack><AutoSort>DESCENDING</AutoSort>", false, C::kUnderlineHot,
         C::kSortDescending},
        {"unknown words change nothing", "<HotTrack UnderlineMode='Warm'>true</HotTrack><AutoSort>Up</AutoSort>",
         true, C::kUnderlineCold, C::kSortNone},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const auto list = ReadListView(QStringLiteral("<ReportView/><Attributes>%1</Attributes>")
                                           .arg(QLatin1String(row.Attributes)));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->HotTrack, row.HotTrack);
        EXPECT_EQ(list->UnderlineMode, row.Underline);
        EXPECT_EQ(list->Sort, row.Sort);
    }

    // Each of the six switches is set against its default, for example HasBorder from true to
    // false and AcceptFiles from false to true, so one that is not read shows up. BorderColor
    // stands beside Attributes, not inside it.
    const auto all = ReadListView(QStringLiteral(
        "<ListView/><Attributes><HasBorder>false</HasBorder><AcceptFiles>true</AcceptFiles>"
        "<AlwaysShowSelection>false</AlwaysShowSelection><AllowEditText>true</AllowEditText>"
        "<MultipleSel>true</MultipleSel><AutoTip>false</AutoTip></Attributes>"
        "<BorderColor><Red>1</Red><Green>2</Green><Blue>3</Blue></BorderColor>"));
    ASSERT_NE(all, nullptr);
    EXPECT_FALSE(all->HasBorder);
    EXPECT_TRUE(all->AcceptFiles);
    EXPECT_FALSE(all->AlwaysShowSelection);
    EXPECT_TRUE(all->AllowEditText);
    EXPECT_TRUE(all->MultipleSel);
    EXPECT_FALSE(all->AutoTip);
    // Red 1, green 2 and blue 3 become 0xFF010203: three different values reveal swapped channels,
    // and the alpha byte is filled in as opaque.
    EXPECT_EQ(all->BorderColor, CArgb(0xFF010203u));
}

// The maps are ordered by Id, so "b" before "a" in the file still gives
// "a" the first place in the list; a repeated Id replaces the earlier
// image; overlays count only in large and small icons.
TEST(ListViewReader, ImageListsInIdOrder)
{
    CCollectedDiagnostics diagnostics;
    auto list = ReadListView(QStringLiteral("<LargeIconView/><Images>"
                                            "<LargeIcons><Image Id='b'><Name>Red</Name></Image>"
                                            "<Image Id='a' IsOverlay='true'><Name>Green</Name>"
                                            "<AllowAutoMirror>true</AllowAutoMirror></Image>"
                                            "<Image Id='c'><Name>Red</Name></Image>"
                                            "<Image Id='c' IsOverlay='true'><Name>Wide</Name></Image></LargeIcons>"
                                            "<StateIcons><Image Id='s' IsOverlay='true'><Name>Red</Name></Image>"
                                            "</StateIcons></Images>"),
                             &diagnostics);
    ASSERT_NE(list, nullptr);
    // Replacing the first "c" and ignoring IsOverlay on a state icon are both silent: the author
    // gets no message for either.
    EXPECT_TRUE(diagnostics.Messages.isEmpty()) << qPrintable(diagnostics.All());
    ASSERT_EQ(list->LargeIcons.size(), 3u);
    EXPECT_EQ(list->LargeIcons.begin()->first, QStringLiteral("a"));
    EXPECT_TRUE(list->LargeIcons.at(QStringLiteral("a")).IsOverlay);
    EXPECT_TRUE(list->LargeIcons.at(QStringLiteral("a")).AllowAutoMirror);
    // The first "c" names Red at 32 x 32 and the second names Wide at 48 x 16, so this size can
    // only come from the second entry.
    EXPECT_EQ(list->LargeIcons.at(QStringLiteral("c")).Image->size(), QSize(48, 16)) << "the later image replaces";
    ASSERT_EQ(list->StateIcons.size(), 1u);
    EXPECT_FALSE(list->StateIcons.begin()->second.IsOverlay) << "state icons have no overlays";

    // Building the list gives the indexes in Id order and numbers the
    // overlays from 1 in that order; every picture takes the first one's size.
    const CImageList large = BuildImageList(list->LargeIcons, true);
    // BuildImageList writes these indexes back into the entries of the map it is given, so they
    // may be read only after the call. In the file "b" comes first, yet it gets 1 because "a"
    // sorts before it.
    EXPECT_EQ(list->LargeIcons.at(QStringLiteral("a")).ImageListIndex, 0);
    EXPECT_EQ(list->LargeIcons.at(QStringLiteral("b")).ImageListIndex, 1);
    EXPECT_EQ(list->LargeIcons.at(QStringLiteral("c")).ImageListIndex, 2);
    // Holds image indexes, not Ids: "a" is image 0 and "c" is image 2, while "b" is no overlay. An
    // overlay's number is its place in this vector plus one, which is why OverlayIndex(2) below
    // gives 2: image 2 stands in the second place.
    EXPECT_EQ(large.Overlays, (std::vector<int>{0, 2}));
    EXPECT_EQ(large.ImageSize, QSize(32, 32));
    ASSERT_EQ(large.Images.size(), 3u);
    // Image 2 is "c", 48 x 16 in its file. It comes out at 32 x 32 because "a", the first by Id,
    // sets the size for the whole list.
    EXPECT_EQ(large.Images[2].size(), QSize(32, 32));
    EXPECT_EQ(large.Images[1].pixel(5, 5), 0xFFFF0000u);
    // A negative index yields a null image instead of reaching outside the vector.
    EXPECT_TRUE(large.Image(-1).isNull());
    EXPECT_EQ(large.OverlayIndex(2), 2);
}

// Entries that name one picture share its decoded pixels, and the list
// shares them too: one copy on white for a picture with transparency, and
// no copy at all for an opaque picture of the list's size, which the list
// holds as it is. Each source is counted once in the copies' pixels.
TEST(ListViewReader, EntriesOfOnePictureShareIt)
{
    QString entries;
    // The numbers are padded to three digits, r000 to r399, so that the map's text order is also
    // the numeric order; unpadded, r10 would come before r2.
    for (int i = 0; i < 400; ++i)
        entries += QStringLiteral("<Image Id='r%1'><Name>Red</Name></Image>").arg(i, 3, 10, QChar(u'0'));
    auto list = ReadListView(QStringLiteral("<LargeIconView/><Images><LargeIcons>%1</LargeIcons></Images>").arg(entries));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->LargeIcons.size(), 400u);
    // A reference into the image owned by the first entry: it stays valid as long as the list and
    // that entry do.
    const QImage& decoded = *list->LargeIcons.begin()->second.Image;
    // Compares buffer addresses, not colours: equal addresses mean one set of pixels in memory. It
    // has to be constBits, because bits would detach a shared QImage, make a private copy and so
    // destroy the very sharing under test.
    for (const auto& [id, entry] : list->LargeIcons)
        ASSERT_EQ(entry.Image->constBits(), decoded.constBits()) << qPrintable(id);
    // 32 * 32 is 1024 pixels for all 400 entries; counting each entry by itself would give 409600.
    EXPECT_EQ(ImageListCopyPixels(list->LargeIcons), 32 * 32) << "one copy, of the list's size";
    const CImageList large = BuildImageList(list->LargeIcons, false);
    ASSERT_EQ(large.Images.size(), 400u);
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(large.Image(i).constBits(), large.Image(0).constBits()) << i;
    // The list's copy is laid on white in a buffer of its own, so the decoded picture stays
    // untouched. Red is fully opaque, so white does not show through and the pixel checked next is
    // still pure red.
    EXPECT_NE(large.Image(0).constBits(), decoded.constBits()) << "the picture has an alpha channel";
    EXPECT_EQ(large.Image(0).pixel(3, 3), 0xFFFF0000u);

    // An opaque picture of the list's size is the list's picture itself.
    std::map<QString, CListViewDefinition::CImageEntry> opaque;
    // Format_RGB32 has no alpha channel, so nothing needs to be laid on white, and as all entries
    // are 16 x 16 nothing needs scaling either. These two conditions together allow the list to do
    // without a copy.
    auto picture = std::make_shared<QImage>(16, 16, QImage::Format_RGB32);
    picture->fill(Qt::blue);
    // Each entry gets a QImage object of its own, but copying a QImage shares its pixels until one
    // side is written to. Three objects thus stand over one buffer, and a write to any of them
    // here would split it and break the address checks below.
    for (const char* id : {"a", "b", "c"})
        opaque[QLatin1String(id)].Image = std::make_shared<QImage>(*picture);
    EXPECT_EQ(ImageListCopyPixels(opaque), 0);
    const CImageList shared = BuildImageList(opaque, false);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(shared.Image(i).constBits(), picture->constBits()) << i;
}

// An image whose picture cannot be read, or that has no Id, is left out;
// the author hears which list lost what, and the list view stays.
TEST(ListViewReader, UnusableImagesAreLeftOutWithADiagnostic)
{
    // The one usable image comes last, after three bad ones, so finding it proves that reading
    // goes on after each refusal.
    CCollectedDiagnostics diagnostics;
    auto list = ReadListView(QStringLiteral("<ReportView/><Images><SmallIcons>"
                                            "<Image Id='gone'><Name>Missing</Name></Image>"
                                            "<Image><Name>Red</Name></Image>"
                                            "<Image Id=''><Name>Red</Name></Image>"
                                            "<Image Id='kept'><Name>Green</Name></Image>"
                                            "</SmallIcons></Images>"),
                             &diagnostics);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->SmallIcons.size(), 1u);
    EXPECT_EQ(list->SmallIcons.begin()->first, QStringLiteral("kept"));
    const QString all = diagnostics.All();
    // A missing picture gives two messages: this one names the picture that failed, the next one
    // the list view, the image list and the entry that lost it.
    EXPECT_TRUE(all.contains(QStringLiteral("The picture \"Missing\" could not be loaded"))) << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("The list view \"Lv\" leaves out the image \"gone\" of its small icons")))
        << qPrintable(all);
    // A missing Id and an empty one are treated alike. With no Id to name, both messages have the
    // same text, so they are counted: a plain search would pass even if only one had been
    // reported.
    EXPECT_EQ(all.count(QStringLiteral("leaves out an image of its small icons: it has no \"Id\"")), 2)
        << qPrintable(all);
}

TEST(ListViewReader, ColumnsAndGroups)
{
    // The doubled backslashes reach the XML as a backslash and a letter, so it is the reader that
    // must turn them into a tab or leave them alone. "column", "GROUP" and "absolute" show that
    // names and the width format ignore case, and Other must add no column.
    const auto list = ReadListView(QStringLiteral(
        "<ReportView/><Columns WidthFormat='absolute'>"
        "<Column><ColumnId>Name</ColumnId><Label>Full\\tname</Label><Width>120</Width><Align>Center</Align>"
        "<HeaderImage Align='Right'>Pic</HeaderImage></Column>"
        "<column><ColumnId>Size</ColumnId><Align>right</Align><HeaderImage>Pic</HeaderImage></column>"
        "<Column><Align>Middle</Align><Width>-7</Width></Column>"
        "<Other/></Columns>"
        "<Groups><Group><GroupId>G1</GroupId><Label>One\\n</Label><Align>Right</Align></Group>"
        "<GROUP><Label>Two</Label></GROUP></Groups>"));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->RelativeWidths);
    ASSERT_EQ(list->Columns.size(), 3u);
    const C::CColumn& first = list->Columns[0];
    EXPECT_EQ(first.ColumnId, QStringLiteral("Name"));
    EXPECT_EQ(first.Label, QStringLiteral("Full\tname")) << "escapes are processed";
    EXPECT_EQ(first.Width, 120);
    EXPECT_EQ(first.Align, CInterfaceTextElmt::kAlignCenter);
    EXPECT_EQ(first.HeaderImageId, QStringLiteral("Pic"));
    EXPECT_EQ(first.HeaderImageAlign, C::kHeaderImageRight);
    const C::CColumn& second = list->Columns[1];
    EXPECT_TRUE(second.Label.isEmpty());
    // -1 marks a column without a width, which the width arithmetic later gives what is left over;
    // it must not be confused with other negative numbers.
    EXPECT_EQ(second.Width, -1) << "not given";
    EXPECT_EQ(second.Align, CInterfaceTextElmt::kAlignRight);
    EXPECT_EQ(second.HeaderImageAlign, C::kHeaderImageLeft);
    EXPECT_EQ(list->Columns[2].Align, CInterfaceTextElmt::kAlignLeft);
    // The reader keeps a negative width as written and does not turn it into -1.
    // InitialColumnWidths later makes such a column 0 wide instead of giving it a share of the
    // rest.
    EXPECT_EQ(list->Columns[2].Width, -7);

    ASSERT_EQ(list->Groups.size(), 2u);
    EXPECT_EQ(list->Groups[0].GroupId, QStringLiteral("G1"));
    EXPECT_EQ(list->Groups[0].Label, QStringLiteral("One\\n")) << "group labels are taken as written";
    EXPECT_EQ(list->Groups[0].Align, CInterfaceTextElmt::kAlignRight);
    // A group without an Id is kept with an empty one, unlike an image without an Id, which is
    // left out.
    EXPECT_TRUE(list->Groups[1].GroupId.isEmpty());
    EXPECT_EQ(list->Groups[1].Align, CInterfaceTextElmt::kAlignLeft);

    const auto relative = ReadListView(QStringLiteral("<ReportView/><Columns WidthFormat='Percent'/>"));
    ASSERT_NE(relative, nullptr);
    EXPECT_TRUE(relative->RelativeWidths) << "an unknown width format keeps relative widths";
}

// Without a view element the file does not say what the list shows: the
// control is dropped. Without a height it is read, and the author hears
// that a window leaves it out.
TEST(ListViewReader, RefusedDefinitions)
{
    CCollectedDiagnostics diagnostics;
    // Tile is not a view element, since the name is TileView, and columns alone do not make the
    // control a report view. Both are present to show that the reader does not infer a view from
    // them.
    EXPECT_EQ(ReadListView(QStringLiteral("<Columns><Column><ColumnId>A</ColumnId></Column></Columns><Tile/>"),
                           &diagnostics),
              nullptr);
    EXPECT_TRUE(diagnostics.All().contains(QStringLiteral("The list view \"Lv\" names no view")))
        << qPrintable(diagnostics.All());

    // Empties the collector so that the search below cannot be satisfied by a message from the
    // first definition.
    diagnostics.Messages.clear();
    const auto noHeight = ReadListView(QStringLiteral("<ReportView/>"), &diagnostics,
                                       QStringLiteral("<Position Left='4' Top='6' Width='60'/>"));
    ASSERT_NE(noHeight, nullptr);
    // The missing height is fatal only at this step: reading still returns the record, and a
    // caller that puts the control on a window has to ask CompleteDefinition before using it.
    EXPECT_FALSE(C::CompleteDefinition(*noHeight));
    EXPECT_TRUE(diagnostics.All().contains(QStringLiteral("The list view \"Lv\" has no \"Height\"")))
        << qPrintable(diagnostics.All());
    EXPECT_TRUE(C::CompleteDefinition(*ReadListView(QStringLiteral("<ReportView/>"))));
}

// ---- Column widths ------------------------------------------------------------

TEST(ListViewColumns, InitialWidths)
{
    // Given holds the widths as the reader stores them, with -1 for none. ControlWidth is the full
    // width of the control, from which AvailableColumnWidth takes 17 pixels for the scroll bar:
    // 320 leaves 303, 117 leaves 100, and 10 leaves 0, not a negative number.
    struct CRow
    {
        const char* Name;
        std::vector<int> Given;
        bool Relative;
        int ControlWidth;
        std::vector<int> Expected;
        bool Cut;
    };
    // Percentages are of the available width with the fraction dropped: 30 percent of 303 is 90.9
    // and gives 90, 70 percent is 212.1 and gives 212, so one pixel stays unused. For 50, -1, -1
    // on 300, the first takes 150 and the others halve the remaining 150. In absolute mode a
    // column without a width looks only at those before it: for 100, -1, 50 the middle one takes
    // 303 - 100 = 203, and the last still gets its 50, past the control's edge.
    const CRow rows[] = {
        {"relative 30 and 70 on 320 pixels", {30, 70}, true, 320, {90, 212}, false},
        {"relative 30 and 70 on 420 pixels", {30, 70}, true, 420, {120, 282}, false},
        {"one relative column without a width takes W", {-1}, true, 320, {303}, false},
        {"relative columns without a width share the rest", {50, -1, -1}, true, 317, {150, 75, 75}, false},
        {"nothing left to share", {80, 40, -1}, true, 117, {80, 40, 0}, false},
        {"absolute 100, 50 and none", {100, 50, -1}, false, 320, {100, 50, 153}, false},
        {"absolute: a middle column takes what is left so far", {100, -1, 50}, false, 320, {100, 203, 50}, false},
        {"absolute widths past the control leave nothing", {5000, 5000, -1}, false, 320, {5000, 5000, 0}, false},
        {"a negative width gives an empty column", {-7, 20}, true, 117, {0, 20}, false},
        {"huge percentages are cut", {2147483647}, true, 320, {kMaxColumnWidth}, true},
        {"huge pixel widths are cut", {2147483647, -1}, false, 320, {kMaxColumnWidth, 0}, true},
        {"a control narrower than a scroll bar", {-1}, true, 10, {0}, false},
        {"no columns", {}, true, 320, {}, false},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const CColumnWidths widths = InitialColumnWidths(row.Given, row.Relative, AvailableColumnWidth(row.ControlWidth));
        EXPECT_EQ(widths.Widths, row.Expected);
        // Cut reports only that a width was reduced to a limit. Columns that merely run past the
        // control, such as 5000 and 5000 on 320 pixels, and a negative width raised to 0 leave it
        // false.
        EXPECT_EQ(widths.Cut, row.Cut);
    }
}

// An entry without a value means that the column keeps the width it has, possibly one the user
// dragged; a value of 0 is a real width and empties the column.
TEST(ListViewColumns, WidthsAfterAResize)
{
    using CWidths = std::vector<std::optional<int>>;
    const auto resized = [](std::vector<int> given, bool relative, int controlWidth) {
        return ResizedColumnWidths(given, relative, AvailableColumnWidth(controlWidth));
    };
    EXPECT_EQ(resized({30, 70}, true, 420), (CWidths{120, 282}));
    EXPECT_EQ(resized({30, 70}, true, 320), (CWidths{90, 212}));
    // Absolute: only a last column without a width follows the control.
    EXPECT_EQ(resized({100, 50, -1}, false, 420), (CWidths{std::nullopt, std::nullopt, 253}));
    // The middle column has no width either but is left alone and counts as nothing in the sum, so
    // the last one gets 403 - 100 = 303, whatever the middle one shows at the time.
    EXPECT_EQ(resized({100, -1, -1}, false, 420), (CWidths{std::nullopt, std::nullopt, 303}));
    EXPECT_EQ(resized({100, 50}, false, 420), (CWidths{std::nullopt, std::nullopt}));
    EXPECT_EQ(resized({900, -1}, false, 420), (CWidths{std::nullopt, 0}));
    EXPECT_EQ(resized({}, false, 420), CWidths{});
    // Many huge columns stay within the total limit.
    const std::vector<int> many(40000, 2147483647);
    // The 300 is passed as the available width itself, with no scroll bar taken off. With so many
    // columns, limiting each one separately is not enough: the sum has a limit of its own.
    const CColumnWidths cut = InitialColumnWidths(many, false, 300);
    // The sum needs 64 bits to show a failure truthfully: uncut, the widths would add up to
    // 85,899,345,880,000, far beyond an int.
    long long total = 0;
    for (const int width : cut.Widths)
        total += width;
    EXPECT_LE(total, kMaxColumnsTotalWidth);
    EXPECT_TRUE(cut.Cut);
}

} // namespace
