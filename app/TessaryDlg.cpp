#include "app/TessaryDlg.h"

#include "app/AboutDlg.h"
#include "app/AddOnInstallation.h"
#include "app/AppIcon.h"
#include "app/CommandLine.h"
#include "app/DialogLayout.h"
#include "app/ProblemsPane.h"
#include "definitions/LoaderDiagnostics.h"
#include "loader/InterfaceLoader.h"
#include "platform/XmlDocument.h"
#include "resources/DefaultFont.h"
#include "resources/HostHelpers.h"
#include "resources/ResourceLibrary.h"
#include "resources/ResourceLocator.h"
#include "window/HostBaseColor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

namespace {

const char* const kShowText = "&Show";
const char* const kCloseText = "&Close";

// Ids of the template's controls; they become the widgets' object names.
const char* const kIdExit = "1";
const char* const kIdLoad = "1000";
const char* const kIdShow = "1002";
const char* const kIdRefresh = "1003";
const char* const kIdValidate = "1005";
const char* const kIdWindowList = "1026";
const char* const kIdDescription = "1028";
const char* const kIdStatus = "1029";
// The events line is the tester's own addition below the template's controls.
const char* const kIdEvents = "events";
const char* const kIdSampleItems = "sampleItems";
const char* const kIdReload = "reloadOnSave";
const char* const kIdBaseColor = "baseColor";

// The dialog's height in dialog units: the template with the events line,
// then the row of the author's tools and the Problems pane's header; an
// expanded pane adds its list.
constexpr int kDialogWidth = 276;
constexpr int kToolsTop = 140;
constexpr int kProblemsTop = 158;
constexpr int kProblemsHeaderHeight = 10;
constexpr int kProblemsListHeight = 72;
constexpr int kDialogBottomMargin = 4;

// How long a saved file must stay quiet before it is loaded again: editors
// write a file in several steps, and a reload in between would read half
// of it.
constexpr int kReloadQuietMs = 150;

QMessageBox::Icon ToMessageBoxIcon(EMessageIcon icon)
{
    switch (icon) {
    case EMessageIcon::Information:
        return QMessageBox::Information;
    case EMessageIcon::Warning:
        return QMessageBox::Warning;
    case EMessageIcon::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

CMessageText Message(const char* text, const char* title, EMessageIcon icon)
{
    return CMessageText{QString::fromLatin1(text), QString::fromLatin1(title), icon};
}

// A static text of the template. Texts are plain, so that a description
// read from an interface file is never taken as markup.
QLabel* AddStatic(QWidget* parent, const CDialogUnits& units, const QString& text, QRect rect,
                  bool wordWrap = false)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(wordWrap);
    label->setGeometry(DialogRectToPixels(units, rect.x(), rect.y(), rect.width(), rect.height()));
    return label;
}

QPushButton* AddButton(QWidget* parent, const CDialogUnits& units, const char* id, const QString& text, QRect rect)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(id));
    button->setAutoDefault(false);
    button->setGeometry(DialogRectToPixels(units, rect.x(), rect.y(), rect.width(), rect.height()));
    return button;
}

// A shown window's build diagnostics as rows of the Problems pane: the
// window knows the places in its definition, the dialog knows the file.
CDiagnosticList WindowDiagnostics(CDiagnosticList diagnostics, const QString& file)
{
    for (CDiagnostic& diagnostic : diagnostics)
        diagnostic.File = file;
    return diagnostics;
}

// An error about the whole file, on one line as the pane shows it.
CDiagnostic FileError(const QString& file, const QString& text)
{
    CDiagnostic diagnostic;
    diagnostic.File = file;
    diagnostic.Severity = EDiagnosticSeverity::Error;
    diagnostic.Message = text.simplified();
    return diagnostic;
}

// A small square of the colour for the colour button and its menu.
QIcon ColorSwatch(CArgb color)
{
    QPixmap swatch(12, 12);
    swatch.fill(QColor::fromRgb(color.Value));
    return QIcon(swatch);
}

