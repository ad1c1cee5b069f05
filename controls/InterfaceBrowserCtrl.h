#pragma once

#include "controls/BrowserInfo.h"
#include "controls/InterfaceControl.h"

#include <QPointer>

class CBrowserPage;
class CBrowserView;
class QKeyEvent;
class QPrintDialog;

// An embedded page view that always opens the blank page.
//
// Its widget (CBrowserView) frames a read-only text browser that never
// navigates. Once the page is complete the control tells its window, as
// the add-on's browser does: the download is complete (0x81EF) and the
// document at "about:blank" is complete (0x81DD). Keys on the page:
// Ctrl+F opens the find bar when finding is allowed (Ctrl+Shift+F asks
// the window first, 0x81C9, and an answer of 1 keeps the bar shut), Ctrl+P
// opens the print dialog when printing is allowed, Ctrl+C, X, V, Z, Y and
// Delete edit, Tab beeps and keeps the focus in the page, and Enter does
// nothing (it never presses a button of the window).
class CInterfaceBrowserCtrl : public CInterfaceControl, public CBrowserDefinition
{
public:
    // The private messages a browser sends to its window.
    static constexpr int kDocumentCompleteMessage = 0x81DD;
    static constexpr int kDownloadCompleteMessage = 0x81EF;
    static constexpr int kFindShortcutMessage = 0x81C9;

    // Copies a browser definition and completes it; false for another
    // kind's record and for a browser without a height.
    bool SetDefinition(const CControlInfo& info) override;
    CControlInfo& GetInfo() override { return m_info; }
    const CBrowserInfo& Definition() const { return m_info; }
    QString GetClassName() const override { return QStringLiteral("STATIC"); }
    QWidget* CreateWidget(QWidget* parent) override;
    // Starts a group and is a tab stop.
    quint32 GetStyle(IControlHost& window) override;
    // Frames the page, takes its keys and reports the completed page once
    // the window has its control.
    int Initialize() override;
    // A border colour derived from the window colour follows it.
    void OnBaseColorChanged() override;

    CBrowserView* View() const;
    CBrowserPage* Page() const;
    // Opens the find bar; false without a page.
    bool ShowFindDialog();
    // Opens the print dialog without blocking (or brings the open one
    // forward); accepting it prints the page. False without a page.
    bool PrintPage();
    // The print dialog while it is open.
    QPrintDialog* PrintDialog() const;
    // How often the page refused a key with the default beep.
    int Beeps() const { return m_beeps; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a key pressed on the page does; false for keys the page handles itself.
    bool HandlePageKey(const QKeyEvent& key);
    void Beep();
    void ReportPageComplete();

    CBrowserInfo m_info;
    QPointer<QPrintDialog> m_printDialog;
    int m_beeps = 0;
};
