/*
 * Brings an interface window up under the real pointer and reads its tooltip label. Open runs its
 * steps in a fixed order and stops at the first that fails, returning the reason; the tip
 * functions then only look at the label's present state, so tests poll them inside a wait.
 */
#include "tests/live/LiveWindow.h"

#include "controls/WindowTooltip.h"
#include "tests/TestSupport.h"
#include "tests/live/LivePointer.h"
#include "window/InterfaceWindow.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

namespace LiveWindow {

QString Open(const QTemporaryDir& folder, const QString& text, const QString& id, QPoint background,
             std::unique_ptr<CInterfaceWindow>& window, ILoaderDiagnostics* diagnostics)
{
    if (!LivePointer::IsAvailable())
        return QStringLiteral("the X server offers no XTest");
    if (!folder.isValid())
        return QStringLiteral("no folder for the interface file");
    // The name is fixed, so a second Open in the same folder overwrites the file.
    const QString file = QDir(folder.path()).filePath(QStringLiteral("live.xml"));
    if (!TestSupport::WriteUtf16File(file, text))
        return QStringLiteral("%1 cannot be written").arg(file);
    // Windows appear in the middle of the screen, far from its corner.
    LivePointer::MoveTo(QPoint(0, 0));
    // From here on the caller's pointer may hold a window even if a later step fails.
    const QString failure = TestSupport::OpenLiveWindow(file, id, window, diagnostics);
    if (!failure.isEmpty())
        return failure;
    if (!LivePointer::ShowAndWait(*window))
        return QStringLiteral("the window did not appear on the X server");
    LivePointer::MoveTo(window->mapToGlobal(background));
    // underMouse turns true only once Qt has handled the enter event, so a move made after this
    // starts from inside the window.
    if (!LivePointer::WaitUntil([&window] { return window->underMouse(); }))
        return QStringLiteral("the pointer did not come into the window");
    return {};
}

namespace {

// The tip window, without making a tooltip for a window that has none.
const QLabel* TipOf(CInterfaceWindow& window)
{
    return window.HasTooltip() ? window.Tooltip().TipWidget() : nullptr;
}

} // namespace

bool TipShows(CInterfaceWindow& window, const QString& text)
{
    const QLabel* tip = TipOf(window);
    // Visibility is checked as well as the text, because a hidden label keeps its last text.
    return tip != nullptr && tip->isVisible() && tip->text() == text;
}

// Not the opposite of TipShows: while the tip shows some other text, both are false. A window
// without a tip counts as hidden, whereas TipState tells the two cases apart.
bool TipHidden(CInterfaceWindow& window)
{
    const QLabel* tip = TipOf(window);
    return tip == nullptr || !tip->isVisible();
}

std::string TipState(CInterfaceWindow& window)
{
    const QLabel* tip = TipOf(window);
    if (tip == nullptr)
        return "the window has no tip";
    if (!tip->isVisible())
        return "the tip is hidden";
    return "the tip shows \"" + tip->text().toStdString() + "\"";
}

} // namespace LiveWindow
