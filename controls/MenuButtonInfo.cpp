/*
 * Reads a menu button's own child elements from its XML node into an info record and describes
 * that record as JSON. The nested menu is the bulk of the work: reading walks the XML with an
 * explicit stack of levels and builds a tree of items, while describing walks that tree by
 * recursion. Labels and the caption go through the reader's translation first and fall back to the
 * text in the file. Because the caption is looked up by the control's id, that id must be in the
 * record before the reading starts.
 */
#include "controls/MenuButtonInfo.h"

#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"

#include <QJsonArray>

namespace {

using CMenuItemInfo = CInterfaceMenuDefinition::CMenuItemInfo;

constexpr CEnumWord kHPosWords[] = {
    {"Left", CMenuButtonDefinition::kMenuLeft},
    {"CenterLeft", CMenuButtonDefinition::kMenuCenterLeft},
    {"CenterRight", CMenuButtonDefinition::kMenuCenterRight},
    {"Right", CMenuButtonDefinition::kMenuRight},
};

constexpr CEnumWord kVPosWords[] = {
    {"Top", CMenuButtonDefinition::kMenuTop},
    {"Bottom", CMenuButtonDefinition::kMenuBottom},
};

// Entries and submenus share this prefix, so an entry and a submenu with the same id ask for the
// same translation.
const QString kMenuPrefix = QStringLiteral("Mnu");

// The label of an entry or submenu: the translation of its id when there
// is one, else the given text, with its escapes replaced.
QString ItemLabel(const IDefinitionReader& reader, const QString& id, const QString& text)
{
    QString label;
    if (!reader.TranslateText(label, kMenuPrefix, id))
        label = text;
    // Runs on both paths, so translated text has its escapes replaced just like text from the
    // file.
    reader.ProcessText(label, kMenuPrefix, id);
    return label;
}

QJsonArray DescribeMenuItems(const std::vector<CMenuItemInfo>& items)
{
    QJsonArray out;
    for (const CMenuItemInfo& item : items)
        out.append(DescribeMenuItem(item));
    return out;
}

} // namespace

// Appends to `items` without clearing it, in document order. With entry A, a submenu S holding B,
// then entry C, the list becomes A, S, C, and B lands in the list of S. Elements with other names
// are skipped along with their children.
void CInterfaceMenuDefinition::ReadMenuItems(const IDefinitionReader& reader, const CXmlNode& node,
                                             std::vector<CMenuItemInfo>& items)
{
    // The levels being read, innermost last: the next child to look at and
    // the list it goes into. Keeping them here rather than on the call stack
    // lets a file nest as deep as it likes without harm; each list belongs
    // to the last item of the list one level up, which does not grow while
    // the inner level is read, so the pointers stay valid.
    struct CLevel
    {
        CXmlNode Next;
        std::vector<CMenuItemInfo>* Items;
    };
    std::vector<CLevel> levels{{node.FirstChild(), &items}};
    while (!levels.empty()) {
        const CXmlNode child = levels.back().Next;
        if (!child) {
            levels.pop_back();
            continue;
        }
        // Step to the sibling before handling the child: the `continue` below relies on it, and
        // pushing a level may move the stack's storage.
        levels.back().Next = child.Next();
        // This refers to the item list itself, not to the stack entry, so it stays valid when
        // `levels` grows.
        std::vector<CMenuItemInfo>& list = *levels.back().Items;
        if (child.NameIsNoCase("MenuEntry")) {
            CMenuItemInfo entry;
            entry.Kind = kItemEntry;
            child.Attribute("Id", entry.Id);
            QString text;
            child.Text(text);
            entry.Label = ItemLabel(reader, entry.Id, text);
            list.push_back(std::move(entry));
        } else if (child.NameIsNoCase("Separator")) {
            CMenuItemInfo separator;
            separator.Kind = kItemSeparator;
            list.push_back(std::move(separator));
        } else if (child.NameIsNoCase("SubMenu")) {
            CMenuItemInfo submenu;
            submenu.Kind = kItemSubMenu;
            child.Attribute("Id", submenu.Id);
            // The top menu counts as one level. If the limit were 2, a submenu of the top menu
            // would pass (size 1), and one inside it would be dropped (size 2). The limit also
            // bounds the recursion that later describes the items.
            if (levels.size() >= std::size_t(kMaxMenuLevels)) {
                reader.DiagnoseDropped(child, QStringLiteral("The submenu \"%1\" would open more than %2 menus deep and was "
                                                      "left out with its items")
                                           .arg(submenu.Id)
                                           .arg(kMaxMenuLevels));
                continue;
            }
            QString text;
            child.Attribute("Label", text);
            submenu.Label = ItemLabel(reader, submenu.Id, text);
            list.push_back(std::move(submenu));
            // The address is taken only after the submenu has been moved into the list, since the
            // local object's own list is not the one kept.
            levels.push_back({child.FirstChild(), &list.back().Items});
        }
    }
}

