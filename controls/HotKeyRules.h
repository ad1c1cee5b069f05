#pragma once

// The rules of the key-combination entry box, without widgets: which key
// presses make a hot key, which modifiers a combination gets, and the text
// the box shows for it. The live control (CInterfaceHotKeyCtrl) feeds it
// the key presses it sees.

#include <Qt>
#include <QString>

// A hot key: a key (a Qt::Key, 0 for none) and its modifier flags.
struct CHotKey
{
    // The modifier flags, with the values the platform's hot key control uses.
    static constexpr quint8 kShift = 0x01;
    static constexpr quint8 kControl = 0x02;
    static constexpr quint8 kAlt = 0x04;

    int Key = 0;
    quint8 Modifiers = 0;

    bool IsNone() const { return Key == 0 && Modifiers == 0; }
    friend bool operator==(const CHotKey&, const CHotKey&) = default;
};

// What a key press in the box does.
enum class EHotKeyPress
{
    // The key belongs to the window, not to the box: Tab, Enter, Escape.
    PassOn,
    // The key is swallowed and changes nothing (F12).
    Swallow,
    // A modifier went down: the box shows the modifiers held, waiting for a key.
    Modifier,
    // The key sets the hot key given by HotKeyForPress.
    SetKey,
};

// The hot key flags of the modifiers held; the Meta key and the
// keypad flag are not hot key modifiers.
quint8 HotKeyModifiers(Qt::KeyboardModifiers modifiers);
// The flag of a modifier key (Shift, Ctrl, Alt), or 0 for any other key.
quint8 ModifierFlagOfKey(int key);

// What a press of `key` does.
EHotKeyPress ClassifyHotKeyPress(int key);

// The hot key a press of `key` with the modifiers `held` sets, for a press
// that ClassifyHotKeyPress calls SetKey:
// - Backspace and Space take the modifiers held, or Alt when none is held,
//   so that Space alone gives Alt + Space.
// - A letter or a digit alone, or with Shift only, would be ordinary typing
//   rather than a hot key: that combination is invalid and Alt replaces its
//   modifiers (K gives Alt + K, Shift + K gives Alt + K), as the platform's
//   hot key control does with the invalid combinations "none" and "Shift"
//   and the default modifier Alt.
// - Every other key takes the modifiers held, none included (F5 alone is a
//   valid hot key).
CHotKey HotKeyForPress(int key, quint8 held);

// The text the box shows: "None" for no hot key, the modifiers in the
// order Ctrl, Shift, Alt joined by " + " and followed by the key's name
// ("Ctrl + Shift + K"), or, while only modifiers are held, the modifiers
// followed by " + " ("Ctrl + ").
QString HotKeyText(const CHotKey& hotKey);
