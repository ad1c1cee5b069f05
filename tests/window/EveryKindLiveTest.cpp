// Every control kind of the format is shown: one window holding one control
// of each kind, made from an interface file as the tester makes it, has a
// live control with a visible widget for each, and nothing is left out.

#include "controls/ControlKinds.h"
#include "tests/TestSupport.h"
#include "window/InterfaceWindow.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using TestSupport::CCollectedDiagnostics;

// What a kind needs beyond its position to be usable at all.
QString RequiredChildren(const QString& typeName)
{
    if (typeName == QLatin1String("ListViewControl"))
        return QStringLiteral("<ReportView/>");
    return {};
}

// One control per row of the kind table, laid out in a grid, each with a
// size so that no kind has to fall back to a default height.
QString EveryKindFile()
{
    QString controls;
    int index = 0;
    for (const CControlKind& kind : AllControlKinds()) {
        const int left = 10 + (index % 4) * 150;
        const int top = 40 + (index / 4) * 80;
        const QString typeName = QLatin1String(kind.TypeName);
        controls += QStringLiteral("<Control xsi:type=\"%1\" Id=\"Kind%2\"><Position Left=\"%3\" Top=\"%4\" Width=\"140\" "
                                   "Height=\"70\"><Units>AllPixels</Units></Position>%5</Control>\n")
                        .arg(typeName, QString::number(index), QString::number(left), QString::number(top),
                             RequiredChildren(typeName));
        ++index;
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
                          "<Interfaces Name=\"Every kind\" Version=\"1.0\">\n"
                          "<Window Id=\"EveryKind\"><WindowTmpl><Borders Type=\"Simple\"/></WindowTmpl>"
                          "<Position Width=\"620\" Height=\"520\"><IsAbsolute>true</IsAbsolute></Position>\n"
                          "<Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n%1</Controls></Window>\n"
                          "</Interfaces>\n")
        .arg(controls);
}

TEST(EveryKindLive, OneWindowBuildsAControlOfEveryKind)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = QDir(folder.path()).filePath(QStringLiteral("every.xml"));
    ASSERT_TRUE(TestSupport::WriteUtf16File(file, EveryKindFile()));

    CCollectedDiagnostics diagnostics;
    std::unique_ptr<CInterfaceWindow> window;
    const QString failure = TestSupport::OpenLiveWindow(file, QStringLiteral("EveryKind"), window, &diagnostics);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(diagnostics.Messages.isEmpty()) << diagnostics.All().toStdString();
    EXPECT_TRUE(window->Diagnostics().isEmpty()) << window->Diagnostics().join(u'\n').toStdString();

    int index = 0;
    for (const CControlKind& kind : AllControlKinds()) {
        SCOPED_TRACE(kind.TypeName);
        const CInterfaceControlPtr control = window->FindControl(QStringLiteral("Kind%1").arg(index++));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetInfo().Kind, kind.Kind);
        ASSERT_NE(control->Widget(), nullptr);
        EXPECT_TRUE(control->Widget()->isVisible());
        EXPECT_FALSE(control->Widget()->geometry().isEmpty());
    }
    // The window draws with all of them in it.
    const QImage picture = window->RenderToImage();
    EXPECT_EQ(picture.size(), window->size());
}

} // namespace
