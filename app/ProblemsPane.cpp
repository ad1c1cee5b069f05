/*
 * Shows diagnostics as rows and turns a chosen row into a command that opens its file.
 * SetDiagnostics fills m_diagnostics and the tree in the same order, and OpenRow, SelectLine and
 * the double-click handler all use a row number as the index into both. Opening goes from OpenRow
 * through OpenFile and MakeEditorCommand to the launcher, which can be replaced. The pane only
 * signals that its list appeared or vanished; resizing is left to the owner.
 */
#include "app/ProblemsPane.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

CEditorCommand MakeEditorCommand(const QString& visual, const QString& editor, const QString& file, int line)
{
    CEditorCommand command;
    command.File = file;
    // A variable holding only blanks counts as unset, so `editor` gets its turn.
    const QString setting = !visual.trimmed().isEmpty() ? visual : editor;
    QStringList parts = QProcess::splitCommand(setting);
    if (parts.isEmpty() || parts.front().isEmpty()) {
        // The desktop's handler receives only the file; the line is lost on this path.
        command.UseDesktop = true;
        return command;
    }
    command.Program = parts.takeFirst();
    command.Arguments = parts;
    if (line > 0)
        command.Arguments << QStringLiteral("+%1").arg(line);
    command.Arguments << file;
    return command;
}

bool LaunchEditorCommand(const CEditorCommand& command)
{
    if (command.UseDesktop)
        return !command.File.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(command.File));
    return QProcess::startDetached(command.Program, command.Arguments);
}

QString DiagnosticPlaceText(const CDiagnostic& diagnostic)
{
    // A column without a line says nothing, so it is dropped too.
    if (diagnostic.Line <= 0)
        return QString();
    if (diagnostic.Column <= 0)
        return QString::number(diagnostic.Line);
    return QStringLiteral("%1:%2").arg(diagnostic.Line).arg(diagnostic.Column);
}

CProblemsPane::CProblemsPane(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("problems"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("problemsHeader"));
    m_header->setTextFormat(Qt::PlainText);
    layout->addWidget(m_header);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("problemsList"));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("Severity"), QStringLiteral("Line"), QStringLiteral("Message")});
    // The rows are flat, so no space is kept for expand arrows. Sorting must stay off, or row
    // numbers would no longer match m_diagnostics.
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setStretchLastSection(true);
    layout->addWidget(m_list, 1);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OpenRow(m_list->indexOfTopLevelItem(item)); });

    m_launcher = [](const CEditorCommand& command) { LaunchEditorCommand(command); };
    // Gives the header its "Problems (0)" and hides the empty list explicitly, so that showing the
    // pane does not show the list with it.
    SetDiagnostics({});
}

bool CProblemsPane::IsExpanded() const
{
    // Asks for the list's own hidden flag, not isVisible(), which would be false whenever the
    // dialog around it is not on screen.
    return !m_list->isHidden();
}

void CProblemsPane::SetDiagnostics(const CDiagnosticList& diagnostics)
{
    // Taken before anything changes, to be compared at the end.
    const bool wasExpanded = IsExpanded();
    m_diagnostics = diagnostics;
    m_list->clear();
    for (const CDiagnostic& diagnostic : diagnostics) {
        // Messages come from the file and the engine; they are shown as
        // plain item texts, never as markup.
        auto* item = new QTreeWidgetItem(
            QStringList{SeverityWord(diagnostic.Severity), DiagnosticPlaceText(diagnostic), diagnostic.Message});
        item->setToolTip(2, diagnostic.Message);
        m_list->addTopLevelItem(item);
    }
    m_list->resizeColumnToContents(0);
    m_list->resizeColumnToContents(1);
    m_header->setText(QStringLiteral("Problems (%1)").arg(diagnostics.size()));
    m_list->setHidden(diagnostics.isEmpty());
    // Sent last, when rows and visibility are final, and only on a change: going from 0 to 3 rows
    // signals, from 3 to 5 does not.
    if (wasExpanded != IsExpanded())
        emit ExpandedChanged(IsExpanded());
}

void CProblemsPane::OpenRow(int row)
{
    // Also catches the -1 that indexOfTopLevelItem returns for an item it does not know.
    if (row < 0 || row >= m_diagnostics.size())
        return;
    const CDiagnostic& diagnostic = m_diagnostics.at(row);
    OpenFile(diagnostic.File, diagnostic.Line);
}

void CProblemsPane::OpenFile(const QString& file, int line)
{
    // Calling an empty std::function would throw, and SetLauncher accepts one.
    if (file.isEmpty() || !m_launcher)
        return;
    // The variables are read at each opening; an unset one arrives as an empty string.
    m_launcher(MakeEditorCommand(qEnvironmentVariable("VISUAL"), qEnvironmentVariable("EDITOR"), file, line));
}

bool CProblemsPane::SelectLine(int line)
{
    // Diagnostics about the whole file have no line, and a search for 0 would otherwise match
    // them. The dialog opens the editor when this returns false.
    if (line <= 0)
        return false;
    for (int row = 0; row < m_diagnostics.size(); ++row) {
        if (m_diagnostics.at(row).Line != line)
            continue;
        QTreeWidgetItem* item = m_list->topLevelItem(row);
        m_list->setCurrentItem(item);
        m_list->scrollToItem(item);
        return true;
    }
    return false;
}

int CProblemsPane::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.front());
}
