// tessary: the tester. It shows the windows of an interface file the way
// the add-on draws them; see CTessaryDlg for what it does.
//
// Exit codes: 0 after the dialog, the help box or the window shown from the
// command line closed; 1 when the add-on is not installed properly; 2 when
// the window named on the command line could not be shown.

#include "app/TessaryApp.h"
#include "app/TessaryDlg.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    CQtTesterUi ui;
    // The live window engine does not plug in here yet, so no window
    // factory is given: the dialog lists windows but cannot show them.
    CTessaryApp app(ui, nullptr);
    return app.Run(QApplication::arguments());
}