QString ColorName(CArgb color)
{
    return QStringLiteral("#%1").arg(color.Value & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// Keeps what a loader reports for the Problems pane.
void CQtTesterUi::ShowMessage(QWidget* parent, const CMessageText& message)
{
    QMessageBox box(ToMessageBoxIcon(message.Icon), message.Title, message.Text, QMessageBox::Ok, parent);
    if (!message.Details.isEmpty())
        box.setDetailedText(message.Details);
    box.exec();
}

QString CQtTesterUi::ChooseInterfaceFile(QWidget* parent, const QString& startFolder)
{
    QFileDialog dialog(parent, QString(), startFolder, QStringLiteral("Interface Files (*.xml)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

void CQtTesterUi::ShowAbout(QWidget* parent)
{
    CAboutDlg about(parent);
    about.exec();
}

void CQtTesterUi::Beep()
{
    QApplication::beep();
}

std::optional<CArgb> CQtTesterUi::ChooseColor(QWidget* parent, CArgb initial)
{
    const QColor color = QColorDialog::getColor(QColor::fromRgb(initial.Value), parent);
    if (!color.isValid())
        return std::nullopt;
    return CArgb(color.rgb()).WithAlpha(0xFF);
}

const std::vector<CTessaryDlg::CPresetColor>& CTessaryDlg::PresetColors()
{
    // A few colours authors try their skins in: the messenger's first colour
    // and some far from it, light and dark.
    static const std::vector<CPresetColor> presets = {
        {"Sky", kDefaultBaseColor},
        {"Leaf", CArgb{0xFF7CB342u}},
        {"Rose", CArgb{0xFFE57399u}},
        {"Amber", CArgb{0xFFF0A830u}},
        {"Violet", CArgb{0xFF8E6CC8u}},
        {"Graphite", CArgb{0xFF505860u}},
    };
    return presets;
}

CTessaryDlg::CTessaryDlg(ITesterUi& ui, IShownWindowFactory* windowFactory, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_windowFactory(windowFactory), m_schemaProbe(&CXmlDocument::SchemaValidationAvailable)
{
    setWindowTitle(QStringLiteral("Quillmate - Tessary"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(TessaryAppIcon());
    CreateControls();

    // The window manager's system menu cannot be extended, so the About
    // command lives in the dialog's context menu and on F1.
    auto* about = new QAction(QStringLiteral("About Tessary..."), this);
    about->setObjectName(QStringLiteral("about"));
    about->setShortcut(QKeySequence(Qt::Key_F1));
    about->setShortcutContext(Qt::WindowShortcut);
    connect(about, &QAction::triggered, this, &CTessaryDlg::OnAbout);
    addAction(about);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

CTessaryDlg::~CTessaryDlg()
{
    // The dialog is going away: its windows must not call back into it.
    for (IShownWindow** slot : {&m_shownWindow, &m_directWindow}) {
        IShownWindow* window = *slot;
        *slot = nullptr;
        if (window) {
            window->SetClosedNotification(nullptr);
            window->SetCommandNotification(nullptr);
            window->SetNoticeNotification(nullptr);
            window->SetInspectNotification(nullptr);
            window->CloseNow(kCloseResultCode);
        }
    }
    m_windowIndex.clear();
    m_reloadTimer->stop();
    if (m_ownsDefaultFont)
        CDefaultFont::Destroy();
    // The loader uses the locator, which uses the library.
    m_loader.reset();
    m_locator.reset();
    m_retiredLoader.reset();
    m_retiredLocator.reset();
    m_resourceLibrary.reset();
}

void CTessaryDlg::CreateControls()
{
    // The template is 130 units high; the events line adds a row below it,
    // and the author's tools and the Problems pane come below that.
    const CDialogUnits units = ApplyDialogTemplate(*this, kDialogWidth, 142);

    // Template order, which is also the keyboard focus order.
    AddStatic(this, units,
              QStringLiteral("This application is to be used by people interested in designing interface files for "
                             "Quillmate only. It is provided as is, without support."),
              QRect(7, 7, 262, 21), true);
    AddStatic(this, units, QStringLiteral("Last updated for: Quillmate 4.80"), QRect(7, 28, 262, 8));

    auto* exitButton = AddButton(this, units, kIdExit, QStringLiteral("&Exit"), QRect(214, 102, 50, 16));
    exitButton->setDefault(true);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* loadButton = AddButton(this, units, kIdLoad, QStringLiteral("&Load..."), QRect(14, 47, 50, 14));
    connect(loadButton, &QPushButton::clicked, this, &CTessaryDlg::OnLoad);

    m_showButton = AddButton(this, units, kIdShow, QString::fromLatin1(kShowText), QRect(147, 77, 49, 15));
    m_showButton->setEnabled(false);
    connect(m_showButton, &QPushButton::clicked, this, &CTessaryDlg::OnShow);

    // A drop-down list's template height is that of its open list; closed,
    // it is as tall as its font needs.
    m_windowList = new QComboBox(this);
    m_windowList->setObjectName(QString::fromLatin1(kIdWindowList));
    const QRect listRect = DialogRectToPixels(units, 14, 78, 130, 79);
    const int closedHeight = m_windowList->sizeHint().height();
    m_windowList->setGeometry(QRect(listRect.topLeft(), QSize(listRect.width(), closedHeight)));
    const int itemHeight = std::max(1, m_windowList->fontMetrics().height());
    m_windowList->setMaxVisibleItems(std::max(1, (listRect.height() - closedHeight) / itemHeight));
    connect(m_windowList, &QComboBox::currentIndexChanged, this, [this] { UpdateForSelection(); });

    m_statusText = AddStatic(this, units, QString::fromLatin1(kNoInterfaceLoaded), QRect(15, 68, 244, 8));
    m_statusText->setObjectName(QString::fromLatin1(kIdStatus));

    m_refreshButton = AddButton(this, units, kIdRefresh, QStringLiteral("&Refresh"), QRect(198, 77, 49, 15));
    m_refreshButton->setEnabled(false);
    connect(m_refreshButton, &QPushButton::clicked, this, &CTessaryDlg::OnRefresh);

    m_descriptionText = AddStatic(this, units, QString(), QRect(14, 98, 185, 23), true);
    m_descriptionText->setObjectName(QString::fromLatin1(kIdDescription));

    // The group box comes late in the template but is drawn behind the
    // controls it frames.
    auto* group = new QGroupBox(this);
    group->setGeometry(DialogRectToPixels(units, 7, 36, 262, 87));
    group->lower();

    m_validateCheck = new QCheckBox(QStringLiteral("&Validate with Schema"), this);
    m_validateCheck->setObjectName(QString::fromLatin1(kIdValidate));
    m_validateCheck->setGeometry(DialogRectToPixels(units, 73, 50, 180, 10));

    // An author's preview aid, off by default so that a shown window is
    // exactly what the add-on shows. Changing it shows the window again.
    m_sampleItemsCheck = new QCheckBox(QStringLiteral("Show sa&mple items"), this);
    m_sampleItemsCheck->setObjectName(QString::fromLatin1(kIdSampleItems));
    m_sampleItemsCheck->setGeometry(DialogRectToPixels(units, 73, 59, 180, 9));
    connect(m_sampleItemsCheck, &QCheckBox::toggled, this, [this] {
        if (m_shownWindow)
            OnRefresh();
    });

    // Not a tab stop and never in the way: it only reports.
    m_eventsText = AddStatic(this, units, QString(), QRect(7, 128, 262, 8));
    m_eventsText->setObjectName(QString::fromLatin1(kIdEvents));

    CreateToolControls(units);
}

void CTessaryDlg::CreateToolControls(const CDialogUnits& units)
{
    m_reloadCheck = new QCheckBox(QStringLiteral("Reload on sa&ve"), this);
    m_reloadCheck->setObjectName(QString::fromLatin1(kIdReload));
    m_reloadCheck->setChecked(true);
    m_reloadCheck->setGeometry(DialogRectToPixels(units, 7, kToolsTop + 2, 120, 10));

    auto* colorLabel = AddStatic(this, units, QStringLiteral("Window colour:"), QRect(150, kToolsTop + 3, 60, 8));
    colorLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_colorButton = new QToolButton(this);
    m_colorButton->setObjectName(QString::fromLatin1(kIdBaseColor));
    m_colorButton->setPopupMode(QToolButton::InstantPopup);
    m_colorButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_colorButton->setGeometry(DialogRectToPixels(units, 214, kToolsTop, 55, 14));
    auto* menu = new QMenu(m_colorButton);
    menu->setObjectName(QStringLiteral("baseColorMenu"));
    for (const CPresetColor& preset : PresetColors()) {
        QAction* action = menu->addAction(ColorSwatch(preset.Color), QString::fromLatin1(preset.Name));
        action->setObjectName(QStringLiteral("preset") + QString::fromLatin1(preset.Name));
        const CArgb color = preset.Color;
        connect(action, &QAction::triggered, this, [this, color] { ChooseBaseColor(color); });
    }
    menu->addSeparator();
    QAction* other = menu->addAction(QStringLiteral("&Other..."));
    other->setObjectName(QStringLiteral("otherColor"));
    connect(other, &QAction::triggered, this, [this] {
        const CArgb initial = m_chosenBaseColor.value_or(ReadHostBaseColor());
        if (const std::optional<CArgb> color = m_ui.ChooseColor(this, initial))
            ChooseBaseColor(*color);
    });
    QAction* reset = menu->addAction(QStringLiteral("&Reset"));
    reset->setObjectName(QStringLiteral("resetColor"));
    connect(reset, &QAction::triggered, this, [this] { ChooseBaseColor(std::nullopt); });
    m_colorButton->setMenu(menu);
    UpdateColorButton();

    m_problems = new CProblemsPane(this);
    m_problems->setGeometry(
        DialogRectToPixels(units, 7, kProblemsTop, kDialogWidth - 14, kProblemsHeaderHeight + kProblemsListHeight));
    connect(m_problems, &CProblemsPane::ExpandedChanged, this, [this] { FitProblemsPane(); });
    FitProblemsPane();

    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &CTessaryDlg::OnWatchedFileChanged);
    m_reloadTimer = new QTimer(this);
    m_reloadTimer->setSingleShot(true);
    m_reloadTimer->setInterval(kReloadQuietMs);
    connect(m_reloadTimer, &QTimer::timeout, this, &CTessaryDlg::OnLiveReload);
    connect(m_reloadCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            m_reloadTimer->stop();
    });
}

void CTessaryDlg::FitProblemsPane()
{
    const CDialogUnits units = DialogUnitsForFont(font());
    const int height = kProblemsTop + kProblemsHeaderHeight + (m_problems->IsExpanded() ? kProblemsListHeight : 0) +
                       kDialogBottomMargin;
    setFixedSize(DialogSizeToPixels(units, kDialogWidth, height));
}

void CTessaryDlg::UpdateProblems()
{
    // After a failed load the rows are about the text that failed, not about
    // the last good one still in use.
    CDiagnosticList rows = m_reloadFailure;
    if (rows.isEmpty() && m_loaderSink)
        rows = m_loaderSink->Diagnostics;
    if (m_shownWindow)
        rows += WindowDiagnostics(m_shownWindow->BuildDiagnostics(), m_currentFile);
    m_problems->SetDiagnostics(rows);
}

void CTessaryDlg::UpdateColorButton()
{
    const CArgb color = m_chosenBaseColor.value_or(ReadHostBaseColor());
    m_colorButton->setIcon(ColorSwatch(color));
    m_colorButton->setText(m_chosenBaseColor ? ColorName(color) : QStringLiteral("Setting"));
    m_colorButton->setToolTip(m_chosenBaseColor ? QStringLiteral("Windows are shown in %1").arg(ColorName(color))
                                                : QStringLiteral("Windows are shown in the messenger's colour"));
}

void CTessaryDlg::ChooseBaseColor(std::optional<CArgb> color)
{
    if (color)
        color = color->WithAlpha(0xFF);
    m_chosenBaseColor = color;
    if (m_windowFactory)
        m_windowFactory->UseBaseColor(color);
    // The messenger's setting is read again on reset, as a new window reads it.
    if (m_shownWindow)
        m_shownWindow->SetBaseColor(color.value_or(ReadHostBaseColor()));
    UpdateColorButton();
}

CStartupResult CTessaryDlg::Initialise(const QStringList& arguments)
{
    if (m_initialised)
        return {EStartupOutcome::Exit, kExitStartupFailed};
    m_initialised = true;

    m_installation = CAddOnInstallation::ReadOrBundled(m_bundledInstallation);
    if (!m_installation.ResourceLibraryPath.isEmpty()) {
        m_resourceLibrary = std::make_unique<CResourceLibrary>();
        m_resourceLibrary->Load(m_installation.ResourceLibraryPath);
    }

    // The scripts folder is required although only file locations depend on
    // it: the add-on counts as installed only when all three parts are there.
    if (!m_installation.FoldersExist() || !m_resourceLibrary || !m_resourceLibrary->IsLoaded()) {
        ShowMessage(Message("Quillmate doesn't seem to be properly installed on this computer.\n\n"
                            "This application will now exit.",
                            "Quillmate", EMessageIcon::Warning));
        return {EStartupOutcome::Exit, kExitStartupFailed};
    }

    // A first loader, whose pictures come from the interfaces folder.
    ResetLoader(QString());
    m_messengerUserKey = ComputeMessengerUserKey();

    const bool hadDefaultFont = CDefaultFont::Instance() != nullptr;
    if (!CDefaultFont::Create())
        return {EStartupOutcome::Exit, kExitStartupFailed};
    m_ownsDefaultFont = !hadDefaultFont;

    if (!m_schemaProbe || !m_schemaProbe()) {
        m_validateCheck->setEnabled(false);
        m_validateCheck->setText(QStringLiteral("&Validate with Schema (needs MSXML5 or above)"));
    }

    return ProcessCommandLine(arguments);
}

CStartupResult CTessaryDlg::ProcessCommandLine(const QStringList& arguments)
{
    const CCommandLine commandLine = ParseCommandLine(arguments);
    switch (commandLine.Action) {
    case ECommandLineAction::OpenDialog:
        // A file opened from the file manager is loaded as if chosen with
        // Load; a file that does not load gets Load's message box.
        if (!commandLine.FileToOpen.isEmpty()) {
            m_currentFile = QFileInfo(commandLine.FileToOpen).absoluteFilePath();
            LoadCurrentFile();
        }
        return {EStartupOutcome::OpenDialog, kExitSuccess};
    case ECommandLineAction::ShowHelp:
        ShowMessage(Message(kCommandLineHelpText, "Quillmate", EMessageIcon::Information));
        return {EStartupOutcome::Exit, kExitSuccess};
    case ECommandLineAction::ShowWindow:
        break;
    }

    // The first loader is used as it is: schema validation off, pictures
    // from the interfaces folder.
    if (m_loader->LoadFile(commandLine.InterfaceFile)) {
        auto definition = std::make_shared<CInterfaceWindowInfo>();
        if (m_loader->ReadWindowById(commandLine.WindowId, *definition) && m_windowFactory) {
            std::unique_ptr<IShownWindow> window = m_windowFactory->LoadDefinition(definition);
            if (window && window->Create(this, kCreateStandAlone)) {
                // Once created the window owns itself; its closing ends the program.
                m_directWindow = window.release();
                m_directWindow->SetClosedNotification([this](IShownWindow* closed) {
                    if (closed != m_directWindow)
                        return;
                    m_directWindow = nullptr;
                    emit DirectWindowClosed();
                });
                // Without the dialog there is no Problems pane: the
                // inspector's click opens the editor at the definition.
                const QString file = QFileInfo(commandLine.InterfaceFile).absoluteFilePath();
                m_directWindow->SetInspectNotification([this, file](const CSourcePlace& place) {
                    if (place.IsKnown())
                        m_problems->OpenFile(file, place.Line);
                });
                return {EStartupOutcome::RunShownWindow, kExitSuccess};
            }
        }
    }

    // No window would ever close and end the program, so it ends now.
    m_ui.Beep();
    return {EStartupOutcome::Exit, kExitWindowNotShown};
}

void CTessaryDlg::ResetLoader(const QString& filePath)
{
    CloseShownWindow();
    m_loader.reset();
    m_locator.reset();
    m_locator = MakeLocatorForFile(filePath, m_installation, m_resourceLibrary.get());
    m_loader = std::make_unique<CInterfaceLoader>(m_locator.get(), false);
    m_loader->SetExternalFolders(m_installation.ExternalFolders());
    m_loaderSink = std::make_unique<CCollectingDiagnostics>();
    m_loader->SetDiagnostics(m_loaderSink.get());
}

void CTessaryDlg::SetReloadQuietPeriod(int milliseconds)
{
    m_reloadTimer->setInterval(milliseconds);
}

void CTessaryDlg::OnLoad()
{
    const QString startFolder = m_firstOpen ? m_installation.InterfacesDir : QString();
    m_firstOpen = false;
    const QString path = m_ui.ChooseInterfaceFile(this, startFolder);
    if (path.isEmpty())
        return;

    m_statusText->setText(QStringLiteral("Loading..."));
    m_statusText->repaint();
    m_refreshButton->setEnabled(false);
    m_descriptionText->clear();
    m_windowIndex.clear();
    SetShowButton(QString::fromLatin1(kShowText), false);
    {
        const QSignalBlocker blocker(m_windowList);
        m_windowList->clear();
    }
    CloseShownWindow();
    m_currentFile = path;
    LoadCurrentFile();
}

void CTessaryDlg::LoadCurrentFile()
{
    ResetLoader(m_currentFile);
    // Refresh comes here too. The index is emptied first, so that windows
    // removed from the file vanish from the list and a file that no longer
    // loads is not shown from what it held before.
    m_windowIndex.clear();
    {
        const QSignalBlocker blocker(m_windowList);
        m_windowList->clear();
    }
    m_loader->SetValidateWithSchema(m_validateCheck->isChecked());

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const CLoadOutcome outcome = LoadInterfaceFile(*m_loader, m_currentFile, m_windowIndex);
    QGuiApplication::restoreOverrideCursor();

    m_statusText->setText(outcome.StatusText);
    m_reloadFailure.clear();
    if (!outcome.Loaded)
        m_reloadFailure = m_loaderSink->Diagnostics + CDiagnosticList{FileError(m_currentFile, outcome.Message.Text)};
    // The file is watched even when it failed: saving it fixed reloads it.
    WatchLoadedFiles();
    if (outcome.Loaded) {
        const QSignalBlocker blocker(m_windowList);
        for (const auto& [id, definition] : m_windowIndex)
            m_windowList->addItem(WindowListItemText(id), id);
        m_windowList->setCurrentIndex(-1);
    }
    // The list has no selection now; the buttons and the description must
    // say so (a shown window keeps Refresh enabled).
    UpdateForSelection();
    UpdateProblems();
    if (!outcome.Loaded)
        ShowMessage(outcome.Message);
}

void CTessaryDlg::WatchLoadedFiles()
{
    QStringList paths;
    if (!m_currentFile.isEmpty())
        paths << m_currentFile;
    if (m_locator)
        paths += m_locator->FilesFound();
    const QStringList watched = m_watcher->files();
    if (!watched.isEmpty())
        m_watcher->removePaths(watched);
    for (const QString& path : paths) {
        // Only files: a folder put in the file's place is reported by the
        // reload that follows, never watched for its contents.
        if (QFileInfo(path).isFile())
            m_watcher->addPath(path);
    }
}

void CTessaryDlg::OnWatchedFileChanged(const QString& path)
{
    // Editors save by writing a new file and renaming it over the old one,
    // which ends the watch: the path is watched again as soon as it is a
    // file once more (the reload watches everything anew as well).
    if (QFileInfo(path).isFile() && !m_watcher->files().contains(path))
        m_watcher->addPath(path);
    if (m_reloadCheck->isChecked() && !m_currentFile.isEmpty())
        m_reloadTimer->start();
}

void CTessaryDlg::OnLiveReload()
{
    if (m_currentFile.isEmpty() || !m_reloadCheck->isChecked())
        return;
    ++m_liveReloads;

    // The new file is read with a loader of its own, so that the one in use
    // (and the shown window drawing from its locator) stays as it is until
    // the new one has proved itself.
    std::unique_ptr<CResourceLocator> locator = MakeLocatorForFile(m_currentFile, m_installation, m_resourceLibrary.get());
    auto loader = std::make_unique<CInterfaceLoader>(locator.get(), false);
    loader->SetExternalFolders(m_installation.ExternalFolders());
    auto sink = std::make_unique<CCollectingDiagnostics>();
    loader->SetDiagnostics(sink.get());
    loader->SetValidateWithSchema(m_validateCheck->isChecked());
    CWindowIndex index;
    const CLoadOutcome outcome = LoadInterfaceFile(*loader, m_currentFile, index);

    const auto fail = [&](const CDiagnosticList& problems) {
        // What the new file's loader reported is shown with the failure, so
        // that the author sees why; the last good state stays in use.
        m_reloadFailure = sink->Diagnostics + problems;
        UpdateProblems();
        // The new loader found the pictures of what was written; watching
        // them too lets the author fix a picture as well as the file.
        for (const QString& path : locator->FilesFound()) {
            if (QFileInfo(path).isFile() && !m_watcher->files().contains(path))
                m_watcher->addPath(path);
        }
        if (QFileInfo(m_currentFile).isFile() && !m_watcher->files().contains(m_currentFile))
            m_watcher->addPath(m_currentFile);
    };
    if (!outcome.Loaded) {
        fail({FileError(m_currentFile, outcome.Message.Text)});
        return;
    }

    const QString selectedId = m_windowList->currentData().toString();
    IShownWindow* const oldWindow = m_shownWindow;
    const QString shownId = oldWindow ? oldWindow->WindowId() : QString();
    std::unique_ptr<IShownWindow> newWindow;
    CInterfaceWindowInfoPtr newDefinition;
    if (oldWindow && m_windowFactory) {
        const auto found = index.find(shownId);
        if (found == index.end()) {
            fail({FileError(m_currentFile,
                            QStringLiteral("The shown window \"%1\" is no longer in the file").arg(shownId))});
            return;
        }
        newDefinition = found->second;
        // The factory makes windows with the dialog's current locator.
        std::swap(m_locator, locator);
        newWindow = LoadShownWindow(newDefinition);
        if (!newWindow || !newWindow->Create(this, ShownWindowOptions() | kCreateHidden)) {
            CDiagnosticList problems{FileError(
                m_currentFile, QStringLiteral("The window \"%1\" could not be made again").arg(shownId))};
            if (newWindow)
                problems += WindowDiagnostics(newWindow->BuildDiagnostics(), m_currentFile);
            newWindow.reset();
            std::swap(m_locator, locator);
            fail(problems);
            return;
        }
        std::swap(m_locator, locator);
    }

    // The new file has proved itself: it replaces the old one, and its window
    // takes the old one's place and size.
    const QRect rect = oldWindow ? oldWindow->ScreenRect() : QRect();
    if (oldWindow) {
        m_shownWindow = nullptr;
        oldWindow->SetClosedNotification(nullptr);
        oldWindow->SetCommandNotification(nullptr);
        oldWindow->SetNoticeNotification(nullptr);
        oldWindow->SetMessageNotification(nullptr);
        oldWindow->SetInspectNotification(nullptr);
        oldWindow->CloseNow(kCloseResultCode);
    }
    m_retiredLoader = std::move(m_loader);
    m_retiredLocator = std::move(m_locator);
    m_retiredSink = std::move(m_loaderSink);
    m_loader = std::move(loader);
    m_locator = std::move(locator);
    m_loaderSink = std::move(sink);
    m_windowIndex = std::move(index);
    m_reloadFailure.clear();
    m_statusText->setText(outcome.StatusText);
    {
        const QSignalBlocker blocker(m_windowList);
        m_windowList->clear();
        for (const auto& [id, definition] : m_windowIndex)
            m_windowList->addItem(WindowListItemText(id), id);
        m_windowList->setCurrentIndex(m_windowList->findData(selectedId));
    }
    if (newWindow) {
        AdoptShownWindow(newWindow.release());
        m_shownWindow->ShowAt(rect, newDefinition->Resizing != kResizeNone);
    }
    UpdateForSelection();
    WatchLoadedFiles();
    UpdateProblems();
}

CInterfaceWindowInfoPtr CTessaryDlg::SelectedDefinition() const
{
    const int row = m_windowList->currentIndex();
    if (row < 0)
        return nullptr;
    const auto found = m_windowIndex.find(m_windowList->itemData(row).toString());
    return found == m_windowIndex.end() ? nullptr : found->second;
}

void CTessaryDlg::UpdateForSelection()
{
    const CInterfaceWindowInfoPtr definition = SelectedDefinition();
    if (!definition) {
        m_descriptionText->clear();
        SetShowButton(QString::fromLatin1(kShowText), false);
        if (!m_shownWindow)
            m_refreshButton->setEnabled(false);
        return;
    }

    QString description = QStringLiteral("Window ID: %1").arg(definition->Id);
    if (!definition->Description.isEmpty())
        description += QStringLiteral(". ") + definition->Description;
    m_descriptionText->setText(description);

    if (m_shownWindow && m_shownWindow->WindowId() == definition->Id) {
        SetShowButton(QString::fromLatin1(kCloseText), true);
        m_refreshButton->setEnabled(true);
        return;
    }

    CloseShownWindow();
    OfferShow();
    m_refreshButton->setEnabled(false);
}

void CTessaryDlg::OfferShow()
{
    // Without a window factory no window can be shown; a Show button that
    // does nothing would only mislead.
    SetShowButton(QString::fromLatin1(kShowText), m_windowFactory != nullptr);
}

void CTessaryDlg::SetShowButton(const QString& text, bool enabled)
{
    m_showButton->setText(text);
    m_showButton->setEnabled(enabled);
}

void CTessaryDlg::OnShow()
{
    if (m_shownWindow) {
        // Its closed notification updates the buttons.
        CloseShownWindow();
        return;
    }

    const CInterfaceWindowInfoPtr definition = SelectedDefinition();
    if (!definition || !m_windowFactory)
        return;

    std::unique_ptr<IShownWindow> window = LoadShownWindow(definition);
    if (!window) {
        ShowMessage(Message("An error occured while loading the template.", "Error", EMessageIcon::Warning));
        return;
    }
    if (!window->Create(this, ShownWindowOptions())) {
        CMessageText message = Message("An error occured while creating the window.", "Error", EMessageIcon::Warning);
        message.Details = window->Diagnostics().join(u'\n');
        window.reset();
        ShowMessage(message);
        return;
    }

    AdoptShownWindow(window.release());
}

std::unique_ptr<IShownWindow> CTessaryDlg::LoadShownWindow(const CInterfaceWindowInfoPtr& definition)
{
    // The author tries the window out and must be able to move it aside,
    // whatever its file says about dragging it by its background.
    definition->LockOnClick = true;
    return m_windowFactory->LoadDefinition(definition);
}

unsigned CTessaryDlg::ShownWindowOptions() const
{
    return kCreateStandAlone | (m_sampleItemsCheck->isChecked() ? kCreateSampleItems : 0u);
}

void CTessaryDlg::AdoptShownWindow(IShownWindow* window)
{
    m_shownWindow = window;
    m_shownWindow->SetClosedNotification([this](IShownWindow* closed) { OnShownWindowClosed(closed); });
    m_eventsText->clear();
    m_shownWindow->SetCommandNotification([this](const QString& controlId, EControlKind kind, int commandId) {
        m_eventsText->setText(CommandEventText(controlId, kind, commandId));
    });
    // A notice is also one of the window's diagnostics from now on.
    m_shownWindow->SetNoticeNotification([this](const QString& notice) {
        m_eventsText->setText(notice);
        UpdateProblems();
    });
    m_shownWindow->SetMessageNotification([this](const QString& controlId, EControlKind kind, int message,
                                                 const QVariant& first, const QVariant& second) {
        m_eventsText->setText(MessageEventText(controlId, kind, message, first, second));
    });
    m_shownWindow->SetInspectNotification([this](const CSourcePlace& place) { ShowDefinition(place); });
    SetShowButton(QString::fromLatin1(kCloseText), true);
    m_refreshButton->setEnabled(true);
    UpdateProblems();
}

void CTessaryDlg::ShowDefinition(const CSourcePlace& place)
{
    if (!place.IsKnown() || m_problems->SelectLine(place.Line))
        return;
    m_problems->OpenFile(m_currentFile, place.Line);
}

void CTessaryDlg::OnRefresh()
{
    if (!m_shownWindow || !m_windowFactory)
        return;
    const QRect rect = m_shownWindow->ScreenRect();
    const QString id = m_shownWindow->WindowId();

    // This closes the shown window and fills the list again.
    LoadCurrentFile();

    const auto found = m_windowIndex.find(id);
    if (found == m_windowIndex.end())
        return;
    const CInterfaceWindowInfoPtr definition = found->second;

    // Failures here stay silent: the load itself already reported what the
    // user needs to know.
    std::unique_ptr<IShownWindow> window = LoadShownWindow(definition);
    if (!window || !window->Create(this, ShownWindowOptions() | kCreateHidden))
        return;

    AdoptShownWindow(window.release());
    // The window keeps the size it had only when it can be resized at all.
    m_shownWindow->ShowAt(rect, definition->Resizing != kResizeNone);
    m_shownWindow->TakeFocus();
}

void CTessaryDlg::OnAbout()
{
    m_ui.ShowAbout(this);
}

void CTessaryDlg::CloseShownWindow()
{
    // The window destroys itself; its closed notification forgets it. Should
    // a window end without notifying, the dialog still must not keep a
    // pointer to it (the pointer is only compared, never followed).
    IShownWindow* window = m_shownWindow;
    if (!window)
        return;
    window->CloseNow(kCloseResultCode);
    if (m_shownWindow == window)
        OnShownWindowClosed(window);
}

void CTessaryDlg::OnShownWindowClosed(IShownWindow* window)
{
    if (window != m_shownWindow)
        return;
    m_shownWindow = nullptr;
    UpdateForSelection();
    UpdateProblems();
}

void CTessaryDlg::ShowMessage(const CMessageText& message)
{
    m_ui.ShowMessage(this, message);
}

void CTessaryDlg::done(int result)
{
    CloseShownWindow();
    QDialog::done(result);
}
