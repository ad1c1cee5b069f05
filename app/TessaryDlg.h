#pragma once

// The tester's main dialog: it finds the add-on's installation, loads an
// interface file, lists its windows and shows the chosen one.
//
// Everything the dialog asks of the person in front of it (message boxes,
// the file-open dialog, the About box, the beep) goes through ITesterUi, and
// the live windows it shows come from an IShownWindowFactory. The program
// plugs in the real ones; tests plug in their own, so that nothing modal
// ever opens while they run.

#include "app/AddOnInstallation.h"
#include "app/InterfaceSession.h"
#include "definitions/Diagnostic.h"
#include "definitions/LoaderDiagnostics.h"
#include "definitions/InterfaceWindowInfo.h"
#include "platform/ColorMath.h"

#include <QCoreApplication>
#include <QDialog>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CInterfaceLoader;
class CResourceLibrary;
class CResourceLocator;
class CDialogUnits;
class CProblemsPane;
class QCheckBox;
class QComboBox;
class QFileSystemWatcher;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

// What the dialog asks of the user.
class ITesterUi
{
public:
    virtual ~ITesterUi() = default;
    // A modal message box with the text, title and icon.
    virtual void ShowMessage(QWidget* parent, const CMessageText& message) = 0;
    // Asks for an existing interface file to open. `startFolder` is empty
    // when the file dialog should start where it last was. An empty result
    // means the user cancelled.
    virtual QString ChooseInterfaceFile(QWidget* parent, const QString& startFolder) = 0;
    // The About box, modally.
    virtual void ShowAbout(QWidget* parent) = 0;
    // The default beep.
    virtual void Beep() = 0;
    // Asks for a window colour, starting from `initial`; nothing when the
    // user cancelled.
    virtual std::optional<CArgb> ChooseColor(QWidget* /*parent*/, CArgb /*initial*/) { return std::nullopt; }
};

// The real dialogs: QMessageBox, QFileDialog, CAboutDlg, QApplication::beep.
class CQtTesterUi : public ITesterUi
{
public:
    void ShowMessage(QWidget* parent, const CMessageText& message) override;
    QString ChooseInterfaceFile(QWidget* parent, const QString& startFolder) override;
    void ShowAbout(QWidget* parent) override;
    void Beep() override;
    std::optional<CArgb> ChooseColor(QWidget* parent, CArgb initial) override;
};

// Options the tester creates a shown window with.
// A window whose definition uses the child template may still stand alone.
constexpr unsigned kCreateStandAlone = 16;
// The window is created hidden (Refresh moves it before showing it).
constexpr unsigned kCreateHidden = 1;
// Lists, trees, combo boxes and list boxes without items show sample rows.
constexpr unsigned kCreateSampleItems = 0x100;

// A live interface window as the tester sees it. Before Create succeeds its
// creator owns it; once created, the window deletes itself when it closes,
// and its closed notification runs while it is being destroyed.
class IShownWindow
{
public:
    using ClosedNotification = std::function<void(IShownWindow*)>;
    // A control of the window reported a command: a click (the control's
    // numeric id) or a chosen menu entry (its command id).
    using CommandNotification = std::function<void(const QString& controlId, EControlKind kind, int commandId)>;

    virtual ~IShownWindow() = default;
    // The `Id` of the definition it was loaded from.
    virtual QString WindowId() const = 0;
    // Creates the native window with the owner and the kCreate* options.
    virtual bool Create(QWidget* owner, unsigned options) = 0;
    virtual void SetClosedNotification(ClosedNotification notification) = 0;
    // Closes and destroys the window at once with the result code.
    virtual void CloseNow(int resultCode) = 0;
    // The window's rectangle on the screen.
    virtual QRect ScreenRect() const = 0;
    // Moves the window to the rectangle's corner (and gives it the
    // rectangle's size when `withSize`) and shows it on top.
    virtual void ShowAt(const QRect& rect, bool withSize) = 0;
    virtual void TakeFocus() = 0;
    // Why the window left something out or could not be created, one
    // sentence each.
    virtual QStringList Diagnostics() const { return {}; }
    // The same, each with its severity and at the line and column of the
    // definition it is about; the file is left empty.
    virtual CDiagnosticList BuildDiagnostics() const { return {}; }
    virtual void SetCommandNotification(CommandNotification /*notification*/) {}
    // A control of the window told of something it did or refused to do by
    // itself (a link that would not open its address), in a sentence.
    using NoticeNotification = std::function<void(const QString& notice)>;
    virtual void SetNoticeNotification(NoticeNotification /*notification*/) {}
    // A control of the window sent one of its private messages.
    using MessageNotification = std::function<void(const QString& controlId, EControlKind kind, int message,
                                                   const QVariant& first, const QVariant& second)>;
    virtual void SetMessageNotification(MessageNotification /*notification*/) {}
    // Re-tints the live window in another messenger colour.
    virtual void SetBaseColor(CArgb /*color*/) {}
    // The author clicked an item of the window with Ctrl+Shift held (the
    // inspector): where the item is defined in the file.
    using InspectNotification = std::function<void(const CSourcePlace& place)>;
    virtual void SetInspectNotification(InspectNotification /*notification*/) {}
};

