#pragma once

#include "app/TessaryDlg.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace TestSupport {

// The tester's user interface for tests: it shows nothing. Messages are
// kept, the file to open and the colour to choose are set by the test, and
// the colours the dialog offered are recorded.
class CSilentUi : public ITesterUi
{
public:
    void ShowMessage(QWidget*, const CMessageText& message) override { Messages << message.Text; }
    QString ChooseInterfaceFile(QWidget*, const QString&) override { return FileToChoose; }
    void ShowAbout(QWidget*) override {}
    void Beep() override {}
    std::optional<CArgb> ChooseColor(QWidget*, CArgb initial) override
    {
        ColorsOffered.push_back(initial);
        return ColorToChoose;
    }

    QString FileToChoose;
    QStringList Messages;
    std::optional<CArgb> ColorToChoose;
    std::vector<CArgb> ColorsOffered;
};

} // namespace TestSupport
