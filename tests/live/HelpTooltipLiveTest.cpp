// The help texts of controls under the real pointer: for every kind that
// takes a `Help` text, a window made from a small interface file shows the
// text in its tooltip once the pointer rests on the control, and hides it
// when the pointer moves off the control (onto the window's background, onto
// another control or out of the window) and when the control is clicked.
// Most kinds get the pointer's moves on a child widget (a viewport, the line
// edit of a spin box) or none at all while it rests, which is why this runs
// under an X server: only there does Qt decide which widget gets what.

#include "controls/ControlKinds.h"
#include "tests/TestSupport.h"
#include "tests/live/LivePointer.h"
#include "tests/live/LiveWindow.h"
#include "window/InterfaceWindow.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

namespace {

// Where the pointer goes when it leaves the control.
enum class ELeave
{
    // The window's background beside the control.
    Background,
    // A control without a help text beside it, one that takes no interest
    // in a resting pointer.
    Sibling,
    // Out of the window, straight from the control.
    OutOfWindow,
};

struct CTooltipRow
{
    const char* Name;
    const char* TypeName;
    // What the kind needs inside its `Control` besides `Position` and `Help`.
    const char* Children = "";
    ELeave Leave = ELeave::Background;
};

std::string RowName(const ::testing::TestParamInfo<CTooltipRow>& info)
{
    return info.param.Name;
}

void PrintTo(const CTooltipRow& row, std::ostream* out)
{
    *out << row.Name;
}

// The control under test sits at the window's left edge; the list box of
// the sibling rows beside it; the rest of the window is background.
constexpr int kWindowWidth = 360;
constexpr int kWindowHeight = 200;
const QString kWindowId = QStringLiteral("Tips");
const QString kControlId = QStringLiteral("Helped");
const QString kSiblingId = QStringLiteral("Silent");
// A point of the background, in the window's coordinates.
constexpr QPoint kBackground(kWindowWidth - 40, kWindowHeight - 40);

QString HelpTextOf(const CTooltipRow& row)
{
    return QStringLiteral("What the %1 does").arg(QLatin1String(row.Name));
}

QString TooltipFile(const CTooltipRow& row)
{
    QString sibling;
    if (row.Leave == ELeave::Sibling) {
        sibling = QStringLiteral("<Control xsi:type=\"ListBoxControl\" Id=\"%1\"><Position Left=\"170\" Top=\"10\" "
                                 "Width=\"100\" Height=\"80\"><Units>AllPixels</Units></Position></Control>\n")
                      .arg(kSiblingId);
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
                          "<Interfaces Name=\"Tooltips\" Version=\"1.0\">\n"
                          "<Window Id=\"%1\"><WindowTmpl><Borders Type=\"Simple\"/></WindowTmpl>"
                          "<Position Width=\"%2\" Height=\"%3\"><IsAbsolute>true</IsAbsolute></Position>\n"
                          "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                          "<Control xsi:type=\"%4\" Id=\"%5\"><Position Left=\"0\" Top=\"10\" Width=\"160\" "
                          "Height=\"80\"><Units>AllPixels</Units></Position><Help>%6</Help>%7</Control>\n"
                          "%8</Controls></Window>\n"
                          "</Interfaces>\n")
        .arg(kWindowId, QString::number(kWindowWidth), QString::number(kWindowHeight), QLatin1String(row.TypeName),
             kControlId, HelpTextOf(row), QLatin1String(row.Children), sibling);
}

class HelpTooltipLive : public ::testing::TestWithParam<CTooltipRow>
{
protected:
    void SetUp() override
    {
        TestSupport::CCollectedDiagnostics diagnostics;
        const QString failure =
            LiveWindow::Open(m_folder, TooltipFile(GetParam()), kWindowId, kBackground, m_window, &diagnostics);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        ASSERT_TRUE(diagnostics.Messages.isEmpty()) << diagnostics.All().toStdString();
        m_control = m_window->FindControl(kControlId);
        ASSERT_NE(m_control, nullptr);
        ASSERT_NE(m_control->Widget(), nullptr);
        ASSERT_TRUE(m_window->HasTooltip()) << "a help text makes the window's tooltip";
    }

