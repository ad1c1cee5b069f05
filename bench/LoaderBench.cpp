// Loader benchmark: a large interface file generated in memory (thousands
// of windows with elements, groups and controls, over 10 MB of UTF-16) is
// measured three ways in one run:
//   (a) libxml2's plain parse of the text,
//   (b) CInterfaceLoader::LoadFile,
//   (c) LoadFile plus ReadAllWindows.
// The program prints the ratio (c)/(a) (the goal is at most 1.3), the peak
// memory of (c) as a multiple of the file, and the process's peak memory.

#include "controls/PlatformStyle.h"
#include "loader/InterfaceLoader.h"
#include "platform/FontTable.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <QFile>
#include <QApplication>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

QString GenerateInterface(int windows)
{
    QString text;
    text.reserve(windows * 3000);
    text += QStringLiteral("<Interfaces Name='Bench' Version='1.0' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>"
                           "<GlobalColors><GlobalColor Id='Ink'><Red>1</Red><Green>2</Green><Blue>3</Blue></GlobalColor>"
                           "<GlobalColor Id='Tint'><BaseColor><Brightness>0.8</Brightness></BaseColor></GlobalColor>"
                           "</GlobalColors>\n");
    for (int w = 0; w < windows; ++w) {
        text += QStringLiteral("<Window Id='Window%1' Description='Window number %1'>\n"
                               "  <WindowTmpl><Corners Shape='Round'><RoundSize>8</RoundSize></Corners>"
                               "<Borders Type='Simple'><Color><GlobalColor>Tint</GlobalColor></Color></Borders>"
                               "<BackgroundColor><Red>240</Red><Green>240</Green><Blue>240</Blue></BackgroundColor></WindowTmpl>\n"
                               "  <Attributes><Caption>Caption %1</Caption><TopMost>false</TopMost></Attributes>\n"
                               "  <TitleBar><AllowMaximize>true</AllowMaximize><SysButtonsColor><GlobalColor>Ink</GlobalColor>"
                               "</SysButtonsColor><Title><Prefix>Full</Prefix><Text>Title %1</Text></Title></TitleBar>\n"
                               "  <Position Width='300' Height='200' InitialPos='CenteredScreen'><Resizeable Allowed='BothSides'>"
                               "<MinWidth>100</MinWidth><MinHeight>80</MinHeight></Resizeable></Position>\n  <Elements>\n")
                    .arg(w);
        for (int e = 0; e < 6; ++e)
            text += QStringLiteral("    <Element xsi:type='PlaceHolderElement' Id='E%1'><Position Left='%2' Top='%3' "
                                   "Width='40' Height='12'><Units>AllDialog</Units><Anchor Horizontal='LeftRightFixed' "
                                   "Vertical='TopFixed'/></Position></Element>\n")
                        .arg(e)
                        .arg(e * 4)
                        .arg(e * 14);
        text += QStringLiteral("  </Elements>\n  <ElementGroups><ElementGroup Id='G'><Position Left='0' Top='0' Width='50' "
                               "Height='50'/><Transparency><General>200</General><FadeEffect>Showing</FadeEffect>"
                               "</Transparency><Elements>");
        for (int e = 0; e < 3; ++e)
            text += QStringLiteral("<Element xsi:type='PlaceHolderElement' Id='GE%1'><Position Left='1' Top='%2'/></Element>")
                        .arg(e)
                        .arg(e * 10);
        text += QStringLiteral("</Elements></ElementGroup></ElementGroups>\n  <Controls>\n");
        for (int c = 0; c < 4; ++c)
            text += QStringLiteral("    <Control xsi:type='ProgressControl' Id='C%1'><Position Left='10' Top='%2' Width='100' "
                                   "Height='10'><Anchor Horizontal='LeftRightFixed'/></Position><Help>Progress %1</Help>"
                                   "<Range><Minimum>0</Minimum><Maximum>100</Maximum></Range></Control>\n")
                        .arg(c)
                        .arg(c * 12);
        text += QStringLiteral("  </Controls>\n</Window>\n");
    }
    text += QStringLiteral("</Interfaces>\n");
    return text;
}

struct CFixture
{
    QString Text;
    QTemporaryDir Folder;
    QString Path;

    CFixture()
    {
        Text = GenerateInterface(4000);
        Path = Folder.filePath(QStringLiteral("bench.xml"));
        QFile file(Path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write("\xFF\xFE", 2);
            file.write(reinterpret_cast<const char*>(Text.utf16()), Text.size() * 2);
        }
    }
};

CFixture& Fixture()
{
    static CFixture fixture;
    return fixture;
}

void BM_PlainLibxml2Parse(benchmark::State& state)
{
    const QString& text = Fixture().Text;
    for (auto _ : state) {
        // The same parser options as the loader's, so that the ratio shows
        // only what loading and reading add.
        xmlDocPtr doc = xmlReadMemory(reinterpret_cast<const char*>(text.utf16()), int(text.size() * 2), nullptr,
                                      "UTF-16LE", XML_PARSE_NONET | XML_PARSE_COMPACT);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    state.SetBytesProcessed(state.iterations() * (text.size() * 2));
}

void BM_LoadFile(benchmark::State& state)
{
    for (auto _ : state) {
        CInterfaceLoader loader(nullptr);
        if (!loader.LoadFile(Fixture().Path))
            state.SkipWithError("LoadFile failed");
        benchmark::DoNotOptimize(loader);
    }
}

void BM_LoadFileAndReadAllWindows(benchmark::State& state)
{
    for (auto _ : state) {
        CInterfaceLoader loader(nullptr);
        CWindowIndex index;
        if (!loader.LoadFile(Fixture().Path) || !loader.ReadAllWindows(index) || index.size() != 4000)
            state.SkipWithError("loading failed");
        benchmark::DoNotOptimize(index);
    }
}

BENCHMARK(BM_PlainLibxml2Parse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadFileAndReadAllWindows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps each benchmark's mean time per iteration so that ratios can be
// printed after the run.
class CRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                Seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
                CpuSeconds[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> Seconds;
    std::map<std::string, double> CpuSeconds;
};

// A line of /proc/self/status in bytes ("VmRSS", "VmHWM"), or -1.
double StatusBytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').front().toDouble() * 1024.0;
    }
    return -1.0;
}

