/*
 * Adapts the interface window to what the dialog expects: calls are passed to the CInterfaceWindow
 * base, and its signals and callbacks are turned into the dialog's notifications. The factory
 * builds a window for a definition but does not create it; the caller then calls Create and, once
 * that succeeds, gives up ownership, because the window deletes itself on closing. Setting a
 * notification replaces the one before, and an empty one removes it.
 */
#include "app/ShownWindow.h"

#include "app/WindowInspector.h"

CShownWindow::CShownWindow(const CResourceLocator* locator, std::optional<CArgb> baseColor)
    : CInterfaceWindow(locator, true, baseColor), m_inspector(std::make_unique<CWindowInspector>(*this))
{
}

CShownWindow::~CShownWindow() = default;

void CShownWindow::SetInspectNotification(InspectNotification notification)
{
    // An empty function must not be wrapped: the lambda would look set and throw when called.
    if (!notification) {
        m_inspector->SetClickNotification(nullptr);
        return;
    }
    m_inspector->SetClickNotification(
        [notification = std::move(notification)](const CInspectedItem& item) { notification(item.Source); });
}

QString CShownWindow::WindowId() const
{
    return Definition().Id;
}

bool CShownWindow::Create(QWidget* owner, unsigned options)
{
    // The true asks for deletion on close. If creation fails, the caller's unique_ptr still owns
    // the window.
    return CInterfaceWindow::Create(owner, int(options), true);
}

void CShownWindow::SetClosedNotification(IShownWindow::ClosedNotification notification)
{
    if (!notification) {
        CInterfaceWindow::SetClosedNotification(nullptr);
        return;
    }
    // The notification runs from the interface window's destructor, when
    // this part of the object is already gone; the dialog only compares the
    // pointer it gets, so it is taken now, while the object is whole.
    IShownWindow* const self = this;
    CInterfaceWindow::SetClosedNotification(
        [self, notification = std::move(notification)](CInterfaceWindow*) { notification(self); });
}

void CShownWindow::SetCommandNotification(CommandNotification notification)
{
    // Removes every connection to this signal, whoever made it, so a second call does not leave
    // two handlers reporting the same command.
    disconnect(this, &CInterfaceWindow::CommandReported, nullptr, nullptr);
    if (notification)
        connect(this, &CInterfaceWindow::CommandReported, this, std::move(notification));
}

void CShownWindow::SetNoticeNotification(NoticeNotification notification)
{
    disconnect(this, &CInterfaceWindow::NoticeReported, nullptr, nullptr);
    // The dialog's handler takes only the text, so the control's id is dropped here.
    if (notification)
        connect(this, &CInterfaceWindow::NoticeReported, this,
                [notification = std::move(notification)](const QString& /*controlId*/, const QString& notice) {
                    notification(notice);
                });
}

void CShownWindow::SetMessageNotification(MessageNotification notification)
{
    disconnect(this, &CInterfaceWindow::MessageReported, nullptr, nullptr);
    if (notification)
        connect(this, &CInterfaceWindow::MessageReported, this, std::move(notification));
}

void CShownWindow::CloseNow(int resultCode)
{
    // The base must be named: an unqualified call would find this override and recurse without
    // end.
    CInterfaceWindow::CloseNow(resultCode);
}

QRect CShownWindow::ScreenRect() const
{
    // The window has no frame of the window system: its geometry is all of it.
    return geometry();
}

void CShownWindow::ShowAt(const QRect& rect, bool withSize)
{
    // Without the size only the top left corner is taken over, and the window keeps the size it
    // already has.
    if (withSize)
        setGeometry(rect);
    else
        move(rect.topLeft());
    show();
    raise();
}

void CShownWindow::TakeFocus()
{
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

CShownWindowFactory::CShownWindowFactory(std::function<const CResourceLocator*()> locator)
    : m_locator(std::move(locator))
{
}

std::unique_ptr<IShownWindow> CShownWindowFactory::LoadDefinition(const CInterfaceWindowInfoPtr& definition)
{
    // The locator is asked for at each call, not stored. A live reload depends on this: it swaps
    // the dialog's locator just before calling, so the new window draws from the new file's
    // pictures.
    auto window = std::make_unique<CShownWindow>(m_locator ? m_locator() : nullptr, m_baseColor);
    // A refused definition gives null and the window is destroyed here, before anything was
    // created.
    if (!window->LoadDefinition(definition))
        return nullptr;
    return window;
}
