// tessary: the tester. It shows the windows of an interface file the way
// the add-on draws them; see CTessaryDlg for what it does.
//
// Exit codes: 0 after the dialog, the help box or the window shown from the
// command line closed; 1 when the add-on is not installed properly; 2 when
// the window named on the command line could not be shown.

#include "app/ShownWindow.h"
#include "app/TessaryApp.h"
#include "app/TessaryDlg.h"
#include "controls/PlatformStyle.h"
#include "platform/FontTable.h"

#include <QApplication>

int main(int argc, char** argv)
{
    PinFontConfiguration();
    QApplication application(argc, argv);
    CPlatformStyle::Install();
    CQtTesterUi ui;
    // Windows take their pictures from the running dialog's current
    // locator, the one of the loader that read their definitions.
    CShownWindowFactory windows([]() -> const CResourceLocator* {
        const CTessaryDlg* dialog = CTessaryApp::MainDialog();
        return dialog != nullptr ? dialog->Locator() : nullptr;
    });
    CTessaryApp app(ui, &windows);
    return app.Run(QApplication::arguments());
}
