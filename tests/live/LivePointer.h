#pragma once

// The real pointer and keyboard of the X server the live tests run on.
//
// Synthetic events sent to a widget skip the path a user's input takes:
// the X server picks the window under the pointer, Qt turns its motion,
// crossing and button events into enter, leave and mouse events for the
// widget under the pointer, and only widgets that track the mouse get the
// moves of a resting pointer. These helpers move the server's own pointer
// and press its buttons and keys through the XTest extension, so that the
// program under test gets exactly what a person's mouse would give it; the
// test then waits, with a timeout, until the state it expects is reached.

#include <QPoint>
#include <QTimer>
#include <Qt>
#include <functional>

class QWidget;

namespace LivePointer {

// How long a wait for a state lasts before the test gives up: generous, so
// that a loaded machine does not fail a test that would pass.
constexpr int kWaitTimeoutMs = 5000;

// Whether the X server offers XTest; the helpers below do nothing without it.
bool IsAvailable();

// Moves the pointer to a point in global (screen) coordinates, as a mouse
// would: the server sends motion and crossing events to the windows.
void MoveTo(QPoint global);
// Moves the pointer to a point in the widget's coordinates.
void MoveTo(const QWidget& widget, QPoint local);
// The centre of the widget in global coordinates.
QPoint CentreOf(const QWidget& widget);
// Where the server's pointer is now, in global coordinates.
QPoint Position();

// Presses or releases a button where the pointer is and waits until the
// application has taken the button's new state (a press outside its windows
// never reaches it); true when it did. A test that went on sooner could
// destroy a window before Qt saw the release, and Qt would then take every
// later move for a drag.
bool Press(Qt::MouseButton button = Qt::LeftButton);
bool Release(Qt::MouseButton button = Qt::LeftButton);
// Presses and releases a button where the pointer is; true when the
// application saw both.
bool Click(Qt::MouseButton button = Qt::LeftButton);
// Presses and releases a key of the keyboard, named by its Qt key code
// (only keys without a modifier, such as Qt::Key_Escape or Qt::Key_Space).
void TapKey(Qt::Key key);

// Processes events until `done` holds, at most `timeoutMs`; true when it
// held. Timers keep running meanwhile, so a hover delay can pass.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = kWaitTimeoutMs);

// Shows the window (when hidden), raises it and waits until the X server
// has mapped it and Qt knows where it is; false when that did not happen.
bool ShowAndWait(QWidget& window);

// While it lives, closes with the Escape key any pop-up (a menu, a
// drop-down list) that opens, as a person would, and when it goes it waits
// until none is left, so that a pop-up goes before the window that owns
// it. A menu runs an event loop of its own, in which the test's code does
// not run until the menu has closed, so the closer looks from a timer,
// which fires in any loop.
class CPopupCloser
{
public:
    CPopupCloser();
    ~CPopupCloser();
    CPopupCloser(const CPopupCloser&) = delete;
    CPopupCloser& operator=(const CPopupCloser&) = delete;

private:
    QTimer m_timer;
};

} // namespace LivePointer
