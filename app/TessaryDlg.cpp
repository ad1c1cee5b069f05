#include "app/TessaryDlg.h"

#include "app/AboutDlg.h"
#include "app/AddOnInstallation.h"
#include "app/AppIcon.h"
#include "app/CommandLine.h"
#include "app/DialogLayout.h"
#include "loader/InterfaceLoader.h"
#include "platform/XmlDocument.h"
#include "resources/DefaultFont.h"
#include "resources/HostHelpers.h"
#include "resources/ResourceLibrary.h"
#include "resources/ResourceLocator.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>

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

} // namespace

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
            window->CloseNow(kCloseResultCode);
        }
    }
    m_windowIndex.clear();
    if (m_ownsDefaultFont)
        CDefaultFont::Destroy();
    // The loader uses the locator, which uses the library.
    m_loader.reset();
    m_locator.reset();
    m_resourceLibrary.reset();
}

void CTessaryDlg::CreateControls()
{
    // The template is 130 units high; the events line adds a row below it.
    const CDialogUnits units = ApplyDialogTemplate(*this, 276, 142);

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
}

CStartupResult CTessaryDlg::Initialise(const QStringList& arguments)
{
    if (m_initialised)
        return {EStartupOutcome::Exit, kExitStartupFailed};
    m_initialised = true;

    const CAddOnInstallation installation = CAddOnInstallation::Read();
    m_interfacesDir = installation.InterfacesDir;
    m_scriptsDir = installation.ScriptsDir;
    m_skinsDir = installation.SkinsDir;
    if (!installation.ResourceLibraryPath.isEmpty()) {
        m_resourceLibrary = std::make_unique<CResourceLibrary>();
        m_resourceLibrary->Load(installation.ResourceLibraryPath);
    }

    // The scripts folder is required although only file locations depend on
    // it: the add-on counts as installed only when all three parts are there.
    if (!installation.FoldersExist() || !m_resourceLibrary || !m_resourceLibrary->IsLoaded()) {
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
    const QString baseFolder = PictureBaseFolder(filePath, m_interfacesDir, m_scriptsDir, m_skinsDir);
    m_locator = std::make_unique<CResourceLocator>(baseFolder, m_resourceLibrary.get());
    m_loader = std::make_unique<CInterfaceLoader>(m_locator.get(), false);
}

void CTessaryDlg::OnLoad()
{
    const QString startFolder = m_firstOpen ? m_interfacesDir : QString();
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
    if (outcome.Loaded) {
        const QSignalBlocker blocker(m_windowList);
        for (const auto& [id, definition] : m_windowIndex)
            m_windowList->addItem(WindowListItemText(id), id);
        m_windowList->setCurrentIndex(-1);
    }
    // The list has no selection now; the buttons and the description must
    // say so (a shown window keeps Refresh enabled).
    UpdateForSelection();
    if (!outcome.Loaded)
        ShowMessage(outcome.Message);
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
    definition->LockOnClick = true;

    std::unique_ptr<IShownWindow> window = m_windowFactory->LoadDefinition(definition);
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
    m_shownWindow->SetNoticeNotification([this](const QString& notice) { m_eventsText->setText(notice); });
    m_shownWindow->SetMessageNotification([this](const QString& controlId, EControlKind kind, int message,
                                                 const QVariant& first, const QVariant& second) {
        m_eventsText->setText(MessageEventText(controlId, kind, message, first, second));
    });
    SetShowButton(QString::fromLatin1(kCloseText), true);
    m_refreshButton->setEnabled(true);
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
    std::unique_ptr<IShownWindow> window = m_windowFactory->LoadDefinition(definition);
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
