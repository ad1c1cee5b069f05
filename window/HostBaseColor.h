#pragma once

// The window's base colour as the messenger keeps it: the colour its main
// window last had, per messenger user. Every tint of the skin derives from it.

#include "platform/ColorMath.h"

#include <QtGlobal>

// The colour used when the messenger has none for the user.
constexpr CArgb kDefaultBaseColor{0xFF83C0D9u};

// The messenger's "MainWndLastColor" of the user with this key, read from
// the current user's "Software\Messenger\PerAccountSettings\<key>" (a
// decimal 32-bit colour reference), as an opaque ARGB colour.
// kDefaultBaseColor when the key or the value is missing or unreadable, or
// the value is one of the messenger's markers -1, -2 and -3 for "no colour".
CArgb ReadHostBaseColor(quint32 messengerUserKey);
// The same for the current messenger user (ComputeMessengerUserKey).
CArgb ReadHostBaseColor();
