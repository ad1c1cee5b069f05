// The cost of a combo box with 100,000 items: reading its definition from a
// file and making the live window with it, which adds every item to the
// box. The loading must stay well under a second; the tests only check that
// such a box opens with all its items.

#include "controls/InterfaceComboBoxCtrl.h"
#include "loader/InterfaceLoader.h"
#include "window/InterfaceWindow.h"

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kItemCount = 100000;

// An interface file with one combo box of kItemCount items, written once.
class CHugeComboFile
{
public:
    CHugeComboFile()
    {
        QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><Interfaces Name=\"B\" Version=\"1\">"
                                      "<Window Id=\"W\"><WindowTmpl><Borders Type=\"None\"/></WindowTmpl>"
                                      "<Position Width=\"300\" Height=\"200\"><IsAbsolute>true</IsAbsolute></Position>"
                                      "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                                      "<Control xsi:type=\"ComboBoxControl\" Id=\"Huge\"><Position Left=\"10\" Top=\"10\" "
                                      "Width=\"150\"><Units>AllPixels</Units></Position><Items>");
        for (int i = 0; i < kItemCount; ++i)
            text += QStringLiteral("<Item Id=\"%1\">Entry %2</Item>").arg(i, 6, 10, QChar(u'0')).arg(i);
        text += QStringLiteral("</Items></Control></Controls></Window></Interfaces>");
        Path = m_folder.filePath(QStringLiteral("huge.xml"));
        QFile file(Path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write("\xFF\xFE", 2);
            file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        }
    }
    QString Path;

private:
    QTemporaryDir m_folder;
};

void BM_ComboBoxHundredThousandItemsLoadAndCreate(benchmark::State& state)
{
    static const CHugeComboFile file;
    for (auto _ : state) {
        CInterfaceLoader loader(nullptr);
        auto definition = std::make_shared<CInterfaceWindowInfo>();
        if (!loader.LoadFile(file.Path) || !loader.ReadWindowById(QStringLiteral("W"), *definition)) {
            state.SkipWithError("the file could not be read");
            return;
        }
        CInterfaceWindow window(nullptr, true, CArgb{0xFF83C0D9u});
        if (!window.LoadDefinition(definition)
            || !window.Create(nullptr, CInterfaceWindow::kOptionStandAlone | CInterfaceWindow::kOptionHidden, false)) {
            state.SkipWithError("the window could not be made");
            return;
        }
        auto* combo = dynamic_cast<CInterfaceComboBoxCtrl*>(window.FindControl(QStringLiteral("Huge")).get());
        if (combo == nullptr || combo->Combo()->count() != kItemCount) {
            state.SkipWithError("the combo box does not hold every item");
            return;
        }
    }
}

} // namespace

BENCHMARK(BM_ComboBoxHundredThousandItemsLoadAndCreate)->Unit(benchmark::kMillisecond)->MinTime(2.0);