    bool ShowsHelp() const { return LiveWindow::TipShows(*m_window, HelpTextOf(GetParam())); }
    bool ShowsNothing() const { return LiveWindow::TipHidden(*m_window); }
    std::string TipState() const { return LiveWindow::TipState(*m_window); }

    // A point on the control's widget where the pointer rests.
    QPoint RestPoint() const { return LivePointer::CentreOf(*m_control->Widget()); }
    QPoint LeavePoint() const
    {
        switch (GetParam().Leave) {
        case ELeave::Sibling:
            return LivePointer::CentreOf(*m_window->FindControl(kSiblingId)->Widget());
        case ELeave::OutOfWindow:
            // Left of the window, level with the control.
            return QPoint(m_window->geometry().left() - 40, RestPoint().y());
        case ELeave::Background:
            break;
        }
        return m_window->mapToGlobal(kBackground);
    }

    QTemporaryDir m_folder;
    std::unique_ptr<CInterfaceWindow> m_window;
    CInterfaceControlPtr m_control;
};

TEST_P(HelpTooltipLive, RestingShowsTheHelpAndLeavingOrClickingHidesIt)
{
    LivePointer::MoveTo(RestPoint());
    ASSERT_TRUE(LivePointer::WaitUntil([this] { return ShowsHelp(); }))
        << "resting on the control: " << TipState();

    LivePointer::MoveTo(LeavePoint());
    EXPECT_TRUE(LivePointer::WaitUntil([this] { return ShowsNothing(); }))
        << "after leaving the control: " << TipState();

    LivePointer::MoveTo(RestPoint());
    ASSERT_TRUE(LivePointer::WaitUntil([this] { return ShowsHelp(); }))
        << "resting on the control again: " << TipState();
    // The menu button opens its menu.
    const LivePointer::CPopupCloser closer;
    ASSERT_TRUE(LivePointer::Click()) << "the click did not reach the window";
    EXPECT_TRUE(LivePointer::WaitUntil([this] { return ShowsNothing(); }))
        << "after a click on the control: " << TipState();
}

// Every kind of the format takes a help text; the edit and the list view
// make different widgets for their variants.
const CTooltipRow kTooltipRows[] = {
    {"Edit", "EditControl", "", ELeave::Sibling},
    {"MultiLineEdit", "EditControl", "<Attributes><Multiline>true</Multiline><VScroll>true</VScroll></Attributes>"},
    {"RichEdit", "RichEditControl"},
    {"Static", "StaticControl", "<Caption>Label</Caption>", ELeave::OutOfWindow},
    {"RichStatic", "RichStaticControl"},
    {"Button", "ButtonControl"},
    {"CheckBox", "CheckBoxControl"},
    {"Radio", "RadioControl"},
    {"MenuButton", "MenuButtonControl"},
    {"ReportListView", "ListViewControl", "<ReportView/>"},
    {"IconListView", "ListViewControl", "<LargeIconView/>"},
    {"TreeView", "TreeViewControl"},
    {"ComboBox", "ComboBoxControl"},
    {"HotKey", "HotKeyControl"},
    {"Spin", "SpinControl"},
    {"Link", "LinkControl"},
    {"Browser", "BrowserControl"},
    {"DateTime", "DateTimeControl"},
    {"Progress", "ProgressControl"},
    {"Slider", "SliderControl"},
    {"ScrollBar", "ScrollBarControl"},
    {"ListBox", "ListBoxControl"},
    {"CodeEdit", "CodeEditControl"},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, HelpTooltipLive, ::testing::ValuesIn(kTooltipRows), RowName);

// A kind added to the format gets a row above.
TEST(HelpTooltipRows, NameEveryKind)
{
    for (const CControlKind& kind : AllControlKinds()) {
        const bool named = std::any_of(std::begin(kTooltipRows), std::end(kTooltipRows), [&kind](const CTooltipRow& row) {
            return QLatin1String(row.TypeName) == QLatin1String(kind.TypeName);
        });
        EXPECT_TRUE(named) << kind.TypeName << " has no row";
    }
}

} // namespace
