// Paint benchmark: an 800 x 600 pixel window with 300 image, line and arrow
// elements, built in memory as an interface text, is measured in the same
// run as the loader benchmark:
//   (a) a cached repaint: the widget's own paint through QWidget::render,
//       which finds both layers valid and only copies the composed surface,
//   (b) a full rebuild: the same paint after an invalidation that asks for
//       the background layer to be rebuilt (frame, pictures, lines, arrows,
//       then title and border on the composed surface),
//   (c) a plain QPainter copy of an 800 x 600 image into another,
//   (d) LoadDefinition + Create + the first paint of a new window.
// The program prints (a)/(c) (the goal is at most 1.5) and (b)/(c), by wall
// time and by CPU time: on a shared machine the CPU figures are the steadier.

#include "loader/InterfaceLoader.h"
#include "resources/DefaultFont.h"
#include "resources/ResourceLocator.h"
#include "window/InterfaceWindow.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr quint32 kBaseColor = 0xFF83C0D9u;

// 100 pictures in every mosaic mode (every third one colourised), 100 lines
// of several widths and caps and 100 arrows, spread over the window.
QString PaintInterface()
{
    static const char* const kMosaics[] = {"Normal", "HRepeat", "VRepeat", "HVRepeat", "ResizeToFit", "CenterResize"};
    static const char* const kCaps[] = {"Flat", "Square", "Round", "Triangle"};
    QString text = QStringLiteral(
        "<Interfaces Name='PaintBench' Version='1' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>\n"
        "<Window Id='Bench'>\n"
        "  <WindowTmpl><Corners Shape='Round'/><Borders Type='Dialog'/></WindowTmpl>\n"
        "  <TitleBar><Title><Prefix>Full</Prefix><Text>Paint benchmark</Text></Title></TitleBar>\n"
        "  <Position Width='%1' Height='%2'><IsAbsolute>true</IsAbsolute></Position>\n"
        "  <Elements>\n")
                       .arg(kWidth)
                       .arg(kHeight);
    for (int i = 0; i < 100; ++i) {
        const int left = 10 + (i % 10) * 78;
        const int top = 50 + (i / 10) * 54;
        text += QStringLiteral("    <Element xsi:type='ImageElement' Id='I%1'><Position Left='%2' Top='%3' Width='40' "
                               "Height='30'><Units>AllPixels</Units></Position><Image><Name>%4</Name></Image>"
                               "<Mosaic>%5</Mosaic>%6</Element>\n")
                    .arg(i)
                    .arg(left)
                    .arg(top)
                    .arg(i % 2 ? QStringLiteral("Tile") : QStringLiteral("Mark"))
                    .arg(QLatin1String(kMosaics[i % 6]))
                    .arg(i % 3 == 0 ? QStringLiteral("<Colorization Enable='true'><Color><BaseColor><Saturation>1.2"
                                                     "</Saturation></BaseColor></Color></Colorization>")
                                    : QString());
        text += QStringLiteral("    <Element xsi:type='LineElement' Id='L%1'><Position Left='%2' Top='%3' Width='60' "
                               "Height='%4'><Units>AllPixels</Units></Position><Attributes><StartCap>%5</StartCap>"
                               "<EndCap>%6</EndCap></Attributes><Size>%7</Size><Color><Red>40</Red><Green>60</Green>"
                               "<Blue>90</Blue><Alpha>200</Alpha></Color></Element>\n")
                    .arg(i)
                    .arg(left + 4)
                    .arg(top + 36)
                    .arg(i % 4 == 0 ? 10 : 0)
                    .arg(QLatin1String(kCaps[i % 4]))
                    .arg(QLatin1String(kCaps[(i + 1) % 4]))
                    .arg(1 + i % 4);
        text += QStringLiteral("    <Element xsi:type='ArrowElement' Id='A%1'><Position Left='%2' Top='%3'><Units>"
                               "AllPixels</Units></Position><Attributes><Orientation>%4</Orientation></Attributes>"
                               "<Color><Red>20</Red><Green>20</Green><Blue>20</Blue></Color></Element>\n")
                    .arg(i)
                    .arg(left + 50)
                    .arg(top + 4)
                    .arg(i % 2 ? QStringLiteral("Left") : QStringLiteral("Right"));
    }
    text += QStringLiteral("  </Elements>\n</Window>\n</Interfaces>\n");
    return text;
}

// The pictures the elements name, drawn into a temporary image folder, and
// the window definition read from the generated text.
struct CPaintFixture
{
    QTemporaryDir Folder;
    std::unique_ptr<CResourceLocator> Locator;
    CInterfaceWindowInfoPtr Definition;
    QImage PlainSource;

