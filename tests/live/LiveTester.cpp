/*
 * Plays the part of someone using the tester's dialog, with real clicks. Start has to succeed
 * first, because it makes the dialog the other calls dereference; Show then picks a window in the
 * list, clicks the Show button through Press and waits for the result in WaitForShownWindow. Each
 * step hands back an empty string or the reason it failed, joined where useful with the messages
 * gathered in m_ui.
 */
#include "tests/live/LiveTester.h"

#include "tests/live/LivePointer.h"
#include "window/InterfaceWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

// The factory needs the dialog's locator, yet the dialog is made later, in Start, and takes the
// factory. The lambda therefore looks at m_dialog on each call and gives null until there is one.
CLiveTester::CLiveTester()
    : m_factory([this]() -> const CResourceLocator* { return m_dialog ? m_dialog->Locator() : nullptr; })
{
}

// The dialog, declared last, goes first and closes its window while the
// factory and the installation it uses are still there.
CLiveTester::~CLiveTester() = default;

QString CLiveTester::Start(const QString& text)
{
    if (!LivePointer::IsAvailable())
        return QStringLiteral("the X server offers no XTest");
    if (!m_installation.IsValid())
        return QStringLiteral("the installation could not be made");
    // Save writes to m_path, so the path has to be set before the first call.
    m_path = m_installation.InterfacesDir() + QStringLiteral("/live.xml");
    if (!Save(text))
        return QStringLiteral("%1 cannot be written").arg(m_path);
    m_dialog = std::make_unique<CTessaryDlg>(m_ui, &m_factory);
    if (m_dialog->Initialise({QStringLiteral("tessary")}).Outcome != EStartupOutcome::OpenDialog)
        return QStringLiteral("the dialog did not start: ") + m_ui.Messages.join(u'\n');
    m_ui.FileToChoose = m_path;
    m_dialog->OnLoad();
    // Any message at all counts as a failure here, even if a window could still be shown.
    if (!m_ui.Messages.isEmpty())
        return QStringLiteral("the file did not load: ") + m_ui.Messages.join(u'\n');
    // Interface windows appear in the middle of the screen, well clear of
    // the dialog in its corner.
    m_dialog->move(0, 0);
    if (!LivePointer::ShowAndWait(*m_dialog))
        return QStringLiteral("the dialog did not appear on the X server");
    return {};
}

bool CLiveTester::Save(const QString& text) const
{
    return TestSupport::WriteUtf16File(m_path, text);
}

QString CLiveTester::Show(const QString& id)
{
    auto* list = m_dialog->findChild<QComboBox*>(QStringLiteral("1026"));
    // The id is matched against the items' data, not their visible text; findData gives -1 when no
    // item has it.
    if (list == nullptr || list->findData(id) < 0)
        return QStringLiteral("the list does not offer \"%1\"").arg(id);
    list->setCurrentIndex(list->findData(id));
    const QString failure = Press(ShowButton());
    if (!failure.isEmpty())
        return failure;
    const QString shown = WaitForShownWindow();
    if (!shown.isEmpty())
        return shown;
    // The window opens over the middle of the dialog; beside it, it leaves
    // the dialog's buttons free for the pointer (Refresh and a reload put
    // the new window where the old one was).
    Window()->move(m_dialog->frameGeometry().topRight() + QPoint(40, 40));
    // Both rectangles include the window frames, so title bars and borders must be clear of each
    // other too. With the dialog's frame at (0, 0) and 500 wide, its top right is (499, 0) and the
    // window goes to (539, 40).
    if (!LivePointer::WaitUntil([this] { return !Window()->frameGeometry().intersects(m_dialog->frameGeometry()); }))
        return QStringLiteral("the shown window did not move off the dialog");
    return {};
}

QString CLiveTester::Press(QPushButton& button)
{
    if (!button.isEnabled())
        return QStringLiteral("the button \"%1\" is disabled").arg(button.text());
    const QPoint centre = LivePointer::CentreOf(button);
    // The hit test comes before the click, so that a covered button is reported as such and the
    // click does not land on whatever lies over it.
    if (QApplication::widgetAt(centre) != &button)
        return QStringLiteral("something covers the button \"%1\"").arg(button.text());
    LivePointer::MoveTo(centre);
    if (!LivePointer::Click())
        return QStringLiteral("the click on \"%1\" did not reach the dialog").arg(button.text());
    return {};
}

QString CLiveTester::WaitForShownWindow()
{
    // Window() is asked anew on every pass, since the dialog may replace its window meanwhile.
    // Being visible is only Qt's view; ShowAndWait below waits for the X server's part.
    if (!LivePointer::WaitUntil([this] { return Window() != nullptr && Window()->isVisible(); }))
        return QStringLiteral("the dialog shows no window: ") + m_ui.Messages.join(u'\n');
    if (!LivePointer::ShowAndWait(*Window()))
        return QStringLiteral("the shown window did not appear on the X server");
    return {};
}

CInterfaceWindow* CLiveTester::Window() const
{
    // Null before Start has made the dialog, when it shows nothing, and when what it shows is not
    // a CInterfaceWindow.
    return m_dialog ? dynamic_cast<CInterfaceWindow*>(m_dialog->ShownWindow()) : nullptr;
}

QPushButton& CLiveTester::ShowButton() const
{
    return *m_dialog->findChild<QPushButton*>(QStringLiteral("1002"));
}

QPushButton& CLiveTester::RefreshButton() const
{
    return *m_dialog->findChild<QPushButton*>(QStringLiteral("1003"));
}

QString CLiveTester::Events() const
{
    const auto* events = m_dialog->findChild<QLabel*>(QStringLiteral("events"));
    // A missing label reads the same as an empty events line.
    return events != nullptr ? events->text() : QString();
}
