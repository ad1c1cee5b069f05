#pragma once

// The tester's application object: it prepares the process, runs the main
// dialog and ends the program with the dialog's exit code.

#include <QStringList>

class CTessaryDlg;
class ITesterUi;
class IShownWindowFactory;

class CTessaryApp
{
public:
    // The user interface and the window factory must outlive the run; the
    // factory may be null (no window can be shown then).
    CTessaryApp(ITesterUi& ui, IShownWindowFactory* windowFactory);

    // Runs the tester for the arguments (program name first) and returns the
    // process exit code. Needs a QApplication.
    int Run(const QStringList& arguments);

    // The running main dialog, so that window callbacks can reach it; null
    // when none runs.
    static CTessaryDlg* MainDialog();

private:
    ITesterUi& m_ui;
    IShownWindowFactory* m_windowFactory = nullptr;
};
