#pragma once

#include "definitions/ControlInfo.h"
#include "elements/InterfaceTextElmt.h"

#include <QImage>
#include <map>
#include <memory>
#include <vector>

class IDefinitionReader;
class CXmlNode;

// A list view with its view mode, options, image lists, columns and groups.
// The file defines no items.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceListViewCtrl takes these names from it.
struct CListViewDefinition
{
    enum EView : int
    {
        kViewLargeIcon = 0,
        kViewSmallIcon = 1,
        kViewList = 2,
        kViewReport = 3,
        kViewTile = 4,
    };
    enum ESort : int
    {
        kSortNone = 0,
        kSortAscending = 1,
        kSortDescending = 2,
    };
    enum EItemsAlign : int
    {
        kItemsAlignLeft = 0,
        kItemsAlignTop = 1,
    };
    enum EUnderlineMode : int
    {
        kUnderlineHot = 0,
        kUnderlineCold = 1,
    };
    enum EHeaderImageAlign : int
    {
        kHeaderImageLeft = 0,
        kHeaderImageRight = 1,
    };

    struct CImageEntry
    {
        QString Id;
        bool IsOverlay = false;
        std::shared_ptr<QImage> Image;
        // -1 until the image is added to its image list.
        int ImageListIndex = -1;
        // Read and stored; it has no effect on the display.
        bool AllowAutoMirror = false;
    };
    // Ordered by `Id` in ordinal string order.
    using CImageMap = std::map<QString, CImageEntry>;

    struct CColumn
    {
        QString ColumnId;
        // CInterfaceTextElmt::EHorizontalAlign.
        int Align = CInterfaceTextElmt::kAlignLeft;
        QString Label;
        // -1 means not given.
        int Width = -1;
        // Empty means no header image.
        QString HeaderImageId;
        int HeaderImageAlign = kHeaderImageLeft;
    };

    struct CGroup
    {
        QString GroupId;
        // CInterfaceTextElmt::EHorizontalAlign.
        int Align = CInterfaceTextElmt::kAlignLeft;
        QString Label;
    };

    struct CListViewInfo : CControlInfoOf<EControlKind::ListView>
    {
        void DescribeKind(QJsonObject& out) const override;

        int View = kViewReport;
        bool HasBorder = true;
        bool AcceptFiles = false;
        bool AlwaysShowSelection = true;
        int Sort = kSortNone;
        bool AllowEditText = false;
        bool WrapText = true;
        bool ColumnHeader = true;
        bool SortColHeader = false;
        int ItemsAlign = kItemsAlignTop;
        bool MultipleSel = false;
        bool AutoTip = true;
        bool HotTrack = false;
        int UnderlineMode = kUnderlineCold;
        bool HasCheckboxes = false;
        bool HeaderDragDrop = false;
        bool FullRowSelect = true;
        bool ShowGridLines = false;
        // ARGB; 0 means none: the border follows the window colour.
        CArgb BorderColor;
        CImageMap LargeIcons;
        CImageMap SmallIcons;
        CImageMap StateIcons;
        // `Columns` attribute `WidthFormat`: "Relative" true, "Absolute" false.
        bool RelativeWidths = true;
        std::vector<CColumn> Columns;
        std::vector<CGroup> Groups;
    };

    // Reads the list view's own children of a `Control` node, whose common
    // fields are already read. False when no view element was given: the
    // file then does not say what the list shows.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CListViewInfo& info);
    // A list view has no default height: false (the control is refused)
    // when the definition has no bottom edge.
    static bool CompleteDefinition(const CListViewInfo& info);
};
