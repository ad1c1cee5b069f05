#include "controls/HotKeyRules.h"

#include <QKeySequence>
#include <QStringList>

namespace {

bool IsLetterOrDigit(int key)
{
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

} // namespace

quint8 HotKeyModifiers(Qt::KeyboardModifiers modifiers)
{
    quint8 flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= CHotKey::kShift;
    if (modifiers & Qt::ControlModifier)
        flags |= CHotKey::kControl;
    if (modifiers & Qt::AltModifier)
        flags |= CHotKey::kAlt;
    return flags;
}

quint8 ModifierFlagOfKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
        return CHotKey::kShift;
    case Qt::Key_Control:
        return CHotKey::kControl;
    case Qt::Key_Alt:
        return CHotKey::kAlt;
    default:
        return 0;
    }
}

EHotKeyPress ClassifyHotKeyPress(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return EHotKeyPress::PassOn;
    // F12 is kept away from the box: on the platform the system reserves it
    // for debuggers, so it never becomes a hot key. Keys that Qt cannot
    // name make no hot key either.
    case Qt::Key_F12:
    case Qt::Key_unknown:
    case 0:
        return EHotKeyPress::Swallow;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
        return EHotKeyPress::Modifier;
    // The Meta keys and AltGr are not hot key modifiers and make no hot
    // key on their own.
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_AltGr:
        return EHotKeyPress::Swallow;
    default:
        return EHotKeyPress::SetKey;
    }
}

CHotKey HotKeyForPress(int key, quint8 held)
{
    if (key == Qt::Key_Backspace || key == Qt::Key_Space)
        return {key, held != 0 ? held : CHotKey::kAlt};
    if (IsLetterOrDigit(key) && (held == 0 || held == CHotKey::kShift))
        return {key, CHotKey::kAlt};
    return {key, held};
}

QString HotKeyText(const CHotKey& hotKey)
{
    if (hotKey.IsNone())
        return QStringLiteral("None");
    QStringList parts;
    if (hotKey.Modifiers & CHotKey::kControl)
        parts << QStringLiteral("Ctrl");
    if (hotKey.Modifiers & CHotKey::kShift)
        parts << QStringLiteral("Shift");
    if (hotKey.Modifiers & CHotKey::kAlt)
        parts << QStringLiteral("Alt");
    // The key's name without modifiers, in the same words on every system.
    parts << (hotKey.Key != 0 ? QKeySequence(hotKey.Key).toString(QKeySequence::PortableText) : QString());
    return parts.join(QStringLiteral(" + "));
}
