// tessary-cli: the headless companion of the tester. It needs no display
// and no installation of the add-on.
//
//   tessary-cli list FILE [--validate]   the status line and the window ids
//   tessary-cli dump FILE                every window definition as JSON
//   tessary-cli check FILE [--validate]  every diagnostic as FILE:LINE:COL: severity: message
//   tessary-cli render FILE WINDOW_ID OUT.png [--base-color RRGGBB] [--inactive]
//                                        [--datetime YYYY-MM-DDTHH:MM:SS] [--locale NAME]
//                                        [--sample-items]
//   tessary-cli render FILE --all OUT_DIR [same options]
//                                        the window drawn as the tester shows it
//   tessary-cli render FILE --sheet OUT.png [--base-colors C1,C2,...] [--inactive-too]
//                                        every window in every colour in one picture
//   tessary-cli diff OLD.xml NEW.xml OUT_DIR [--base-color RRGGBB]
//                                        the windows whose pictures changed
//   tessary-cli fonts                    every face name, the files that draw it, the font fingerprint
//   tessary-cli --help | --version
//
// Options may stand before, between or after the other arguments.

#include "app/AddOnInstallation.h"
#include "app/ContactSheet.h"
#include "app/DefinitionDump.h"
#include "app/FileCheck.h"
#include "app/InterfaceSession.h"
#include "app/OffscreenWindow.h"
#include "app/PictureStamp.h"
#include "app/VisualDiff.h"
#include "controls/DateTimeFormat.h"
#include "definitions/LoaderDiagnostics.h"
#include "loader/InterfaceLoader.h"
#include "platform/FontTable.h"
#include "resources/DefaultFont.h"
#include "resources/ResourceLibrary.h"
#include "resources/ResourceLocator.h"
#include "window/InterfaceWindow.h"

#include <QDir>
#include <QFileInfo>

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QJsonDocument>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

const char* const kUsage =
    "Usage:\n"
    "  tessary-cli list FILE [--validate]\n"
    "  tessary-cli dump FILE\n"
    "  tessary-cli check FILE [--validate]\n"
    "  tessary-cli render FILE WINDOW_ID OUT.png [--base-color RRGGBB] [--inactive]\n"
    "                     [--datetime YYYY-MM-DDTHH:MM:SS] [--locale NAME] [--sample-items] [--settled]\n"
    "  tessary-cli render FILE --all OUT_DIR [--base-color RRGGBB] [--inactive]\n"
    "                     [--datetime YYYY-MM-DDTHH:MM:SS] [--locale NAME] [--sample-items] [--settled]\n"
    "  tessary-cli render FILE --sheet OUT.png [--base-colors RRGGBB,...] [--inactive-too]\n"
    "                     [--datetime YYYY-MM-DDTHH:MM:SS] [--locale NAME] [--sample-items] [--settled]\n"
    "  tessary-cli diff OLD.xml NEW.xml OUT_DIR [--base-color RRGGBB]\n"
    "                     [--datetime YYYY-MM-DDTHH:MM:SS] [--locale NAME] [--sample-items] [--settled]\n"
    "  tessary-cli fonts\n"
    "  tessary-cli --help | --version\n";

class CStderrDiagnostics : public ILoaderDiagnostics
{
public:
    void Report(const CDiagnostic& diagnostic) override
    {
        std::fprintf(stderr, "tessary-cli: line %d: %s\n", diagnostic.Line, qPrintable(diagnostic.Message));
    }
};

