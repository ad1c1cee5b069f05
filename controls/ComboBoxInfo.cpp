/*
 * Turns the children of a combo box's `Control` node into its definition, describes that
 * definition as JSON and prepares its items for a list. Items and images are gathered in maps
 * keyed by `Id`, so the file's own order is lost: the items come out by `Id`, or by text once
 * StringItemsInAddOrder has sorted them. An entry that cannot be used is reported to the reader
 * and left out, and the rest of the definition is still read. An item's text can also carry an
 * image number behind a marker character, which one function here writes and another splits off
 * again.
 */
#include "controls/ComboBoxInfo.h"

#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"
#include "platform/Collation.h"
#include "platform/Rounding.h"

#include <QJsonArray>
#include <algorithm>

namespace {

constexpr CEnumWord kOwnerDrawWords[] = {
    {"None", kOwnerDrawNone},
    {"Fixed", kOwnerDrawFixed},
    {"Variable", kOwnerDrawVariable},
};

} // namespace

void ReadOwnerDraw(const CXmlNode& attributes, int& ownerDraw)
{
    ReadElementWord(attributes, "OwnerDraw", kOwnerDrawWords, ownerDraw);
}

// Adds to `out` without clearing it, so a second `Items` element continues the first and its ids
// are checked against those already there. `owner` only words the diagnostics. Children with
// another name are skipped silently.
void ReadStringItems(const IDefinitionReader& reader, const CXmlNode& items, const QString& owner,
                     std::map<QString, QString>& out)
{
    for (CXmlNode item = items.FirstChild(); item; item = item.Next()) {
        if (!item.NameIsNoCase("Item"))
            continue;
        QString id;
        item.Attribute("Id", id);
        QString text;
        item.Text(text);
        // emplace keeps an existing entry: the first item of an `Id` wins.
        const auto [kept, added] = out.emplace(id, text);
        if (added)
            continue;
        if (id.isEmpty())
            reader.DiagnoseDropped(item, QStringLiteral("The item \"%1\" of %2 was left out: it has no \"Id\", and only "
                                                        "the first item without one, \"%3\", is kept")
                                             .arg(text, owner, kept->second));
        else
            reader.DiagnoseDropped(item, QStringLiteral("The item \"%1\" of %2 was left out: its \"Id\" \"%3\" is that "
                                                        "of the item \"%4\" before it")
                                             .arg(text, owner, id, kept->second));
    }
}

// Cuts the text at the first marker, even when no usable number follows. With 12 as the digits,
// "Red", marker, "12ab" gives "Red" and image 12; "Red", marker, "x" gives "Red" and -1.
// `imageNumber` may be null when only the text is wanted.
QString SplitComboItemText(const QString& stored, int* imageNumber)
{
    if (imageNumber != nullptr)
        *imageNumber = -1;
    const qsizetype marker = stored.indexOf(QChar(CComboBoxDefinition::kImageMarker));
    if (marker < 0)
        return stored;
    if (imageNumber != nullptr) {
        // The digits right after the marker; anything else ends the number,
        // and a number too long for an int gives no image.
        qsizetype end = marker + 1;
        // isDigit also accepts the digits of other scripts, so the second test limits the number
        // to 0-9.
        while (end < stored.size() && stored.at(end).isDigit() && stored.at(end).unicode() < 0x80)
            ++end;
        bool ok = false;
        const int number = stored.mid(marker + 1, end - marker - 1).toInt(&ok);
        if (ok)
            *imageNumber = number;
    }
    return stored.left(marker);
}

// The counterpart of SplitComboItemText: "Red" with 3 splits back into "Red" and 3. The text must
// not hold the marker itself, since the split happens at the first one. A negative number comes
// back as -1, because the minus sign is no digit.
QString ComboItemTextWithImage(const QString& text, int imageNumber)
{
    return text + QChar(CComboBoxDefinition::kImageMarker) + QString::number(imageNumber);
}

