// The tester lets every window it shows be dragged by its background, also
// one whose file says `LockOnClick` false: after Show, after Refresh and
// after the file was saved and loaded again by itself. Each row makes the
// window one of these ways and drags it with the real pointer.

#include "tests/live/LivePointer.h"
#include "tests/live/LiveTester.h"
#include "window/InterfaceWindow.h"

#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A window that its file keeps from being dragged, with a button that
// covers only a corner of it.
QString InterfaceFile(const char* caption)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Interfaces Name=\"Drag\">\n"
                          "<Window Id=\"Main\"><WindowTmpl><Borders Type=\"Simple\"/></WindowTmpl>"
                          "<Attributes><LockOnClick>false</LockOnClick></Attributes>"
                          "<Position Width=\"240\" Height=\"160\"><IsAbsolute>true</IsAbsolute></Position>"
                          "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                          "<Control xsi:type=\"ButtonControl\" Id=\"Apply\"><Position Left=\"10\" Top=\"10\" "
                          "Width=\"60\" Height=\"20\"><Units>AllPixels</Units></Position><Caption>%1</Caption>"
                          "</Control></Controls></Window>\n</Interfaces>\n")
        .arg(QLatin1String(caption));
}

// How the window came to be shown, after Show made it first.
enum class EAfter
{
    Show,
    Refresh,
    ReloadOnSave,
};

struct CDragRow
{
    const char* Name;
    EAfter After;
};

void PrintTo(const CDragRow& row, std::ostream* out)
{
    *out << row.Name;
}

std::string RowName(const ::testing::TestParamInfo<CDragRow>& info)
{
    return info.param.Name;
}

class RefreshDragLive : public ::testing::TestWithParam<CDragRow>
{
protected:
    CLiveTester m_tester;
};

TEST_P(RefreshDragLive, TheShownWindowMovesWithItsBackground)
{
    const QString started = m_tester.Start(InterfaceFile("Apply"));
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    const QString shown = m_tester.Show(QStringLiteral("Main"));
    ASSERT_TRUE(shown.isEmpty()) << shown.toStdString();

    // The new window may take the old one's memory: the old one is watched
    // until it has gone.
    const QPointer<CInterfaceWindow> first = m_tester.Window();
    switch (GetParam().After) {
    case EAfter::Show:
        break;
    case EAfter::Refresh: {
        const QString pressed = m_tester.Press(m_tester.RefreshButton());
        ASSERT_TRUE(pressed.isEmpty()) << pressed.toStdString();
        break;
    }
    case EAfter::ReloadOnSave: {
        const int reloads = m_tester.Dialog().LiveReloads();
        ASSERT_TRUE(m_tester.Save(InterfaceFile("Saved")));
        ASSERT_TRUE(LivePointer::WaitUntil([this, reloads] { return m_tester.Dialog().LiveReloads() > reloads; }))
            << "the saved file was not loaded again";
        break;
    }
    }
    if (GetParam().After != EAfter::Show)
        ASSERT_TRUE(LivePointer::WaitUntil([&first] { return first.isNull(); })) << "the window was not made again";
    const QString ready = m_tester.WaitForShownWindow();
    ASSERT_TRUE(ready.isEmpty()) << ready.toStdString();

    CInterfaceWindow& window = *m_tester.Window();
    const QPoint start = window.pos();
    const QPoint grip = window.mapToGlobal(QPoint(160, 110));
    ASSERT_EQ(window.childAt(QPoint(160, 110)), nullptr) << "the grip is on the background";
    LivePointer::MoveTo(grip);
    ASSERT_TRUE(LivePointer::WaitUntil([&window] { return window.underMouse(); }));
    ASSERT_TRUE(LivePointer::Press());
    // In steps, as a hand moves a mouse; the server delivers the moves and
    // the release in this order.
    const QPoint offset(60, 40);
    for (int step = 1; step <= 4; ++step)
        LivePointer::MoveTo(grip + offset * step / 4);
    ASSERT_TRUE(LivePointer::Release());
    EXPECT_TRUE(LivePointer::WaitUntil([&window, &start, &offset] { return window.pos() == start + offset; }))
        << "the window is at " << window.pos().x() << ", " << window.pos().y() << ", not at "
        << (start + offset).x() << ", " << (start + offset).y();
}

const CDragRow kDragRows[] = {
    {"AfterShow", EAfter::Show},
    {"AfterRefresh", EAfter::Refresh},
    {"AfterReloadOnSave", EAfter::ReloadOnSave},
};

INSTANTIATE_TEST_SUITE_P(Rows, RefreshDragLive, ::testing::ValuesIn(kDragRows), RowName);

} // namespace