// Makes live windows. The factory constructs a window and loads the
// definition into it; a null result means the definition could not be
// loaded.
class IShownWindowFactory
{
public:
    virtual ~IShownWindowFactory() = default;
    virtual std::unique_ptr<IShownWindow> LoadDefinition(const CInterfaceWindowInfoPtr& definition) = 0;
    // The messenger colour windows made from now on have; nothing for the
    // messenger's own setting.
    virtual void UseBaseColor(std::optional<CArgb> /*color*/) {}
};

// What start-up decided.
enum class EStartupOutcome
{
    // Open the main dialog.
    OpenDialog,
    // A window was shown from the command line; run an event loop until
    // the dialog signals DirectWindowClosed.
    RunShownWindow,
    // End the program with the exit code.
    Exit,
};

struct CStartupResult
{
    EStartupOutcome Outcome = EStartupOutcome::OpenDialog;
    int ExitCode = 0;
};

// Exit codes of the tester. Ending after the help box, after the main
// dialog or after the window shown from the command line is a success.
constexpr int kExitSuccess = 0;
// The add-on is not installed properly, or the default font could not be made.
constexpr int kExitStartupFailed = 1;
// The window named on the command line could not be shown.
constexpr int kExitWindowNotShown = 2;

// The result code a shown window is closed with by the tester.
constexpr int kCloseResultCode = 2;

class CTessaryDlg : public QDialog
{
    Q_OBJECT
public:
    // The user interface and the window factory must outlive the dialog.
    // Without a window factory the dialog cannot show windows: its Show
    // button then stays disabled.
    explicit CTessaryDlg(ITesterUi& ui, IShownWindowFactory* windowFactory = nullptr, QWidget* parent = nullptr);
    ~CTessaryDlg() override;

    // Replaces the probe for the validating parser (tests use it).
    void SetSchemaProbe(std::function<bool()> probe) { m_schemaProbe = std::move(probe); }
    // The sample installation that stands in for the add-on when it has no
    // settings at all; by default the one installed beside the program.
    void SetBundledInstallation(const QString& folder) { m_bundledInstallation = folder; }

    // Finds the installation, prepares the first loader and acts on the
    // command line (`arguments` with the program name first). Call once,
    // before the dialog is shown.
    CStartupResult Initialise(const QStringList& arguments);

    // The current loader's resource locator; the window engine takes its
    // own pictures from it. Null before a successful Initialise.
    CResourceLocator* Locator() const { return m_locator.get(); }
    // The messenger user key computed at start-up.
    quint32 MessengerUserKey() const { return m_messengerUserKey; }
    const QString& InterfacesDir() const { return m_installation.InterfacesDir; }
    const QString& ScriptsDir() const { return m_installation.ScriptsDir; }
    const QString& SkinsDir() const { return m_installation.SkinsDir; }
    const QString& CurrentFile() const { return m_currentFile; }
    const CWindowIndex& WindowIndex() const { return m_windowIndex; }
    IShownWindow* ShownWindow() const { return m_shownWindow; }
    // The colour chosen with the colour button; nothing while the
    // messenger's own setting is used.
    std::optional<CArgb> ChosenBaseColor() const { return m_chosenBaseColor; }
    // Chooses the colour of the shown window and of every later one, as the
    // colour button's entries do; nothing returns to the messenger's setting.
    void ChooseBaseColor(std::optional<CArgb> color);
    // The preset colours of the colour button, with their names.
    struct CPresetColor
    {
        const char* Name;
        CArgb Color;
    };
    static const std::vector<CPresetColor>& PresetColors();
    // How often a saved file was loaded again by itself.
    int LiveReloads() const { return m_liveReloads; }
    // The quiet time after the last save before the file is loaded again
    // (150 ms). Tests of a storm of saves widen it, so that a machine that
    // stalls between two saves cannot split the storm in two.
    void SetReloadQuietPeriod(int milliseconds);

    // The handlers of the Load, Show and Refresh buttons and of the About
    // command, callable directly.
    void OnLoad();
    void OnShow();
    void OnRefresh();
    void OnAbout();
    // Loads the file again after it (or one of its pictures) was saved.
    // Unlike Refresh, a failure keeps what is loaded and shown and lands in
    // the Problems pane instead of a message box.
    void OnLiveReload();

