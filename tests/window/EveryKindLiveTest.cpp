// Every control kind of the format is shown: one window holding one control
// of each kind, made from an interface file as the tester makes it, has a
// live control with a visible widget for each, and nothing is left out; and
// every kind that scrolls has the platform's scroll bars.

#include "controls/ControlKinds.h"
#include "controls/InterfaceControl.h"
#include "platform/SystemMetrics.h"
#include "tests/TestSupport.h"
#include "window/InterfaceWindow.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using TestSupport::CCollectedDiagnostics;

// What a kind needs beyond its position to be usable at all.
QString RequiredChildren(const QString& typeName)
{
    if (typeName == QLatin1String("ListViewControl"))
        return QStringLiteral("<ReportView/>");
    return {};
}

// One control per row of the kind table, laid out in a grid, each with a
// size so that no kind has to fall back to a default height.
QString EveryKindFile()
{
    QString controls;
    int index = 0;
    for (const CControlKind& kind : AllControlKinds()) {
        const int left = 10 + (index % 4) * 150;
        const int top = 40 + (index / 4) * 80;
        const QString typeName = QLatin1String(kind.TypeName);
        controls += QStringLiteral("<Control xsi:type=\"%1\" Id=\"Kind%2\"><Position Left=\"%3\" Top=\"%4\" Width=\"140\" "
                                   "Height=\"70\"><Units>AllPixels</Units></Position>%5</Control>\n")
                        .arg(typeName, QString::number(index), QString::number(left), QString::number(top),
                             RequiredChildren(typeName));
        ++index;
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
                          "<Interfaces Name=\"Every kind\" Version=\"1.0\">\n"
                          "<Window Id=\"EveryKind\"><WindowTmpl><Borders Type=\"Simple\"/></WindowTmpl>"
                          "<Position Width=\"620\" Height=\"520\"><IsAbsolute>true</IsAbsolute></Position>\n"
                          "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n%1</Controls></Window>\n"
                          "</Interfaces>\n")
        .arg(controls);
}

TEST(EveryKindLive, OneWindowBuildsAControlOfEveryKind)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = QDir(folder.path()).filePath(QStringLiteral("every.xml"));
    ASSERT_TRUE(TestSupport::WriteUtf16File(file, EveryKindFile()));

    CCollectedDiagnostics diagnostics;
    std::unique_ptr<CInterfaceWindow> window;
    const QString failure = TestSupport::OpenLiveWindow(file, QStringLiteral("EveryKind"), window, &diagnostics);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(diagnostics.Messages.isEmpty()) << diagnostics.All().toStdString();
    EXPECT_TRUE(window->Diagnostics().isEmpty()) << window->Diagnostics().join(u'\n').toStdString();

    int index = 0;
    for (const CControlKind& kind : AllControlKinds()) {
        SCOPED_TRACE(kind.TypeName);
        const CInterfaceControlPtr control = window->FindControl(QStringLiteral("Kind%1").arg(index++));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetInfo().Kind, kind.Kind);
        ASSERT_NE(control->Widget(), nullptr);
        EXPECT_TRUE(control->Widget()->isVisible());
        EXPECT_FALSE(control->Widget()->geometry().isEmpty());
    }
    // The window draws with all of them in it.
    const QImage picture = window->RenderToImage();
    EXPECT_EQ(picture.size(), window->size());
}

