// Hot key boxes on a live window (the window "Pickers" of
// tests/data/render/hotkey_datetime_controls/input.xml), driven by real key
// events sent where the keyboard goes: the combination pressed is shown,
// Space and Backspace become hot keys, F12 is swallowed, Tab leaves the
// box, and the custom frame takes its colour and follows the enabled state.

#include "controls/InterfaceHotKeyCtrl.h"
#include "loader/InterfaceLoader.h"
#include "window/InterfaceWindow.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class HotKeyControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QDir folder(QStringLiteral(TESSARY_TEST_DATA "/render/hotkey_datetime_controls"));
        CInterfaceLoader loader(nullptr);
        ASSERT_TRUE(loader.LoadFile(folder.filePath(QStringLiteral("input.xml"))))
            << qPrintable(loader.GetParseErrorText());
        auto definition = std::make_shared<CInterfaceWindowInfo>();
        ASSERT_TRUE(loader.ReadWindowById(QStringLiteral("Pickers"), *definition));
        ASSERT_TRUE(window.LoadDefinition(definition));
        ASSERT_TRUE(window.Create(nullptr, CInterfaceWindow::kOptionStandAlone, false))
            << qPrintable(window.Diagnostics().join(u'\n'));
        window.activateWindow();
        QApplication::processEvents();
    }

    CInterfaceHotKeyCtrl& Control(const char* id)
    {
        auto* control = dynamic_cast<CInterfaceHotKeyCtrl*>(window.FindControl(QLatin1String(id)).get());
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }

    QString Shown(const char* id) { return static_cast<QLineEdit*>(Control(id).Widget())->text(); }

    // Focuses the box as a click would.
    void Focus(const char* id)
    {
        Control(id).Widget()->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), Control(id).Widget());
    }

    // Sends a key event where the keyboard goes; true when a widget took it.
    static bool Send(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(type, key, modifiers);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
        return event.isAccepted();
    }

    // A key pressed and released while the modifiers are held, with the
    // presses and releases of the modifier keys themselves around it, as
    // the keyboard gives them.
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const std::pair<Qt::KeyboardModifier, int> modifierKeys[] = {
            {Qt::ControlModifier, Qt::Key_Control}, {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::AltModifier, Qt::Key_Alt}};
        Qt::KeyboardModifiers held;
        std::vector<std::pair<Qt::KeyboardModifier, int>> down;
        for (const auto& [flag, modifierKey] : modifierKeys) {
            if (modifiers & flag) {
                held |= flag;
                Send(QEvent::KeyPress, modifierKey, held);
                down.emplace_back(flag, modifierKey);
            }
        }
        Send(QEvent::KeyPress, key, held);
        Send(QEvent::KeyRelease, key, held);
        for (auto it = down.rbegin(); it != down.rend(); ++it) {
            held &= ~it->first;
            Send(QEvent::KeyRelease, it->second, held);
        }
    }

    CInterfaceWindow window{nullptr, true, CArgb{0xFF83C0D9u}};
};

TEST_F(HotKeyControl, ShowsTheCombinationPressed)
{
    EXPECT_EQ(Shown("HotKey"), QStringLiteral("None"));
    Focus("HotKey");
    struct CStep
    {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Expected;
    } const steps[] = {
        {Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl + Shift + K"},
        {Qt::Key_Space, Qt::NoModifier, "Alt + Space"},
        {Qt::Key_Backspace, Qt::ControlModifier, "Ctrl + Backspace"},
        {Qt::Key_Space, Qt::ShiftModifier, "Shift + Space"},
        {Qt::Key_Backspace, Qt::NoModifier, "Alt + Backspace"},
        // A letter alone would be typing; the default modifier Alt makes it a hot key.
        {Qt::Key_Q, Qt::NoModifier, "Alt + Q"},
        {Qt::Key_F5, Qt::NoModifier, "F5"},
        {Qt::Key_F3, Qt::AltModifier | Qt::ShiftModifier, "Shift + Alt + F3"},
    };
    for (const CStep& step : steps) {
        Press(step.Key, step.Modifiers);
        EXPECT_EQ(Shown("HotKey").toStdString(), step.Expected);
    }
    EXPECT_EQ(Control("HotKey").GetHotKey(), (CHotKey{Qt::Key_F3, CHotKey::kAlt | CHotKey::kShift}));
}

TEST_F(HotKeyControl, F12IsSwallowed)
{
    Focus("HotKey");
    Press(Qt::Key_K, Qt::ControlModifier);
    ASSERT_EQ(Shown("HotKey"), QStringLiteral("Ctrl + K"));
    for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        EXPECT_TRUE(Send(QEvent::KeyPress, Qt::Key_F12, modifiers)) << "the box keeps F12 from the window";
        Send(QEvent::KeyRelease, Qt::Key_F12, modifiers);
        EXPECT_EQ(Shown("HotKey").toStdString(), "Ctrl + K");
    }
    EXPECT_EQ(QApplication::focusWidget(), Control("HotKey").Widget());
}

