// List views from files an author might get wrong, shown through
// `tessary-cli render` as a user sees them and on a live window: ten
// thousand columns, column widths far beyond the control, an image list
// naming a missing picture, a list view without a height or without a view.
// Nothing may crash or hang; the window shows what it can and the author
// hears which control lost what, and why.

#include "controls/InterfaceListViewCtrl.h"
#include "controls/ListViewColumns.h"
#include "loader/InterfaceLoader.h"
#include "tests/TestSupport.h"
#include "window/InterfaceWindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A window "W" of 300 x 200 pixels holding the given controls, and a
// list view "Mate" beside them that must always be shown.
QString WindowFile(const QString& controls)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
                          "<Interfaces Name=\"Bad list views\" Version=\"1\"><Window Id=\"W\">"
                          "<Position Width=\"300\" Height=\"200\"><IsAbsolute>true</IsAbsolute></Position>"
                          "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                          "<Control xsi:type=\"ListViewControl\" Id=\"Mate\"><Position Left=\"0\" Top=\"150\" "
                          "Width=\"100\" Height=\"40\"><Units>AllPixels</Units></Position><ListView/></Control>")
        + controls + QStringLiteral("</Controls></Window></Interfaces>");
}

QString ReportView(const QString& id, const QString& columns, const QString& extra = {},
                   const QString& position = QStringLiteral("Height=\"100\""))
{
    return QStringLiteral("<Control xsi:type=\"ListViewControl\" Id=\"%1\"><Position Left=\"10\" Top=\"10\" "
                          "Width=\"280\" %2><Units>AllPixels</Units></Position><ReportView/>%3%4</Control>")
        .arg(id, position, extra, columns);
}

QString ManyColumns(int count)
{
    QString columns = QStringLiteral("<Columns WidthFormat=\"Absolute\">");
    columns.reserve(count * 64);
    for (int i = 0; i < count; ++i)
        columns += QStringLiteral("<Column><ColumnId>C%1</ColumnId><Label>Column %1</Label><Width>40</Width></Column>")
                       .arg(i);
    return columns + QStringLiteral("</Columns>");
}

struct CCase
{
    const char* Name;
    QString Controls;
    // The list view that must be shown, with its column count; none for a
    // control that is left out.
    const char* ShownId;
    int Columns;
    // A text the author must see among the diagnostics.
    const char* Diagnostic;
};

std::vector<CCase> Cases()
{
    return {
        {"ten thousand columns", ReportView(QStringLiteral("Many"), ManyColumns(10000)), "Many", 10000, nullptr},
        {"absolute widths far over the control",
         ReportView(QStringLiteral("Wide"), QStringLiteral("<Columns WidthFormat=\"Absolute\"><Column><Width>5000</Width>"
                                                           "</Column><Column><Width>5000</Width></Column><Column/>"
                                                           "</Columns>")),
         "Wide", 3, nullptr},
        {"relative widths of thousands of percent",
         ReportView(QStringLiteral("Percent"), QStringLiteral("<Columns><Column><Width>4000</Width></Column><Column>"
                                                              "<Width>2147483647</Width></Column></Columns>")),
         "Percent", 2, "has columns wider than it can show"},
        {"an image list naming a missing picture",
         ReportView(QStringLiteral("Pictures"), QStringLiteral("<Columns><Column><HeaderImage>Gone</HeaderImage>"
                                                               "</Column></Columns>"),
                    QStringLiteral("<Images><SmallIcons><Image Id=\"Gone\"><Name>NoSuchPicture</Name></Image>"
                                   "</SmallIcons></Images>")),
         "Pictures", 1, "The list view \"Pictures\" leaves out the image \"Gone\" of its small icons"},
        {"no height", ReportView(QStringLiteral("Flat"), {}, {}, {}), nullptr, 0,
         "The list view \"Flat\" has no \"Height\""},
        {"no view",
         QStringLiteral("<Control xsi:type=\"ListViewControl\" Id=\"Blind\"><Position Left=\"10\" Top=\"10\" "
                        "Width=\"280\" Height=\"100\"><Units>AllPixels</Units></Position><Columns/></Control>"),
         nullptr, 0, "The list view \"Blind\" names no view"},
    };
}

TEST(ListViewBadInput, RenderShowsWhatItCanAndSaysWhy)
{
    for (const CCase& row : Cases()) {
        SCOPED_TRACE(row.Name);
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("input.xml"));
        ASSERT_TRUE(TestSupport::WriteUtf16File(input, WindowFile(row.Controls)));
        const QString output = dir.filePath(QStringLiteral("out.png"));
        const TestSupport::CCliResult result =
            TestSupport::RunCli({QStringLiteral("render"), input, QStringLiteral("W"), output});
        ASSERT_EQ(result.ExitCode, 0) << qPrintable(result.Out + result.Err);
        EXPECT_FALSE(QImage(output).isNull());
        if (row.Diagnostic != nullptr)
            EXPECT_TRUE(result.Err.contains(QLatin1String(row.Diagnostic))) << qPrintable(result.Err);
    }
}

// The same files on a live window: the list views that can be shown are,
// with all their columns, and the others are left out.
TEST(ListViewBadInput, LiveWindowKeepsTheUsableListViews)
{
    for (const CCase& row : Cases()) {
        SCOPED_TRACE(row.Name);
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("input.xml"));
        ASSERT_TRUE(TestSupport::WriteUtf16File(input, WindowFile(row.Controls)));
        CInterfaceLoader loader(nullptr);
        ASSERT_TRUE(loader.LoadFile(input)) << qPrintable(loader.GetParseErrorText());
        auto definition = std::make_shared<CInterfaceWindowInfo>();
        ASSERT_TRUE(loader.ReadWindowById(QStringLiteral("W"), *definition));
        CInterfaceWindow window(nullptr, true, CArgb{0xFF83C0D9u});
        ASSERT_TRUE(window.LoadDefinition(definition));
        ASSERT_TRUE(window.Create(nullptr, CInterfaceWindow::kOptionStandAlone, false))
            << qPrintable(window.Diagnostics().join(u'\n'));
        QApplication::processEvents();
        EXPECT_NE(window.FindControl(QStringLiteral("Mate")), nullptr) << "the other list view is shown";
        if (row.ShownId == nullptr) {
            for (const char* refused : {"Flat", "Blind"})
                EXPECT_EQ(window.FindControl(QLatin1String(refused)), nullptr) << refused;
            continue;
        }
        auto* control = dynamic_cast<CInterfaceListViewCtrl*>(window.FindControl(QLatin1String(row.ShownId)).get());
        ASSERT_NE(control, nullptr);
        QTreeWidget* tree = control->ReportWidget();
        ASSERT_NE(tree, nullptr);
        EXPECT_TRUE(tree->isVisible());
        const QHeaderView* header = tree->header();
        ASSERT_EQ(header->count(), row.Columns);
        long long total = 0;
        for (int i = 0; i < header->count(); ++i) {
            EXPECT_GE(header->sectionSize(i), 0);
            EXPECT_LE(header->sectionSize(i), kMaxColumnWidth);
            total += header->sectionSize(i);
        }
        EXPECT_LE(total, kMaxColumnsTotalWidth);
        EXPECT_TRUE(control->FillSampleItems());
        QApplication::processEvents();
    }
}

} // namespace