// Every kind that scrolls has scroll bars as wide as the platform's system
// metric, 17 pixels at 96 dpi, inside its custom frame: edits, rich edits,
// list boxes, tree views, list views, code editors, the list a combo box
// drops down, and scroll bar controls, whatever width the file gives them.
TEST(EveryKindLive, ScrollBarsTakeThePlatformsWidth)
{
    QString items;
    for (int i = 0; i < 30; ++i)
        items += QStringLiteral("<Item Id=\"%1\">Item %1</Item>").arg(i, 2, 10, QChar(u'0'));
    const QString position = QStringLiteral("<Position Left=\"%1\" Top=\"%2\" Width=\"140\" Height=\"60\">"
                                            "<Units>AllPixels</Units></Position>");
    const struct CRow
    {
        const char* Id;
        QString Control;
    } rows[] = {
        {"Edit", QStringLiteral("<Control xsi:type=\"EditControl\" Id=\"Edit\">%1<Attributes><Multiline>true"
                                "</Multiline><VScroll>true</VScroll></Attributes></Control>")},
        {"RichEdit", QStringLiteral("<Control xsi:type=\"RichEditControl\" Id=\"RichEdit\">%1<Attributes><Multiline>"
                                    "true</Multiline><AlwaysShowScrollBars>true</AlwaysShowScrollBars></Attributes>"
                                    "</Control>")},
        {"ListBox", QStringLiteral("<Control xsi:type=\"ListBoxControl\" Id=\"ListBox\">%1<Items>%2</Items></Control>")},
        {"Tree", QStringLiteral("<Control xsi:type=\"TreeViewControl\" Id=\"Tree\">%1</Control>")},
        {"Report", QStringLiteral("<Control xsi:type=\"ListViewControl\" Id=\"Report\">%1<ReportView/><Columns><Column>"
                                  "<ColumnId>C</ColumnId><Label>C</Label></Column></Columns></Control>")},
        {"Icons", QStringLiteral("<Control xsi:type=\"ListViewControl\" Id=\"Icons\">%1<LargeIconView/></Control>")},
        {"Code", QStringLiteral("<Control xsi:type=\"CodeEditControl\" Id=\"Code\">%1</Control>")},
        {"Combo", QStringLiteral("<Control xsi:type=\"ComboBoxControl\" Id=\"Combo\">%1<Items>%2</Items></Control>")},
        {"Bar", QStringLiteral("<Control xsi:type=\"ScrollBarControl\" Id=\"Bar\">%1<VerticalBar/></Control>")},
    };
    QString controls;
    int index = 0;
    for (const CRow& row : rows) {
        const int left = 10 + (index % 4) * 150;
        const int top = 40 + (index / 4) * 80;
        QString control = row.Control;
        if (control.contains(QStringLiteral("%2")))
            control = control.arg(position.arg(left).arg(top), items);
        else
            control = control.arg(position.arg(left).arg(top));
        controls += control;
        ++index;
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = QDir(folder.path()).filePath(QStringLiteral("scrolling.xml"));
    ASSERT_TRUE(TestSupport::WriteUtf16File(
        file, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Interfaces Name=\"Scrolling\" Version=\"1.0\">"
                             "<Window Id=\"W\"><WindowTmpl><Borders Type=\"Simple\"/></WindowTmpl>"
                             "<Position Width=\"620\" Height=\"300\"><IsAbsolute>true</IsAbsolute></Position>"
                             "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">%1</Controls></Window>"
                             "</Interfaces>\n")
                  .arg(controls)));
    std::unique_ptr<CInterfaceWindow> window;
    const QString failure = TestSupport::OpenLiveWindow(file, QStringLiteral("W"), window);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    ASSERT_EQ(SystemScrollBarWidth(), 17) << "the tests run at 96 dpi";

    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Id);
        const CInterfaceControlPtr control = window->FindControl(QLatin1String(row.Id));
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->Widget(), nullptr);
        control->FillSampleItems();
        QWidget* widget = control->Widget();
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            combo->showPopup();
            QApplication::processEvents();
            widget = combo->view();
        }
        QApplication::processEvents();
        QScrollBar* bar = qobject_cast<QScrollBar*>(widget);
        if (bar == nullptr) {
            auto* area = qobject_cast<QAbstractScrollArea*>(widget);
            ASSERT_NE(area, nullptr);
            bar = area->verticalScrollBar();
        }
        // A list lays its rows out, and then shows its scroll bar, in turns
        // of the event loop.
        ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->isVisible(); }, 5000));
        EXPECT_EQ(bar->width(), 17);
        // The combo box's list is a window of its own, without the frame.
        if (control->HasCustomFrame() && control->Widget()->isAncestorOf(bar)) {
            const QRect inner = control->InnerRect();
            const QRect placed(bar->mapTo(control->Widget(), QPoint(0, 0)), bar->size());
            EXPECT_TRUE(inner.contains(placed)) << "the scroll bar lies inside the frame";
            EXPECT_EQ(placed.right(), inner.right());
        }
    }
}

} // namespace
