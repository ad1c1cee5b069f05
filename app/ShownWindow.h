#pragma once

// The live window engine as the tester's dialog sees it: a CInterfaceWindow
// that is also an IShownWindow, and the factory that makes one for a
// definition with the pictures of the dialog's current resource locator.

#include "app/TessaryDlg.h"
#include "window/InterfaceWindow.h"

#include <functional>
#include <memory>

class CResourceLocator;
class CWindowInspector;

// A shown window is the interface window itself, so that the object the
// dialog holds and the one that deletes itself when closed are the same.
class CShownWindow final : public CInterfaceWindow, public IShownWindow
{
public:
    // The locator must outlive the window. The tester keeps every window's
    // locator alive until the window has closed (it closes the window
    // before it replaces the locator).
    // Without a colour the window takes the messenger's setting.
    explicit CShownWindow(const CResourceLocator* locator, std::optional<CArgb> baseColor = std::nullopt);
    ~CShownWindow() override;

    QString WindowId() const override;
    // Creates the window so that it deletes itself when it closes.
    bool Create(QWidget* owner, unsigned options) override;
    void SetClosedNotification(IShownWindow::ClosedNotification notification) override;
    void CloseNow(int resultCode) override;
    QRect ScreenRect() const override;
    void ShowAt(const QRect& rect, bool withSize) override;
    void TakeFocus() override;
    QStringList Diagnostics() const override { return CInterfaceWindow::Diagnostics(); }
    CDiagnosticList BuildDiagnostics() const override { return CInterfaceWindow::BuildDiagnostics(); }
    void SetCommandNotification(CommandNotification notification) override;
    void SetNoticeNotification(NoticeNotification notification) override;
    void SetMessageNotification(MessageNotification notification) override;
    void SetBaseColor(CArgb color) override { CInterfaceWindow::SetBaseColor(color); }
    void SetInspectNotification(InspectNotification notification) override;

    CWindowInspector& Inspector() const { return *m_inspector; }

private:
    // Destroyed before the interface window itself, which it watches.
    std::unique_ptr<CWindowInspector> m_inspector;
};

class CShownWindowFactory : public IShownWindowFactory
{
public:
    // `locator` gives the resource locator of the loader that read the
    // definitions (the dialog's current one) when a window is made.
    explicit CShownWindowFactory(std::function<const CResourceLocator*()> locator);

    std::unique_ptr<IShownWindow> LoadDefinition(const CInterfaceWindowInfoPtr& definition) override;
    void UseBaseColor(std::optional<CArgb> color) override { m_baseColor = color; }

private:
    std::function<const CResourceLocator*()> m_locator;
    std::optional<CArgb> m_baseColor;
};