TEST_F(HotKeyControl, ModifiersShowWhileHeldAndClearWithoutAKey)
{
    Focus("HotKey");
    Press(Qt::Key_K, Qt::ControlModifier);
    Send(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(Shown("HotKey"), QStringLiteral("Ctrl + "));
    Send(QEvent::KeyPress, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Shown("HotKey"), QStringLiteral("Ctrl + Alt + "));
    Send(QEvent::KeyRelease, Qt::Key_Alt, Qt::ControlModifier);
    EXPECT_EQ(Shown("HotKey"), QStringLiteral("Ctrl + "));
    Send(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(Shown("HotKey"), QStringLiteral("None"));
    EXPECT_TRUE(Control("HotKey").GetHotKey().IsNone());
}

TEST_F(HotKeyControl, TabLeavesTheBox)
{
    Focus("HotKey");
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Control("HotKeyRed").Widget());
    EXPECT_EQ(Shown("HotKey"), QStringLiteral("None"));
}

TEST_F(HotKeyControl, FrameTakesItsColourAndFollowsTheEnabledState)
{
    // The red box has its own frame colour; the others follow the window colour.
    CInterfaceHotKeyCtrl& red = Control("HotKeyRed");
    EXPECT_TRUE(red.HasCustomFrame());
    const CFrameInsets insets = red.FrameInsets();
    EXPECT_EQ((std::vector<int>{insets.Left, insets.Top, insets.Right, insets.Bottom}),
              (std::vector<int>{5, 2, -2, -1}));
    EXPECT_EQ(red.InnerRect(), red.Widget()->rect().adjusted(5, 2, -2, -1));
    EXPECT_EQ(red.Widget()->grab().toImage().pixel(0, 0), qRgb(200, 30, 30));
    CInterfaceHotKeyCtrl& accent = Control("HotKey");
    EXPECT_TRUE(accent.AccentFollowsWindowColor());
    EXPECT_EQ(accent.Widget()->grab().toImage().pixel(0, 0), ToQColor(accent.AccentColor()).rgb());
    // Without a border there is no frame at all.
    EXPECT_FALSE(Control("HotKeyPlain").HasCustomFrame());

    // The band inside the frame line takes the disabled colour when the box
    // is disabled, and back.
    const auto band = [&red]() { return red.Widget()->grab().toImage().pixel(2, red.Widget()->height() / 2); };
    const QRgb enabledBand = band();
    red.Widget()->setEnabled(false);
    const QRgb disabledBand = band();
    EXPECT_NE(disabledBand, enabledBand);
    red.Widget()->setEnabled(true);
    EXPECT_EQ(band(), enabledBand);
}

TEST_F(HotKeyControl, DefaultHeights)
{
    // 21 pixels, or 13 dialog units.
    EXPECT_EQ(Control("HotKey").Widget()->height(), 21);
    const CPlacement& units = Control("HotKeyUnits").GetInfo().Placement;
    EXPECT_EQ(units.Bottom - units.Top, 13);
    EXPECT_FALSE(units.SizeInPixels);
}

} // namespace