void PrintLine(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

// A usage error: what was wrong, when known, and the usage on standard error.
int Usage(const QString& error = {})
{
    if (!error.isEmpty())
        std::fprintf(stderr, "tessary-cli: %s\n", qPrintable(error));
    std::fputs(kUsage, stderr);
    return kExitUsage;
}

// The usage followed by one line per option, for --help (without the
// last line's end).
QString HelpText(const QList<QCommandLineOption>& options)
{
    QStringList lines{QString::fromLatin1(kUsage) + QStringLiteral("\nOptions:")};
    for (const QCommandLineOption& option : options) {
        QStringList names;
        for (const QString& name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString left = QStringLiteral("  ") + names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            left += u' ' + option.valueName();
        lines << left.leftJustified(26) + u' ' + option.description();
    }
    return lines.join(u'\n');
}

// One interface file loaded as the tester would load it, with the
// diagnostics going to standard error.
struct CCliSession
{
    CFileResources Resources;
    CStderrDiagnostics Diagnostics;
    std::unique_ptr<CInterfaceLoader> Loader;
    CWindowIndex Index;
    CLoadOutcome Outcome;

    CCliSession(const QString& path, bool validate) : Resources(MakeResourcesForFile(path))
    {
        Loader = std::make_unique<CInterfaceLoader>(Resources.Locator.get(), validate);
        Loader->SetExternalFolders(Resources.ExternalFolders);
        Loader->SetDiagnostics(&Diagnostics);
        Outcome = LoadInterfaceFile(*Loader, path, Index);
    }

    // On failure prints what the tester shows and returns false.
    bool LoadedOrReport() const
    {
        if (!Outcome.Loaded) {
            PrintLine(Outcome.StatusText);
            PrintLine(Outcome.Message.Text);
        }
        return Outcome.Loaded;
    }
};

int RunList(const QString& path, bool validate)
{
    const CCliSession session(path, validate);
    if (!session.LoadedOrReport())
        return kExitFailure;
    PrintLine(session.Outcome.StatusText);
    for (const auto& entry : session.Index)
        PrintLine(WindowListItemText(entry.first));
    return 0;
}

int RunDump(const QString& path)
{
    const CCliSession session(path, false);
    if (!session.LoadedOrReport())
        return kExitFailure;
    const QByteArray json =
        QJsonDocument(DescribeInterface(session.Loader->Info(), session.Index)).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return 0;
}

// Prints every diagnostic of the file and its windows in the form editors
// and CI parse; 1 when any is an error or the file did not load.
int RunCheck(const QString& path, bool validate)
{
    const CFileCheckResult result = CheckInterfaceFile(path, validate);
    for (const CDiagnostic& diagnostic : result.Diagnostics)
        PrintLine(FormatDiagnostic(diagnostic));
    return result.Loaded && !result.HasErrors() ? 0 : kExitFailure;
}

// Builds the live window off screen exactly as the tester's Show does and
// saves its picture. Returns the message to print on failure.
std::optional<QString> RenderWindow(const CInterfaceWindowInfoPtr& definition, const CResourceLocator* locator,
                                    const CRenderOptions& options, const QString& outPath)
{
    COffscreenWindow window(definition, locator, options);
    const QImage image = window.Render(options.Active);
    window.PrintDiagnostics();
    if (image.isNull())
        return window.Error();
    if (!SaveStampedPicture(image, outPath, options))
        return QStringLiteral("The picture could not be written to \"%1\".").arg(outPath);
    return std::nullopt;
}

// The dialog fonts every picture needs, for as long as the object lives.
struct CRenderFonts
{
    CRenderFonts()
    {
        RegisterFonts();
        CDefaultFont::Create();
    }
    ~CRenderFonts() { CDefaultFont::Destroy(); }
};

int RunSheet(const QString& path, const QString& out, const CSheetOptions& options)
{
    const CCliSession session(path, false);
    if (!session.LoadedOrReport())
        return kExitFailure;
    const CRenderFonts fonts;
    if (const auto error = WriteContactSheet(session.Index, session.Resources.Locator.get(), options, out)) {
        PrintLine(*error);
        return kExitFailure;
    }
    return 0;
}

// Exits 0 when no window changed and 1 otherwise, also when a file does not load.
int RunDiff(const QString& oldPath, const QString& newPath, const QString& outDir, const CRenderOptions& options)
{
    // The tester's message does not say which of the two files it is about.
    const auto loaded = [](const CCliSession& session, const QString& path) {
        if (session.LoadedOrReport())
            return true;
        PrintLine(QStringLiteral("Nothing was compared: \"%1\" does not load.").arg(path));
        return false;
    };
    const CCliSession before(oldPath, false);
    if (!loaded(before, oldPath))
        return kExitFailure;
    const CCliSession after(newPath, false);
    if (!loaded(after, newPath))
        return kExitFailure;
    const CRenderFonts fonts;
    const bool same = RunVisualDiff({before.Index, before.Resources.Locator.get()},
                                    {after.Index, after.Resources.Locator.get()}, options, outDir);
    return same ? 0 : kExitFailure;
}

int RunRender(const QString& path, const QString& windowId, const QString& out, bool all,
              const CRenderOptions& options)
{
    const CCliSession session(path, false);
    if (!session.LoadedOrReport())
        return kExitFailure;
    const CWindowIndex& index = session.Index;
    const CResourceLocator* locator = session.Resources.Locator.get();
    const CRenderFonts fonts;

    std::vector<std::pair<CInterfaceWindowInfoPtr, QString>> jobs;
    if (all) {
        if (!QDir().mkpath(out)) {
            PrintLine(QStringLiteral("The folder \"%1\" could not be made.").arg(out));
            return kExitFailure;
        }
        std::set<QString> ids;
        for (const auto& entry : index)
            ids.insert(entry.first);
        const std::map<QString, QString> names = FileNamesForIds(ids);
        for (const auto& [id, definition] : index)
            jobs.emplace_back(definition, QDir(out).filePath(names.at(id) + QStringLiteral(".png")));
    } else {
        const auto it = index.find(windowId);
        if (it == index.end()) {
            PrintLine(QStringLiteral("The file has no window with the id \"%1\".").arg(windowId));
            return kExitFailure;
        }
        jobs.emplace_back(it->second, out);
    }
    int result = 0;
    for (const auto& [definition, target] : jobs) {
        if (const std::optional<QString> error = RenderWindow(definition, locator, options, target)) {
            PrintLine(*error);
            result = kExitFailure;
        }
    }
    return result;
}

// Prints the face table: each face name, the family that draws it and its
// files, then the fingerprint of the whole set. 1 when a file is missing,
// since pictures then differ from those of a complete installation.
int RunFonts()
{
    const std::vector<CFaceRow> rows = FaceRowsWithFallbacks();
    qsizetype faceWidth = 4;
    qsizetype familyWidth = 6;
    for (const CFaceRow& row : rows) {
        faceWidth = std::max(faceWidth, row.Face.size());
        familyWidth = std::max(familyWidth, row.Family.size());
    }
    const auto line = [&](const QString& face, const QString& family, const QString& files) {
        PrintLine((face.leftJustified(faceWidth + 2) + family.leftJustified(familyWidth + 2) + files).trimmed());
    };
    line(QStringLiteral("FACE"), QStringLiteral("FAMILY"), QStringLiteral("FILES"));
    bool complete = true;
    for (const CFaceRow& row : rows) {
        QStringList files;
        for (const QString& path : row.Files) {
            const bool present = QFileInfo(path).isFile();
            complete = complete && present;
            files << (present ? path : path + QStringLiteral(" (missing)"));
        }
        line(row.Face, row.Family, files.join(QStringLiteral(", ")));
    }
    PrintLine(QStringLiteral("Font set: %1").arg(FontSetFingerprint()));
    return complete ? 0 : kExitFailure;
}

bool ParseColor(const QString& text, CArgb& argb)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok || text.size() != 6)
        return false;
    argb = CArgb(0xFF000000u | value);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // The tool never needs a display; fonts and pictures still need a GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PinFontConfiguration();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessary-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARY_VERSION));

    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and end."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and end."));
    const QCommandLineOption validate(QStringLiteral("validate"),
                                      QStringLiteral("list, check: validate against the schema the file names."));
    const QCommandLineOption all(QStringLiteral("all"),
                                 QStringLiteral("render: draw every window, one ID.png each in OUT_DIR."));
    const QCommandLineOption baseColor(QStringLiteral("base-color"),
                                       QStringLiteral("render: the messenger's window colour (else its setting)."),
                                       QStringLiteral("RRGGBB"));
    const QCommandLineOption inactive(QStringLiteral("inactive"),
                                      QStringLiteral("render: draw the title as in an inactive window."));
    // Date pickers show the current date in the user's formats; these two
    // fix both, so that a picture does not depend on the day or the machine.
    const QCommandLineOption dateTime(QStringLiteral("datetime"),
                                      QStringLiteral("render: the date and time date pickers show (else now)."),
                                      QStringLiteral("YYYY-MM-DDTHH:MM:SS"));
    const QCommandLineOption locale(QStringLiteral("locale"),
                                    QStringLiteral("render: the locale of dates and times, such as C or de_DE."),
                                    QStringLiteral("NAME"));
    const QCommandLineOption sampleItems(
        QStringLiteral("sample-items"),
        QStringLiteral("render: fill empty lists, trees, combo and list boxes with sample rows and empty code "
                       "editors with a sample script."));
    const QCommandLineOption sheet(QStringLiteral("sheet"),
                                   QStringLiteral("render: every window in every colour in one labelled picture."),
                                   QStringLiteral("OUT.png"));
    const QCommandLineOption baseColors(QStringLiteral("base-colors"),
                                        QStringLiteral("render --sheet: one column per colour (else the setting)."),
                                        QStringLiteral("RRGGBB,..."));
    const QCommandLineOption inactiveToo(QStringLiteral("inactive-too"),
                                         QStringLiteral("render --sheet: a column as inactive after each colour."));
    const QCommandLineOption settled(QStringLiteral("settled"),
                                     QStringLiteral("render, diff: fades at their end, animations at their middle "
                                                    "frame (else both at their first)."));
    const QList<QCommandLineOption> options{validate, all,   baseColor,  inactive,    dateTime, locale, sampleItems,
                                            sheet,    baseColors, inactiveToo, settled, help,   version};

    QCommandLineParser parser;
    parser.addOptions(options);
    if (!parser.parse(app.arguments()))
        return Usage(parser.errorText());
    if (parser.isSet(help)) {
        PrintLine(HelpText(options));
        return 0;
    }
    if (parser.isSet(version)) {
        PrintLine(QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion());
        return 0;
    }

    // Every option belongs to one command; given to another, it is a usage error.
    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    const auto takesOnly = [&parser](const QStringList& accepted) {
        const QStringList given = parser.optionNames();
        return std::all_of(given.begin(), given.end(), [&](const QString& name) { return accepted.contains(name); });
    };

    if (command == u"list" && args.size() == 2 && takesOnly(validate.names()))
        return RunList(args.at(1), parser.isSet(validate));
    if (command == u"dump" && args.size() == 2 && takesOnly({}))
        return RunDump(args.at(1));
    if (command == u"check" && args.size() == 2 && takesOnly(validate.names()))
        return RunCheck(args.at(1), parser.isSet(validate));
    if (command == u"fonts" && args.size() == 1 && takesOnly({}))
        return RunFonts();
    // What every picture-drawing command takes.
    const QStringList pictureOptions = dateTime.names() + locale.names() + sampleItems.names() + settled.names();
    const bool sheetRender = command == u"render" && parser.isSet(sheet) && args.size() == 2
                             && takesOnly(pictureOptions + sheet.names() + baseColors.names() + inactiveToo.names());
    const bool plainRender = command == u"render" && !parser.isSet(sheet)
                             && takesOnly(pictureOptions + all.names() + baseColor.names() + inactive.names());
    const bool diff = command == u"diff" && args.size() == 4 && takesOnly(pictureOptions + baseColor.names());
    if (sheetRender || plainRender || diff) {
        CRenderOptions renderOptions;
        if (parser.isSet(dateTime)) {
            const QDateTime fixed = QDateTime::fromString(parser.value(dateTime), Qt::ISODate);
            if (!fixed.isValid())
                return Usage(QStringLiteral("The date and time \"%1\" is not of the form YYYY-MM-DDTHH:MM:SS.")
                                 .arg(parser.value(dateTime)));
            SetFixedPickerDateTime(fixed);
        } else if (diff) {
            // Both versions show the same moment, so that a clock ticking
            // between the two pictures is not taken for a change.
            SetFixedPickerDateTime(QDateTime::currentDateTime());
        }
        if (parser.isSet(locale)) {
            // An unknown name gives Qt's C locale; only "C" itself asks for it.
            const QString name = parser.value(locale);
            const QLocale chosen(name);
            if (chosen.language() == QLocale::C && name != u"C")
                return Usage(QStringLiteral("The locale \"%1\" is unknown.").arg(name));
            QLocale::setDefault(chosen);
        }
        renderOptions.Active = !parser.isSet(inactive);
        renderOptions.SampleItems = parser.isSet(sampleItems);
        renderOptions.Settled = parser.isSet(settled);
        if (parser.isSet(baseColor)) {
            CArgb color;
            if (!ParseColor(parser.value(baseColor), color))
                return Usage(QStringLiteral("The colour \"%1\" is not of the form RRGGBB.")
                                 .arg(parser.value(baseColor)));
            renderOptions.BaseColor = color;
        }
        if (sheetRender) {
            CSheetOptions sheetOptions;
            sheetOptions.Render = renderOptions;
            sheetOptions.InactiveToo = parser.isSet(inactiveToo);
            if (parser.isSet(baseColors)) {
                for (const QString& text : parser.value(baseColors).split(u',')) {
                    CArgb color;
                    if (!ParseColor(text.trimmed(), color))
                        return Usage(QStringLiteral("The colour \"%1\" is not of the form RRGGBB.").arg(text));
                    sheetOptions.BaseColors.push_back(color);
                }
            }
            return RunSheet(args.at(1), parser.value(sheet), sheetOptions);
        }
        if (diff)
            return RunDiff(args.at(1), args.at(2), args.at(3), renderOptions);
        if (parser.isSet(all) && args.size() == 3)
            return RunRender(args.at(1), QString(), args.at(2), true, renderOptions);
        if (!parser.isSet(all) && args.size() == 4)
            return RunRender(args.at(1), args.at(2), args.at(3), false, renderOptions);
    }
    return Usage();
}
