/*
 * Drives the X server's own pointer and keyboard for the tests. Requests share one display
 * connection, apart from Qt's, and moves, buttons and keys each end in a sync with the server.
 * Button calls then also run Qt's event loop until Qt's button state agrees, while moves and key
 * taps return without waiting for Qt, so the test must wait for their effect itself. Without a
 * display or XTest the connection is null: moves and taps do nothing, and button calls return
 * false.
 */
#include "tests/live/LivePointer.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <iterator>

namespace LivePointer {

namespace {

// A connection of its own to the display Qt uses, opened on first use and
// closed when the program ends. Each request is synchronised, so that the
// server has sent its events to Qt before a test starts waiting for them.
class CConnection
{
public:
    CConnection()
    {
        m_display = XOpenDisplay(nullptr);
        int eventBase = 0;
        int errorBase = 0;
        int major = 0;
        int minor = 0;
        m_hasXTest = m_display != nullptr
            && XTestQueryExtension(m_display, &eventBase, &errorBase, &major, &minor) == True;
    }
    ~CConnection()
    {
        if (m_display != nullptr)
            XCloseDisplay(m_display);
    }
    CConnection(const CConnection&) = delete;
    CConnection& operator=(const CConnection&) = delete;

    // A display that opened but lacks XTest also gives null, so callers need one check only. The
    // destructor tests m_display itself and therefore still closes such a display.
    Display* Get() const { return m_hasXTest ? m_display : nullptr; }

private:
    Display* m_display = nullptr;
    bool m_hasXTest = false;
};

Display* Connection()
{
    // The outcome of the first attempt is kept: if opening failed, later calls go on returning
    // null and do not try again.
    static CConnection connection;
    return connection.Get();
}

unsigned int ButtonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::MiddleButton:
        return 2;
    case Qt::RightButton:
        return 3;
    default:
        return 1;
    }
}

// The table is searched first, then the printable range. Qt::Key_A is 0x41, becomes 'a' (0x61),
// and that is also the value of XK_a. A key in neither, such as Qt::Key_F2, gives NoSymbol, and
// TapKey then does nothing.
KeySym KeySymOf(Qt::Key key)
{
    struct CKeyPair
    {
        Qt::Key Key;
        KeySym Sym;
    };
    static constexpr CKeyPair kSpecialKeys[] = {
        {Qt::Key_Escape, XK_Escape}, {Qt::Key_Space, XK_space},  {Qt::Key_Return, XK_Return},
        {Qt::Key_Enter, XK_KP_Enter}, {Qt::Key_Tab, XK_Tab},     {Qt::Key_Backspace, XK_BackSpace},
        {Qt::Key_Up, XK_Up},         {Qt::Key_Down, XK_Down},    {Qt::Key_Left, XK_Left},
        {Qt::Key_Right, XK_Right},   {Qt::Key_Home, XK_Home},    {Qt::Key_End, XK_End},
        {Qt::Key_F1, XK_F1},
    };
    for (const CKeyPair& pair : kSpecialKeys) {
        if (pair.Key == key)
            return pair.Sym;
    }
    // Qt's codes of printable Latin-1 keys are their upper-case characters;
    // the key that types the lower-case letter is the same key.
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return KeySym(QChar(int(key)).toLower().unicode());
    return NoSymbol;
}

void Sync(Display* display)
{
    // False keeps the events already queued on this connection instead of discarding them.
    XSync(display, False);
}

} // namespace

bool IsAvailable()
{
    return Connection() != nullptr;
}

void MoveTo(QPoint global)
{
    Display* display = Connection();
    if (display == nullptr)
        return;
    // Screen -1: the screen the pointer is on; the tests' server has one.
    XTestFakeMotionEvent(display, -1, global.x(), global.y(), CurrentTime);
    Sync(display);
}

void MoveTo(const QWidget& widget, QPoint local)
{
    MoveTo(widget.mapToGlobal(local));
}

QPoint CentreOf(const QWidget& widget)
{
    // QRect's centre rounds down: a widget of 160 by 80 gives the local point (79, 39).
    return widget.mapToGlobal(widget.rect().center());
}

QPoint Position()
{
    Display* display = Connection();
    if (display == nullptr)
        return {};
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX, &windowY, &mask);
    return {rootX, rootY};
}

namespace {

bool SetButton(Qt::MouseButton button, bool down)
{
    Display* display = Connection();
    if (display == nullptr)
        return false;
    XTestFakeButtonEvent(display, ButtonNumber(button), down ? True : False, CurrentTime);
    Sync(display);
    // Qt's button state changes only as its events are processed, which the wait does. A button
    // already in the wanted state ends the wait at once.
    return WaitUntil([button, down] { return QGuiApplication::mouseButtons().testFlag(button) == down; });
}

} // namespace

bool Press(Qt::MouseButton button)
{
    return SetButton(button, true);
}

bool Release(Qt::MouseButton button)
{
    return SetButton(button, false);
}

bool Click(Qt::MouseButton button)
{
    const bool pressed = Press(button);
    // Release stands first so that it runs even when the press was not seen; the other way round,
    // && would skip it and leave the server's button down.
    return Release(button) && pressed;
}

void TapKey(Qt::Key key)
{
    Display* display = Connection();
    const KeySym sym = KeySymOf(key);
    if (display == nullptr || sym == NoSymbol)
        return;
    // The result is 0 when the server's current keyboard map has no key for the symbol.
    const KeyCode code = XKeysymToKeycode(display, sym);
    if (code == 0)
        return;
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    Sync(display);
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    return QTest::qWaitFor(done, timeoutMs);
}

CPopupCloser::CPopupCloser()
{
    m_timer.setInterval(50);
    QObject::connect(&m_timer, &QTimer::timeout, [] {
        if (QApplication::activePopupWidget() != nullptr)
            TapKey(Qt::Key_Escape);
    });
    m_timer.start();
}

CPopupCloser::~CPopupCloser()
{
    // The timer is a member and so outlives this body: it keeps sending Escape during the wait,
    // one for each tick that finds a pop-up, which closes nested menus in turn. Stopping it first
    // would leave nothing to close them.
    WaitUntil([] { return QApplication::activePopupWidget() == nullptr; });
}

bool ShowAndWait(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
    return QTest::qWaitForWindowExposed(&window, kWaitTimeoutMs);
}

} // namespace LivePointer
