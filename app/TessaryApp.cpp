#include "app/TessaryApp.h"

#include "app/TessaryDlg.h"
#include "platform/FontTable.h"
#include "resources/DefaultFont.h"

#include <QApplication>
#include <QEventLoop>

namespace {

CTessaryDlg* s_mainDialog = nullptr;

// Records the running dialog for as long as it runs.
class CMainDialogScope
{
public:
    explicit CMainDialogScope(CTessaryDlg* dialog) { s_mainDialog = dialog; }
    ~CMainDialogScope() { s_mainDialog = nullptr; }
    CMainDialogScope(const CMainDialogScope&) = delete;
    CMainDialogScope& operator=(const CMainDialogScope&) = delete;
};

} // namespace

CTessaryApp::CTessaryApp(ITesterUi& ui, IShownWindowFactory* windowFactory)
    : m_ui(ui), m_windowFactory(windowFactory)
{
}

CTessaryDlg* CTessaryApp::MainDialog()
{
    return s_mainDialog;
}

int CTessaryApp::Run(const QStringList& arguments)
{
    // The tester keeps no settings of its own; the name only identifies it.
    QCoreApplication::setOrganizationName(QStringLiteral("Brannock"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillmate Tessary"));
    RegisterFonts();

    CTessaryDlg dialog(m_ui, m_windowFactory);
    const CMainDialogScope scope(&dialog);
    const CStartupResult startup = dialog.Initialise(arguments);
    switch (startup.Outcome) {
    case EStartupOutcome::Exit:
        return startup.ExitCode;
    case EStartupOutcome::RunShownWindow: {
        // The shown window ends the program when it closes.
        QEventLoop loop;
        QObject::connect(&dialog, &CTessaryDlg::DirectWindowClosed, &loop, &QEventLoop::quit);
        loop.exec();
        return kExitSuccess;
    }
    case EStartupOutcome::OpenDialog:
        break;
    }
    dialog.exec();
    return kExitSuccess;
}
