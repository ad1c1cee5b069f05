/*
 * Builds a row of a text field and three buttons and turns clicks and keys into searches of the
 * page. Next, Previous and Enter all end in Find, which has the page select a match and then lets
 * ShowFound record and colour the outcome. Close and Escape just emit CloseRequested, so hiding
 * the bar is left to whoever is connected to it. On a resize, FitToWidth measures the parts and
 * FindBarButtonsShown decides, from numbers alone, which buttons stay.
 */
#include "controls/BrowserFindBar.h"

#include "controls/BrowserPage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QResizeEvent>
#include <QToolButton>

namespace {

// The field's background while its text is not in the page.
const QColor kNotFoundBackground(255, 220, 220);

// The characters the field shows at least while buttons can make room: a
// word to look for, with the field's frame around it.
constexpr int kFieldMinimumCharacters = 10;

QToolButton* MakeButton(const QString& text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

} // namespace

std::array<bool, 3> FindBarButtonsShown(const CFindBarFit& fit)
{
    std::array<bool, 3> shown{true, true, true};
    // Adds up the bar as it would be with the buttons still in `shown`; a button left out gives
    // back its spacing too.
    const auto needed = [&fit, &shown]() {
        int width = fit.Margins + fit.FieldMinimum;
        for (size_t i = 0; i < shown.size(); ++i) {
            if (shown[i])
                width += fit.Spacing + fit.ButtonWidths[i];
        }
        return width;
    };
    // Previous goes first, Close last: a mouse can always close the bar.
    for (const size_t leaveOut : {size_t(1), size_t(0), size_t(2)}) {
        // Margins 4, spacing 2, a field of 100 and buttons of 40, 60 and 40 need 250. In a width
        // of 200 Previous goes, which leaves 188, and the loop stops with Next and Close shown.
        if (needed() <= fit.Width)
            break;
        shown[leaveOut] = false;
    }
    return shown;
}

CBrowserFindBar::CBrowserFindBar(CBrowserPage& page, QWidget* parent) : QWidget(parent), m_page(page)
{
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    m_field = new QLineEdit(this);
    m_field->setPlaceholderText(QStringLiteral("Find"));
    layout->addWidget(m_field, 1);
    QToolButton* next = MakeButton(QStringLiteral("Next"), this);
    QToolButton* previous = MakeButton(QStringLiteral("Previous"), this);
    QToolButton* close = MakeButton(QStringLiteral("Close"), this);
    layout->addWidget(next);
    layout->addWidget(previous);
    layout->addWidget(close);
    m_buttons = {next, previous, close};
    connect(next, &QToolButton::clicked, this, [this]() { FindNext(); });
    connect(previous, &QToolButton::clicked, this, [this]() { FindPrevious(); });
    connect(close, &QToolButton::clicked, this, &CBrowserFindBar::CloseRequested);
    // Typing only clears the tint of the last search; it does not start a new one. textEdited is
    // not emitted when code sets the text.
    connect(m_field, &QLineEdit::textEdited, this, [this]() { ShowFound(true); });
    m_field->installEventFilter(this);
}

int CBrowserFindBar::FieldMinimumWidth() const
{
    return m_field->fontMetrics().averageCharWidth() * kFieldMinimumCharacters + m_field->minimumSizeHint().width();
}

void CBrowserFindBar::FitToWidth(int width)
{
    const QMargins margins = layout()->contentsMargins();
    CFindBarFit fit;
    fit.Width = width;
    fit.Margins = margins.left() + margins.right();
    fit.Spacing = layout()->spacing();
    fit.FieldMinimum = FieldMinimumWidth();
    // Size hints do not depend on the width a button has now or on whether it is hidden, so a bar
    // that grows again gets its buttons back.
    for (size_t i = 0; i < m_buttons.size(); ++i)
        fit.ButtonWidths[i] = m_buttons[i]->sizeHint().width();
    const std::array<bool, 3> shown = FindBarButtonsShown(fit);
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setVisible(shown[i]);
}

void CBrowserFindBar::resizeEvent(QResizeEvent* event)
{
    FitToWidth(width());
    QWidget::resizeEvent(event);
}

bool CBrowserFindBar::FindNext()
{
    return Find(false);
}

bool CBrowserFindBar::FindPrevious()
{
    return Find(true);
}

bool CBrowserFindBar::Find(bool backward)
{
    const bool found = m_page.FindText(m_field->text(), backward);
    // The page answers false for an empty text, but an empty field is not a failed search: it
    // stays untinted, while the caller still gets false.
    ShowFound(found || m_field->text().isEmpty());
    return found;
}

void CBrowserFindBar::ShowFound(bool found)
{
    m_notFound = !found;
    QPalette colours = m_field->palette();
    // The normal colour comes from the bar's palette, since the field's own may still hold the
    // tint of an earlier search.
    colours.setColor(QPalette::Base, found ? palette().color(QPalette::Base) : kNotFoundBackground);
    m_field->setPalette(colours);
}

bool CBrowserFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Find((key.modifiers() & Qt::ShiftModifier) != 0);
            return true;
        case Qt::Key_Escape:
            emit CloseRequested();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
