// Which item the tester's inspector finds under the pointer of a live
// window: the topmost one drawn there, thin lines and fixed-size arrows
// by the pixels they cover, and nothing over the bare window.

#include "tests/TestSupport.h"
#include "window/InterfaceWindow.h"
#include "window/ItemInspection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const char* const kWindow =
    "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
    "<Interfaces Name=\"Inspect\"><Window Id=\"Main\"><WindowTmpl/>"
    "<Position Width=\"300\" Height=\"150\"><Units>AllPixels</Units></Position>"
    "<Elements xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
    "<Element xsi:type=\"FigureElement\" Id=\"Back\"><Position Left=\"0\" Top=\"50\" Width=\"200\" Height=\"40\">"
    "<Units>AllPixels</Units></Position><Figure><Rectangle/></Figure>"
    "<Fill><PlainColor><Red>90</Red><Green>90</Green><Blue>200</Blue></PlainColor></Fill></Element>"
    "<Element xsi:type=\"LineElement\" Id=\"Rule\"><Position Left=\"10\" Top=\"60\" Width=\"100\" Height=\"0\">"
    "<Units>AllPixels</Units></Position><Size>3</Size>"
    "<Color><Red>0</Red><Green>0</Green><Blue>0</Blue></Color></Element>"
    "<Element xsi:type=\"ArrowElement\" Id=\"Mark\"><Position Left=\"130\" Top=\"60\"><Units>AllPixels</Units>"
    "</Position><Attributes><Orientation>Right</Orientation></Attributes>"
    "<Color><Red>0</Red><Green>0</Green><Blue>0</Blue></Color></Element>"
    "</Elements><Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
    "<Control xsi:type=\"ButtonControl\" Id=\"Go\"><Position Left=\"150\" Top=\"55\" Width=\"40\" Height=\"20\">"
    "<Units>AllPixels</Units></Position></Control>"
    "</Controls></Window></Interfaces>\n";

TEST(ItemInspection, FindsTheTopmostItemByThePixelsItCovers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("inspect.xml"));
    ASSERT_TRUE(TestSupport::WriteUtf16File(file, QString::fromLatin1(kWindow)));
    std::unique_ptr<CInterfaceWindow> window;
    const QString failure = TestSupport::OpenLiveWindow(file, QStringLiteral("Main"), window);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const QPoint origin = window->ContentOrigin();

    struct Row
    {
        QPoint Point; // from the content area's corner
        const char* Id; // null: nothing there
        const char* Kind;
    };
    const Row rows[] = {
        {{60, 60}, "Rule", "LineElement"},   // on the line
        {{60, 59}, "Rule", "LineElement"},   // inside its 3-pixel pen
        {{60, 57}, "Back", "FigureElement"}, // beside the pen: the figure under it
        {{132, 64}, "Mark", "ArrowElement"}, // inside the 6 x 9 arrow
        {{137, 64}, "Back", "FigureElement"},
        {{160, 60}, "Go", "ButtonControl"},  // the control over the figure
        {{250, 20}, nullptr, nullptr},       // the bare window
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.Point.x() << "," << row.Point.y());
        const std::optional<CInspectedItem> item = InspectItemAt(*window, origin + row.Point);
        if (row.Id == nullptr) {
            EXPECT_FALSE(item.has_value()) << item->Id.toStdString();
            continue;
        }
        ASSERT_TRUE(item.has_value());
        EXPECT_EQ(item->Id, QLatin1String(row.Id));
        EXPECT_EQ(item->Kind, QLatin1String(row.Kind));
        EXPECT_TRUE(item->Source.IsKnown());
    }
}

} // namespace