// Returns true in every case: a bad image or item costs only that entry, not the control.
bool CComboBoxDefinition::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CComboBoxInfo& info)
{
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes")) {
            ReadElementBool(child, "AcceptFiles", info.AcceptFiles);
            ReadElementBool(child, "AllowEdit", info.AllowEdit);
            ReadElementBool(child, "AutoSort", info.AutoSort);
            ReadOwnerDraw(child, info.OwnerDraw);
        } else if (child.NameIsNoCase("BorderColor")) {
            reader.ReadColorEx(info, child, &info.BorderColor, nullptr, nullptr);
        } else if (child.NameIsNoCase("Images")) {
            for (CXmlNode image = child.FirstChild(); image; image = image.Next()) {
                if (!image.NameIsNoCase("Image"))
                    continue;
                CImageEntry entry;
                image.Attribute("Id", entry.Id);
                if (!reader.ReadImageRef(image, entry.Image) || !entry.Image || entry.Image->isNull()) {
                    reader.DiagnoseDropped(image, QStringLiteral("The image \"%1\" of the combo box \"%2\" could not be "
                                                          "read and was left out")
                                               .arg(entry.Id, info.Id));
                    continue;
                }
                if (entry.Id.isEmpty()) {
                    reader.DiagnoseDropped(image, QStringLiteral("An image of the combo box \"%1\" has no Id and was left "
                                                          "out")
                                               .arg(info.Id));
                    continue;
                }
                const QString id = entry.Id;
                // Assigning through the key replaces an earlier image with the same `Id`, so the
                // last usable one wins without a diagnostic, whereas for items the first wins.
                info.Images[id] = std::move(entry);
            }
        } else if (child.NameIsNoCase("Items")) {
            ReadStringItems(reader, child, QStringLiteral("the combo box \"%1\"").arg(info.Id), info.Items);
        }
    }
    return true;
}

// Replaces any `Bottom` already set with one derived from `Top`, so the placement must be read
// before this runs; running it again changes nothing. The sum is made in 64 bits because a `Top`
// near the largest int would overflow before it could be clamped.
void CComboBoxDefinition::CompleteDefinition(CComboBoxInfo& info)
{
    CPlacement& placement = info.Placement;
    placement.Bottom = ClampToInt(qint64(placement.Top) + (placement.SizeInPixels ? kDropDownExtentPixels : kDropDownExtentUnits));
}

// The array follows the map's order, which compares ids as strings: "10" comes before "2".
QJsonArray DescribeStringItems(const std::map<QString, QString>& items)
{
    QJsonArray out;
    for (const auto& [id, text] : items) {
        QJsonObject item;
        item[QStringLiteral("Id")] = id;
        item[QStringLiteral("Text")] = text;
        out.append(item);
    }
    return out;
}

void CComboBoxDefinition::CComboBoxInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("AcceptFiles")] = AcceptFiles;
    out[QStringLiteral("AllowEdit")] = AllowEdit;
    out[QStringLiteral("BorderColor")] = DescribeColor(BorderColor);
    out[QStringLiteral("AutoSort")] = AutoSort;
    out[QStringLiteral("OwnerDraw")] = OwnerDraw;
    QJsonArray images;
    for (const auto& [id, entry] : Images) {
        QJsonObject image;
        image[QStringLiteral("Id")] = entry.Id;
        image[QStringLiteral("Image")] = DescribeImage(entry.Image);
        image[QStringLiteral("ImageNumber")] = entry.ImageNumber;
        images.append(image);
    }
    out[QStringLiteral("Images")] = images;
    out[QStringLiteral("Items")] = DescribeStringItems(Items);
}

// Without `autoSort` the items stay in `Id` order. Sorting compares only the texts, and being
// stable it leaves items with equal texts in `Id` order. For example, "1" Pear and "2" Apple stay
// as they are unsorted, and become Apple, Pear when sorted.
CStringItemList StringItemsInAddOrder(const std::map<QString, QString>& items, bool autoSort)
{
    CStringItemList list(items.begin(), items.end());
    if (autoSort) {
        const QCollator collator = SortedListCollator();
        std::stable_sort(list.begin(), list.end(),
                         [&collator](const auto& a, const auto& b) { return collator.compare(a.second, b.second) < 0; });
    }
    return list;
}

// Makes three placeholder items whose id and text are the same: for a control "List" they are
// "List item 1" to "List item 3".
CStringItemList SampleStringItems(const QString& controlId)
{
    CStringItemList list;
    for (int i = 1; i <= 3; ++i) {
        const QString text = QStringLiteral("%1 item %2").arg(controlId).arg(i);
        list.emplace_back(text, text);
    }
    return list;
}
