// Radio groups under the real pointer: a check box always starts a group of
// its own, so the group of a custom-look radio ends before a check box that
// follows it, and a check box between two sets of radios keeps them apart.
// The radios after a check box without a new group of their own do take the
// check box into their group, as the add-on's walk over the siblings does.
// Every tick and every choice is a real click of the X server's pointer.

#include "controls/InterfaceToggleCtrl.h"
#include "tests/live/LivePointer.h"
#include "tests/live/LiveWindow.h"
#include "window/InterfaceWindow.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A custom-look radio: a blue dot when checked, nothing otherwise.
QString CustomRadio(const char* id, int left, int top, bool newGroup)
{
    return QStringLiteral("<Control xsi:type=\"RadioControl\" Id=\"%1\"><Position Left=\"%2\" Top=\"%3\" Width=\"120\" "
                          "Height=\"24\"><Units>AllPixels</Units></Position>%4<CustomLook><Normal><Checked>"
                          "<Element xsi:type=\"FigureElement\" Id=\"Dot\"><Position Left=\"4\" Top=\"4\" Width=\"14\" "
                          "Height=\"14\"><Units>AllPixels</Units></Position><Figure><Ellipse/></Figure><Fill>"
                          "<PlainColor><Red>0</Red><Green>0</Green><Blue>200</Blue></PlainColor></Fill></Element>"
                          "</Checked></Normal></CustomLook></Control>\n")
        .arg(QLatin1String(id), QString::number(left), QString::number(top),
             newGroup ? QStringLiteral("<Attributes><IsNewGroup>true</IsNewGroup></Attributes>") : QString());
}

// Two sizes to choose from, a check box after them, then two shades whose
// first radio starts no group of its own, in this creation order.
const QString kFile = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
                                     "<Interfaces Name=\"Radios\" Version=\"1.0\">\n"
                                     "<Window Id=\"Choices\"><WindowTmpl><Borders Type=\"Simple\"/></WindowTmpl>"
                                     "<Position Width=\"360\" Height=\"200\"><IsAbsolute>true</IsAbsolute></Position>\n"
                                     "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n")
    + CustomRadio("Small", 10, 10, true) + CustomRadio("Large", 10, 44, false)
    + QStringLiteral("<Control xsi:type=\"CheckBoxControl\" Id=\"Remember\"><Position Left=\"10\" Top=\"78\" "
                     "Width=\"150\" Height=\"24\"><Units>AllPixels</Units></Position>"
                     "<Caption>Remember my choice</Caption></Control>\n")
    + CustomRadio("Light", 190, 10, false) + CustomRadio("Dark", 190, 44, false)
    + QStringLiteral("</Controls></Window>\n</Interfaces>\n");
// A point of the background below the controls, in the window's coordinates.
constexpr QPoint kBackground(300, 170);

constexpr std::array<const char*, 5> kControls = {"Small", "Large", "Remember", "Light", "Dark"};

struct CGroupRow
{
    const char* Name;
    // The controls clicked, in order.
    std::vector<const char*> Clicks;
    // The check state of each control of kControls afterwards.
    std::array<int, 5> Checks;
};

void PrintTo(const CGroupRow& row, std::ostream* out)
{
    *out << row.Name;
}

std::string RowName(const ::testing::TestParamInfo<CGroupRow>& info)
{
    return info.param.Name;
}

class RadioGroupLive : public ::testing::TestWithParam<CGroupRow>
{
protected:
    void SetUp() override
    {
        const QString failure = LiveWindow::Open(m_folder, kFile, QStringLiteral("Choices"), kBackground, m_window);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        for (const char* id : kControls)
            ASSERT_NE(Control(id), nullptr) << id;
    }

    CInterfaceToggleCtrl* Control(const char* id) const
    {
        auto* control = dynamic_cast<CInterfaceToggleCtrl*>(m_window->FindControl(QLatin1String(id)).get());
        return control != nullptr && control->Widget() != nullptr ? control : nullptr;
    }

    std::array<int, 5> Checks() const
    {
        std::array<int, 5> checks{};
        for (std::size_t i = 0; i < kControls.size(); ++i)
            checks[i] = Control(kControls[i])->GetCheck();
        return checks;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<CInterfaceWindow> m_window;
};

TEST_P(RadioGroupLive, ClicksCheckTheGroupTheSiblingsMake)
{
    const CGroupRow& row = GetParam();
    for (const char* id : row.Clicks) {
        SCOPED_TRACE(id);
        LivePointer::MoveTo(LivePointer::CentreOf(*Control(id)->Widget()));
        ASSERT_TRUE(LivePointer::Click()) << "the click did not reach the window";
    }
    EXPECT_TRUE(LivePointer::WaitUntil([this, &row] { return Checks() == row.Checks; }))
        << "Small, Large, Remember, Light, Dark: " << ::testing::PrintToString(Checks());
}

const CGroupRow kGroupRows[] = {
    // The check box after the sizes starts a group, so the walk forward
    // from a size stops before it and the tick stays.
    {"TheCheckBoxAfterTheGroupKeepsItsTick", {"Remember", "Small", "Large"}, {0, 1, 1, 0, 0}},
    // The walk back from a shade stops at the check box, so the sizes are
    // a group of their own.
    {"TheCheckBoxSeparatesTwoGroups", {"Small", "Light", "Dark"}, {1, 0, 0, 0, 1}},
    // A shade has no new group of its own: its group begins at the check
    // box before it, which the add-on unticks with the other members.
    {"TheRadiosAfterTheCheckBoxTakeItIntoTheirGroup", {"Large", "Remember", "Dark"}, {0, 1, 0, 0, 1}},
};

INSTANTIATE_TEST_SUITE_P(Rows, RadioGroupLive, ::testing::ValuesIn(kGroupRows), RowName);

} // namespace
