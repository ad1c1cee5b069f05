#pragma once

// Interface windows for the live tests: made from an interface file as the
// tester makes them, shown on the X server with the real pointer brought in
// across their background, and what their tooltip shows.

#include <QPoint>
#include <QString>
#include <memory>
#include <string>

class CInterfaceWindow;
class ILoaderDiagnostics;
class QTemporaryDir;

namespace LiveWindow {

// Writes the interface file's text into `folder`, makes its window `id`
// live as the tester shows it, and waits until it is on the screen. The
// pointer is kept away from where the window appears, then comes in across
// the background at `background` (in the window's coordinates), so that the
// window's first crossing and moves come from the test. (Qt drops a move to
// the point where it last saw the pointer, which may well be where the last
// test's window had its control.) What the loader dropped or defaulted goes
// to `diagnostics` when given. Empty on success, otherwise what failed.
QString Open(const QTemporaryDir& folder, const QString& text, const QString& id, QPoint background,
             std::unique_ptr<CInterfaceWindow>& window, ILoaderDiagnostics* diagnostics = nullptr);

// Whether the window's tooltip shows exactly `text`, or shows nothing.
bool TipShows(CInterfaceWindow& window, const QString& text);
bool TipHidden(CInterfaceWindow& window);
// What the tooltip shows, in words for a failure message.
std::string TipState(CInterfaceWindow& window);

} // namespace LiveWindow