    CPaintFixture()
    {
        QDir(Folder.path()).mkpath(QStringLiteral("Images"));
        QImage tile(16, 16, QImage::Format_ARGB32);
        tile.fill(Qt::transparent);
        {
            QPainter painter(&tile);
            painter.fillRect(0, 0, 8, 8, QColor(200, 80, 40));
            painter.fillRect(8, 8, 8, 8, QColor(40, 80, 200, 160));
        }
        tile.save(Folder.filePath(QStringLiteral("Images/Tile.png")), "PNG");
        QImage mark(24, 24, QImage::Format_ARGB32);
        mark.fill(Qt::transparent);
        {
            QPainter painter(&mark);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(QColor(60, 140, 200));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(2, 2, 20, 20);
        }
        mark.save(Folder.filePath(QStringLiteral("Images/Mark.png")), "PNG");

        Locator = std::make_unique<CResourceLocator>(Folder.path(), nullptr);
        RegisterDialogFonts();
        CDefaultFont::Create();
        CInterfaceLoader loader(Locator.get());
        const QString text = PaintInterface();
        CWindowIndex index;
        if (loader.LoadText(reinterpret_cast<const char16_t*>(text.utf16()), text.size()) && loader.ReadAllWindows(index)) {
            const auto it = index.find(QStringLiteral("Bench"));
            if (it != index.end() && it->second->Elements.size() == 300)
                Definition = it->second;
        }

        PlainSource = QImage(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        PlainSource.fill(QColor(131, 192, 217));
    }
};

CPaintFixture& Fixture()
{
    static CPaintFixture fixture;
    return fixture;
}

// A hidden window made as the tester makes it, or null.
std::unique_ptr<CInterfaceWindow> MakeWindow()
{
    if (!Fixture().Definition)
        return nullptr;
    auto window = std::make_unique<CInterfaceWindow>(Fixture().Locator.get(), true, kBaseColor);
    if (!window->LoadDefinition(Fixture().Definition)
        || !window->Create(nullptr, CInterfaceWindow::kOptionStandAlone | CInterfaceWindow::kOptionHidden, false)
        || window->size() != QSize(kWidth, kHeight))
        return nullptr;
    return window;
}

// The widget's own paint into a picture of its size: the same paint event,
// PrepareLayers and copy that the screen gets. On screen the window system
// cuts the round corners off by the window's shape; QWidget::render instead
// clips the painter to the mask, which sends the copy through Qt's slower
// region-clipped path. The main figure therefore leaves the mask out, and a
// second line shows the cost of the clipped path.
void PaintOnce(CInterfaceWindow& window, QImage& target,
               QWidget::RenderFlags flags = QWidget::RenderFlags(QWidget::IgnoreMask))
{
    window.render(&target, QPoint(), QRegion(), flags);
}

void MeasureCachedRepaint(benchmark::State& state, QWidget::RenderFlags flags)
{
    const std::unique_ptr<CInterfaceWindow> window = MakeWindow();
    if (!window) {
        state.SkipWithError("the window could not be made");
        return;
    }
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    PaintOnce(*window, target, flags);
    const int builds = window->BackgroundBuilds();
    for (auto _ : state) {
        PaintOnce(*window, target, flags);
        benchmark::DoNotOptimize(target.constBits());
    }
    // A repaint that rebuilt or recomposed would measure something else.
    if (window->BackgroundBuilds() != builds || window->Compositions() != builds)
        state.SkipWithError("a cached repaint rebuilt a layer");
}

void BM_CachedRepaint(benchmark::State& state)
{
    MeasureCachedRepaint(state, QWidget::IgnoreMask);
}

void BM_CachedRepaintMaskClipped(benchmark::State& state)
{
    MeasureCachedRepaint(state, QWidget::RenderFlags());
}

void BM_FullRebuild(benchmark::State& state)
{
    const std::unique_ptr<CInterfaceWindow> window = MakeWindow();
    if (!window) {
        state.SkipWithError("the window could not be made");
        return;
    }
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    PaintOnce(*window, target);
    const int before = window->BackgroundBuilds();
    for (auto _ : state) {
        window->InvalidateRect(QRect(), true);
        PaintOnce(*window, target);
        benchmark::DoNotOptimize(target.constBits());
    }
    if (window->BackgroundBuilds() - before != int(state.iterations()))
        state.SkipWithError("a paint after the invalidation did not rebuild the background layer");
}

void BM_PlainCopy(benchmark::State& state)
{
    const QImage& source = Fixture().PlainSource;
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, source);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}

void BM_LoadCreateFirstPaint(benchmark::State& state)
{
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const std::unique_ptr<CInterfaceWindow> window = MakeWindow();
        if (!window) {
            state.SkipWithError("the window could not be made");
            break;
        }
        PaintOnce(*window, target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_CachedRepaint)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_CachedRepaintMaskClipped)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_FullRebuild)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_LoadCreateFirstPaint)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
