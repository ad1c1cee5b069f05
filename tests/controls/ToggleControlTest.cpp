// Check boxes and radios on a live window (the window "Live" of
// tests/data/toggles/input.xml), driven by real mouse and key events: clicks
// cycle a custom check box through its three states, a custom radio
// unchecks the other members of its group, the Space key toggles the
// focused check box, and controls without a height get the default one.

#include "controls/InterfaceCheckBoxCtrl.h"
#include "controls/InterfaceRadioCtrl.h"
#include "controls/TogglePainter.h"
#include "loader/InterfaceLoader.h"
#include "resources/ResourceLocator.h"
#include "window/InterfaceWindow.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {

class ToggleControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QDir folder(QStringLiteral(TESSARY_TEST_DATA "/toggles"));
        CInterfaceLoader loader(nullptr);
        ASSERT_TRUE(loader.LoadFile(folder.filePath(QStringLiteral("input.xml"))))
            << qPrintable(loader.GetParseErrorText());
        auto definition = std::make_shared<CInterfaceWindowInfo>();
        ASSERT_TRUE(loader.ReadWindowById(QStringLiteral("Live"), *definition));
        ASSERT_TRUE(window.LoadDefinition(definition));
        ASSERT_TRUE(window.Create(nullptr, CInterfaceWindow::kOptionStandAlone, false))
            << qPrintable(window.Diagnostics().join(u'\n'));
    }

    CInterfaceToggleCtrl& Control(const char* id)
    {
        auto* control = dynamic_cast<CInterfaceToggleCtrl*>(window.FindControl(QLatin1String(id)).get());
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }

    // A left click in the middle of the control, as the mouse gives it.
    void Click(const char* id)
    {
        QWidget* widget = Control(id).Widget();
        const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }

    // A key pressed and released, sent where the keyboard goes: to the
    // widget with the focus.
    static void PressKey(Qt::Key key, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    }

    // The check state of each control named.
    std::vector<int> Checks(std::initializer_list<const char*> ids)
    {
        std::vector<int> checks;
        for (const char* id : ids)
            checks.push_back(Control(id).GetCheck());
        return checks;
    }

    CInterfaceWindow window{nullptr, true, CArgb{0xFF83C0D9u}};
};

TEST_F(ToggleControl, ClicksCycleACustomCheckBoxThroughThreeStates)
{
    CInterfaceToggleCtrl& tri = Control("Tri");
    const struct
    {
        int Check;
        QRgb Mark;
    } steps[] = {{1, qRgb(0, 160, 0)}, {2, qRgb(200, 0, 0)}, {0, 0}};
    const QRgb empty = tri.Render().pixel(10, 10);
    EXPECT_EQ(tri.GetCheck(), 0);
    for (const auto& step : steps) {
        Click("Tri");
        EXPECT_EQ(tri.GetCheck(), step.Check);
        // The list of the check state is drawn: the tick, the bar, nothing.
        const QRgb shown = tri.Render().pixel(10, 10);
        EXPECT_EQ(shown, step.Check == 0 ? empty : step.Mark) << std::hex << shown;
    }
}

TEST_F(ToggleControl, ARadioUnchecksTheOthersOfItsGroup)
{
    Click("First");
    Click("Between");
    EXPECT_EQ(Checks({"First", "Between", "Second"}), (std::vector<int>{1, 1, 0}));

    // The check box between the radios starts a group, which the second
    // radio joins: the first radio keeps its check, and the check box is
    // unticked with the second radio's group.
    Click("Second");
    EXPECT_EQ(Checks({"First", "Between", "Second"}), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(Control("Tri").GetCheck(), 0);

    // A radio that starts a new group does not reach back.
    Click("Own");
    EXPECT_EQ(Checks({"Second", "Own"}), (std::vector<int>{1, 1}));
    // The standard radio after it unchecks the other standard radios of its
    // group only, as the platform's own radios do; the custom one answers
    // the group of a custom radio.
    Click("Next");
    EXPECT_EQ(Checks({"Own", "Next"}), (std::vector<int>{1, 1}));
    Click("Own");
    EXPECT_EQ(Checks({"Own", "Next"}), (std::vector<int>{1, 0}));
}

TEST_F(ToggleControl, SpaceTogglesTheFocusedCheckBox)
{
    // The Tab key moves the focus from the control before it, in creation order.
    window.activateWindow();
    QApplication::processEvents();
    Control("Tri").Widget()->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), Control("Tri").Widget());
    PressKey(Qt::Key_Tab, QStringLiteral("\t"));
    ASSERT_EQ(QApplication::focusWidget(), Control("Plain").Widget());

    const QImage unchecked = Control("Plain").Render();
    for (int expected : {1, 0}) {
        PressKey(Qt::Key_Space, QStringLiteral(" "));
        EXPECT_EQ(Control("Plain").GetCheck(), expected);
        EXPECT_EQ(Control("Plain").Render() == unchecked, expected == 0) << "the indicator shows the state";
    }
    EXPECT_TRUE(Control("Plain").PaintState().Focused);
    EXPECT_FALSE(Control("Plain").PaintState().HideFocus) << "the keyboard shows the focus rectangle";
}

TEST_F(ToggleControl, ControlsWithoutAHeightGetTheDefaultOne)
{
    EXPECT_EQ(Control("Plain").Widget()->height(), 25) << "25 pixels";
    const int tenUnits = window.DialogUnits().Map(QPoint(0, 10)).y();
    EXPECT_EQ(Control("DialogUnits").Widget()->height(), tenUnits) << "10 dialog units";
    EXPECT_EQ(Control("Tri").Widget()->height(), 20) << "a given height stays";
}

} // namespace
