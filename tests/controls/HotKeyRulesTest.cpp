// The rules of the hot key box without a widget: which hot key a key press
// gives, which presses the box leaves to the window or swallows, and the
// text it shows.

#include "controls/HotKeyRules.h"

#include <gtest/gtest.h>

namespace {

// The tables combine these bits with | to describe held modifiers. A press is first classified,
// and only one that gives SetKey goes on to HotKeyForPress; the text test starts from finished hot
// keys.
constexpr quint8 kShift = CHotKey::kShift;
constexpr quint8 kCtrl = CHotKey::kControl;
constexpr quint8 kAlt = CHotKey::kAlt;

TEST(HotKeyRules, KeyPressesGiveHotKeys)
{
    struct CRow
    {
        const char* Name;
        int Key;
        quint8 Held;
        // Not always Key plus Held: K with Shift held expects Alt alone, so Alt replaces the
        // Shift, while Space with Shift held keeps Shift and gets no Alt.
        CHotKey Expected;
    } const rows[] = {
        {"Space alone gets Alt", Qt::Key_Space, 0, {Qt::Key_Space, kAlt}},
        {"Backspace alone gets Alt", Qt::Key_Backspace, 0, {Qt::Key_Backspace, kAlt}},
        {"Space keeps Shift", Qt::Key_Space, kShift, {Qt::Key_Space, kShift}},
        {"Backspace keeps Ctrl", Qt::Key_Backspace, kCtrl, {Qt::Key_Backspace, kCtrl}},
        {"a letter alone is typing: Alt", Qt::Key_K, 0, {Qt::Key_K, kAlt}},
        {"a letter with Shift only is typing: Alt", Qt::Key_K, kShift, {Qt::Key_K, kAlt}},
        {"a digit alone is typing: Alt", Qt::Key_7, 0, {Qt::Key_7, kAlt}},
        {"a letter with Ctrl and Shift", Qt::Key_K, kCtrl | kShift, {Qt::Key_K, kCtrl | kShift}},
        {"a letter with Alt and Shift", Qt::Key_K, kAlt | kShift, {Qt::Key_K, kAlt | kShift}},
        {"a function key alone is a hot key", Qt::Key_F5, 0, {Qt::Key_F5, 0}},
        {"Delete alone is a hot key", Qt::Key_Delete, 0, {Qt::Key_Delete, 0}},
        {"a punctuation key keeps what is held", Qt::Key_Comma, kShift, {Qt::Key_Comma, kShift}},
    };
    for (const CRow& row : rows) {
        // Names the row in a failure message; the EXPECT checks don't stop the loop, so one run
        // reports every failing row.
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(ClassifyHotKeyPress(row.Key), EHotKeyPress::SetKey);
        const CHotKey actual = HotKeyForPress(row.Key, row.Held);
        EXPECT_EQ(actual.Key, row.Expected.Key);
        EXPECT_EQ(actual.Modifiers, row.Expected.Modifiers);
    }
}

TEST(HotKeyRules, KeysTheBoxDoesNotTake)
{
    for (int key :
         std::initializer_list<int>{Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        EXPECT_EQ(ClassifyHotKeyPress(key), EHotKeyPress::PassOn) << key;
    // The element type is spelled out because enumerators and the plain 0 would not deduce to one
    // type. Key code 0 must be swallowed, not taken as a key.
    for (int key : std::initializer_list<int>{Qt::Key_F12, Qt::Key_Meta, Qt::Key_AltGr, int(Qt::Key_unknown), 0})
        EXPECT_EQ(ClassifyHotKeyPress(key), EHotKeyPress::Swallow) << key;
    for (int key : std::initializer_list<int>{Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt})
        EXPECT_EQ(ClassifyHotKeyPress(key), EHotKeyPress::Modifier) << key;
    // Meta and the keypad flag have no bit in a hot key and are dropped, leaving Shift alone.
    EXPECT_EQ(HotKeyModifiers(Qt::ShiftModifier | Qt::MetaModifier | Qt::KeypadModifier), kShift);
    EXPECT_EQ(HotKeyModifiers(Qt::ControlModifier | Qt::AltModifier), kCtrl | kAlt);
}

TEST(HotKeyRules, Texts)
{
    struct CRow
    {
        // Key 0 has two readings: the empty hot key shows "None", but with modifiers held the text
        // ends in " + ", trailing space included.
        CHotKey HotKey;
        const char* Expected;
    } const rows[] = {
        {{}, "None"},
        {{Qt::Key_K, kCtrl | kShift}, "Ctrl + Shift + K"},
        // Modifiers always in the order Ctrl, Shift, Alt.
        {{Qt::Key_K, kAlt | kShift | kCtrl}, "Ctrl + Shift + Alt + K"},
        {{Qt::Key_Space, kAlt}, "Alt + Space"},
        {{Qt::Key_Backspace, kCtrl}, "Ctrl + Backspace"},
        {{Qt::Key_F5, 0}, "F5"},
        // Modifiers held while the box waits for a key.
        {{0, kCtrl}, "Ctrl + "},
        {{0, kCtrl | kAlt}, "Ctrl + Alt + "},
    };
    // Converting to std::string makes EXPECT_EQ compare contents with the literal and print both
    // texts, which identifies the row without a trace.
    for (const CRow& row : rows)
        EXPECT_EQ(HotKeyText(row.HotKey).toStdString(), row.Expected);
}

} // namespace
