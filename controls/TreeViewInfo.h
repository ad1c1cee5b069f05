#pragma once

#include "definitions/ControlInfo.h"

#include <QImage>
#include <map>
#include <memory>

class IDefinitionReader;
class CXmlNode;

// A tree view with its options, border colour and two image lists. The
// file defines no items.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceTreeViewCtrl takes these names from it.
struct CTreeViewDefinition
{
    struct CImageEntry
    {
        // The `Id` attribute for normal icons, the image's name for state icons.
        QString Key;
        bool IsOverlay = false;
        std::shared_ptr<QImage> Image;
        // -1 until the image is added to its image list.
        int ImageListIndex = -1;
    };
    // Ordered by key in ordinal string order.
    using CImageMap = std::map<QString, CImageEntry>;

    struct CTreeViewInfo : CControlInfoOf<EControlKind::TreeView>
    {
        void DescribeKind(QJsonObject& out) const override;

        bool HasBorder = true;
        bool AcceptFiles = false;
        bool AlwaysShowSelection = true;
        bool AllowEditText = false;
        bool HotTrack = false;
        bool HasCheckboxes = false;
        bool SingleExpand = false;
        bool HasButtons = true;
        bool HasLines = true;
        // Attribute `LineAtRoot` of `Attributes`/`HasLines`.
        bool LineAtRoot = true;
        // ARGB; 0 means none: the border follows the window colour.
        CArgb BorderColor;
        CImageMap NormalIcons;
        CImageMap StateIcons;
    };

    // Reads the tree view's own children of a `Control` node, whose common
    // fields are already read. Always true: what cannot be read keeps its
    // default, and pictures that cannot be loaded or lack an `Id` are left
    // out of their list.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CTreeViewInfo& info);
    // A tree view has no default height: false when the definition gives
    // none, and the control is then not made.
    static bool CompleteDefinition(const CTreeViewInfo& info);
};
