// Golden pictures of links as a user sees them on a live window made from
// tests/data/render/link_controls/input.xml (whose links at rest are the
// render golden of that folder): each link with the mouse over it, moved
// there by real mouse events, and the window after its colour changed, at
// rest and with each link hot. The pictures are hot.png and recoloured.png
// beside the render golden; on a mismatch the picture is kept in the build
// folder, and TESSARY_UPDATE_GOLDEN=1 rewrites the goldens instead.

#include "controls/InterfaceLinkCtrl.h"
#include "loader/InterfaceLoader.h"
#include "platform/FontMetrics.h"
#include "platform/FontTable.h"
#include "resources/DefaultFont.h"
#include "tests/TestSupport.h"
#include "window/InterfaceWindow.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

namespace {

const char* const kLinkData = TESSARY_TEST_DATA "/render/link_controls";
const char* const kLinkIds[] = {"Never", "WhenHot", "Always", "Left", "Center", "Right",
                                "Coloured", "Derived", "Mnemonic", "TwoLines"};

void Settle(CInterfaceWindow& window)
{
    QApplication::processEvents();
    window.repaint();
    QApplication::processEvents();
}

void MoveMouse(CInterfaceWindow& window, QPoint point)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(window.mapToGlobal(point)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window.windowHandle(), &move);
}

// Each link hot in turn: the band of the window's picture that holds it,
// the bands stacked from top to bottom.
QImage HotStrips(CInterfaceWindow& window)
{
    // The window learns where the mouse is before it reaches the first link,
    // as it does when a real mouse comes in from outside.
    const QPoint rest(window.width() - 2, window.height() - 2);
    MoveMouse(window, rest);
    std::vector<QImage> strips;
    int height = 0;
    for (const char* id : kLinkIds) {
        auto* link = dynamic_cast<CInterfaceLinkCtrl*>(window.FindControl(QLatin1String(id)).get());
        EXPECT_NE(link, nullptr) << id;
        if (link == nullptr)
            continue;
        const QRect area = link->Widget()->geometry();
        MoveMouse(window, area.center());
        EXPECT_TRUE(link->IsHotOrPushed()) << id;
        const QImage picture = window.RenderToImage();
        const QRect band = area.united(link->RememberedRect()).adjusted(0, -2, 0, 2);
        strips.push_back(picture.copy(0, band.top(), picture.width(), band.height()));
        height += strips.back().height();
    }
    MoveMouse(window, rest);
    QImage sheet(window.width(), height, QImage::Format_ARGB32);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    int top = 0;
    for (const QImage& strip : strips) {
        painter.drawImage(0, top, strip);
        top += strip.height();
    }
    painter.end();
    return sheet;
}

QImage Stack(const QImage& upper, const QImage& lower)
{
    QImage sheet(std::max(upper.width(), lower.width()), upper.height() + lower.height(), QImage::Format_ARGB32);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    painter.drawImage(0, 0, upper);
    painter.drawImage(0, upper.height(), lower);
    painter.end();
    return sheet;
}

void ExpectGolden(const QImage& actual, const char* name)
{
    const QString expectedPath = QDir(QString::fromLatin1(kLinkData)).filePath(QLatin1String(name));
    if (qEnvironmentVariableIntValue("TESSARY_UPDATE_GOLDEN") == 1) {
        ASSERT_TRUE(actual.save(expectedPath, "PNG"));
        return;
    }
    const double share = TestSupport::DifferingShare(QImage(expectedPath, "PNG"), actual);
    if (share > TestSupport::kGoldenDifferingShare) {
        const QString actualPath = TestSupport::GoldenActualPath(expectedPath, QStringLiteral("actual-") + QLatin1String(name));
        actual.save(actualPath, "PNG");
        ADD_FAILURE() << "the picture differs from " << expectedPath.toStdString() << " (kept as "
                      << actualPath.toStdString() << "): " << share * 100.0 << " % of the pixels differ";
    }
}

TEST(LinkGolden, HotLinksAndAChangeOfTheWindowColour)
{
    RegisterFonts();
    CDefaultFont::Create();
    CInterfaceLoader loader(nullptr);
    ASSERT_TRUE(loader.LoadFile(QDir(QString::fromLatin1(kLinkData)).filePath(QStringLiteral("input.xml"))))
        << qPrintable(loader.GetParseErrorText());
    auto definition = std::make_shared<CInterfaceWindowInfo>();
    ASSERT_TRUE(loader.ReadWindowById(QStringLiteral("Links"), *definition));
    // As the tester shows every window.
    definition->LockOnClick = true;

    CInterfaceWindow window(nullptr, true, CArgb{0xFF83C0D9u});
    ASSERT_TRUE(window.LoadDefinition(definition));
    ASSERT_TRUE(window.Create(nullptr, CInterfaceWindow::kOptionStandAlone | CInterfaceWindow::kOptionHidden, false));
    ASSERT_EQ(window.Controls().size(), std::size(kLinkIds)) << qPrintable(window.Diagnostics().join(u'\n'));
    window.show();
    Settle(window);
    ExpectGolden(HotStrips(window), "hot.png");

    window.SetBaseColor(CArgb{0xFFE0A040u});
    Settle(window);
    const QImage atRest = window.RenderToImage();
    ExpectGolden(Stack(atRest, HotStrips(window)), "recoloured.png");
}

} // namespace
