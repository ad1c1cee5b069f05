#include "controls/InterfaceBrowserCtrl.h"

#include "controls/BrowserPage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextCursor>

bool CInterfaceBrowserCtrl::SetDefinition(const CControlInfo& info)
{
    if (info.Kind != CBrowserInfo::kKind)
        return false;
    CBrowserInfo copy = static_cast<const CBrowserInfo&>(info);
    // A browser has no default height; its reader has told the author.
    if (!CompleteDefinition(copy))
        return false;
    m_info = std::move(copy);
    return true;
}

QWidget* CInterfaceBrowserCtrl::CreateWidget(QWidget* parent)
{
    return new CBrowserView(parent);
}

quint32 CInterfaceBrowserCtrl::GetStyle(IControlHost& /*window*/)
{
    return kStyleTabStop | kStyleGroup;
}

CBrowserView* CInterfaceBrowserCtrl::View() const
{
    return qobject_cast<CBrowserView*>(Widget());
}

CBrowserPage* CInterfaceBrowserCtrl::Page() const
{
    const CBrowserView* view = View();
    return view != nullptr ? view->Page() : nullptr;
}

int CInterfaceBrowserCtrl::Initialize()
{
    if (CInterfaceControl::Initialize() == -1)
        return -1;
    // The page paints itself directly, never through a buffer.
    m_info.DwmAnimations = true;
    CBrowserView* view = View();
    if (view == nullptr || view->Page() == nullptr)
        return -1;
    view->SetBorder(m_info.HasBorder, m_info.BorderColor);
    if (m_info.HasBorder && m_info.BorderColor.Alpha() != 0xFFu && Window() != nullptr)
        Window()->DiagnoseLayout(*this, QStringLiteral("The browser \"%1\" draws its frame opaque: the alpha %2 of its "
                                                       "\"BorderColor\" is not used")
                                            .arg(m_info.Id)
                                            .arg(m_info.BorderColor.Alpha()));
    view->Page()->installEventFilter(this);
    // The blank page is complete at once; the window hears of it from the
    // event loop, once its Create has the control in place.
    QMetaObject::invokeMethod(this, [this]() { ReportPageComplete(); }, Qt::QueuedConnection);
    return 0;
}

void CInterfaceBrowserCtrl::ReportPageComplete()
{
    const CBrowserPage* page = Page();
    if (page == nullptr)
        return;
    SendToWindow(kDownloadCompleteMessage, 0, 0);
    SendToWindow(kDocumentCompleteMessage, m_info.Id, page->Address());
}

void CInterfaceBrowserCtrl::OnBaseColorChanged()
{
    CInterfaceControl::OnBaseColorChanged();
    // The live copy holds its own resolved colours; a border derived from
    // the window colour is computed again from the new one.
    if (IControlHost* window = Window())
        ResolvePendingColors(m_info, window->BaseColor());
    CompleteDefinition(m_info);
    if (CBrowserView* view = View())
        view->SetBorder(m_info.HasBorder, m_info.BorderColor);
}

bool CInterfaceBrowserCtrl::ShowFindDialog()
{
    CBrowserView* view = View();
    if (view == nullptr)
        return false;
    view->OpenFindBar();
    return true;
}

bool CInterfaceBrowserCtrl::PrintPage()
{
    CBrowserPage* page = Page();
    if (page == nullptr)
        return false;
    if (m_printDialog) {
        m_printDialog->raise();
        m_printDialog->activateWindow();
        return true;
    }
    auto* printer = new QPrinter(QPrinter::HighResolution);
    auto* dialog = new QPrintDialog(printer, page);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The printer lives exactly as long as the dialog that fills it in.
    QObject::connect(dialog, &QObject::destroyed, [printer]() { delete printer; });
    QObject::connect(dialog, &QDialog::accepted, page, [page, printer]() { page->print(printer); });
    m_printDialog = dialog;
    dialog->open();
    return true;
}

QPrintDialog* CInterfaceBrowserCtrl::PrintDialog() const
{
    return m_printDialog.data();
}

void CInterfaceBrowserCtrl::Beep()
{
    ++m_beeps;
    QApplication::beep();
}

bool CInterfaceBrowserCtrl::HandlePageKey(const QKeyEvent& key)
{
    CBrowserPage* page = Page();
    if (page == nullptr)
        return false;
    const bool control = (key.modifiers() & Qt::ControlModifier) != 0;
    switch (key.key()) {
    case Qt::Key_F:
        if (!control)
            return false;
        // The window may want Ctrl+Shift+F for itself.
        if ((key.modifiers() & Qt::ShiftModifier) != 0 && SendToWindow(kFindShortcutMessage, 0, 0) == 1)
            return true;
        if (m_info.AllowFindText)
            ShowFindDialog();
        return true;
    case Qt::Key_P:
        if (!control)
            return false;
        if (m_info.AllowPrint)
            PrintPage();
        return true;
    case Qt::Key_C:
        if (!control)
            return false;
        page->copy();
        return true;
    case Qt::Key_X:
        if (!control)
            return false;
        page->cut();
        return true;
    case Qt::Key_V:
        if (!control)
            return false;
        page->paste();
        return true;
    case Qt::Key_Z:
        if (!control)
            return false;
        page->undo();
        return true;
    case Qt::Key_Y:
        if (!control)
            return false;
        page->redo();
        return true;
    case Qt::Key_Delete:
        // Only an editable page loses its selection; the blank page is read only.
        if (!page->isReadOnly())
            page->textCursor().removeSelectedText();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The page keeps the focus: Tab does not leave it.
        Beep();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Taken and dropped, so that the window's default button stays unpressed.
        return true;
    default:
        return false;
    }
}

bool CInterfaceBrowserCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Page() && watched != nullptr && event->type() == QEvent::KeyPress)
        return HandlePageKey(*static_cast<QKeyEvent*>(event));
    return CInterfaceControl::eventFilter(watched, event);
}