    void done(int result) override;

signals:
    // The window shown from the command line has closed; the program ends.
    void DirectWindowClosed();

private:
    void CreateControls();
    void CreateToolControls(const CDialogUnits& units);
    // Sizes the dialog for the Problems pane, collapsed or not.
    void FitProblemsPane();
    // The Problems pane's rows: the load's diagnostics, or those of the last
    // load when it failed with its failure, then the shown window's.
    void UpdateProblems();
    // Watches the loaded file and the pictures its loader found.
    void WatchLoadedFiles();
    void OnWatchedFileChanged(const QString& path);
    void UpdateColorButton();
    CStartupResult ProcessCommandLine(const QStringList& arguments);
    void ResetLoader(const QString& filePath);
    void LoadCurrentFile();
    void UpdateForSelection();
    CInterfaceWindowInfoPtr SelectedDefinition() const;
    void CloseShownWindow();
    void OnShownWindowClosed(IShownWindow* window);
    // Takes over a window that was just created: its closed notification,
    // its command reports and the buttons that act on it.
    void AdoptShownWindow(IShownWindow* window);
    // Where the inspector's click leads: the Problems pane's row about the
    // item's line when there is one, else the editor at the definition.
    void ShowDefinition(const CSourcePlace& place);
    // Loads a definition into a new window for the dialog to show (Show,
    // Refresh and a reload after a save): the window can always be dragged
    // by its background. Null when the definition does not load.
    std::unique_ptr<IShownWindow> LoadShownWindow(const CInterfaceWindowInfoPtr& definition);
    // The options a shown window is created with: standing alone, and with
    // sample items when the author asked for them.
    unsigned ShownWindowOptions() const;
    void ShowMessage(const CMessageText& message);
    // The Show button after the selection changed: enabled with "&Show"
    // only when a window can be shown at all.
    void OfferShow();
    void SetShowButton(const QString& text, bool enabled);

    ITesterUi& m_ui;
    IShownWindowFactory* m_windowFactory = nullptr;
    std::function<bool()> m_schemaProbe;
    bool m_initialised = false;

    QString m_currentFile;
    // The add-on's folders as start-up found them; where a file's pictures
    // come from follows from them as tessary-cli finds it.
    CAddOnInstallation m_installation;
    QString m_bundledInstallation = BundledInstallationFolder(QCoreApplication::applicationDirPath());
    // The resource library outlives every locator; the locator outlives the
    // loader that uses it.
    std::unique_ptr<CResourceLibrary> m_resourceLibrary;
    std::unique_ptr<CResourceLocator> m_locator;
    std::unique_ptr<CInterfaceLoader> m_loader;
    CWindowIndex m_windowIndex;
    // The one window shown by the dialog, or null. It owns itself.
    IShownWindow* m_shownWindow = nullptr;
    // The window shown from the command line, or null. It owns itself too.
    IShownWindow* m_directWindow = nullptr;
    // True until the file dialog of Load has been opened once.
    bool m_firstOpen = true;
    quint32 m_messengerUserKey = 0;
    // Whether this dialog made the process-wide default font, and so
    // destroys it again.
    bool m_ownsDefaultFont = false;

    QLabel* m_statusText = nullptr;
    QLabel* m_descriptionText = nullptr;
    // What the shown window's controls last reported.
    QLabel* m_eventsText = nullptr;
    QComboBox* m_windowList = nullptr;
    QPushButton* m_showButton = nullptr;
    QPushButton* m_refreshButton = nullptr;
    QCheckBox* m_validateCheck = nullptr;
    QCheckBox* m_sampleItemsCheck = nullptr;

    CProblemsPane* m_problems = nullptr;
    QCheckBox* m_reloadCheck = nullptr;
    QToolButton* m_colorButton = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;
    // Restarted by every change, so that a burst of saves reloads once.
    QTimer* m_reloadTimer = nullptr;
    // What the last load reported and why it failed; empty after a load
    // that succeeded, whose diagnostics the loader's sink holds.
    CDiagnosticList m_reloadFailure;
    std::unique_ptr<CCollectingDiagnostics> m_loaderSink;
    // The locator and loader a reload replaced, kept until the next reload:
    // a window that could not close at once may still draw from them.
    std::unique_ptr<CResourceLocator> m_retiredLocator;
    std::unique_ptr<CInterfaceLoader> m_retiredLoader;
    std::unique_ptr<CCollectingDiagnostics> m_retiredSink;
    std::optional<CArgb> m_chosenBaseColor;
    int m_liveReloads = 0;
};
