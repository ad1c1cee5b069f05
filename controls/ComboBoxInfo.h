#pragma once

#include "definitions/ControlInfo.h"

#include <QImage>
#include <QJsonArray>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class IDefinitionReader;
class CXmlNode;

// Owner-draw styles shared by the combo box and the list box.
enum EOwnerDraw : int
{
    kOwnerDrawNone = 0,
    kOwnerDrawFixed = 1,
    kOwnerDrawVariable = 2,
};

// A drop-down string list whose items may show an image in front.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceComboBoxCtrl takes these names from it.
struct CComboBoxDefinition
{
    struct CImageEntry
    {
        QString Id;
        std::shared_ptr<QImage> Image;
        // -1 until the control numbers its images.
        int ImageNumber = -1;
    };

    struct CComboBoxInfo : CControlInfoOf<EControlKind::ComboBox>
    {
        void DescribeKind(QJsonObject& out) const override;

        bool AcceptFiles = false;
        bool AllowEdit = false;
        // ARGB; 0 means none: the border takes the accent colour.
        CArgb BorderColor;
        bool AutoSort = false;
        int OwnerDraw = kOwnerDrawNone;
        // Ordered by `Id` in ordinal string order; a repeated `Id` replaces the earlier image.
        std::map<QString, CImageEntry> Images;
        // `Id` to text, ordered by `Id` in ordinal string order; a repeated
        // `Id` keeps the first item.
        std::map<QString, QString> Items;
    };

    // The character that ties a combo item to an image: written into the
    // item text, followed by the decimal image number, and never shown.
    static constexpr char16_t kImageMarker = 0xDEA0;
    // The height of the combo box's window: the platform's combo box takes
    // it as the extent of its dropped-down list, whatever the file gave.
    static constexpr int kDropDownExtentPixels = 300;
    static constexpr int kDropDownExtentUnits = 200;

    // Reads the combo box's own children of a `Control` node, whose common
    // fields are already read. Always true: an unreadable child leaves its
    // defaults, and an image without a picture or an `Id` is skipped.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CComboBoxInfo& info);
    // Gives the combo box the height of its drop-down extent (300 pixels or
    // 200 dialog units from its top).
    static void CompleteDefinition(CComboBoxInfo& info);
};

// The item text shown for a stored combo item text, and the image number
// the marker gives (-1 without marker or number): the text is cut at the
// first marker.
QString SplitComboItemText(const QString& stored, int* imageNumber);
// The stored text of an item with an image: the text, the marker and the
// image number.
QString ComboItemTextWithImage(const QString& text, int imageNumber);

// Reads the `Item` children (name ignoring case) of an `Items` element: the
// attribute `Id` and the element's text. A repeated `Id` keeps the first
// item, which keeps its place in `Id` order; items without an `Id` share
// the empty one, so only the first of them is kept. The author hears of
// each item left out, at its line; `owner` names the control, as in
// "the combo box \"Colors\"".
void ReadStringItems(const IDefinitionReader& reader, const CXmlNode& items, const QString& owner,
                     std::map<QString, QString>& out);
// Reads an `OwnerDraw` word of an `Attributes` element: "None", "Fixed" or
// "Variable".
void ReadOwnerDraw(const CXmlNode& attributes, int& ownerDraw);

// The items of a combo box or list box in `Id` order, as [{"Id", "Text"}].
QJsonArray DescribeStringItems(const std::map<QString, QString>& items);

// Item `Id` and text pairs in the order they are added to a string list.
using CStringItemList = std::vector<std::pair<QString, QString>>;
// The items of a map in `Id` order; with `autoSort`, ordered by text as the
// platform's sorted lists keep them instead (SortedListCollator; items of
// equal text keep their `Id` order).
CStringItemList StringItemsInAddOrder(const std::map<QString, QString>& items, bool autoSort);
// The sample rows of a string list without items: "<Id> item 1" to
// "<Id> item 3", with the `Id` of each row the same text.
CStringItemList SampleStringItems(const QString& controlId);