// How far one LoadFile + ReadAllWindows of the benchmark file raises the
// process's resident memory above what it held before, in bytes; 0 where
// the system cannot reset its peak. Freed memory is handed back first, and
// the peak is reset to the current size, so the figure is the load's own.
double MeasureLoadPeak()
{
    const QString& path = Fixture().Path;
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return 0.0;
    clear.close();
    const double before = StatusBytes("VmRSS");
    {
        CInterfaceLoader loader(nullptr);
        CWindowIndex index;
        if (!loader.LoadFile(path) || !loader.ReadAllWindows(index) || index.size() != 4000)
            return 0.0;
        benchmark::DoNotOptimize(index);
    }
    const double peak = StatusBytes("VmHWM");
    return before > 0.0 && peak > before ? peak - before : 0.0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A widget application: the paint benchmark measures live windows.
    PinFontConfiguration();
    QApplication app(argc, argv);
    CPlatformStyle::Install();
    benchmark::Initialize(&argc, argv);
    std::printf("Interface text: %.1f MB of UTF-16\n", Fixture().Text.size() * 2 / 1e6);
    // Measured first, while nothing else has grown the heap.
    const double loadPeak = MeasureLoadPeak();
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto time = [&](const char* name) {
        const auto it = reporter.Seconds.find(name);
        return it != reporter.Seconds.end() ? it->second : 0.0;
    };
    const auto cpu = [&](const char* name) {
        const auto it = reporter.CpuSeconds.find(name);
        return it != reporter.CpuSeconds.end() ? it->second : 0.0;
    };
    // A paint ratio by wall time and by CPU time.
    const auto paintRatio = [&](const char* label, const char* name, const char* goal) {
        const double copyWall = time("BM_PlainCopy");
        const double copyCpu = cpu("BM_PlainCopy");
        if (copyWall > 0.0 && copyCpu > 0.0 && time(name) > 0.0)
            std::printf("%s: wall %.2f, CPU %.2f%s\n", label, time(name) / copyWall, cpu(name) / copyCpu, goal);
    };
    const double plain = time("BM_PlainLibxml2Parse");
    const double plainCpu = cpu("BM_PlainLibxml2Parse");
    if (plain > 0.0 && plainCpu > 0.0) {
        std::printf("(b)/(a) LoadFile / plain parse: wall %.2f, CPU %.2f\n", time("BM_LoadFile") / plain,
                    cpu("BM_LoadFile") / plainCpu);
        std::printf("(c)/(a) LoadFile + ReadAllWindows / plain parse: wall %.2f, CPU %.2f (goal <= 1.3)\n",
                    time("BM_LoadFileAndReadAllWindows") / plain, cpu("BM_LoadFileAndReadAllWindows") / plainCpu);
    }
    paintRatio("(a)/(c) cached repaint / plain copy", "BM_CachedRepaint", " (goal <= 1.5)");
    paintRatio("      the same, clipped to the round-corner mask", "BM_CachedRepaintMaskClipped", "");
    paintRatio("(b)/(c) full rebuild / plain copy", "BM_FullRebuild", "");
    paintRatio("(a)/(c) figures and texts, cached repaint / plain copy", "BM_FigureTextCachedRepaint", " (goal <= 1.5)");
    paintRatio("(b)/(c) figures and texts, full rebuild / plain copy", "BM_FigureTextFullRebuild", "");
    // One iteration is two resizes, and the time is in microseconds.
    if (time("BM_AnchoredRelayout") > 0.0)
        std::printf("Relayout of 200 anchored buttons: wall %.1f us, CPU %.1f us per resize\n",
                    time("BM_AnchoredRelayout") / 2.0, cpu("BM_AnchoredRelayout") / 2.0);
    paintRatio("(d)/(c) figures and texts, live-resize step / plain copy", "BM_FigureTextLiveResizeStep", "");
    // The rebuild and the resize step in milliseconds: half a frame at 60 Hz
    // is about 8 ms.
    for (const char* name : {"BM_FigureTextFullRebuild", "BM_FigureTextLiveResizeStep"}) {
        if (time(name) > 0.0)
            std::printf("%s: wall %.1f ms, CPU %.1f ms (goal <= 8)\n", name, time(name) / 1000.0, cpu(name) / 1000.0);
    }
    if (time("BM_ShowLoadCreateFirstPaint") > 0.0 && time("BM_ShowQUiLoaderFirstPaint") > 0.0)
        std::printf("Show of 200 controls + 300 elements / QUiLoader with the same 200 widgets: wall %.2f, CPU %.2f "
                    "(goal <= 1.0)\n",
                    time("BM_ShowLoadCreateFirstPaint") / time("BM_ShowQUiLoaderFirstPaint"),
                    cpu("BM_ShowLoadCreateFirstPaint") / cpu("BM_ShowQUiLoaderFirstPaint"));
    if (loadPeak > 0.0)
        std::printf("Peak memory of LoadFile + ReadAllWindows: %.1f MB, %.2f x the file (goal <= 6)\n", loadPeak / 1e6,
                    loadPeak / (Fixture().Text.size() * 2.0 + 2.0));
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("Peak memory: %.1f MB\n", usage.ru_maxrss / 1024.0);
    benchmark::Shutdown();
    return 0;
}
