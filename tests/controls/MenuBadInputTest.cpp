// Menus an author should not write, read through `tessary-cli dump` as the
// tester reads them: a huge menu is read whole, submenus nested beyond the
// reader's limit are left out with a diagnostic (and nesting past the XML
// service's own limit fails the file with the parser's message), and empty
// texts stay empty.

#include "controls/MenuButtonInfo.h"
#include "tests/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

using TestSupport::CCliResult;

QString MenuFile(const QString& controlBody)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
                          "<Interfaces Name=\"Bad\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                          "<Window Id=\"W\"><Position Width=\"100\" Height=\"60\"/><Controls>\n"
                          "<Control xsi:type=\"MenuButtonControl\" Id=\"M\"><Position Left=\"1\" Top=\"1\" Width=\"40\"/>\n")
        + controlBody + QStringLiteral("</Control></Controls></Window></Interfaces>\n");
}

// A menu whose first item is a submenu holding a submenu ... `depth` deep,
// with one entry at the bottom.
QString NestedMenu(int depth)
{
    QString body = QStringLiteral("<Menu>\n");
    for (int i = 1; i <= depth; ++i)
        body += QStringLiteral("<SubMenu Id=\"S%1\" Label=\"Level %1\">\n").arg(i);
    body += QStringLiteral("<MenuEntry Id=\"Bottom\">Bottom</MenuEntry>\n");
    for (int i = 0; i < depth; ++i)
        body += QStringLiteral("</SubMenu>\n");
    return MenuFile(body + QStringLiteral("</Menu>\n"));
}

QString HugeMenu(int entries)
{
    QString body = QStringLiteral("<Menu>");
    body.reserve(entries * 48);
    for (int i = 1; i <= entries; ++i)
        body += QStringLiteral("<MenuEntry Id=\"E%1\">Entry %1</MenuEntry>").arg(i);
    return MenuFile(body + QStringLiteral("</Menu>\n"));
}

QJsonObject MenuButtonFields(const CCliResult& result)
{
    const QJsonObject root = QJsonDocument::fromJson(result.Out.toUtf8()).object();
    return root[QStringLiteral("Windows")][0][QStringLiteral("Controls")][0][QStringLiteral("Fields")].toObject();
}

QJsonArray MenuItems(const CCliResult& result)
{
    return MenuButtonFields(result)[QStringLiteral("Menu")][QStringLiteral("Items")].toArray();
}

// How many submenus lie on the path of first items.
int SubMenuDepth(QJsonArray items)
{
    int depth = 0;
    while (!items.isEmpty() && items[0][QStringLiteral("Kind")].toInt() == CInterfaceMenuDefinition::kItemSubMenu) {
        ++depth;
        items = items[0][QStringLiteral("Items")].toArray();
    }
    return depth;
}

// Whether the loader reported anything it dropped or defaulted.
bool Diagnosed(const CCliResult& result)
{
    return result.Err.contains(QStringLiteral("tessary-cli: line"));
}

struct CBadMenu
{
    const char* Name;
    // Built when the test runs: some are large.
    std::function<QString()> File;
    int ExitCode;
    std::function<void(const CCliResult&)> Check;
};

TEST(MenuBadInput, ReadAsTheTesterReadsIt)
{
    const int limit = CInterfaceMenuDefinition::kMaxMenuLevels;
    const CBadMenu rows[] = {
        {"ten thousand entries", [] { return HugeMenu(10000); }, 0,
         [](const CCliResult& result) {
             const QJsonArray items = MenuItems(result);
             ASSERT_EQ(items.size(), 10000);
             EXPECT_EQ(items[9999][QStringLiteral("Id")].toString(), QStringLiteral("E10000"));
             EXPECT_EQ(items[9999][QStringLiteral("Label")].toString(), QStringLiteral("Entry 10000"));
             EXPECT_FALSE(Diagnosed(result)) << result.Err.toStdString();
         }},
        {"submenus nested to the limit", [limit] { return NestedMenu(limit - 1); }, 0,
         [limit](const CCliResult& result) {
             EXPECT_EQ(SubMenuDepth(MenuItems(result)), limit - 1);
             EXPECT_FALSE(Diagnosed(result)) << result.Err.toStdString();
         }},
        {"submenus nested 100 deep", [] { return NestedMenu(100); }, 0,
         [limit](const CCliResult& result) {
             // The menu keeps its first levels; the submenu that would open
             // one level too deep goes, with everything in it.
             const QJsonArray items = MenuItems(result);
             EXPECT_EQ(SubMenuDepth(items), limit - 1);
             EXPECT_EQ(result.Err.count(QStringLiteral("menus deep")), 1) << result.Err.toStdString();
             EXPECT_TRUE(result.Err.contains(
                 QStringLiteral("The submenu \"S%1\" would open more than %2 menus deep").arg(limit).arg(limit)))
                 << result.Err.toStdString();
         }},
        {"submenus nested 1,000 deep", [] { return NestedMenu(1000); }, 1,
         [](const CCliResult& result) {
             // Deeper than the XML service reads at all: the file fails to
             // load with the tester's message and the parser's reason.
             EXPECT_TRUE(result.Out.startsWith(QStringLiteral(
                 "No interface is currently loaded\nAn error occured while loading the XML file.\n")))
                 << result.Out.toStdString();
             EXPECT_TRUE(result.Out.contains(QStringLiteral("depth"), Qt::CaseInsensitive)) << result.Out.toStdString();
         }},
        {"empty caption and labels",
         [] {
             return MenuFile(QStringLiteral("<Caption></Caption><Menu><MenuEntry Id=\"E\"></MenuEntry>"
                                            "<SubMenu Id=\"S\"><MenuEntry Id=\"In\"/></SubMenu>"
                                            "<SubMenu Id=\"T\" Label=\"\"/></Menu>"));
         },
         0,
         [](const CCliResult& result) {
             const QJsonObject fields = MenuButtonFields(result);
             EXPECT_EQ(fields[QStringLiteral("Caption")].toString(), QString());
             const QJsonArray items = MenuItems(result);
             ASSERT_EQ(items.size(), 3);
             for (const QJsonValue& item : items)
                 EXPECT_EQ(item[QStringLiteral("Label")].toString(), QString());
             EXPECT_EQ(items[1][QStringLiteral("Items")].toArray().size(), 1);
             EXPECT_FALSE(Diagnosed(result)) << result.Err.toStdString();
         }},
    };
    const QTemporaryDir folder;
    for (const CBadMenu& row : rows) {
        SCOPED_TRACE(row.Name);
        const QString path = folder.filePath(QStringLiteral("menu.xml"));
        ASSERT_TRUE(TestSupport::WriteUtf16File(path, row.File()));
        const CCliResult result = TestSupport::RunCli({QStringLiteral("dump"), path});
        ASSERT_EQ(result.ExitCode, row.ExitCode) << result.Out.toStdString() << result.Err.toStdString();
        row.Check(result);
    }
}

} // namespace
