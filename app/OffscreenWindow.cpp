/*
 * Builds one hidden window in the constructor and draws it on request, and gives ids and colours
 * the text forms used for file names and output. A build step that fails leaves its reason in
 * m_error and skips the rest, and Render draws only while that text is empty. The window object
 * itself stays, so its diagnostics can be read after a failed build.
 */
#include "app/OffscreenWindow.h"

#include "window/InterfaceWindow.h"

#include <cstdio>

COffscreenWindow::COffscreenWindow(const CInterfaceWindowInfoPtr& definition, const CResourceLocator* locator,
                                   const CRenderOptions& options)
    : m_id(definition->Id)
{
    // The tester forces this on before it shows a window.
    definition->LockOnClick = true;
    m_window = std::make_unique<CInterfaceWindow>(locator, true, options.BaseColor);
    if (!m_window->LoadDefinition(definition)) {
        m_definitionRefused = true;
        m_error = QStringLiteral("An error occured while loading the template.");
        return;
    }
    const int createOptions = CInterfaceWindow::kOptionStandAlone | CInterfaceWindow::kOptionHidden
                              | (options.SampleItems ? CInterfaceWindow::kOptionSampleItems : 0);
    if (!m_window->Create(nullptr, createOptions, false)) {
        m_error = QStringLiteral("An error occured while creating the window.");
        return;
    }
    if (options.Settled)
        m_window->SettleForPicture();
}

// Defined here because the header only declares CInterfaceWindow, and the unique_ptr needs the
// full type to delete it.
COffscreenWindow::~COffscreenWindow() = default;

QImage COffscreenWindow::Render(bool active)
{
    if (!m_error.isEmpty())
        return {};
    QImage image = m_window->RenderToImage(active);
    // The error stays, so later calls return a null image without trying again.
    if (image.isNull())
        m_error = QStringLiteral("The window \"%1\" has no area to draw.").arg(m_id);
    return image;
}

QStringList COffscreenWindow::Diagnostics() const
{
    return m_window->Diagnostics();
}

const CDiagnosticList& COffscreenWindow::BuildDiagnostics() const
{
    return m_window->BuildDiagnostics();
}

void COffscreenWindow::PrintDiagnostics() const
{
    for (const QString& diagnostic : Diagnostics())
        std::fprintf(stderr, "tessary-cli: window \"%s\": %s\n", qPrintable(m_id), qPrintable(diagnostic));
}

QString FileNameForId(const QString& id)
{
    QString name;
    // Replaces one UTF-16 unit at a time, so a character outside the basic plane becomes two
    // underscores.
    for (const QChar c : id)
        name += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_' ? c : QChar(u'_');
    return name.isEmpty() ? QStringLiteral("_") : name;
}

std::map<QString, QString> FileNamesForIds(const std::set<QString>& ids)
{
    std::map<QString, QString> names;
    std::set<QString> taken;
    // Ids that are their own file name are served first. In one pass "a b" sorts before "a_b" and
    // would take its name.
    for (const QString& id : ids) {
        if (FileNameForId(id) == id) {
            names[id] = id;
            taken.insert(id);
        }
    }
    for (const QString& id : ids) {
        if (names.count(id) != 0)
            continue;
        const QString base = FileNameForId(id);
        QString name = base;
        // With "a_b" taken, "a b" tries "a_b-2", then "a_b-3". Checking each candidate also avoids
        // an id that is literally "a_b-2".
        for (int n = 2; taken.count(name) != 0; ++n)
            name = QStringLiteral("%1-%2").arg(base).arg(n);
        names[id] = name;
        taken.insert(name);
    }
    return names;
}

QString ColorHex(CArgb color)
{
    // Alpha is masked off and zeros fill up to six digits: 0xFF0012AB gives "0012AB".
    return QStringLiteral("%1").arg(color.Value & 0x00FFFFFFu, 6, 16, QChar(u'0')).toUpper();
}