bool CMenuButtonDefinition::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node,
                                           CMenuButtonInfo& info)
{
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes")) {
            ReadElementBool(child, "AlwaysDisplayBorder", info.AlwaysDisplayBorder);
            ReadElementBool(child, "AdjustArrowPos", info.AdjustArrowPos);
            QString word;
            // Any other word leaves the value as it was.
            if (ReadElementString(child, "DwmAnimations", word)) {
                if (word.compare(QLatin1String("Allow"), Qt::CaseInsensitive) == 0)
                    info.DwmAnimations = true;
                else if (word.compare(QLatin1String("Disallow"), Qt::CaseInsensitive) == 0)
                    info.DwmAnimations = false;
            }
        } else if (child.NameIsNoCase("Menu")) {
            const CXmlAttributes attributes(child);
            ReadAttributeString(attributes, "Id", info.Menu.Id);
            ReadAttributeWord(attributes, "HPos", kHPosWords, info.HPos);
            ReadAttributeWord(attributes, "VPos", kVPosWords, info.VPos);
            CInterfaceMenuDefinition::ReadMenuItems(reader, child, info.Menu.Items);
        } else if (child.NameIsNoCase("Image")) {
            reader.ReadImageRef(child, info.Image);
            ReadAttributeInt(CXmlAttributes(child), "Margin", info.ImageMargin);
        } else if (child.NameIsNoCase("TextColor")) {
            reader.ReadColorEx(info, child, nullptr, nullptr, &info.TextColor);
        } else if (child.NameIsNoCase("Caption")) {
            if (!reader.TranslateText(info.Caption, QStringLiteral("Btn"), info.Id))
                child.Text(info.Caption);
            reader.ProcessText(info.Caption, QStringLiteral("Btn"), info.Id);
        }
    }
    // Absent elements are no error; their fields keep the values they had on entry.
    return true;
}

// Calls itself through DescribeMenuItems for the nested items. Entries and separators get an empty
// `Items` array, so each item has the same four keys.
QJsonObject DescribeMenuItem(const CInterfaceMenuDefinition::CMenuItemInfo& item)
{
    QJsonObject out;
    out[QStringLiteral("Kind")] = item.Kind;
    out[QStringLiteral("Id")] = item.Id;
    out[QStringLiteral("Label")] = item.Label;
    out[QStringLiteral("Items")] = DescribeMenuItems(item.Items);
    return out;
}

void CMenuButtonDefinition::CMenuButtonInfo::DescribeKind(QJsonObject& out) const
{
    // Positions go out as enum numbers, not as the words used in the XML.
    out[QStringLiteral("HPos")] = HPos;
    out[QStringLiteral("VPos")] = VPos;
    QJsonObject menu;
    menu[QStringLiteral("Id")] = Menu.Id;
    menu[QStringLiteral("Items")] = DescribeMenuItems(Menu.Items);
    out[QStringLiteral("Menu")] = menu;
    out[QStringLiteral("AlwaysDisplayBorder")] = AlwaysDisplayBorder;
    out[QStringLiteral("AdjustArrowPos")] = AdjustArrowPos;
    out[QStringLiteral("Caption")] = Caption;
    out[QStringLiteral("TextColor")] = DescribeSharedColor(TextColor);
    out[QStringLiteral("Image")] = DescribeImage(Image);
    out[QStringLiteral("ImageMargin")] = ImageMargin;
}
