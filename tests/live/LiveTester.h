#pragma once

// The tester's main dialog for the live tests: started on an installation
// of its own with an interface file loaded, shown on the X server away from
// where its windows appear, and the window it shows once that is on the
// screen too. What the dialog's events line says is read where the author
// reads it.

#include "app/ShownWindow.h"
#include "app/TessaryDlg.h"
#include "tests/TestSupport.h"
#include "tests/app/SilentTesterUi.h"

#include <QString>
#include <memory>

class QLabel;
class QPushButton;
class CInterfaceWindow;

class CLiveTester
{
public:
    CLiveTester();
    ~CLiveTester();
    CLiveTester(const CLiveTester&) = delete;
    CLiveTester& operator=(const CLiveTester&) = delete;

    // Writes the interface file's text into the installation's interfaces
    // folder, starts the dialog, loads the file as Load does and shows the
    // dialog in the screen's top-left corner. Empty on success, otherwise
    // what failed.
    QString Start(const QString& text);
    // Writes the file again with `text`, as an editor saves it.
    bool Save(const QString& text) const;

    // Selects the window in the list, presses Show with the pointer, waits
    // until the window is on the screen and moves it beside the dialog.
    // Empty on success.
    QString Show(const QString& id);
    // Presses a button of the dialog with the pointer, where nothing
    // covers it. Empty on success.
    QString Press(QPushButton& button);
    // Waits until the shown window is on the screen (after Refresh or a
    // reload made it anew). Empty on success.
    QString WaitForShownWindow();

    CTessaryDlg& Dialog() const { return *m_dialog; }
    // The window the dialog shows now, or null.
    CInterfaceWindow* Window() const;
    QPushButton& ShowButton() const;
    QPushButton& RefreshButton() const;
    // The dialog's events line.
    QString Events() const;

private:
    TestSupport::CTestInstallation m_installation;
    TestSupport::CSilentUi m_ui;
    QString m_path;
    CShownWindowFactory m_factory;
    std::unique_ptr<CTessaryDlg> m_dialog;
};
